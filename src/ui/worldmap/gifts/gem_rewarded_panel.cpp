// The gem video's steps and its batches of gems.
#include "ui/worldmap/gifts/gem_rewarded_panel.h"

#include <utility>

#include "core/localization.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"

namespace {
// The wait between the first batch and the second video, in game time.
constexpr double kSecondVideoDelay = 1;

// Runs the gem video from offer to payout. Open resets the window to its watch step; OnClick plays
// the video, whose completion switches to the claim step. From there OnClaimButton pays and
// closes, while OnClaimAndSeeAnotherButton pays, pauses with the input switched off and plays a
// second video that pays on completion. The watched and claimed flags guard the claim step, so the
// first batch is paid once per showing. The ad callbacks reach the window through a reference they
// test first.
std::string WithFirstPlaceholder(std::string text, const std::string& value) {
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

void GemRewardedPanel::Initialize(std::string placement, int gems) {
    adIdentifier = std::move(placement);
    gemsToGive = gems;
}

bool GemRewardedPanel::ShouldShow() {
    return IsAvailable() && GiftRules::GiftsUnlocked();
}

bool GemRewardedPanel::IsAvailable() const {
    return GiftRules::RewardedAvailable(adIdentifier);
}

void GemRewardedPanel::Open() {
    const std::string gems = std::to_string(GemsToGive());
    if (gemsText) gemsText->text = WithFirstPlaceholder(Localization::GetString("GemRewarded.Desc"), gems);
    if (amountGivenText) amountGivenText->text = gems;
    if (watchVideoWindow) watchVideoWindow->SetActive(true);
    if (claimWindow) claimWindow->SetActive(false);
    Log::Info("GemRewardedPanel: shown");
    GiftRules::PreloadVideo(adIdentifier);
    GetNode()->SetActive(true);
    // Cleared at each opening, or a claim from the last showing would block the buttons of this
    // one.
    claimed = false;
    watched = false;
}

void GemRewardedPanel::OnDisable() {
    // Hidden during the pause before the second video: the map's taps come back.
    SwitchInputBackOn();
    // Listeners of OnClose run before the next window opens, because the base call below is what
    // raises the chain's continuation.
    OnClose.Raise();
    GiftWindow::OnDisable();
}

void GemRewardedPanel::OnClick() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (!ads) {
        Log::Warning("GemRewardedPanel: no ad service to play the video");
        Close();
        return;
    }
    engine::Ref<GemRewardedPanel> self(this);
    ads->ShowRewarded(
        [self] {
            if (self) self->OnVideoCompleted();
        },
        [self] {
            Log::Info("GemRewardedPanel: video not completed, no gems");
            if (self) self->Close();
        },
        adIdentifier);
}

void GemRewardedPanel::OnVideoCompleted() {
    watched = true;
    OnRewardedWatched.Raise();
    if (watchVideoWindow) watchVideoWindow->SetActive(false);
    if (claimWindow) claimWindow->SetActive(true);
    if (claimAndSeeAnother) claimAndSeeAnother->SetActive(IsAvailable());
    // The next video loads while the player looks at the claim.
    GiftRules::PreloadVideo(adIdentifier);
}

void GemRewardedPanel::OnClaimButton() {
    // Only the claim step of a watched video gives gems.
    if (claimed || !watched) return;
    claimed = true;
    Log::Info("GemRewardedPanel: " + std::to_string(GemsToGive()) + " gems claimed");
    // GemsToGive is double the configured number, so 5 gems per video would pay out 10 here.
    OnGiveGems.Raise(Position(), GemsToGive());
    Close();
}

void GemRewardedPanel::OnClaimAndSeeAnotherButton() {
    if (claimed || !watched) return;
    // Set before the routine starts, so a second tap on either claim button does nothing.
    claimed = true;
    StartRoutine(ClaimAndSeeAnother());
}

engine::Routine GemRewardedPanel::ClaimAndSeeAnother() {
    // No taps while the first batch flies and the next video is asked for.
    switchedOffInput = engine::InputDispatcher::Current();
    // The dispatcher is kept in switchedOffInput so that the same one is enabled again, even if
    // another is current by then.
    if (engine::InputDispatcher* input = switchedOffInput.Get()) input->SetEnabled(false);
    if (claimWindow) claimWindow->SetActive(false);
    Log::Info("GemRewardedPanel: " + std::to_string(GemsToGive()) + " gems claimed, one more video");
    OnGiveGems.Raise(Position(), GemsToGive());
    co_await engine::Wait::Seconds(kSecondVideoDelay);
    SwitchInputBackOn();
    SeeAnotherVideo();
}

void GemRewardedPanel::SwitchInputBackOn() {
    if (engine::InputDispatcher* input = switchedOffInput.Get()) input->SetEnabled(true);
    // Forgetting the dispatcher turns a repeated call into a no-op: after the routine has restored
    // the input, OnDisable finds nothing to switch on.
    switchedOffInput = nullptr;
}

void GemRewardedPanel::SeeAnotherVideo() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (!ads) {
        Close();
        return;
    }
    engine::Ref<GemRewardedPanel> self(this);
    // This video has no claim step: its gems are announced straight from the callback, and giving
    // up on it leaves the first batch paid.
    ads->ShowRewarded(
        [self] {
            if (!self) return;
            self->OnRewardedWatched.Raise();
            Log::Info("GemRewardedPanel: " + std::to_string(self->GemsToGive()) + " more gems");
            self->OnGiveGems.Raise(self->Position(), self->GemsToGive());
            self->Close();
        },
        [self] {
            if (self) self->Close();
        },
        adIdentifier);
}

void GemRewardedPanel::Close() {
    if (claimWindow && claimWindow->ActiveSelf()) claimWindow->SetActive(false);
    CloseThroughCloser();
}
