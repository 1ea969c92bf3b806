// The customer's face by animation and patience.
#include "kitchen/customers/customer_mood.h"

#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/slider.h"

// Chooses the face sprite each frame: an animation that names a mood decides it, and otherwise the
// remaining patience does. LateUpdate reads the animation's name again only when the clip changes,
// then FaceOf turns the stored look and the patience into a sprite name.
CustomerMood::Look CustomerMood::LookOf(std::string_view animation) {
    if (animation == "Happy" || animation == "Happy2") return Look::Happy;
    if (animation == "Angry") return Look::Angry;
    if (animation == "AngryWalk") return Look::Leaving;
    if (animation == "Walk") return Look::Neutral;  // coming in, or going home served
    return Look::ByPatience;
}

const std::string& CustomerMood::FaceOf(Look look, float remaining) const {
    switch (look) {
        case Look::Happy:
            return happy;
        case Look::Angry:
            return angry;
        case Look::Leaving:
            return leaving;
        case Look::Neutral:
            return neutral;
        case Look::ByPatience:
            break;
    }
    // Below 0.3 is angry, from 0.3 up to but not including 0.6 neutral, and from 0.6 on happy.
    if (remaining < kAngryBelow) return angry;
    return remaining >= kHappyFrom ? happy : neutral;
}

const std::string& CustomerMood::FaceFor(std::string_view animation, float remaining) const {
    return FaceOf(LookOf(animation), remaining);
}

void CustomerMood::LateUpdate() {
    if (!face || !character) return;
    const std::shared_ptr<const engine::AnimationClip>& clip = character->CurrentClip();
    // The seen flag makes the first frame read the name even if the clip is null, which would
    // equal the empty seenClip.
    if (!seen || clip != seenClip) {
        seenClip = clip;
        seenLook = LookOf(character->CurrentAnimationName());
        seen = true;
    }
    // Without a patience bar the value is 1, which gives the happy face.
    float remaining = seenLook == Look::ByPatience && patience ? patience->NormalizedValue() : 1;
    const std::string& sprite = FaceOf(seenLook, remaining);
    if (face->sprite != sprite) face->sprite = sprite;
}
