#pragma once
// The mystery gift of the world map: a video watched to the end reveals a random amount of coins, and the claim
// button then gives those coins and one gem. An abandoned video closes the window without a reward. The window
// announces what it gives; the map grants it.

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "ui/worldmap/gifts/gift_window.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class MisteryGiftPanel : public GiftWindow {
public:
    static constexpr int kMinCoins = 110;
    static constexpr int kMaxCoins = 190;
    static constexpr int kGems = 1;

    // (window position, amount) at the claim; each raised only when someone listens.
    static engine::StaticEvent<engine::Vec3, int> OnClaimGems;
    static engine::StaticEvent<engine::Vec3, int> OnClaimCoins;

    // Scene references.
    engine::Node* rewardWindow = nullptr;
    engine::Node* seeAdWindow = nullptr;
    engine::Text* coinsText = nullptr;
    // The rewarded placement (the game settings' mystery-gift placement).
    std::string placement;

    // IWindowFlux: due while its video can be offered and the gifts are unlocked.
    bool ShouldShow() override;
    void OpenWindow() override;
    bool EndFlux() override { return true; }

    // Buttons.
    void OnWatchAdButton();
    void OnClaimButton();
    void CloseWindow();

    int CoinsAmount() const { return _coinsAmount; }
    bool Claimed() const { return _claimed; }

private:
    void OnVideoCompleted();

    bool _claimed = false;
    bool _revealed = false;
    int _coinsAmount = 0;
};
