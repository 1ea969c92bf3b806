// The customer's face by animation and patience.
#include "kitchen/customers/customer_mood.h"

#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/slider.h"

const std::string& CustomerMood::FaceFor(std::string_view animation, float remaining) const {
    if (animation == "Happy" || animation == "Happy2") return happy;
    if (animation == "Angry") return angry;
    if (animation == "AngryWalk") return leaving;
    if (animation == "Walk") return neutral;  // coming in, or going home served
    if (remaining < kAngryBelow) return angry;
    return remaining >= kHappyFrom ? happy : neutral;
}

void CustomerMood::LateUpdate() {
    if (!face || !character) return;
    float remaining = patience ? patience->NormalizedValue() : 1;
    const std::string& sprite = FaceFor(character->CurrentAnimationName(), remaining);
    if (face->sprite != sprite) face->sprite = sprite;
}
