#pragma once
// The coin chest of the world map: one button plays a rewarded video; a video watched to the end gives a random
// handful of coins at once and closes the window. An abandoned video leaves the window open for another try. It
// writes nothing itself: it announces its position and the coins, and the map grants them.

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "ui/worldmap/gifts/gift_window.h"

class CoinChestPanel : public GiftWindow {
public:
    static constexpr int kMinCoins = 110;
    static constexpr int kMaxCoins = 199;

    // (window position, coins) after a watched video; raised only when someone listens.
    static engine::StaticEvent<engine::Vec3, int> OnGiveCoins;

    // The rewarded placement (the game settings' coin-chest placement).
    std::string placement;

    // IWindowFlux: due while its video can be offered and the gifts are unlocked.
    bool ShouldShow() override;
    void OpenWindow() override;
    bool EndFlux() override { return true; }

    // The watch button: closes once a video was watched, else asks for one.
    void OnWatchAdButton();
    // The close button: the chest closes without a video.
    void CloseWindow() { CloseThroughCloser(); }

    bool Watched() const { return _watched; }

protected:
    // A new showing: no video watched yet.
    void OnEnable() override;

private:
    void OnVideoCompleted();

    bool _watched = false;
};
