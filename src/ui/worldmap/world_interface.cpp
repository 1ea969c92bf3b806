// The world map's screen layer.
#include "ui/worldmap/world_interface.h"

#include <algorithm>
#include <string>

#include "core/game_controller.h"
#include "core/i_window_flux.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "core/rate_panel.h"
#include "core/window_closer.h"
#include "data/player/new_player_data.h"
#include "data/player/piggy_bank.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/text.h"
#include "ui/common/currency_feedback.h"
#include "ui/common/currency_ui.h"
#include "ui/worldmap/insufficient_keys_panel.h"
#include "ui/worldmap/restaurant_completed_panel.h"
#include "ui/worldmap/restaurant_panel_controller.h"

// These three are static, so a subscriber needs no pointer to a WorldInterface, and whichever
// instance raises one reaches the same listeners.
engine::StaticEvent<> WorldInterface::OnFindKeysInWorld;
engine::StaticEvent<> WorldInterface::OnFindPlayableLevel;
engine::StaticEvent<> WorldInterface::OnFinishRewardFeedback;

namespace {
// Null while no GameController exists, so the callers in this file test the result before they
// touch progress, energy or inventory. It is asked for anew on each use instead of being kept in a
// field.
NewPlayerData* Player() {
    return GameController::Instance ? GameController::Instance->PlayerData() : nullptr;
}
}  // namespace

void WorldInterface::OnEnable() {
    // The lambdas added here capture this instance. Holding the subscriptions in `listeners` ties
    // them to the enabled time: OnDisable resets the set, and enabling again subscribes afresh
    // without doubling a handler.
    listeners += WindowCloser::OnWindowCloserEnabled.Add(
        [this](WindowCloser* closer, bool enabled) { OnWindowCloserEnabled(closer, enabled); });
    listeners += PopUpManager::OnCoinsClaimed.Add([this](engine::Vec3 at, int n) { MessageCoinFeedback(at, n); });
    listeners += PopUpManager::OnGemsClaimed.Add([this](engine::Vec3 at, int n) { MessageGemFeedback(at, n); });
    listeners +=
        RestaurantCompletedPanel::GemFeedback.Add([this](engine::Vec3 at, int n) { MessageGemFeedback(at, n); });
}

void WorldInterface::OnDisable() {
    // All three sets go together, because their callbacks point at this interface or at its
    // currency bar and must not be called once the component is off.
    listeners.Reset();
    flightListeners.Reset();
    registeredFlights.Reset();
}

void WorldInterface::Init(WORLD_INTERFACE_MODE mode) {
    // Set before PlaceCurrencyBar, which reads the mode to decide on the coin banner. The bar is
    // built once, so a second Init with another mode leaves the banner as the first call made it.
    // LateUpdate is called by hand at the end so that the hearts and keys show numbers at once.
    _mode = mode;
    windowsOpen.clear();
    PlaceCurrencyBar();
    LateUpdate();
}

void WorldInterface::PlaceCurrencyBar() {
    if (currency.bar) return;
    currency = BuildCurrencyLayer(GetNode(), GetNode());
    // Before the bar's first frame, where a lost heart starts its feedback.
    currency.bar->worldInterface = this;
    // The bar takes the place of the hearts and keys; the top line keeps its buttons.
    if (engine::Node* line = heartsText ? heartsText->GetNode()->Parent() : nullptr) {
        // A name that the line does not have is skipped. The hidden texts are still referenced by
        // heartsText and keysText, so LateUpdate goes on writing to them while the currency bar
        // stands in their place.
        for (const char* name : {"HeartIcon", "Hearts", "KeyIcon", "Keys"}) {
            if (engine::Node* shown = line->Find(name)) shown->SetActive(false);
        }
        if (auto* picture = line->GetComponent<engine::Image>()) picture->SetEnabled(false);
    }
    if (_mode != WORLD_INTERFACE_MODE::WORLD) currency.bar->DisableCoinBanner();
}

void WorldInterface::Update() {
    if (!engine::Keyboard::GetKeyDown(engine::Key::Escape)) return;
    if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->PromptPopUp(Localization::GetString("Label.Quit"), Localization::GetString("Label.ConflictAccept"),
                            [] { DeviceInfo::Quit(); });
    }
}

void WorldInterface::OnWindowCloserEnabled(WindowCloser* closer, bool enabled) {
    // A closer is kept at most once, so a repeated opening notice needs no second closing one, and
    // a closing notice for an unknown closer changes nothing. With windows A and B open, closing A
    // leaves one entry and the safe area stays hidden; closing B empties the list and brings it
    // back.
    const auto at = std::find(windowsOpen.begin(), windowsOpen.end(), closer);
    if (enabled && at == windowsOpen.end()) windowsOpen.push_back(closer);
    if (!enabled && at != windowsOpen.end()) windowsOpen.erase(at);
    SetSafeAreaHidden(!windowsOpen.empty());
}

void WorldInterface::SetSafeAreaHidden(bool hidden) {
    if (safeArea) safeArea->SetActive(!hidden);
}

void WorldInterface::OpenRestaurantPanel(WorldMenuController* wmc, int firstLevelIndex, int restaurantIndex) {
    if (!restaurantPanel) {
        Log::Warning("WorldInterface: no restaurant panel to open restaurant " + std::to_string(restaurantIndex));
        return;
    }
    restaurantPanel->SetRestaurant(wmc, firstLevelIndex, restaurantIndex);
}

void WorldInterface::RequestOpenCurrentRestaurant() {
    if (_mode != WORLD_INTERFACE_MODE::WORLD) return;
    NewPlayerData* player = Player();
    if (!player) return;
    OnRequestOpenRestaurant.Raise(player->Progress().CurrentRestaurantIndex());
}

void WorldInterface::SetFindRestaurantKey(int level) {
    if (restaurantPanel) restaurantPanel->SetFindKey(true, level);
}

void WorldInterface::OpenForEvent() {
    if (restaurantPanel) restaurantPanel->OpenForEvent();
}

void WorldInterface::ShowInsufficientKeysForRestaurant(const std::string& nameKey, const std::string& sprite,
                                                       int keysNeeded) {
    if (insufficientKeysPanel) insufficientKeysPanel->UpdatePanel(nameKey, sprite, keysNeeded);
}

void WorldInterface::ShowComingSoonPanel() {
    if (comingSoonPanel) comingSoonPanel->SetActive(true);
}

void WorldInterface::OpenUndeConstrucionPanel() {
    StartRoutine(ComingSoonAfterDelay());
}

engine::Routine WorldInterface::ComingSoonAfterDelay() {
    co_await engine::Wait::Seconds(kUnderConstructionDelay);
    ShowComingSoonPanel();
}

void WorldInterface::OpenSettings() {
    if (settingsPanel) settingsPanel->SetActive(true);
}

void WorldInterface::SetUpGameWindowFlux() {
    const int steps = static_cast<int>(windows.size());
    GameController* gc = GameController::Instance.Get();
    // A step index kept from a longer chain (another build's windows) wraps into this one.
    const int index = gc && steps > 0 ? ((gc->FluxIndex() % steps) + steps) % steps : 0;
    // Static because `step` below is a reference and needs an object to bind to when the chain has
    // no steps. The flux then gets the windows of a default step, and the index is left alone.
    static const GameWindowStep noStep;
    const GameWindowStep& step = steps > 0 ? windows[index] : noStep;
    GameWindowFixed fixed;
    fixed.ratePanel = ratePanel;
    // The new chain is built before the old one is released by the assignment, so a pointer taken
    // earlier from CurrentWindowFlux does not outlive this line.
    gameWindowFlux = std::make_unique<GameWindowFlux>(this, fluxThatGiveRewards, step.windows, fixed);
    // The stored index moves on only when SetUpFlux returns true, so otherwise the next arrival
    // meets the same step again. The first window is asked for after the set-up, and when there is
    // none the request for the current restaurant follows, which does nothing outside the WORLD
    // mode.
    if (gameWindowFlux->SetUpFlux() && gc && steps > 0) gc->IncrementFluxIndex(steps);
    if (IWindowFlux* first = gameWindowFlux->GetFirstWindow()) {
        first->OpenWindow();
    } else {
        RequestOpenCurrentRestaurant();
    }
}

void WorldInterface::CancelFlux() {
    if (gameWindowFlux) gameWindowFlux->CancelFlux();
}

void WorldInterface::ShowRewardsFromLastLevel(engine::Vec3 origin) {
    // Raised before the routine starts, so RewardFeedbackInProgress already answers true during
    // the opening wait, when no flight has been counted yet.
    rewardFeedbackInProgress = true;
    StartRoutine(ShowRewardsAfterLevel(origin));
}

engine::Routine WorldInterface::ShowRewardsAfterLevel(engine::Vec3 /*origin*/) {
    // A heart-loss feedback may have switched input off already and still be counted: it keeps its count.
    engine::InputDispatcher* current = engine::InputDispatcher::Current();
    if (current) current->SetEnabled(false);
    HoldInput(current);
    co_await engine::Wait::Seconds(kRewardsDelay);
    // If something is still counted after the wait, the ending is left to it. A heart-loss
    // animation counted as 1 that is still running at 0.7 seconds skips this branch, and its own
    // finish notice takes the count from 1 to 0 and ends the feedback.
    if (pendingRewardFeedbacks == 0) {
        rewardFeedbackInProgress = false;
        FinishRewardFeedback();
    }
}

void WorldInterface::ShowRewardsFromLastLevelWithTutorial(engine::Vec3 origin) {
    rewardFeedbackInProgress = true;
    StartRoutine(ShowRewardsAfterLevelWithTutorial(origin));
}

engine::Routine WorldInterface::ShowRewardsAfterLevelWithTutorial(engine::Vec3 origin) {
    engine::InputDispatcher* current = engine::InputDispatcher::Current();
    if (current) current->SetEnabled(false);
    HoldInput(current);
    co_await engine::Wait::Seconds(kRewardsDelay);
    GameController* gc = GameController::Instance.Get();
    // The amounts only decide whether a flight starts; no balance is changed here, unlike in
    // MessageGemFeedback. A flight that cannot be shown is not counted, so the test for zero below
    // also covers a map without a bar.
    if (gc && gc->lastGameGemsWon > 0) RegisterRewardFeedback(currency.gems, origin);
    if (gc && gc->lastGameCoinsWon > 0) RegisterRewardFeedback(currency.coins, origin);
    Log::Info("WorldInterface: " + std::to_string(pendingRewardFeedbacks) + " reward flights before the lesson");
    if (pendingRewardFeedbacks == 0) {
        rewardFeedbackInProgress = false;
        FinishRewardFeedback();
    }
}

void WorldInterface::RegisterRewardFeedback(CurrencyFeedback* flight, engine::Vec3 origin) {
    if (!flight || !currency.bar) return;
    rewardFeedbackInProgress = true;
    // Counted, with both listeners attached, before ShowCoinsFrom starts the flight, so even a
    // flight that ended at once would find its count to take down.
    ++pendingRewardFeedbacks;
    // Counted down once: the same flight may carry a later grant's icons.
    auto counted = std::make_shared<bool>(true);
    // The flag is shared through a pointer because it must outlive this call and be seen by later
    // calls of the same callback. The subscription itself stays in `registeredFlights` until
    // OnDisable.
    registeredFlights += flight->OnAnimationFinished.Add([this, counted] {
        if (!*counted) return;
        *counted = false;
        NotifyAdditionalRewardFeedbackFinished();
    });
    CurrencyUI* bar = currency.bar;
    registeredFlights += flight->OnFirstArrive.Add([bar] { bar->UpdateValues(); });
    flight->ShowCoinsFrom(origin);
}

void WorldInterface::HoldInput(engine::InputDispatcher* dispatcher) {
    // The first dispatcher held is kept until FinishRewardFeedback clears it. Replacing it with a
    // later one would lose the one that was switched off first, and a null argument leaves the
    // held one in place.
    if (dispatcher && !currentEventSystem) currentEventSystem = dispatcher;
}

void WorldInterface::NotifyAdditionalRewardFeedbackStarted(engine::InputDispatcher* switchedOff) {
    rewardFeedbackInProgress = true;
    ++pendingRewardFeedbacks;
    HoldInput(switchedOff);
}

void WorldInterface::NotifyAdditionalRewardFeedbackFinished() {
    // Two running feedbacks go 2, 1, 0 and only the last one ends the whole. The lower bound keeps
    // a surplus notice from making the count negative, which would hold back the end of later
    // feedbacks.
    pendingRewardFeedbacks = std::max(0, pendingRewardFeedbacks - 1);
    if (pendingRewardFeedbacks == 0) {
        rewardFeedbackInProgress = false;
        FinishRewardFeedback();
    }
}

void WorldInterface::FinishRewardFeedback() {
    // Input is back, the reference is cleared and the count is zero before the event is raised, so
    // a listener that starts another feedback from its handler begins from a clean state and its
    // values are not overwritten afterwards.
    if (currentEventSystem) currentEventSystem->SetEnabled(true);
    currentEventSystem = {};
    rewardFeedbackInProgress = false;
    pendingRewardFeedbacks = 0;
    OnFinishRewardFeedback.Raise();
}

void WorldInterface::MessageCoinFeedback(engine::Vec3 origin, int amount) {
    // Comes before the balance grows: in the other order, a refresh set off by AddCoins would show
    // the new total before an icon has reached the bar.
    DontUpdateNextCoins();
    if (NewPlayerData* player = Player()) player->Inventory().AddCoins(amount);
    FlyToBar(currency.coins, origin);
}

void WorldInterface::MessageGemFeedback(engine::Vec3 origin, int amount) {
    DontUpdateNextGems();
    if (NewPlayerData* player = Player()) player->Inventory().AddGems(amount);
    FlyToBar(currency.gems, origin);
}

// The bar counts the grant up when the first icon lands; with no flight at once.
void WorldInterface::FlyToBar(CurrencyFeedback* flight, engine::Vec3 origin) {
    if (!currency.bar) return;
    if (!flight) {
        currency.bar->UpdateValues();
        return;
    }
    // Dropping the previous listener keeps repeated grants from piling callbacks on the same
    // flight. These flights are not counted as reward feedback, so they neither switch input off
    // nor delay OnFinishRewardFeedback.
    flightListeners.Reset();
    CurrencyUI* bar = currency.bar;
    flightListeners += flight->OnFirstArrive.Add([bar] { bar->UpdateValues(); });
    flight->ShowCoinsFrom(origin);
}

void WorldInterface::DontUpdateNextGems() {
    if (currency.bar) currency.bar->DontUpdateNextGems();
}

void WorldInterface::DontUpdateNextCoins() {
    if (currency.bar) currency.bar->DontUpdateNextCoins();
}

void WorldInterface::LateUpdate() {
    // Runs after the frame's updates, and once from Init. Without a player the texts keep what
    // they last showed.
    NewPlayerData* player = Player();
    if (!player) return;
    if (heartsText) heartsText->text = std::to_string(player->EnergyData().CurrentEnergy());
    if (keysText) keysText->text = std::to_string(player->Progress().GetKeys());
}
