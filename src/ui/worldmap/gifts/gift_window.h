#pragma once
// What every gift window of the world-map chain shares: its one-shot chain continuation, raised once when the
// window hides, the closer it hides through, and the tests the rewarded gifts make before they are offered.

#include <functional>
#include <string>

#include "core/i_window_flux.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class DailyLoginReward;
class NewPlayerData;
class WindowCloser;

namespace GiftRules {
// The gifts open with the second level of the second restaurant of the first world.
inline constexpr int kUnlockWorld = 0;
inline constexpr int kUnlockRestaurant = 1;
inline constexpr int kUnlockLevel = 1;

NewPlayerData* Player();
// That level is unlocked in the player's progress.
bool GiftsUnlocked();
// The ad service exists and has a video to offer for the placement (not capped, online).
bool RewardedAvailable(const std::string& placement);
// Asks the ad service to fetch the placement's video now, so that the watch button finds it ready.
void PreloadVideo(const std::string& placement);
// A uniform whole number from `min` to `max`, both included, from the engine's seeded source.
int UniformInclusive(int min, int max);
// The map's reward popup is up to show a bundle.
bool RewardPopUpReady();
// Shows an already granted bundle in the reward popup under the localized title; `onClaimed` runs at its claim.
// Without a popup it runs at once, so that a chain waiting on it goes on.
void ShowRewardPopUp(const DailyLoginReward& reward, const std::string& titleKey, engine::Vec3 position,
                     std::function<void()> onClaimed);
}  // namespace GiftRules

// Base of the gift windows: the chain's answers they share and the close that hands over to the next window.
class GiftWindow : public engine::Component, public IWindowFlux {
public:
    // The chain's continuation: raised once when the window is next hidden, then emptied.
    engine::Event<> OnCloseOnce;

    void AddToCloseAction(std::function<void()> action) override;
    void CancelFlux() override;
    void SetGameWindowFlux(GameWindowFlux* chain) override { _gwf = chain; }
    bool OpenRestaurantAfter() override { return true; }

    GameWindowFlux* Chain() const { return _gwf; }
    // Where the window stands on the canvas: the origin of the flying currency it announces.
    engine::Vec3 Position() const;

protected:
    // Takes the window's own closer.
    void Awake() override;
    // Hands over to the chain's next window.
    void OnDisable() override;
    // Through the window's closer (its close animation), or at once without one.
    void CloseThroughCloser();

    GameWindowFlux* _gwf = nullptr;

private:
    WindowCloser* closer = nullptr;
    engine::SubscriptionSet closeActions;
};
