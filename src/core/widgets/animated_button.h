#pragma once
// A button that squeezes when pressed and acts only once it has sprung back: the press shrinks it to scaleDown
// over `duration`, grows it back over `duration`, and then runs the actions its click had. The squeeze runs on
// real time, so the buttons of windows shown while the game is paused still act.

#include <memory>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/ease.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

class AnimatedButton : public engine::Component {
public:
    float scaleDown = 0.9f;
    float duration = 0.2f;  // of each half of the squeeze, in seconds
    engine::Ease easeType = engine::Ease::OutBack;
    std::shared_ptr<const engine::AudioClip> clickSound;  // none: a silent press

    // Taken when the component is created.
    engine::Ref<engine::Button> button;
    engine::Vec3 originalScale = engine::Vec3::One();
    engine::Ref<engine::AudioSource> audioSource;
    // Actions run at the end of each squeeze, after those taken from the button.
    engine::Event<> originalOnClick;

    // The button's click: the sound, the squeeze, then the actions. A press during a squeeze starts another one,
    // whose end runs the actions again.
    void Press();

protected:
    // Takes the button's actions and gives its click the press alone; takes or adds a silent sound source.
    void Awake() override;

private:
    void RunActions();

    // The actions the button's click had when this component was created.
    engine::Event<> buttonActions;
    engine::Subscription pressListener;
};
