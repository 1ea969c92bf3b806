// The gift windows' shared chain answers and rules.
#include "ui/worldmap/gifts/gift_window.h"

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "core/window_closer.h"
#include "data/content/daily_login_reward.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "shop/ads/ads_manager.h"

namespace GiftRules {

// Holds what the gift windows have in common. The GiftRules functions that need the game
// controller, the ad service or the popup manager fetch it at each call and have an answer ready
// when there is none. GiftWindow collects close actions as subscriptions on OnCloseOnce; its
// OnDisable raises them and then drops them, so the handover hangs on the hiding itself and not on
// the button that caused it.
NewPlayerData* Player() {
    GameController* gc = GameController::Instance.Get();
    return gc ? gc->PlayerData() : nullptr;
}

bool GiftsUnlocked() {
    NewPlayerData* player = Player();
    return player && player->Progress().DidUnlockLevel(kUnlockWorld, kUnlockRestaurant, kUnlockLevel);
}

bool RewardedAvailable(const std::string& placement) {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    return ads && !placement.empty() && ads->IsRewardedPlacementAvailable(placement);
}

void PreloadVideo(const std::string& placement) {
    if (PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance()) ads->PreloadRewarded(placement);
}

int UniformInclusive(int min, int max) {
    // Range leaves out its upper bound, so 110 and 199 become Range(110, 200) and 199 can still
    // come up.
    return engine::Random::Range(min, max + 1);
}

bool RewardPopUpReady() {
    return PopUpManager::Instance() != nullptr;
}

void ShowRewardPopUp(const DailyLoginReward& reward, const std::string& titleKey, engine::Vec3 position,
                     std::function<void()> onClaimed) {
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) {
        Log::Warning("No reward popup to show " + reward.AssetName() + "; it was granted all the same");
        if (onClaimed) onClaimed();
        return;
    }
    popups->PromptRewardPopUp(Localization::GetString(titleKey), std::move(onClaimed), nullptr, "", position,
                              reward.AsRewardArray());
}

}  // namespace GiftRules

void GiftWindow::Awake() {
    closer = GetComponent<WindowCloser>();
}

void GiftWindow::OnDisable() {
    // Raised before the reset, which would otherwise drop the continuation before it ran; after
    // the reset a later hiding repeats nothing.
    OnCloseOnce.Raise();
    closeActions.Reset();
}

void GiftWindow::AddToCloseAction(std::function<void()> action) {
    // The subscription is kept in closeActions, so CancelFlux can drop pending links without
    // touching what others added to OnCloseOnce directly. An empty action is ignored.
    if (action) closeActions += OnCloseOnce.Add(std::move(action));
}

void GiftWindow::CancelFlux() {
    closeActions.Reset();
}

engine::Vec3 GiftWindow::Position() const {
    return GetNode()->Position();
}

void GiftWindow::CloseThroughCloser() {
    if (closer) {
        closer->CloseWindow();
    } else {
        // Deactivating the node leads to OnDisable and so to the chain's next window.
        GetNode()->SetActive(false);
    }
}
