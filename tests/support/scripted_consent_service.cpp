// The scripted consent stand-in.
#include "support/scripted_consent_service.h"

#include <stdexcept>
#include <utility>

#include "support/frame_delay.h"

// Plays back a scripted consent flow: each request counts itself, throws at once if its step says
// so, and otherwise leaves its answer to Answer, which delays it by the step's frames. Status and
// form availability change when a successful answer arrives, not when the request is made. Forms
// and waiting answers hold weak pointers to the shared `self`, so they do nothing once the service
// is destroyed.
class ScriptedConsentService::Form : public ConsentForm {
public:
    explicit Form(std::weak_ptr<ScriptedConsentService*> owner) : owner(std::move(owner)) {}

    void Show(ConsentErrorCallback onDismissed) override {
        auto service = owner.lock();
        if (!service) return;
        ScriptedConsentService& s = **service;
        ++s.formShows;
        const Step& step = s.formShow;
        if (step.mode == Step::Mode::Throw) throw std::runtime_error("the consent form cannot be shown");
        std::weak_ptr<ScriptedConsentService*> weak = owner;
        // The capture copies the step although `step` is a reference, so rescripting formShow does
        // not alter an answer already waiting.
        s.Answer(step, [weak, step, onDismissed = std::move(onDismissed)] {
            auto alive = weak.lock();
            if (!alive) return;
            if (step.mode == Step::Mode::Fail) {
                if (onDismissed) onDismissed(step.error);
                return;
            }
            (*alive)->status = (*alive)->statusAfterForm;
            if (onDismissed) onDismissed(std::nullopt);
        });
    }

private:
    std::weak_ptr<ScriptedConsentService*> owner;
};

ScriptedConsentService& ScriptedConsentService::Install() {
    auto service = std::make_unique<ScriptedConsentService>();
    // Moving the unique_ptr does not move the object, so this reference stays good for as long as
    // the service lives.
    ScriptedConsentService& installed = *service;
    ConsentService::Use(std::move(service));
    return installed;
}

void ScriptedConsentService::Answer(const Step& step, std::function<void()> answer) {
    if (step.mode == Step::Mode::Never) return;
    std::weak_ptr<ScriptedConsentService*> weak = self;
    AfterFrames(step.frames, [weak, answer = std::move(answer)] {
        // The answers of RequestInfoUpdate and LoadForm capture a bare `this`, so this check must
        // come before they run.
        if (!weak.expired()) answer();
    });
}

void ScriptedConsentService::RequestInfoUpdate(const ConsentRequestParameters&, ConsentErrorCallback done) {
    ++updates;
    if (update.mode == Step::Mode::Throw) throw std::runtime_error("the consent service cannot be reached");
    Step step = update;
    Answer(step, [this, step, done = std::move(done)] {
        if (step.mode == Step::Mode::Fail) {
            if (done) done(step.error);
            return;
        }
        // Both values are set before `done`, so a callback that reads Status() sees the new state.
        status = statusAfterUpdate;
        formAvailable = formAvailableAfterUpdate;
        if (done) done(std::nullopt);
    });
}

void ScriptedConsentService::LoadForm(FormLoaded done) {
    ++formLoads;
    if (formLoad.mode == Step::Mode::Throw) throw std::runtime_error("the consent form cannot be loaded");
    Step step = formLoad;
    Answer(step, [this, step, done = std::move(done)] {
        if (!done) return;
        if (step.mode == Step::Mode::Fail) {
            done(nullptr, step.error);
        } else if (nullForm) {
            // nullForm is read when the answer arrives, so a test can still change it while the
            // load waits.
            done(nullptr, std::nullopt);
        } else {
            done(std::make_shared<Form>(self), std::nullopt);
        }
    });
}

// Keeps the script and the counters, and does not cancel a waiting update, which can still set the
// status afterwards.
void ScriptedConsentService::Reset() {
    ++resets;
    status = ConsentStatus::Unknown;
    formAvailable = false;
}
