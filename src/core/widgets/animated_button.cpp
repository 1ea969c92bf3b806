// The squeezing button.
#include "core/widgets/animated_button.h"

#include "platform/device/log.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/node.h"
#include "platform/engine/tweens.h"
#include "platform/ui/button.h"

// Puts a sound and a shrink-and-grow tween between a button's click and the handlers it had. Awake
// moves those handlers into buttonActions and leaves Press as the click's listener; Press plays
// the tween, whose closing callback runs RunActions, raising buttonActions and then
// originalOnClick.
void AnimatedButton::Awake() {
    button = GetComponent<engine::Button>();
    originalScale = GetNode()->LocalScale();
    if (engine::Button* b = button.Get()) {
        // The swap has to come before Add: otherwise Press would land in buttonActions and each
        // squeeze would start the next one.
        b->onClick.SwapHandlers(buttonActions);
        pressListener = b->onClick.Add([this] { Press(); });
    } else {
        Log::Warning("AnimatedButton '" + NodeName() + "' has no button to animate");
    }
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        auto* source = GetNode()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        audioSource = source;
    }
}

void AnimatedButton::Press() {
    if (clickSound) {
        if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clickSound);
    }
    engine::Node* node = GetNode();
    engine::Ref<AnimatedButton> self(this);
    // Growing back aims at the scale stored in Awake, not the scale at the press, so overlapping
    // presses do not leave the button smaller.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(node, engine::Vec3{scaleDown, scaleDown, scaleDown}, duration).SetEase(easeType))
        .Append(engine::Tweens::Scale(node, originalScale, duration).SetEase(easeType))
        .AppendCallback([self] {
            if (AnimatedButton* button = self.Get()) button->RunActions();
        })
        .SetUpdate(true)
        .SetLink(node);
}

void AnimatedButton::RunActions() {
    buttonActions.Raise();
    originalOnClick.Raise();
}
