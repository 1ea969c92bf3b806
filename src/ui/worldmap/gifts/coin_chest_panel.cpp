// The coin chest's video and its coins.
#include "ui/worldmap/gifts/coin_chest_panel.h"

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "shop/ads/ads_manager.h"

// Offers a video for coins: OpenWindow preloads it and shows the window, OnWatchAdButton asks the
// ad service to play it, and the completion callback draws the amount, raises OnGiveCoins and
// closes. The _watched flag, cleared at each showing, separates a tap that asks for a video from
// one that only closes.
engine::StaticEvent<engine::Vec3, int> CoinChestPanel::OnGiveCoins;

bool CoinChestPanel::ShouldShow() {
    return GiftRules::RewardedAvailable(placement) && GiftRules::GiftsUnlocked();
}

void CoinChestPanel::OpenWindow() {
    Log::Info("CoinChestPanel: shown");
    GiftRules::PreloadVideo(placement);
    GetNode()->SetActive(true);
}

void CoinChestPanel::OnEnable() {
    _watched = false;
}

void CoinChestPanel::OnWatchAdButton() {
    if (_watched) {
        CloseThroughCloser();
        return;
    }
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (!ads) {
        Log::Warning("CoinChestPanel: no ad service to play the video");
        return;
    }
    // The video can outlast the window, so the callback holds a reference it can test.
    engine::Ref<CoinChestPanel> self(this);
    ads->ShowRewarded(
        [self] {
            if (self) self->OnVideoCompleted();
        },
        [] { Log::Info("CoinChestPanel: video not completed, the chest stays"); }, placement);
}

void CoinChestPanel::OnVideoCompleted() {
    _watched = true;
    // 110 and 199 can both come up, which makes 90 possible amounts.
    const int coins = GiftRules::UniformInclusive(kMinCoins, kMaxCoins);
    Log::Info("CoinChestPanel: chest gives " + std::to_string(coins) + " coins");
    if (OnGiveCoins.HasListeners()) OnGiveCoins.Raise(Position(), coins);
    CloseThroughCloser();
}
