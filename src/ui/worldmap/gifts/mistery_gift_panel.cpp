// The mystery gift's video, reveal and claim.
#include "ui/worldmap/gifts/mistery_gift_panel.h"

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"

// Carries one gift from offer to claim. OpenWindow clears the flags and shows the ad view, a
// completed video picks the coins and swaps in the reward view, and the claim raises the two
// static events before closing. The flags _revealed and _claimed carry the state between these
// steps, so each opening pays at most once.
engine::StaticEvent<engine::Vec3, int> MisteryGiftPanel::OnClaimGems;
engine::StaticEvent<engine::Vec3, int> MisteryGiftPanel::OnClaimCoins;

bool MisteryGiftPanel::ShouldShow() {
    return GiftRules::RewardedAvailable(placement) && GiftRules::GiftsUnlocked();
}

void MisteryGiftPanel::OpenWindow() {
    _claimed = false;
    _revealed = false;
    if (rewardWindow) rewardWindow->SetActive(false);
    if (seeAdWindow) seeAdWindow->SetActive(true);
    Log::Info("MisteryGiftPanel: shown");
    GiftRules::PreloadVideo(placement);
    GetNode()->SetActive(true);
}

void MisteryGiftPanel::OnWatchAdButton() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (!ads) {
        Log::Warning("MisteryGiftPanel: no ad service to play the video");
        CloseWindow();
        return;
    }
    // The video can end after the panel is gone, so both callbacks test this reference before
    // touching it.
    engine::Ref<MisteryGiftPanel> self(this);
    ads->ShowRewarded(
        [self] {
            if (self) self->OnVideoCompleted();
        },
        [self] {
            Log::Info("MisteryGiftPanel: video not completed, no gift");
            if (self) self->CloseWindow();
        },
        placement);
}

void MisteryGiftPanel::OnVideoCompleted() {
    _revealed = true;
    // Kept in the field so that the claim pays the same figure the text shows.
    _coinsAmount = GiftRules::UniformInclusive(kMinCoins, kMaxCoins);
    if (coinsText) coinsText->text = std::to_string(_coinsAmount);
    if (seeAdWindow) seeAdWindow->SetActive(false);
    if (rewardWindow) rewardWindow->SetActive(true);
}

void MisteryGiftPanel::OnClaimButton() {
    // Only a revealed gift is claimed: a claim reached without a watched video gives nothing.
    if (!_claimed && _revealed) {
        // Set before the events are raised, so a second press or a listener that comes back here
        // cannot pay again.
        _claimed = true;
        Log::Info("MisteryGiftPanel: gift claimed, " + std::to_string(_coinsAmount) + " coins and " +
                  std::to_string(kGems) + " gem");
        if (OnClaimGems.HasListeners()) OnClaimGems.Raise(Position(), kGems);
        if (OnClaimCoins.HasListeners()) OnClaimCoins.Raise(Position(), _coinsAmount);
    }
    CloseWindow();
}

void MisteryGiftPanel::CloseWindow() {
    CloseThroughCloser();
}
