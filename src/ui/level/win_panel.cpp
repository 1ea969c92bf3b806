// The win window: what the level earned, the double-coins video, the claim and the way out of the kitchen.
#include "ui/level/win_panel.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/scene_loader.h"
#include "data/content/ads_placement_so.h"
#include "data/content/event_level.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/game_event.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/level/game_manager.h"
#include "liveops/achievements/achievement_manager.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/device/preferences.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"
#include "ui/common/currency_feedback.h"
#include "ui/common/currency_ui.h"
#include "ui/level/food_festival_reward_bar.h"
#include "ui/level/food_truck_progress.h"

// Runs the window from the won level to the next scene. OpenWinPanel lays out the blocks for a
// plain level or an event, the opening leads to EnablePrize, the reveal ends by showing the claim
// button, and ClaimButton moves on. A plain win passes through ClaimNormalWinRewards, whose icon
// flights end in FeedbackFinish and the scene change; an event win loads its event's scene
// directly. The double-coins video changes the controller's last-game coins, so it counts only if
// it ends before the claim flag is set. Managers and the player record are looked up when needed
// and may be absent.
engine::StaticEvent<const std::string&> WinPanel::OnDebugText;

namespace {
// The lookup can give null, so callers either test the result or go through Record and Progress,
// which pass the null on.
GameController* Controller() {
    return GameController::Instance.Get();
}

NewPlayerData* Record() {
    GameController* controller = Controller();
    return controller ? controller->PlayerData() : nullptr;
}

PlayerProgressData* Progress() {
    NewPlayerData* record = Record();
    return record ? record->progress.get() : nullptr;
}

// The level as the kitchen's manager knows it. The reveal and the opening judge event or plain win
// by this one, while ClaimButton reads the controller's current level, so the two must agree on
// the event.
const LevelDifficultySO* ManagerLevel() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->currentLevel : nullptr;
}

// Takes a pointer to member, so one helper reads whichever int counter is named, as in
// ManagerValue(&GameManager::currentCoins). Without a manager the value is 0, which the callers
// show or treat as nothing earned.
int ManagerValue(int GameManager::*field) {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->*field : 0;
}

// Null means a plain level, and a missing level gives null too.
const EventLevel* EventOf(const LevelDifficultySO* level) {
    return level ? level->eventLevel : nullptr;
}

// Reads the controller's level, not the manager's. It does not look at the farm level; callers
// that care add that test themselves.
bool IsKeyLevel() {
    GameController* controller = Controller();
    return controller && controller->currentLevel && controller->currentLevel->ticketLevel;
}

// Scene references may be missing, so these small helpers accept null and do nothing; the window
// then works with whatever blocks the scene has.
void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void Play(const WinPanel::Clip& clip) {
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && clip) audio->PlaySfxClip(clip);
}

// Every way out of the kitchen goes through the scene loader; without one the scene is loaded plainly.
void LoadScene(const std::string& scene, SCENE_LOADER_MODE mode) {
    Log::Info("WinPanel: leaving to " + scene);
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        loader->LoadScene(scene, true, false, "", "", mode);
    } else if (engine::SceneManager::IsRegistered(scene)) {
        // Only a registered scene is loaded here; otherwise the window logs a warning and stays
        // where it is.
        engine::SceneManager::LoadScene(scene);
    } else {
        Log::Warning("WinPanel: no scene " + scene + " to go to");
    }
}

// The world index counts from 0 and the scene names from 1, so index 0 leads to "World1". Without
// progress the first world is taken. The scene loader gets the raw index, the plain fallback the
// built name.
void LoadWorld() {
    PlayerProgressData* progress = Progress();
    int world = progress ? progress->CurrentWorldIndex() : 0;
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        Log::Info("WinPanel: leaving to World" + std::to_string(world + 1));
        loader->LoadSceneWorld(world, true, false, "", "", SCENE_LOADER_MODE::DEFAULT);
        return;
    }
    LoadScene("World" + std::to_string(world + 1), SCENE_LOADER_MODE::DEFAULT);
}

// The event scene of an event win, by the event's type.
bool EventScene(EVENT_TYPE type, std::string& scene, SCENE_LOADER_MODE& mode) {
    // Fills both outputs together and returns true. For a type not listed it returns false and
    // leaves the caller's scene and mode untouched, so the result must be tested before they are
    // used.
    switch (type) {
        case EVENT_TYPE::SEASONAL:
            scene = "Seasonal";
            mode = SCENE_LOADER_MODE::SEASONAL;
            return true;
        case EVENT_TYPE::FOOD_FESTIVAL:
            scene = "FoodFestival";
            mode = SCENE_LOADER_MODE::FOOD_FESTIVAL;
            return true;
        case EVENT_TYPE::FOODTRUCK:
            scene = "FoodTruck";
            mode = SCENE_LOADER_MODE::FOODTRUCK;
            return true;
    }
    return false;
}
}  // namespace

// ------------------------------------------------------------------ opening

bool WinPanel::IsNormalWin() const {
    // No manager or no current level also counts as a normal win. In return, a false result
    // guarantees that the manager's level has an event, which PrepareForEventWin relies on.
    return EventOf(ManagerLevel()) == nullptr;
}

// Prepares the contents first and starts the opening last. EnablePrize is then reached in one of
// three ways: at the end of the tweens, at the end of the animator's clip, or directly when there
// is neither.
void WinPanel::OpenWinPanel() {
    const bool tween = useTweenOpenAnimation && IsNormalWin();
    // The window's own animator plays its opening only when the tweens do not.
    engine::Animator* animator = GetComponent<engine::Animator>();
    // Set before the node is activated, so that the animator does not begin its clip on a window
    // the tweens are about to move.
    if (animator) animator->SetEnabled(!tween);
    GetNode()->SetActive(true);
    // Both flags guard against running twice, the claim and the departure, and are cleared only
    // here.
    feedbackFinishQueued = false;
    claim = false;
    if (IsNormalWin()) {
        PrepareForNormalWin();
        if (topBar) {
            // Under the window, where it stood, so that it shows over the window's shade.
            topBar->GetNode()->SetActive(true);
            topBar->GetNode()->SetParent(GetNode(), true);
            topBar->TopBarIngame();
            topBar->UpdateKeysBanner();
            PrepareTopBarForClaimReveal();
        }
    } else {
        PrepareForEventWin();
    }
    if (tween) {
        PlayOpenTween();
    } else if (!animator) {
        // No opening clip to end with the reveal: it starts with the window.
        EnablePrize();
    }
}

void WinPanel::ShowStars(bool shown) {
    // An event level has no stars of its own.
    for (engine::Image* star : stars) {
        if (star) star->GetNode()->SetActive(shown);
    }
    // When hiding, the sprites do not matter, so the player's progress is not read.
    if (!shown) return;
    PlayerProgressData* progress = Progress();
    const LevelData* level = progress ? progress->CurrentLevelData() : nullptr;
    // The level's difficulty value doubles as its star count. The clamp keeps it within 0 to 3:
    // with 2, the images at index 0 and 1 get the full star and the one at index 2 the empty star.
    const int earned = level ? std::clamp(static_cast<int>(level->LevelDifficulty()), 0, 3) : 0;
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->sprite = static_cast<int>(i) < earned ? fullStar : emptyStar;
    }
}

void WinPanel::PrepareForNormalWin() {
    ShowStars(true);
    Show(genericPanel, true);
    Show(prizesBanner, true);
    Show(foodTruckPanel, false);
    Show(foodFestivalPanel, false);
    GameController* controller = Controller();
    // Two sources feed this window: gems come from the controller's last-game result, the coin and
    // combo figures from the kitchen's manager. The claim later grants the controller's numbers.
    const int gems = controller ? controller->lastGameGemsWon : 0;
    const int combo = ManagerValue(&GameManager::currentComboCoins);
    // The line is shown but emptied, because ComboTextIncrease writes it during the reveal;
    // otherwise a leftover text would stand there until then.
    if (comboText) {
        comboText->GetNode()->SetActive(combo != 0);
        comboText->text.clear();
    }
    SetText(hardcurrencyText, FormatNumber(gems, "N0"));
    SetText(coinsText, FormatNumber(ManagerValue(&GameManager::currentCoins), "N0"));
    if (const WorldAssetBundleSO* art = controller ? controller->currentWorldAssetBundle : nullptr) {
        if (priceCoins) priceCoins->sprite = art->WorldShinyCoin();
        if (rewardButtonCoin) rewardButtonCoin->sprite = art->WorldGenericCoin();
    }
    Show(hardcurrencyBanner, gems != 0);
    Show(coinsBanner, true);
    Show(keysBanner, IsKeyLevel());
    // Stays hidden until ShowClaimButton at the end of the reveal, so nothing can be claimed while
    // the prizes are still appearing.
    Show(claimButton, false);
    // Must be set before the update below, which hides the button whenever monitoring is off. If
    // the video is not ready yet, a later availability event runs the same update and shows it.
    monitorDoubleRewardAvailability = true;
    RequestDoubleCoinsRewarded();
    UpdateDoubleRewardButtonState();
}

void WinPanel::PrepareForEventWin() {
    ShowStars(false);
    if (comboText) comboText->GetNode()->SetActive(false);
    for (engine::Node* banner : {hardcurrencyBanner, coinsBanner, keysBanner}) Show(banner, false);
    Show(claimButton, false);
    Show(doubleRewardButton, false);
    // Event wins offer no doubling. Turning monitoring off keeps a late availability event from
    // bringing the button back.
    monitorDoubleRewardAvailability = false;
    UpdateDoubleRewardButtonState();
    // Not tested for null: OpenWinPanel comes here only when IsNormalWin is false, which means
    // that the event exists.
    const EventLevel* event = EventOf(ManagerLevel());
    switch (event->Type()) {
        case EVENT_TYPE::SEASONAL:
            PrepareForSeasonalkWin();
            break;
        case EVENT_TYPE::FOOD_FESTIVAL:
            PrepareForFoodFestivalWin();
            break;
        case EVENT_TYPE::FOODTRUCK:
            PrepareForFoodTruckWin();
            break;
    }
}

void WinPanel::PrepareForFoodTruckWin() {
    Show(foodTruckPanel, true);
    Show(prizesBanner, false);
    Show(foodFestivalPanel, false);
    // Only creates the drive and keeps it; MoveTruckEnumerator awaits it once the window has
    // opened.
    if (foodTruckProgress) _moveTruckEnumerator = foodTruckProgress->UpdateFoodTruckLevelsForWinPanel();
}

void WinPanel::PrepareForFoodFestivalWin() {
    Show(genericPanel, false);
    Show(foodFestivalPanel, true);
    if (foodFestivalBar) foodFestivalBar->UpdateRewardBarForWinPanel();
    Show(prizesBanner, false);
    if (buttonLayout) {
        buttonLayout->padding.left = 240;
        // Marks the layout as changed, so that the new left padding takes effect.
        buttonLayout->SetDirty();
    }
    if (chef) {
        const engine::Vec3 at = chef->Position();
        // The shift is relative to where the chef stands, so calling this twice would move him
        // twice: from x 300 to 200, then to 100. It relies on the window being opened once.
        chef->SetPosition({at.x - 100, at.y, at.z});
    }
}

void WinPanel::PrepareForSeasonalkWin() {
    Show(genericPanel, false);
    Show(prizesBanner, false);
    Show(foodFestivalPanel, false);
    if (NewPlayerData* record = Record()) {
        record->SeasonalEventData().RestoreTrueCurrentLevel();
        record->SeasonalEventData().PassCurrentLevel();
    }
}

// ------------------------------------------------------------------ prize reveal

void WinPanel::EnablePrize() {
    // Chooses the reveal by kind of win. The three branches all end in ShowClaimButton: a plain
    // win after its timed steps, food truck and seasonal after the drive or one frame, and the
    // festival at once, without waiting for its bar.
    const EventLevel* event = EventOf(ManagerLevel());
    if (!event) {
        StartRoutine(EnablePrizePanels());
    } else if (event->Type() == EVENT_TYPE::FOODTRUCK || event->Type() == EVENT_TYPE::SEASONAL) {
        StartRoutine(MoveTruckEnumerator());
    } else if (event->Type() == EVENT_TYPE::FOOD_FESTIVAL) {
        if (foodFestivalBar) foodFestivalBar->StartWinFeedback();
        ShowClaimButton("FoodTruck.Map");
    }
}

engine::Routine WinPanel::MoveTruckEnumerator() {
    // Without a strip's drive the label waits a frame.
    if (_moveTruckEnumerator.Valid()) {
        // Moved into a local so that the coroutine's own frame owns the drive for as long as it is
        // awaited, whatever happens to the member meanwhile.
        engine::Routine drive = std::move(_moveTruckEnumerator);
        co_await drive;
    } else {
        co_await engine::Wait::NextFrame();
    }
    ShowClaimButton("FoodTruck.Map");
}

// Paces the reveal with real-time waits of prizeWaitTime. At the default of 1 and with a gem won,
// the sounds come at 0 and 1 s, a key's at 2 s and the claim button at 3 s; without gems the
// middle step drops out and the button comes at 2 s.
engine::Routine WinPanel::EnablePrizePanels() {
    GameController* controller = Controller();
    // Taken before the first wait, so doubling the coins during the reveal does not alter its
    // steps. The claim reads the amounts afresh.
    const int gems = controller ? controller->lastGameGemsWon : 0;
    const int coins = controller ? controller->lastGameCoinsWon : 0;
    const bool farm = controller && controller->IsFarmLevel();
    Play(reward2Sound);
    co_await engine::Wait::RealSeconds(prizeWaitTime);
    if (gems >= 1) {
        Play(reward1Sound);
        co_await engine::Wait::RealSeconds(prizeWaitTime);
    }
    // Two key steps: on a key level that is not the farm level both run, so the key sound starts twice at once.
    if (coins >= 1 && IsKeyLevel()) Play(rewardKeySound);
    if (IsNormalWin() && IsKeyLevel() && !farm) Play(rewardKeySound);
    if (ManagerValue(&GameManager::currentComboCoins) != 0) {
        // Started, not awaited: the count-up lasts about a second and runs beside the wait below.
        StartRoutine(ComboTextIncrease());
    } else if (comboText) {
        comboText->GetNode()->SetActive(false);
    }
    co_await engine::Wait::RealSeconds(prizeWaitTime);
    NewPlayerData* record = Record();
    // Points are shown only for a game event that is unlocked and still running. The count-up runs
    // on its own, so the claim button does not wait for it.
    if (record && record->GameEvent().IsUnlocked() && !record->GameEvent().IsEventCompleted()) {
        PrepareGameEventFeedback();
    }
    // The empty label leaves the button's own text and icon place as the scene set them.
    ShowClaimButton("");
    if (useTweenOpenAnimation && IsNormalWin()) PlayButtonPop(claimButton, 0);
}

void WinPanel::ShowClaimButton(const std::string& label) {
    if (!claimButton) return;
    // An event win passes a localization key here, not a finished text; the lambda looks it up
    // each time it is called. An "Icon" child, if there is one, must carry a RectTransform.
    if (!label.empty()) {
        // Said again when the language changes while the window shows.
        LocalizedText::Set(claimButton->GetComponentInChildren<engine::Text>(true),
                           [label] { return Localization::GetString(label); });
        // The icon moves aside for the label beside it.
        if (engine::Node* icon = claimButton->Find("Icon"))
            icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-58, 0});
    }
    claimButton->SetActive(true);
    Log::Info("WinPanel: claim button shown");
}

engine::Routine WinPanel::ComboTextIncrease() {
    // Read once, so the count-up and the final line use the same number even if the manager
    // changes.
    const int combo = ManagerValue(&GameManager::currentComboCoins);
    if (!comboText) co_return;
    comboText->GetNode()->SetActive(true);
    const std::string label = " <color=#FFBF2B>" + Localization::GetString("Label.Combo") + "</color>";
    float progress = 0;
    while (progress < 1) {
        // Progress grows by unscaled seconds, so the count takes about one second. With a combo of
        // 40, a progress of 0.25 shows +10. The loop ends before the full value is certain to
        // appear, which is why the line is set once more afterwards.
        const double shown = std::clamp(progress, 0.0f, 1.0f) * combo;
        comboText->text = "+" + FormatNumber(shown, "N0") + label;
        co_await engine::Wait::NextFrame();
        progress += engine::Time::UnscaledDeltaTime();
    }
    // The counted line follows a language chosen while the window shows.
    LocalizedText::Set(comboText, [combo] {
        return "+" + FormatNumber(combo, "N0") + " <color=#FFBF2B>" + Localization::GetString("Label.Combo") +
               "</color>";
    });
    co_await engine::Wait::NextFrame();
}

void WinPanel::PrepareGameEventFeedback() {
    NewPlayerData* record = Record();
    // Without points or without the image the block is left as it is.
    if (!record || record->GameEvent().Count() <= 0 || !gameEventImage) return;
    const GameEvent& event = record->GameEvent();
    const int type = static_cast<int>(event.Type());
    // The event's type serves as an index into eventIcons. The range check keeps the current
    // sprite when the list has no entry for that type.
    if (type >= 0 && type < static_cast<int>(eventIcons.size())) gameEventImage->sprite = eventIcons[type];
    SetText(gameEventText, "+0");
    // Activates the image's parent, since that node is what holds the block on screen, after the
    // text was reset to +0.
    if (engine::Node* block = gameEventImage->GetNode()->Parent()) block->SetActive(true);
    StartRoutine(UpdateGameEventText(event.Count()));
}

engine::Routine WinPanel::UpdateGameEventText(int count) {
    float progress = 0;
    while (progress < 1) {
        // Rounded down, so the full number does not appear early: with 5 points, a progress of 0.5
        // shows +2. The line after the loop writes the exact count.
        SetText(gameEventText, "+" + std::to_string(static_cast<int>(std::floor(progress * count))));
        co_await engine::Wait::NextFrame();
        progress += engine::Time::UnscaledDeltaTime();
    }
    SetText(gameEventText, "+" + std::to_string(count));
}

// ------------------------------------------------------------------ double coins

void WinPanel::OnEnable() {
    SubscribeRewardedAvailability();
}

void WinPanel::SubscribeRewardedAvailability() {
    // Called both on enable and again when the video is requested. The flag prevents a second
    // listener; if there was no ad manager the first time, it stays false and the later call tries
    // again.
    if (rewardedAvailabilitySubscribed) return;
    if (PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance()) {
        rewardedAvailability = ads->OnRewardedPlacementAvailabilityChanged.Add(
            [this](const std::string& id, bool ready) { HandleRewardedPlacementAvailabilityChanged(id, ready); });
        rewardedAvailabilitySubscribed = true;
    }
}

void WinPanel::OnDisable() {
    // The listener captures this window, so it is dropped here, and the flag is cleared with it so
    // that the next OnEnable subscribes again.
    rewardedAvailability.Reset();
    rewardedAvailabilitySubscribed = false;
    monitorDoubleRewardAvailability = false;
    // Unmonitored, the button is hidden whatever the record says; nothing else is read, since the record and the
    // content may already be gone when the scene is torn down.
    if (doubleRewardButton) doubleRewardButton->SetActive(false);
    KillOpenSequence();
    KillTopBarSequence();
}

std::string WinPanel::GetDoubleCoinsPlacementId() const {
    GameController* controller = Controller();
    // The settings, and the placements in them, may be missing. The id is then empty, and
    // RequestDoubleCoinsRewarded preloads nothing.
    const AdsPlacementSO* placements =
        controller && controller->gameSettings ? controller->gameSettings->AdsPlacement() : nullptr;
    return placements ? placements->InGameDoubleCoins() : std::string();
}

void WinPanel::RequestDoubleCoinsRewarded() {
    SubscribeRewardedAvailability();
    const std::string id = GetDoubleCoinsPlacementId();
    if (PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance(); ads && !id.empty()) {
        ads->PreloadRewarded(id);
    }
}

// The event's ready flag is left unnamed on purpose of the flow: it only signals a change, and
// UpdateDoubleRewardButtonState asks the ad manager for the present state. Events for other
// placements are ignored.
void WinPanel::HandleRewardedPlacementAvailabilityChanged(const std::string& placementId, bool) {
    const std::string id = GetDoubleCoinsPlacementId();
    if (monitorDoubleRewardAvailability && !id.empty() && placementId == id) UpdateDoubleRewardButtonState();
}

// The one place that decides whether the offer shows. Each condition narrows the one before, and
// the short-circuit keeps a null level or ad manager from being used. Callers switch monitoring
// off first and then call this to hide the button.
void WinPanel::UpdateDoubleRewardButtonState() {
    if (!doubleRewardButton) return;
    bool shown = monitorDoubleRewardAvailability;
    // Offered only once the fourth level of the game has a star.
    PlayerProgressData* progress = Progress();
    const LevelData* fourth = progress ? progress->GetLevel(0, 0, 3) : nullptr;
    shown = shown && fourth && fourth->LevelDifficulty() >= LEVEL_DIFFICULTY::ONE_STAR;
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    const std::string id = GetDoubleCoinsPlacementId();
    // Both answers are needed: the placement has to be available and its video ready to play.
    shown = shown && ads && ads->IsRewardedPlacementAvailable(id) && ads->IsRewardedPlacementReady(id);
    doubleRewardButton->SetActive(shown);
}

void WinPanel::DoubleCoinsButton() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (!ads) return;
    // The video can outlast the window. The callbacks therefore hold a Ref and test it, instead of
    // capturing this.
    engine::Ref<WinPanel> self(this);
    ads->ShowRewarded(
        [self] {
            if (self) self->DoubleCoins();
        },
        [self] {
            if (self) self->OnDoubleCoinsRewardedIncomplete();
        },
        GetDoubleCoinsPlacementId());
}

void WinPanel::OnDoubleCoinsRewardedIncomplete() {
    Show(doubleRewardButton, false);
    // A video not watched to the end withdraws the offer: with monitoring off, later availability
    // events no longer show the button.
    monitorDoubleRewardAvailability = false;
    UpdateDoubleRewardButtonState();
}

void WinPanel::DoubleCoins() {
    // Switched off before the reward is given, so the button cannot return for a second doubling
    // of the same win.
    monitorDoubleRewardAvailability = false;
    UpdateDoubleRewardButtonState();
    GetCoinsReward();
}

void WinPanel::GetCoinsReward() {
    GameController* controller = Controller();
    NewPlayerData* record = Record();
    if (record) record->SetFirstDailyCoinReward(true);
    // A claim before the video ended granted single coins already.
    if (controller && !claim) controller->DoubleLastGameCoins();
    Show(doubleRewardButton, false);
    Log::Info("WinPanel: coins doubled");
    StartRoutine(CoinsTextDoubled());
    if (record && controller) record->SetLastCoinVideoReward(controller->GetTimeWithLocalZoneOffset());
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        PlayerProgressData* progress = Progress();
        const LevelData* level = progress ? progress->CurrentLevelData() : nullptr;
        // Indices are sent counted from 1, so the first world goes out as 1 and a 0 means that
        // there was no progress to read.
        analytics->SendEvent("ShowDoubleCoinsSeen",
                             {{"World", progress ? progress->CurrentWorldIndex() + 1 : 0},
                              {"Restaurant", progress ? progress->CurrentRestaurantIndex() + 1 : 0},
                              {"Level", progress ? progress->CurrentLevelIndex() + 1 : 0},
                              {"Difficulty", level ? static_cast<int>(level->LevelDifficulty()) : 0}});
    }
}

engine::Routine WinPanel::CoinsTextDoubled() {
    // Counts on from the manager's coins, the same figure the banner was opened with. From 120 to
    // 240, half a second in, it shows 180. The text is display only; the grant uses the
    // controller's amount.
    const int from = ManagerValue(&GameManager::currentCoins);
    const int to = from * 2;
    float progress = 0;
    while (progress < 1) {
        SetText(coinsText, FormatNumber(from + (to - from) * static_cast<double>(progress), "N0"));
        co_await engine::Wait::NextFrame();
        progress += engine::Time::UnscaledDeltaTime();
    }
    SetText(coinsText, FormatNumber(to, "N0"));
}

// ------------------------------------------------------------------ claim

void WinPanel::ClaimButton() {
    if (claim) return;
    // Set before anything else, so a second tap does nothing. GetCoinsReward reads it too and no
    // longer doubles once the coins are being granted.
    claim = true;
    Show(doubleRewardButton, false);
    monitorDoubleRewardAvailability = false;
    UpdateDoubleRewardButtonState();
    Show(claimButton, false);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayClickSfx();
    const EventLevel* event = EventOf(Controller() ? Controller()->currentLevel : nullptr);
    if (!event) {
        // Reported at the tap itself, before the bar's return and the flights, so it does not
        // depend on how they end.
        LogFtueContinueClick();
        // The grant waits for the bar to be back in place.
        if (!TryPlayTopBarReveal([this] { ClaimNormalWinRewards(); })) ClaimNormalWinRewards();
        return;
    }
    // Event rewards belong to the event's own screens.
    std::string scene;
    SCENE_LOADER_MODE mode = SCENE_LOADER_MODE::DEFAULT;
    if (EventScene(event->Type(), scene, mode)) LoadScene(scene, mode);
}

void WinPanel::LogFtueContinueClick() {
    // Reports once per device, and only for the first level of the first restaurant in the first
    // world. Cheap checks come first; an event level never counts.
    if (Preferences::GetInt(FTUE_CODE_001_PREF) == 1) return;
    PlayerProgressData* progress = Progress();
    const LevelDifficultySO* level = ManagerLevel();
    if (!progress || !level || level->eventLevel) return;
    if (progress->CurrentWorldIndex() != 0 || progress->CurrentRestaurantIndex() != 0 ||
        progress->CurrentLevelIndex() != 0) {
        return;
    }
    // Stored and saved before the event is sent, so a later claim finds the mark and does not
    // report again.
    Preferences::SetInt(FTUE_CODE_001_PREF, 1);
    Preferences::Save();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->LogFirstTimeUserExperience("001");
}

void WinPanel::ClaimNormalWinRewards() {
    GameController* controller = Controller();
    NewPlayerData* record = Record();
    if (!controller || !record) {
        Log::Warning("WinPanel: no player record to grant the win to");
        // Nothing can be granted, but the window still has to let the player out of the kitchen.
        FeedbackFinish();
        return;
    }
    // Drops listeners left from an earlier claim, which would otherwise answer these flights as
    // well.
    flightListeners.Reset();
    // Turns true once some flight has been given the task of calling FeedbackFinish at its end. If
    // it is still false at the bottom, this method leaves by itself.
    bool leavesWithAFlight = false;
    const int gems = controller->lastGameGemsWon, coins = controller->lastGameCoinsWon;
    const bool key = IsKeyLevel() && !controller->IsFarmLevel();
    // The bar skips the change events of the grant; its counters move when the first icon lands.
    if (gems > 0) {
        // Must precede AddGems, because it is the change event raised by that grant which the bar
        // is to skip.
        if (topBar) topBar->DontUpdateNextGems();
        record->Inventory().AddGems(gems);
        if (gemsFeedback) {
            // With nothing else flying, the gem's landing refreshes the bar and its end leaves the window.
            const bool alone = coins <= 0 && !key;
            // With 1 gem, 0 coins and no key this is true. With 1 gem and 50 coins it is false,
            // and the first coin to land refreshes the bar for both.
            flightListeners += gemsFeedback->OnFirstArrive.Add([this, alone] {
                Play(gemsPickClip);
                if (alone && topBar) topBar->UpdateValues();
            });
            if (alone) {
                flightListeners += gemsFeedback->OnAnimationFinished.Add([this] { FeedbackFinish(); });
                leavesWithAFlight = true;
            }
            // Started only after the listeners are in place, so that neither the first landing nor
            // the end can be missed. Without the banner the icons start from the window's own
            // position.
            gemsFeedback->ShowCoinsFrom(hardcurrencyBanner ? hardcurrencyBanner->Position() : GetNode()->Position());
        } else if (topBar) {
            // No icons will land, so the counters are refreshed at once, after the grant.
            topBar->UpdateValues();
        }
    }
    if (coins > 0) {
        if (topBar) topBar->DontUpdateNextCoins();
        record->Inventory().AddCoins(coins);
        if (coinsFeedback) {
            flightListeners += coinsFeedback->OnFirstArrive.Add([this] {
                Play(coinsPickClip);
                if (topBar) topBar->UpdateValues();
            });
            // A coin flight and a key flight may both end here; FeedbackFinish acts on the first
            // and ignores the other.
            flightListeners += coinsFeedback->OnAnimationFinished.Add([this] { FeedbackFinish(); });
            leavesWithAFlight = true;
            coinsFeedback->ShowCoinsFrom(coinsBanner ? coinsBanner->Position() : GetNode()->Position());
        } else if (topBar) {
            topBar->UpdateValues();
        }
    }
    // The key was recorded at the win; the window only flies it.
    if (key && keysFeedback) {
        // This listener lets a win with a key but no coins leave when the key has landed.
        flightListeners += keysFeedback->OnAnimationFinished.Add([this] { FeedbackFinish(); });
        leavesWithAFlight = true;
        keysFeedback->ShowCoinsFrom(keysBanner ? keysBanner->Position() : GetNode()->Position());
    }
    Log::Info("WinPanel: granted " + std::to_string(coins) + " coins and " + std::to_string(gems) + " gems");
    if (!leavesWithAFlight) FeedbackFinish();
}

// ------------------------------------------------------------------ leaving

void WinPanel::FeedbackFinish() {
    // Several flights can report their end. Without this test each would start its own delayed
    // scene change.
    if (feedbackFinishQueued) return;
    feedbackFinishQueued = true;
    if (topBar) topBar->UpdateKeysBanner();
    StartRoutine(FeedbackFinishEnumerator());
}

engine::Routine WinPanel::FeedbackFinishEnumerator() {
    co_await engine::Wait::RealSeconds(kLeaveDelay);
    // A true result means that the second level is already loading, so the world map must not be
    // loaded on top of it.
    if (!TryAutoStartNextLevelAfterFirstWin()) LoadWorld();
}

// Goes from check to check and returns false at the first that fails, which sends the player to
// the world map. The heart is spent and the current level changed only after the last check has
// passed.
bool WinPanel::TryAutoStartNextLevelAfterFirstWin() {
    GameController* controller = Controller();
    NewPlayerData* record = Record();
    PlayerProgressData* progress = Progress();
    if (!controller || !record || !progress) return false;
    FirebaseManager* analytics = FirebaseManager::Instance();
    // The remote value is read only once analytics is initialized; until then, or without a value,
    // the feature counts as off.
    const bool enabled = analytics && analytics->Status() == FirebaseManager::STATUS::INITIALIZED &&
                         analytics->GetRemoteBool("ftue_autonext_level2", false);
    if (!enabled) return false;
    if (progress->CurrentWorldIndex() != 0 || progress->CurrentRestaurantIndex() != 0 ||
        progress->CurrentLevelIndex() != 0) {
        return false;
    }
    const LevelData* first = progress->GetLevel(0);
    // Exactly one star is asked for, so a first level that already stands at two or three stars
    // leads to the map as usual.
    if (!first || first->LevelDifficulty() != LEVEL_DIFFICULTY::ONE_STAR) return false;
    RestaurantSO* restaurant = controller->currentRestaurant;
    if (!restaurant || restaurant->restaurantLevels.size() < 2) return false;
    // Hands the restaurant to the progress before the second level's record is read from it. This
    // happens even if one of the checks below then fails.
    progress->SetRestaurant(progress->CurrentRestaurantIndex(), restaurant);
    const LevelData* second = progress->GetLevel(1);
    if (!second || second->LevelDifficulty() < LEVEL_DIFFICULTY::UNLOCKED) return false;
    const int hearts = record->EnergyData().CurrentEnergy();
    // Starting a level costs a heart, so with none left the player goes to the map.
    if (hearts < 1) return false;
    const LevelSO* next = restaurant->restaurantLevels[1];
    // The level's status value is also the index of the variant to play, so it has to lie within
    // the next level's list.
    const int variant = static_cast<int>(second->LevelDifficulty());
    if (!next || variant >= static_cast<int>(next->levelDifficulty.size())) return false;

    record->EnergyData().SetCurrentEnergy(hearts - 1, false);
    controller->PlayingForLastKey = false;
    // The progress index and the controller's current level are changed together, before the scene
    // loads, so that both name the second level when the kitchen starts.
    progress->SetCurrentLevelIndex(1);
    controller->currentLevel = next->levelDifficulty[variant];
    record->GameEvent().CheckSubscribe(false);
    if (AchievementManager* achievements = AchievementManager::Instance.Get()) {
        achievements->SetEnableAddAchievement(true);
    }
    analytics->LogSimpleEvent("ftue_autonext_level2");
    LoadScene(restaurant->sceneName, SCENE_LOADER_MODE::DEFAULT);
    return true;
}
