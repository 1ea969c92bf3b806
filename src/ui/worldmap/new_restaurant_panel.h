#pragma once
// The small window that stands on the world map over the next restaurant still to be opened: the world's keys
// against the keys it needs and, once they are there, an unlock button. The unlock is a short ceremony (the
// window's animation, the restaurant picture's animation up to the moment it takes its colours, particles) that
// ends by announcing the restaurant; the map then opens it. The window stores nothing: a restaurant is open by
// its keys alone.

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace engine {
class AnimationPlayer;
class AudioClip;
class Button;
class Image;
class Material;
class Node;
class Text;
}  // namespace engine

class NewRestaurantPanel : public engine::Component {
public:
    static constexpr const char* kUnlockClip = "UnlockRestaurantPanel";
    // The longest the ceremony waits for the picture's colour cue (real seconds); the ceremony goes on without it.
    static constexpr float kColourCueTimeout = 3;

    // (restaurant index) the ceremony has ended; the map opens the restaurant.
    static engine::StaticEvent<int> OnNewRestaurantUnlocked;

    // Scene references.
    engine::Text* neededKeys = nullptr;
    engine::Node* unlockButton = nullptr;
    engine::AnimationPlayer* unlockAnimation = nullptr;
    engine::Node* unlockParticles = nullptr;
    std::shared_ptr<engine::Material> greyMat;
    float waitForParticlesTime = 2.5f;
    std::shared_ptr<const engine::AudioClip> unlockRestaurantClip;

    // Binds the window to a restaurant and its picture and shows the keys; with enough keys the picture waits
    // grey and the unlock button shows.
    void UpdateText(int targetKeys, int restaurantIndex, engine::Image* nextRestaurantImage);
    // Starts the ceremony (the map calls it when the restaurant to unlock is tapped).
    void OnUnlockButton();
    // The picture's animation reached its colours.
    void SetRestaurantImageColor() { m_waitForAnimation = false; }
    engine::Button* GetUnlockButton() const;

    int RestaurantIndex() const { return m_restaurantIndex; }
    bool Unlocking() const { return unlocking; }

private:
    engine::Routine UnlockAnimation();

    engine::Image* m_restaurantImage = nullptr;
    int m_restaurantIndex = -1;
    bool m_waitForAnimation = false;
    bool unlocking = false;
    engine::Subscription colourCue;
};
