// The lives window and the one-heart video window.
#include "ui/common/refill_life_panel.h"

#include <cmath>
#include <cstdio>

#include "core/game_controller.h"
#include "data/content/ads_placement_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/save/data_manager.h"
#include "kitchen/level/game_manager.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"
#include "ui/level/level_window.h"
#include "ui/social/fb_friends_ui_controller.h"
#include "ui/social/social_panel_controller.h"

// Sells the missing hearts for gems and, when the player leaves with none, can offer one heart for
// a watched video. Enabling the lives window preloads that video and starts the countdown;
// disabling it decides whether the video window takes over, with `block` telling that the player
// already bought or asked. Both ways of giving hearts change them silently, request the save
// themselves and raise a static event with the window's position before closing. The analytics
// source passes from the first window to the second, so both report the same reason.
engine::StaticEvent<engine::Vec3> RefillLifePanel::OnFillHats;
engine::StaticEvent<engine::Vec3> RefillLifeVideoPanel::OnHatForRewarded;

namespace {
// Gives an empty id when the controller, settings or placements are missing; the preload and
// readiness checks take that as no video.
std::string OneLifePlacement() {
    GameController* controller = GameController::Instance.Get();
    const AdsPlacementSO* placements =
        controller && controller->gameSettings ? controller->gameSettings->AdsPlacement() : nullptr;
    return placements ? placements->OneLife() : std::string();
}

// The hearts were set without their change event: the save still has to know.
void SaveHearts() {
    GameController* controller = GameController::Instance.Get();
    if (::DataManager* data = controller ? controller->DataManager() : nullptr) data->RequestSave(true);
}
}  // namespace

// ------------------------------------------------------------------ lives window

int RefillLifePanel::MaxHearts() {
    GameController* controller = GameController::Instance.Get();
    // Without settings the count falls back to 5, so prices can still be worked out.
    return controller && controller->gameSettings ? controller->gameSettings->MaxHearts() : 5;
}

// Fractions of a second are dropped and minutes are not wrapped into hours: 125.9 gives "02:05"
// and 3725 gives "62:05". A negative time keeps both numbers at zero.
std::string RefillLifePanel::CountdownText(double totalSeconds) {
    int minutes = 0, seconds = 0;
    if (totalSeconds >= 0) {
        minutes = static_cast<int>(std::floor(static_cast<float>(totalSeconds) / 60.0f));
        seconds = static_cast<int>(totalSeconds) - minutes * 60;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void RefillLifePanel::OpenPanel(const std::string& openedFrom) {
    source = openedFrom;
    // Friends can be asked just outside a level, which is told by there being no GameManager.
    LevelWindow::Show(askLifeBtn, GameManager::Instance.Get() == nullptr);
    GetNode()->SetActive(true);
    // Clears the mark of an earlier purchase or request, which would otherwise hold back the video
    // offer when this visit ends.
    block = false;
    Log::Info("RefillLifePanel: opened from " + source);
}

void RefillLifePanel::OnEnable() {
    // Requested on opening to give the video time to load, since OnDisable offers it just if it is
    // ready by then.
    RefillLifeVideoPanel::PreloadOneLifeRewarded();
    if (NewPlayerData* record = LevelWindow::Record(); record && priceText) {
        const PlayerEnergyData& energy = record->EnergyData();
        // With 5 slots and 2 hearts left this shows 3 * 20 = 60. OnRefillButton works the price
        // out again from the current hearts, so the two formulas must stay the same.
        priceText->text = FormatNumber((RefillLifePanel::MaxHearts() - energy.CurrentEnergy()) * kGemsPerHeart, "N0");
    }
    // Ends a countdown still running, so two routines never write the same text and fill.
    if (timer.IsRunning()) StopRoutine(timer);
    timer = StartRoutine(UpdateLifeTimer());
}

// Has no end of its own: it runs once a frame until OnDisable stops it. The record is fetched
// again each time, so a missing one merely leaves the text as it was.
engine::Routine RefillLifePanel::UpdateLifeTimer() {
    float fill = 0;
    while (true) {
        NewPlayerData* record = LevelWindow::Record();
        if (record && lifeRechargeTimePopUp) {
            lifeRechargeTimePopUp->text = CountdownText(record->EnergyData().GetNextLifeSpan().TotalSeconds());
        }
        // Unscaled time keeps the fill moving while the game is paused. A frame of 0.05 s adds
        // 0.01, so a full run takes about 100 such frames.
        fill += engine::Time::UnscaledDeltaTime() / kFillPeriod;
        if (fill >= 1) fill = 0;
        if (fillLife) fillLife->SetFillAmount(fill);
        co_await engine::Wait::NextFrame();
    }
}

void RefillLifePanel::OnRefillButton() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = LevelWindow::Record();
    if (!controller || !record) return;
    PlayerEnergyData& energy = record->EnergyData();
    const int price = (RefillLifePanel::MaxHearts() - energy.CurrentEnergy()) * kGemsPerHeart;
    // Payment comes first: when it fails, the hearts stay untouched and the window stays open.
    if (!record->Inventory().RemoveGems(price, BUY_SOURCE::FillHearts, true)) {
        Log::Info("RefillLifePanel: " + std::to_string(price) + " gems needed for the hearts");
        return;
    }
    // No change event: the bar's hearts change when the flying hearts land.
    controller->ResetHeart(false);
    SaveHearts();
    Log::Info("RefillLifePanel: hearts filled for " + std::to_string(price) + " gems");
    // Raised before closing, while the window is still in place to give the hearts their starting
    // position.
    OnFillHats.Raise(GetNode()->Position());
    block = true;
    RefillLifeVideoPanel::LogShowOutOfLives(source, "FillHearts");
    Close();
}

void RefillLifePanel::OnAskLife() {
    // Set before closing, because OnDisable reads it. A player asking friends may still have no
    // heart, and without the mark the video window would open over the social one.
    block = true;
    RefillLifeVideoPanel::LogShowOutOfLives(source, "Ask");
    if (socialPanel) {
        socialPanel->OpenAskPanel();
    } else {
        // A missing social window is not fatal: the friends list is still tried and this window
        // closes as usual.
        Log::Warning("RefillLifePanel: no social window to ask friends in");
    }
    if (fBFriendsUIController) fBFriendsUIController->OpenAskPanel("RefillLife");
    Close();
}

void RefillLifePanel::OnCloseButton() {
    // Leaves `block` as it is, so a plain close with no heart left can lead to the video offer.
    Close();
}

void RefillLifePanel::Close() {
    LevelWindow::Close(GetNode());
}

// Runs however the window gets disabled, so the decision does not depend on which button was used.
// The offer needs a video window, a record with zero hearts, no purchase or request during this
// visit, and a ready video.
void RefillLifePanel::OnDisable() {
    if (timer.IsRunning()) StopRoutine(timer);
    NewPlayerData* record = LevelWindow::Record();
    const bool noHeart = record && record->EnergyData().CurrentEnergy() == 0;
    if (refillLifeVideoPanel && noHeart && !block && RefillLifeVideoPanel::ShouldShowOneLifeRewarded()) {
        // Handed over before the window shows, so its own analytics lines carry the reason the
        // lives window was opened.
        refillLifeVideoPanel->SetSource(source);
        refillLifeVideoPanel->GetNode()->SetActive(true);
        Log::Info("RefillLifePanel: one-heart video offered");
        // No "Close" is sent here, as the video window reports the outcome itself.
        return;
    }
    if (refillLifeVideoPanel) refillLifeVideoPanel->GetNode()->SetActive(false);
    RefillLifeVideoPanel::LogShowOutOfLives(source, "Close");
}

// ------------------------------------------------------------------ video window

void RefillLifeVideoPanel::LogShowOutOfLives(const std::string& source, const std::string& output) {
    // Written to the log first, so the line is there even when analytics is absent.
    Log::Info("ShowOutOfLives " + source + " " + output);
    FirebaseManager* analytics = FirebaseManager::Instance();
    if (!analytics) return;
    NewPlayerData* record = LevelWindow::Record();
    PlayerProgressData* progress = record ? record->progress.get() : nullptr;
    const LevelData* level = progress ? progress->CurrentLevelData() : nullptr;
    analytics->SendEvent("ShowOutOfLives", {{"Source", source},
                                            {"Scene", GameManager::Instance.Get() ? "InGame" : "Menu"},
                                            {"World", progress ? progress->CurrentWorldIndex() + 1 : 0},
                                            {"Restaurant", progress ? progress->CurrentRestaurantIndex() + 1 : 0},
                                            {"Level", progress ? progress->CurrentLevelIndex() + 1 : 0},
                                            {"Difficulty", level ? static_cast<int>(level->LevelDifficulty()) : 0},
                                            {"Output", output}});
}

bool RefillLifeVideoPanel::ShouldShowOneLifeRewarded() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    const std::string id = OneLifePlacement();
    // The order matters: the manager and the id are checked before the placement is queried.
    // Available and ready are separate questions, and both must be answered yes.
    return ads && ads->RewardedsEnabled() && !id.empty() && ads->IsRewardedPlacementAvailable(id) &&
           ads->IsRewardedPlacementReady(id);
}

void RefillLifeVideoPanel::PreloadOneLifeRewarded() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    const std::string id = OneLifePlacement();
    if (ads && ads->RewardedsEnabled() && !id.empty()) ads->PreloadRewarded(id);
}

void RefillLifeVideoPanel::OnLifeRewardedButton() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (!ads) return;
    // The callbacks may come after this window is gone, so they hold a checked reference instead
    // of a bare `this` and do nothing once it is empty.
    engine::Ref<RefillLifeVideoPanel> self(this);
    ads->ShowRewarded(
        [self] {
            if (self) self->OnRewardComplete();
        },
        [self] {
            if (self) self->OnRewardIncomplete();
        },
        OneLifePlacement());
}

void RefillLifeVideoPanel::OnRewardComplete() {
    NewPlayerData* record = LevelWindow::Record();
    // When the heart cannot be added, nothing is saved, reported or raised, and the window stays
    // open. The false argument leaves out the change event, which is why the save is requested by
    // hand next.
    if (!record || !record->EnergyData().AddEnergy(1, false)) return;
    SaveHearts();
    LogShowOutOfLives(source, "Close+RewardedSeen");
    Log::Info("RefillLifeVideoPanel: one heart for the video");
    OnHatForRewarded.Raise(GetNode()->Position());
    LevelWindow::Close(GetNode());
}

void RefillLifeVideoPanel::OnClosePanel() {
    // Reports the refused video with the source received from the lives window; the hearts are not
    // touched.
    LogShowOutOfLives(source, "Close+RewardedRejected");
    LevelWindow::Close(GetNode());
}
