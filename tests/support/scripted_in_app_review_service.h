#pragma once
// The store's in-app review flow with a script, for tests: the ticket request and the launch each answer after N
// frames, never, with an error, or throw when called. Install() makes it the service in use until the engine is
// reset.

#include <memory>
#include <string>

#include "platform/services/in_app_review_service.h"

class ScriptedInAppReviewService : public InAppReviewService {
public:
    struct Step {
        enum class Mode { AnswerAfter, Never, Fail, Throw };
        Mode mode = Mode::AnswerAfter;
        int frames = 1;

        static Step After(int frames) { return {Mode::AnswerAfter, frames}; }
        static Step Never() { return {Mode::Never, 0}; }
        static Step Failing(int frames = 1) { return {Mode::Fail, frames}; }
        static Step Throwing() { return {Mode::Throw, 0}; }
    };

    static ScriptedInAppReviewService& Install();

    Step request = Step::After(1);
    Step launch = Step::After(1);

    // What was asked.
    int requests = 0;
    int launches = 0;
    int flowsEnded = 0;

    void RequestReviewFlow(InfoReady done) override;
    void LaunchReviewFlow(std::shared_ptr<const InAppReviewInfo> info, FlowEnded done) override;

private:
    std::shared_ptr<ScriptedInAppReviewService*> self = std::make_shared<ScriptedInAppReviewService*>(this);
};
