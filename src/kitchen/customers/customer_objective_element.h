#pragma once
// A small icon (coin, like or plate) that flies from a customer to the objective counter of the top bar when the
// level's goal advances. The level interface pools twelve; a like icon stays reserved by its customer.

#include <memory>
#include <string>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace engine {
class Image;
}

class CustomerObjectiveElement : public engine::Component {
public:
    // A flying icon reached the top bar.
    static engine::StaticEvent<> CustomerObjectiveElementFinish;

    std::string like;   // sprite of a likes goal
    std::string plate;  // sprite of a dishes goal
    // Played as interface sounds when the icon reaches the top bar on a likes or a dishes level.
    std::shared_ptr<const engine::AudioClip> likeClip;
    std::shared_ptr<const engine::AudioClip> plateClip;
    engine::Image* image = nullptr;
    // Speed of the flight: 1500 interface units a second, in world units (the kitchen lives in the world).
    static constexpr float kSpeed = 15;

    bool OnUse() const { return onUse; }
    void SetOnUse(bool use) { onUse = use; }
    // Starts the flight to the top bar's objective icon from where the icon stands.
    void InitMovement();
    bool IsFlying() const;

protected:
    // Picks its picture from the current level's goal, at the picture's native size.
    void Start() override;

private:
    engine::Routine Movement();
    bool LikesLevel() const;
    bool DishesLevel() const;

    bool onUse = false;
    engine::RoutineHandle movement;
};
