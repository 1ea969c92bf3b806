#pragma once
// The privacy-consent service with a script, for tests: each step (information update, form load, form show)
// answers after N frames, never, with an error, or throws when called; the update leaves the scripted status
// and form availability, and a form shown without error leaves `statusAfterForm`. Install() makes it the
// service in use until the engine is reset. Frame counts give the delays (600 frames are 10 s at 60 fps).

#include <memory>
#include <optional>
#include <string>

#include "platform/services/consent_service.h"

class ScriptedConsentService : public ConsentService {
public:
    struct Step {
        enum class Mode { AnswerAfter, Never, Fail, Throw };
        Mode mode = Mode::AnswerAfter;
        int frames = 1;
        ConsentFormError error;

        static Step After(int frames) { return {Mode::AnswerAfter, frames, {}}; }
        static Step Never() { return {Mode::Never, 0, {}}; }
        static Step Failing(std::string message, int frames = 1) { return {Mode::Fail, frames, {1, message}}; }
        static Step Throwing() { return {Mode::Throw, 0, {}}; }
    };

    static ScriptedConsentService& Install();

    Step update = Step::After(1);
    Step formLoad = Step::After(1);
    Step formShow = Step::After(1);
    // The form load answers without a form (and without an error).
    bool nullForm = false;
    ConsentStatus statusAfterUpdate = ConsentStatus::NotRequired;
    bool formAvailableAfterUpdate = false;
    ConsentStatus statusAfterForm = ConsentStatus::Obtained;

    // What was asked.
    int updates = 0;
    int formLoads = 0;
    int formShows = 0;
    int resets = 0;

    void RequestInfoUpdate(const ConsentRequestParameters& parameters, ConsentErrorCallback done) override;
    ConsentStatus Status() const override { return status; }
    bool IsConsentFormAvailable() const override { return formAvailable; }
    void LoadForm(FormLoaded done) override;
    void Reset() override;

private:
    class Form;
    // Runs `answer` as `step` says: after its frames, or never.
    void Answer(const Step& step, std::function<void()> answer);

    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    std::shared_ptr<ScriptedConsentService*> self = std::make_shared<ScriptedConsentService*>(this);
};
