#pragma once
// A customer's face shows its mood: pleased while its patience is high and when served, neutral as it waits,
// angry when patience runs low or it loses its temper, and huffing when it walks out unserved. It follows the
// character's animation and the patience bar, once a frame after the customer has acted.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace engine {
struct AnimationClip;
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

private:
    // What an animation says about the face; most say nothing and leave it to the patience.
    enum class Look : uint8_t { ByPatience, Happy, Angry, Leaving, Neutral };
    static Look LookOf(std::string_view animation);
    const std::string& FaceOf(Look look, float remaining) const;

    // The clip last read and its look. Holding the clip keeps its address from being reused, so the same pointer is
    // the same clip, and its name is not compared again every frame.
    std::shared_ptr<const engine::AnimationClip> seenClip;
    Look seenLook = Look::ByPatience;
    bool seen = false;
};
