// The scripted in-app review stand-in.
#include "support/scripted_in_app_review_service.h"

#include <stdexcept>
#include <utility>

#include "support/frame_delay.h"

namespace {

// Runs `answer` as `step` says, unless the service is gone by then.
void Answer(const ScriptedInAppReviewService::Step& step, std::weak_ptr<ScriptedInAppReviewService*> owner,
            std::function<void(ScriptedInAppReviewService&)> answer) {
    if (step.mode == ScriptedInAppReviewService::Step::Mode::Never) return;
    AfterFrames(step.frames, [owner = std::move(owner), answer = std::move(answer)] {
        // The answer receives the live service as its argument, so the lambdas passed in need not
        // capture `this`.
        if (auto alive = owner.lock()) answer(**alive);
    });
}

}  // namespace

ScriptedInAppReviewService& ScriptedInAppReviewService::Install() {
    auto service = std::make_unique<ScriptedInAppReviewService>();
    ScriptedInAppReviewService& installed = *service;
    InAppReviewService::Use(std::move(service));
    return installed;
}

void ScriptedInAppReviewService::RequestReviewFlow(InfoReady done) {
    ++requests;
    // The request is already counted here, so a throwing one still shows in `requests`.
    if (request.mode == Step::Mode::Throw) throw std::runtime_error("the store's review service cannot be reached");
    // The mode is read at the call; changing the script later does not alter an answer already
    // waiting.
    const bool fails = request.mode == Step::Mode::Fail;
    Answer(request, self, [fails, done = std::move(done)](ScriptedInAppReviewService& service) {
        if (!done) return;
        if (fails) {
            done(nullptr, InAppReviewError{-1, "review information refused"});
        } else {
            // The number is the request count at delivery: a lone first request gets "ticket 1",
            // but two requests made before either answer both get "ticket 2".
            done(std::make_shared<InAppReviewInfo>(InAppReviewInfo{"ticket " + std::to_string(service.requests)}),
                 std::nullopt);
        }
    });
}

// The ticket is ignored, so a launch is accepted with any information, null included.
void ScriptedInAppReviewService::LaunchReviewFlow(std::shared_ptr<const InAppReviewInfo>, FlowEnded done) {
    ++launches;
    if (launch.mode == Step::Mode::Throw) throw std::runtime_error("the review flow cannot be launched");
    const bool fails = launch.mode == Step::Mode::Fail;
    Answer(launch, self, [fails, done = std::move(done)](ScriptedInAppReviewService& service) {
        // Counts failed flows as well as successful ones, even without a callback. A launch
        // scripted as Never or Throw raises `launches` but not this.
        ++service.flowsEnded;
        if (done) done(fails ? std::optional<InAppReviewError>(InAppReviewError{-2, "flow failed"}) : std::nullopt);
    });
}
