#pragma once
// A customer's face shows its mood: pleased while its patience is high and when served, neutral as it waits,
// angry when patience runs low or it loses its temper, and huffing when it walks out unserved. It follows the
// character's animation and the patience bar, once a frame after the customer has acted.

#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace engine {
class SkeletonAnimation;
class Slider;
class SpriteRenderer;
}  // namespace engine

class CustomerMood : public engine::Component {
public:
    static constexpr float kHappyFrom = 0.6f;  // remaining patience, 0..1
    static constexpr float kAngryBelow = 0.3f;

    std::string happy = "Customer/Happy";
    std::string neutral = "Customer/Neutral";
    std::string angry = "Customer/Angry";
    std::string leaving = "Customer/Leaving";
    engine::SpriteRenderer* face = nullptr;
    engine::SkeletonAnimation* character = nullptr;
    engine::Slider* patience = nullptr;  // null: patience is not shown

    // The face for the character's animation and the remaining patience.
    const std::string& FaceFor(std::string_view animation, float remaining) const;

protected:
    void LateUpdate() override;
};
