// The level interface's pools, texts, buttons and windows as the kitchen uses them.
#include "ui/level/game_interface.h"

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "data/content/ads_placement_so.h"
#include "data/content/event_level.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/restaurant_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "kitchen/customers/customer_objective_element.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/level_tutorial.h"
#include "kitchen/stations/station_sounds.h"
#include "platform/device/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/keyboard.h"
#include "shop/ads/ads_manager.h"
#include "ui/boosts/boost_pause_button.h"
#include "ui/boosts/boost_usage_button.h"
#include "ui/boosts/buy_boost_panel.h"
#include "ui/common/balance_banner.h"
#include "ui/common/currency_ui.h"
#include "ui/common/gem_shop_stand_in.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/game_top_bar.h"
#include "ui/level/level_lessons.h"
#include "ui/level/lose_panel.h"
#include "ui/level/pause_panel.h"
#include "ui/level/retry_panel.h"
#include "ui/level/second_chance_panel.h"
#include "ui/level/win_panel.h"

// Connects the kitchen to the level's screen: it pools the feedback objects customers use, passes
// scores to the top bar, and opens the pause, continue, win, lose and retry windows. Awake
// subscribes to the windows' static events and fills the pools, and OnDestroy undoes the
// subscriptions. Most windows show while the time scale is 0, so the time scale is shared state:
// IsLevelRunning reads it before anything may pause, and PauseGame, WinLevel and LoseLevel set it.
// After a loss, GameController's loseReason decides which continue window and which lesson appear.
engine::InstanceSlot<GameInterface> GameInterface::Instance;
engine::StaticEvent<> GameInterface::OnLevelPause;
engine::StaticEvent<> GameInterface::OnLevelUnpause;

namespace {
// Takes the level from GameManager, while QueueText and the win and retry paths read
// GameController's.
const LevelDifficultySO* ManagerLevel() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->currentLevel : nullptr;
}

// The broken restrictions, which the second-chance window answers.
bool IsRestrictionLoss(LoseReason reason) {
    return reason == LoseReason::CustomerCantGo || reason == LoseReason::NoBurn || reason == LoseReason::Garbage;
}

// Tests the whole parent chain, so a window under a hidden parent counts as closed. A null window
// counts as closed too, which lets callers pass unset fields.
bool Shown(const engine::Component* window) {
    return window && window->GetNode()->ActiveInHierarchy();
}

bool Shown(const engine::Node* window) {
    return window && window->ActiveInHierarchy();
}

engine::Node* Make(const std::string& path, engine::Node* parent) {
    // An unset template yields null, and the pool loops in Awake then add nothing for it.
    if (path.empty()) return nullptr;
    return engine::Resources::Instantiate(path, parent);
}
}  // namespace

void GameInterface::Awake() {
    Instance.Set(this);
    SetCurrent(this);
    // The callbacks capture this, so each handle is kept in a member and released in OnDestroy; a
    // subscription left behind would call into a destroyed interface.
    retryLevel = LosePanel::OnRetryLevel.Add([this] { OnRetryLevel(); });
    boostPurchase +=
        BoostUsageButton::OnInsufficientPowerUps.Add([this](POWERUPS p, bool i) { OnInsufficientPowerUp(p, i); });
    boostPurchase +=
        BoostPauseButton::OnInsufficientPowerUps.Add([this](POWERUPS p, bool i) { OnInsufficientPowerUp(p, i); });
    boostPurchase += BuyBoostPanel::OnLosePowerUpTryBuy.Add([this](bool) { OnLosePowerUpTryBuy(); });
    boostPurchase += BuyBoostPanel::OnRetryPowerUpTryBuy.Add([this](bool) { OnRetryPowerUpTryBuy(); });
    GameController* controller = GameController::Instance.Get();
    // The gem subscription hangs on the player's own inventory, so it is made only if the player
    // data exists by now.
    if (NewPlayerData* record = controller ? controller->PlayerData() : nullptr) {
        insufficientGems = record->Inventory().OnInsufficientGems.Add([this](BUY_SOURCE s) { OnInsufficientGems(s); });
    }
    // The offers' balance banners send the player to the same gem shop as a failed payment.
    balanceShop = BalanceBanner::OnOpenShop.Add([this](BUY_SOURCE s) { OnInsufficientGems(s); });
    if (currencyBar) currencyBar->UpdateKeysBanner();
    GameManager* manager = GameManager::Instance.Get();
    engine::Node* holder = manager ? manager->customerPrefabInstances : nullptr;
    // This check comes after the subscriptions on purpose of order: without a level manager the
    // pools stay empty, but the purchase and retry events still work.
    if (!holder) {
        Log::Warning("GameInterface: no level manager pool holder; the feedback pools stay empty");
        return;
    }
    for (const std::string& path : comboTextPrefabs) {
        if (engine::Node* text = Make(path, holder)) comboTextsInstances.push_back(text);
    }
    // Each set of coins sits under its own table holder, so the loop stops at whichever is
    // smaller, kCustomerCoins or the number of holders.
    for (int i = 0; i < kCustomerCoins && i < static_cast<int>(manager->tableHolder.size()); ++i) {
        if (engine::Node* coins = Make(customerCoinsPrefabs, manager->tableHolder[i])) {
            coins->SetActive(false);
            customerCoinsInstances.push_back(coins);
        }
    }
    // The two pools mark a free entry differently: a check is free while its node is inactive, an
    // objective while its OnUse flag is false. Both marks are set here so that every pooled entry
    // starts out free.
    for (int i = 0; i < kPooledChecks; ++i) {
        if (engine::Node* check = Make(checkPrefab, holder)) {
            customersChecks.push_back(check);
            check->SetActive(false);
        }
        engine::Node* objective = Make(customerObjectiveElement, holder);
        auto* element = objective ? objective->GetComponent<CustomerObjectiveElement>() : nullptr;
        if (element) {
            customersObjetives.push_back(element);
            element->SetOnUse(false);
            objective->SetActive(false);
        }
    }
}

void GameInterface::Start() {
    if (softTutorial) softTutorial->SetActive(true);
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    GameController* controller = GameController::Instance.Get();
    const AdsPlacementSO* placements =
        controller && controller->gameSettings ? controller->gameSettings->AdsPlacement() : nullptr;
    // Loading ahead lets WinLevel find an interstitial ready; if none is, it opens its window
    // without one.
    if (!ads || !placements) return;
    for (const std::string& placement : {placements->WinGame(), placements->LoseGame(), placements->CloseRetryPanel()})
        ads->PreloadInterstitial(placement);
}

void GameInterface::Update() {
    if (!engine::Keyboard::GetKeyDown(engine::Key::P)) return;
    // While the pause window shows, P is its resume button; otherwise it pauses only a level that runs.
    if (pausePanel && Shown(pausePanel)) {
        pausePanel->ResumeButton();
    } else if (IsLevelRunning()) {
        PauseGame();
    }
}

// PauseGame is a toggle, so the running check is essential. Going away stops time; on coming back
// the scale is 0, the check fails and the level stays paused instead of resuming.
void GameInterface::OnApplicationPause(bool /*paused*/) {
    // Coming back as well as going away: a level left running in the background would play on without the player.
    if (IsLevelRunning() && !Shown(winPanel) && !Shown(seasonalWinPanel) && !Shown(losePanel)) PauseGame();
}

// Decides whether a pause is allowed: time must run at exactly 1, the level must not have ended,
// and no window or lesson may be showing. LevelEnded is asked separately because a level can be
// over before its end window is open. Without a GameManager that test is skipped and the windows
// alone decide.
bool GameInterface::IsLevelRunning() const {
    if (engine::Time::TimeScale() != 1) return false;
    GameManager* manager = GameManager::Instance.Get();
    if (manager && manager->LevelEnded()) return false;
    // The panels are of different classes, so each is cast to Component to share one list. The
    // lose and retry windows are plain nodes and go through the other Shown overload below.
    for (const engine::Component* window :
         {static_cast<const engine::Component*>(extraChancePanel),
          static_cast<const engine::Component*>(secondChancePanel), static_cast<const engine::Component*>(pausePanel),
          static_cast<const engine::Component*>(winPanel), static_cast<const engine::Component*>(seasonalWinPanel)}) {
        if (Shown(window)) return false;
    }
    return !Shown(losePanel) && !Shown(retryPanel) && !IsTutorialShown();
}

void GameInterface::Pause() {
    // The button is covered by every window, but not by a lesson that stopped time: toggling then would restart it.
    if (IsLevelRunning()) PauseGame();
}

// Toggles by the time scale: at exactly 1 it pauses, at any other value it sets 1 and resumes.
// Callers that only want to pause must check IsLevelRunning first. The events are raised last, so
// listeners find time and sound already switched. Resuming does not hide the pause window here.
void GameInterface::PauseGame() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (engine::Time::TimeScale() == 1) {
        engine::Time::SetTimeScale(0);
        if (audio) {
            audio->PauseMusic();
            audio->PauseSfx();
        }
        if (pausePanel) pausePanel->GetNode()->SetActive(true);
        Log::Info("GameInterface: level paused");
        OnLevelPause.Raise();
        return;
    }
    engine::Time::SetTimeScale(1);
    if (audio) {
        audio->ResumeMusic();
        audio->ResumeSfx();
    }
    Log::Info("GameInterface: level resumed");
    OnLevelUnpause.Raise();
}

void GameInterface::OnInsufficientGems(BUY_SOURCE source) {
    Log::Info("GameInterface: not enough gems (source " + std::to_string(static_cast<int>(source)) + ")");
    if (gemShop) gemShop->Open(source);
}

void GameInterface::OnInsufficientPowerUp(POWERUPS powerup, bool individual) {
    // Any of these could be the window the purchase started from, so all are closed before the
    // boost window opens. OnLosePowerUpTryBuy and OnRetryPowerUpTryBuy later bring the right one
    // back.
    for (engine::Node* window : {extraChancePanel ? extraChancePanel->GetNode() : nullptr,
                                 secondChancePanel ? secondChancePanel->GetNode() : nullptr, retryPanel}) {
        if (window) window->SetActive(false);
    }
    if (!buyBoostPanel) return;
    // The target is set before the window is activated, so it already knows its boost when it
    // appears.
    buyBoostPanel->SetTargetPowerUp(powerup, individual);
    buyBoostPanel->GetNode()->SetActive(true);
}

void GameInterface::OnLosePowerUpTryBuy() {
    if (buyBoostPanel) buyBoostPanel->GetNode()->SetActive(false);
    GameController* controller = GameController::Instance.Get();
    const LoseReason reason = controller ? controller->loseReason : LoseReason::None;
    // The window to return to is worked out again from the lose reason, not remembered: a garbage
    // loss goes back to the second-chance window, a loss on time to the extra-chance window.
    const bool restriction =
        reason == LoseReason::CustomerCantGo || reason == LoseReason::NoBurn || reason == LoseReason::Garbage;
    engine::Component* window = restriction ? static_cast<engine::Component*>(secondChancePanel)
                                            : static_cast<engine::Component*>(extraChancePanel);
    if (window) window->GetNode()->SetActive(true);
}

void GameInterface::OnRetryPowerUpTryBuy() {
    if (buyBoostPanel) buyBoostPanel->GetNode()->SetActive(false);
    // Without a retry window the lose window stands in for it.
    if (engine::Node* window = retryPanel ? retryPanel : losePanel) window->SetActive(true);
}

void GameInterface::OnDestroy() {
    // The subscriptions go first, so that no event reaches this object while its instance slots
    // are being cleared.
    boostPurchase.Reset();
    insufficientGems.Reset();
    balanceShop.Reset();
    retryLevel.Reset();
    Instance.ClearIf(this);
    ClearCurrent(this);
}

// True from the moment a lesson activates this node, which also makes IsLevelRunning false and so
// keeps the pause button from acting.
bool GameInterface::IsTutorialShown() const {
    return kitchenLessons && kitchenLessons->GetNode()->ActiveInHierarchy();
}

// Calls are not counted: one UnblockGameInterface undoes any number of blocks and enables all
// three buttons, whatever state they had before.
void GameInterface::BlockGameInterface() {
    for (engine::Button* button : {pauseButton, cakeButton, freezeButton}) {
        if (button) button->interactable = false;
    }
}

void GameInterface::UnblockGameInterface() {
    for (engine::Button* button : {pauseButton, cakeButton, freezeButton}) {
        if (button) button->interactable = true;
    }
}

// Coins, dishes and likes share one objective slider, so each of the three methods writes only if
// the level sets a goal of its kind. On a level with 500 coins and 0 dishes, CoinsText(120) moves
// the slider and DishText(3) is dropped.
void GameInterface::CoinsText(int coins) {
    const LevelDifficultySO* level = ManagerLevel();
    if (topBar && level && level->coins != 0) topBar->UpdateObjetiveSlider(coins);
}

void GameInterface::DishText(int dishes) {
    const LevelDifficultySO* level = ManagerLevel();
    if (topBar && level && level->dishes != 0) topBar->UpdateObjetiveSlider(dishes);
}

void GameInterface::LikeText(int likes) {
    const LevelDifficultySO* level = ManagerLevel();
    if (topBar && level && level->likes != 0) topBar->UpdateObjetiveSlider(likes);
}

void GameInterface::QueueText(int customers) {
    GameController* controller = GameController::Instance.Get();
    // The customer count and the timer share one text, so on a timed level the count is dropped
    // and the seconds stay visible.
    if (topBar && controller && controller->currentLevel && !controller->currentLevel->IsTimedLevel()) {
        topBar->UpdateLevelTypeText(customers);
    }
}

void GameInterface::UpdateTimer(int seconds) {
    // Written without asking for the level type, so a call on an untimed level would replace the
    // customer count.
    if (topBar) topBar->UpdateLevelTypeText(seconds);
}

// Nothing is reserved here: the caller has to activate the check before the next request, or the
// same one is handed out again. Null means that all are in use.
engine::Node* GameInterface::GetCustomerCheck() const {
    for (engine::Node* check : customersChecks) {
        if (!check->ActiveInHierarchy()) return check;
    }
    return nullptr;
}

CustomerObjectiveElement* GameInterface::GetCustomerObjetive() {
    for (CustomerObjectiveElement* element : customersObjetives) {
        if (!element->OnUse()) {
            // Marked as taken at once, so two requests in a row get different elements even before
            // either is shown. The element returns to the pool only when its flag is cleared
            // again.
            element->SetOnUse(true);
            return element;
        }
    }
    return nullptr;
}

void GameInterface::EnableExtraChancePanel() {
    GameController* controller = GameController::Instance.Get();
    LoseReason reason = controller ? controller->loseReason : LoseReason::None;
    engine::Component* window = IsRestrictionLoss(reason) ? static_cast<engine::Component*>(secondChancePanel)
                                                          : static_cast<engine::Component*>(extraChancePanel);
    if (!window) {
        // Without a window nobody would release the waiting level: it counts as declined.
        Log::Warning("GameInterface: no continue window for " + LoseReasonName(reason));
        if (GameManager* manager = GameManager::Instance.Get()) manager->finishLevel = true;
        return;
    }
    Log::Info("GameInterface: continue offered for " + LoseReasonName(reason));
    window->GetNode()->SetActive(true);
    // Started after the window is activated, because the routine gives up as soon as it finds the
    // window closed.
    StartRoutine(CheckTutorialExtraChanceCR());
}

// Makes the same choice as EnableExtraChancePanel from the lose reason at the time of the call. A
// burnt dish leads to the second-chance window; a loss on time, or no controller at all, leads to
// the extra-chance window.
engine::Component* GameInterface::ContinueWindow() const {
    GameController* controller = GameController::Instance.Get();
    LoseReason reason = controller ? controller->loseReason : LoseReason::None;
    return IsRestrictionLoss(reason) ? static_cast<engine::Component*>(secondChancePanel)
                                     : static_cast<engine::Component*>(extraChancePanel);
}

void GameInterface::CheckTutorial() {
    StartRoutine(CheckTutorialExtraChanceCR());
}

// Waits until the continue window has mostly opened, then shows the lesson for a first loss.
// Losses on time and losses by a broken restriction have separate flags in the record, so a player
// can get one lesson of each kind.
engine::Routine GameInterface::CheckTutorialExtraChanceCR() {
    // Raw pointers in the wait: the window and its animator live in this interface, which outlives its routines
    // (and a lambda holding a handle inside co_await is destroyed once too often by the compiler we build with).
    engine::Component* window = ContinueWindow();
    if (!window) co_return;
    engine::Animator* animator = window->GetNode()->GetComponent<engine::Animator>();
    // Frames, not game time: the window shows at time scale 0. A window closed before then gets no lesson.
    co_await engine::Wait::Until([window, animator] {
        // A closed window ends the wait and is caught by the check after it. A window without an
        // animator has no opening to wait for and goes straight on to the lesson.
        if (!Shown(window) || !animator) return true;
        const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
        // Leaving the Open state also ends the wait, since the opening's progress can then no
        // longer be read from the current state.
        return state.normalizedTime > kLessonOpeningShare || !state.IsName("Open");
    });
    if (!Shown(window)) co_return;
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    if (!record) co_return;
    const LoseReason reason = controller->loseReason;
    // The flag is set as the lesson is chosen, so a second loss of the same kind falls through to
    // the exit below. Other reasons, such as None, get no lesson.
    if (reason == LoseReason::Time && !record->FirstLoseTime()) {
        record->SetFirstLoseTime(true);
    } else if (IsRestrictionLoss(reason) && !record->FirstLoseSecondChance()) {
        record->SetFirstLoseSecondChance(true);
    } else {
        co_return;
    }
    if (!tutorialRestaurant || !kitchenLessons) co_return;
    // The panel is used without a null check, which holds only while the lose reason still matches
    // the window picked before the wait.
    engine::Node* useButton =
        reason == LoseReason::Time ? extraChancePanel->UseButton() : secondChancePanel->UseButton();
    kitchenLessons->GetNode()->SetActive(true);
    LevelLessons::FirstTimeLose(*tutorialRestaurant, window->GetNode(), useButton);
}

ComboPanel* GameInterface::TopBarComboHolder() const {
    return topBar ? topBar->ComboHolder() : nullptr;
}

engine::Node* GameInterface::TopBarObjectiveIcon() const {
    return topBar ? topBar->ObjetiveIcon() : nullptr;
}

LevelTutorial* GameInterface::KitchenLessons() const {
    return kitchenLessons;
}

// There is no default case: a sound added to StationSound stays silent until it gets a case here.
void GameInterface::PlayStationSound(StationSound sound) {
    switch (sound) {
        case StationSound::Touch:
            PlayTouchSfx();
            break;
        case StationSound::Frying:
            PlayFryingSfx();
            break;
        case StationSound::Boiling:
            PlayBoilingSfx();
            break;
        case StationSound::StartOven:
            PlayStartOvenSfx();
            break;
        case StationSound::Cooked:
            PlayCookedSfx();
            break;
        case StationSound::DrinkFilling:
            PlayDrinkFillingSfx();
            break;
        case StationSound::DrinkReady:
            PlayDrinkReadySfx();
            break;
        case StationSound::Food2Dish:
            PlayFood2DishSfx();
            break;
        case StationSound::Food2Bin:
            PlayFood2BinSfx();
            break;
        case StationSound::NewIngredient:
            PlayNewIngredientSfx();
            break;
    }
}

void GameInterface::WinLevel() {
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->DisableMusic(1);
        if (winClip) audio->PlayUiClip(winClip);
    }
    // Time stops before any advertisement is requested, so the level stands still until the win
    // window opens.
    engine::Time::SetTimeScale(0);
    GameController* controller = GameController::Instance.Get();
    const LevelDifficultySO* played = controller ? controller->currentLevel : nullptr;
    // Only levels of a seasonal event get the seasonal window; plain levels, other events and a
    // missing level all use the normal one.
    const bool seasonal = played && played->eventLevel && played->eventLevel->Type() == EVENT_TYPE::SEASONAL;
    // The callback may run long after this method has returned, so it holds its own reference to
    // the window and tests it before opening.
    engine::Ref<WinPanel> window(seasonal ? seasonalWinPanel : winPanel);
    auto open = [window] {
        if (window) window->OpenWinPanel();
    };
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    const AdsPlacementSO* placements =
        controller && controller->gameSettings ? controller->gameSettings->AdsPlacement() : nullptr;
    if (ads && placements && ads->IsInterstitialReady()) {
        // The advertising manager opens the window once the advertisement closes, or at once when it refuses.
        ads->ShowInterstitial(open, "WinGame", placements->WinGame());
    } else {
        open();
    }
}

// Unlike a win, a loss shows its window directly, with no advertisement in between.
void GameInterface::LoseLevel() {
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->DisableMusic(1);
        if (loseClip) audio->PlayUiClip(loseClip);
    }
    if (losePanel) losePanel->SetActive(true);
    engine::Time::SetTimeScale(0);
}

void GameInterface::OnRetryLevel() {
    if (losePanel) losePanel->SetActive(false);
    // With a retry window the choice is left to it, and no heart is taken here. The rest of the
    // method is the direct replay for an interface without one.
    if (retryPanel) {
        retryPanel->SetActive(true);
        return;
    }
    GameController* controller = GameController::Instance.Get();
    if (!controller || !controller->currentRestaurant) {
        Log::Warning("GameInterface: no restaurant to replay the level in");
        return;
    }
    const LevelDifficultySO* level = controller->currentLevel;
    // A replay costs a heart on plain levels, seasonal levels and when no level is known; levels
    // of other events are free. With 5 hearts, a plain level leaves 4.
    const bool costsHeart = !level || !level->eventLevel || level->eventLevel->Type() == EVENT_TYPE::SEASONAL;
    NewPlayerData* record = controller->PlayerData();
    if (costsHeart && record) record->EnergyData().SetCurrentEnergy(record->EnergyData().CurrentEnergy() - 1, false);
    const std::string& scene = controller->currentRestaurant->sceneName;
    Log::Info("GameInterface: replaying in " + scene);
    // The scene loader is preferred; without one the scene is loaded directly, but only if it is
    // registered, and otherwise the failure is just logged.
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        loader->LoadScene(scene, true, false, "", "", SCENE_LOADER_MODE::DEFAULT);
    } else if (engine::SceneManager::IsRegistered(scene)) {
        engine::SceneManager::LoadScene(scene);
    } else {
        Log::Warning("GameInterface: no scene " + scene + " to replay in");
    }
}
