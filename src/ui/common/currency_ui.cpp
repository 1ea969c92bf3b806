// The currency bar: counters with one-shot skips, the hearts and their countdown, and the heart feedbacks.
#include "ui/common/currency_ui.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "data/content/event_level.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/food_festival_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/common/refill_life_panel.h"
#include "ui/level/game_interface.h"
#include "ui/worldmap/restaurant_levels_details.h"

// Keeps a currency bar in step with the player record: the record's change events redraw coins,
// gems and hearts, while routines animate the numbers and run the countdowns. Each counter has a
// one-shot flag that makes its next refresh do nothing, so a later call, made when an icon lands,
// brings the visible change. Heart events, flights and the end of infinite hearts all lead to
// UpdateLives, which picks the view and starts its countdown. The lost-heart feedback is a
// sequence of its own: it switches input off and has to reach FinishHatFeedback to give it back.
engine::StaticEvent<> CurrencyUI::OnOpenStore;

namespace {
// Null until a GameController exists, and possibly after, so callers test the result before they
// use it.
NewPlayerData* Record() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->PlayerData() : nullptr;
}

// Reads 0 when there is no record or no progress in it, so the counter can start before a player
// is loaded.
int Coins() {
    NewPlayerData* record = Record();
    return record && record->progress ? record->progress->GetCoins() : 0;
}

int Gems() {
    NewPlayerData* record = Record();
    return record ? record->Inventory().Gems() : 0;
}

// Scene references may be missing, so a null node is skipped here instead of at each call.
void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void Write(engine::Text* text, double value) {
    if (text) text->text = FormatNumber(value, "N0");
}

engine::RectTransform* RectOf(engine::Node* node) {
    return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

// The phases of a heart's flight in: out to its slot growing a little, then back to its size.
constexpr float kHeartFlySpeed = 1.25f, kHeartSettleSpeed = 3.5f, kHeartGrow = 1.1f;
}  // namespace

// ------------------------------------------------------------------ life cycle

void CurrencyUI::Awake() {
    // Clears skips that were armed before this ran, so the first refresh of each counter is drawn.
    updateNextCoins = updateNextGems = updateNextLives = true;
    if (engine::RectTransform* banner = livesBanner ? RectOf(livesBanner->GetNode()) : nullptr) {
        livesStartPosition = banner->AnchoredPosition();
    }
    // UpdateLives places the countdown relative to this stored point, not to where it stands at
    // the time. Otherwise each redraw with no hearts would push it another
    // kTimerShiftWithoutHearts to the right.
    if (engine::RectTransform* timer = RectOf(livesTimer)) livesTimerStartPosition = timer->AnchoredPosition();
}

void CurrencyUI::Start() {
    // The first values are written straight to the texts below, with no counting up. Later changes
    // count from these two numbers.
    _lastSc = Coins();
    _lastHc = Gems();
    GameController* controller = GameController::Instance.Get();
    // A GameInterface instance means the bar is inside a level, where the marker is not played.
    // HatLostFeedback resets the lost-heart count, so the same loss is not shown again by the next
    // bar that starts.
    if (!GameInterface::Instance.Get() && controller && controller->GetLastGameHatLost() >= 1) HatLostFeedback();
    Write(scAmount, _lastSc);
    Write(hcAmount, _lastHc);
    if (coinImage && controller && controller->CurrentWorldAssetBundle()) {
        coinImage->sprite = controller->CurrentWorldAssetBundle()->WorldGenericCoin();
    }
    UpdateLives();
}

void CurrencyUI::OnEnable() {
    // Emptied before anything is added, so that showing the bar again cannot leave two listeners
    // for one event, which would refresh twice and use up a skip too early.
    shownListeners.Reset();
    if (NewPlayerData* record = Record()) {
        shownListeners += record->Inventory().OnCoinsChanged.Add([this](bool) { OnMoneyChanged(); });
        shownListeners += record->Inventory().OnGemsChanged.Add([this](bool) { OnHcChanged(); });
        shownListeners += record->EnergyData().OnEnergyChanged.Add([this](bool) { UpdateLives(); });
    }
    shownListeners +=
        RestaurantLevelsDetails::OnInsufficientLives.Add([this](const std::string& s) { PlusLivesButton(s); });
    shownListeners += RefillLifePanel::OnFillHats.Add([this](engine::Vec3 at) { OnFillHats(at); });
    shownListeners += RefillLifeVideoPanel::OnHatForRewarded.Add([this](engine::Vec3 at) { OnOneHat(at); });
    // A countdown cut by hiding the bar goes on when it shows again.
    if (_updatingTimer && !updateLivesCR.IsRunning()) updateLivesCR = StartRoutine(UpdateLifeTimer());
}

// Only the listeners tied to being shown are dropped. The lost-heart subscription in sceneShown
// stays, so that feedback can still react to its scene while the bar is hidden.
void CurrencyUI::OnDisable() {
    shownListeners.Reset();
}

// The callback held here captures this component, so it must not outlive it.
void CurrencyUI::OnDestroy() {
    sceneShown.Reset();
}

// ------------------------------------------------------------------ counters

void CurrencyUI::UpdateValues() {
    OnMoneyChanged();
    OnHcChanged();
}

void CurrencyUI::OnMoneyChanged() {
    // An armed skip uses up this call and leaves _lastSc alone. The next call therefore still
    // counts from the old number: with 100 shown and 150 in the record, the skipped event changes
    // nothing and the landing counts from 100 to 150.
    if (!updateNextCoins) {
        updateNextCoins = true;
        return;
    }
    const int target = Coins();
    // The rise animation plays only for a gain; spending coins just counts the number down.
    if (_lastSc < target && coinsUpAnim) {
        coinsUpAnim->SetEnabled(true);
        coinsUpAnim->Play();
    }
    // The old value is kept for the routine and _lastSc moves to the target at once, so
    // ShownCoins() gives the final amount while the text is still counting.
    const int start = _lastSc;
    _lastSc = target;
    if (GetNode()->ActiveInHierarchy()) StartRoutine(UpdateTextValue(scAmount, start, target));
}

void CurrencyUI::OnHcChanged() {
    // Works as in OnMoneyChanged, with its own flag, so a skip armed for gems does not hold back
    // coins.
    if (!updateNextGems) {
        updateNextGems = true;
        return;
    }
    const int target = Gems();
    if (_lastHc < target && diamondsUpAnim) {
        diamondsUpAnim->SetEnabled(true);
        diamondsUpAnim->Play();
    }
    const int start = _lastHc;
    _lastHc = target;
    // The routine is started only on an active node; _lastHc has already moved on either way.
    if (GetNode()->ActiveInHierarchy()) StartRoutine(UpdateTextValue(hcAmount, start, target));
}

// Counts linearly over totalAnimTime seconds of unscaled time, so a paused game does not stop it.
// From 100 to 150, the text passes 125 at p = 0.5. start and target are copies, so a later change
// of the record does not bend a count that is under way.
engine::Routine CurrencyUI::UpdateTextValue(engine::Text* text, int start, int target) {
    Write(text, start);
    float p = 0;
    while (p < 1) {
        Write(text, start + (target - start) * static_cast<double>(std::clamp(p, 0.0f, 1.0f)));
        co_await engine::Wait::NextFrame();
        p += engine::Time::UnscaledDeltaTime() / totalAnimTime;
    }
    // The players are switched off before the icons get their plain scale back, so a rise
    // animation cannot write its own scale over it afterwards.
    for (engine::AnimationPlayer* rise : {coinsUpAnim, diamondsUpAnim}) {
        if (rise) rise->SetEnabled(false);
    }
    for (engine::Node* icon : {coinIcon, diamondIcon}) {
        if (icon) icon->SetLocalScale({1, 1, 0});
    }
    // The loop leaves as soon as p reaches 1 without writing that step, so the exact target is
    // written here.
    Write(text, target);
}

// ------------------------------------------------------------------ hearts

void CurrencyUI::UpdateLives() {
    // As with the coins, an armed skip swallows the whole redraw, including the choice between the
    // normal and the infinite view.
    if (!updateNextLives) {
        updateNextLives = true;
        return;
    }
    NewPlayerData* record = Record();
    if (!record) return;
    PlayerEnergyData& energy = record->EnergyData();
    // Infinite hearts come first: the slots, the plus button and the countdown below are left as
    // they are until the infinite time is over and its routine calls this method again.
    if (energy.HasInfiniteEnergy()) {
        Show(infiniteLives, true);
        Show(normalLives, false);
        if (!infiniteLivesCR.IsRunning() && GetNode()->ActiveInHierarchy()) {
            infiniteLivesCR = StartRoutine(UpdateInfiniteLivesTimer());
        }
        return;
    }
    const int hearts = energy.CurrentEnergy();
    Show(infiniteLives, false);
    Show(normalLives, true);
    for (size_t i = 0; i < lifeImages.size(); ++i) {
        // Slots below the heart count are full, the others empty: with 3 hearts, slots 0 to 2 are
        // full and slot 3 onwards is empty.
        if (lifeImages[i]) lifeImages[i]->sprite = static_cast<int>(i) < hearts ? fullLife : emptyLife;
    }
    // This flag is also the stop signal for UpdateLifeTimer, which reads it once a frame. It has
    // to be set before the routine is started.
    _updatingTimer = hearts < RefillLifePanel::MaxHearts();
    if (_updatingTimer) {
        // The IsRunning test keeps it to one countdown however often the hearts are redrawn. Two
        // of them would both see the time run out and could each add a heart.
        if (!updateLivesCR.IsRunning() && GetNode()->ActiveInHierarchy())
            updateLivesCR = StartRoutine(UpdateLifeTimer());
    } else if (lifeRechargeTime) {
        lifeRechargeTime->text = kMaxText;
    }
    Show(plusLivesButton, hearts == 0);
    if (livesBanner) {
        // With no heart left the plus button is shown, the right padding grows from 20 to 40 and
        // the countdown moves 55 to the right, so a stored x of 100 becomes 155. With at least one
        // heart, both go back.
        livesBanner->padding.right = hearts > 0 ? kPaddingWithHearts : kPaddingWithoutHearts;
        livesBanner->SetDirty();
        if (engine::RectTransform* banner = RectOf(livesBanner->GetNode())) {
            banner->SetAnchoredPosition(livesStartPosition);
        }
    }
    if (engine::RectTransform* timer = RectOf(livesTimer)) {
        timer->SetAnchoredPosition(
            hearts > 0 ? livesTimerStartPosition
                       : engine::Vec2{livesTimerStartPosition.x + kTimerShiftWithoutHearts, livesTimerStartPosition.y});
    }
    Show(livesTimer, hearts != RefillLifePanel::MaxHearts());
}

// Both shows the time to the next heart and adds that heart when the time is up. It runs until
// UpdateLives clears _updatingTimer, or until the controller or the record is gone.
engine::Routine CurrencyUI::UpdateLifeTimer() {
    co_await engine::Wait::Frames(3);
    while (true) {
        GameController* controller = GameController::Instance.Get();
        NewPlayerData* record = Record();
        if (!controller || !record) break;
        PlayerEnergyData& energy = record->EnergyData();
        // On the clock the energy record keeps its own times by.
        const TimeSpan span = energy.GetNextLifeSpan();
        // The text is made before a heart may be added, so in the frame a heart comes back it
        // still shows the span that has just run out, unless the hearts are now full and it reads
        // "MAX".
        const std::string text = VrelUtils::TimeSpanToString(span);
        if (span.TotalSeconds() <= 0) {
            controller->AddHeart();
            Log::Info("CurrencyUI: a heart came back (" + std::to_string(energy.CurrentEnergy()) + ")");
            // With the last missing heart back there is nothing left to refill, so an open lives
            // window is closed.
            if (energy.CurrentEnergy() == RefillLifePanel::MaxHearts()) PressCloseRefill();
        }
        if (lifeRechargeTime)
            lifeRechargeTime->text = energy.CurrentEnergy() == RefillLifePanel::MaxHearts() ? kMaxText : text;
        co_await engine::Wait::NextFrame();
        // Tested after the wait, so a change that UpdateLives made during the frame ends the loop
        // before another heart can be added.
        if (!_updatingTimer) break;
    }
    // An empty handle lets UpdateLives or OnEnable start a new countdown the next time a heart is
    // missing.
    updateLivesCR = {};
}

engine::Routine CurrencyUI::UpdateInfiniteLivesTimer() {
    while (true) {
        NewPlayerData* record = Record();
        if (!record) co_return;
        if (!record->EnergyData().HasInfiniteEnergy()) break;
        if (infiniteLivesRemainingTime) {
            infiniteLivesRemainingTime->text =
                VrelUtils::TimeSpanToString(record->EnergyData().GetRemainingInfiniteEnergyTime());
        }
        co_await engine::Wait::NextFrame();
    }
    // The handle is cleared before UpdateLives, which now finds no infinite energy and switches
    // back to the heart slots and their countdown.
    infiniteLivesCR = {};
    UpdateLives();
}

// Closes the window by raising its own close button's click, so whatever is wired to that button
// runs as if it were tapped. Nothing happens while the button is hidden.
void CurrencyUI::PressCloseRefill() {
    if (closeRefillLifesButton && closeRefillLifesButton->GetNode()->ActiveInHierarchy()) {
        closeRefillLifesButton->onClick.Raise();
    }
}

void CurrencyUI::PlusLivesButton(const std::string& source) {
    NewPlayerData* record = Record();
    // Both the button and the out-of-hearts event come through here, so full hearts are turned
    // away in one place.
    if (!record || record->EnergyData().CurrentEnergy() >= RefillLifePanel::MaxHearts()) return;
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && tapClip) audio->PlayUiClip(tapClip);
    if (fillLifesPopUp) {
        fillLifesPopUp->OpenPanel(source);
    } else {
        Log::Warning("CurrencyUI: no lives window to open for " + source);
    }
}

void CurrencyUI::OnRefillButton() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = Record();
    if (!controller || !record) return;
    PlayerEnergyData& energy = record->EnergyData();
    // Only missing hearts are paid for: if MaxHearts() is 5 and 2 are left, the price is 3 times
    // kGemsPerHeart.
    const int price = (RefillLifePanel::MaxHearts() - energy.CurrentEnergy()) * RefillLifePanel::kGemsPerHeart;
    // The hearts are refilled only if RemoveGems reports that the gems were taken. The window is
    // closed in either case.
    if (record->Inventory().RemoveGems(price, BUY_SOURCE::FillHearts, true)) controller->ResetHeart(true);
    PressCloseRefill();
}

void CurrencyUI::OpenStore() {
    OnOpenStore.Raise();
}

// ------------------------------------------------------------------ lost heart

void CurrencyUI::HatLostFeedback() {
    // The dispatcher is remembered before it is switched off, because Current() no longer returns
    // it afterwards and FinishHatFeedback needs it to switch input back on.
    currentEventSystem = engine::InputDispatcher::Current();
    if (currentEventSystem) currentEventSystem->SetEnabled(false);
    if (worldInterface) worldInterface->NotifyAdditionalRewardFeedbackStarted(currentEventSystem);
    hatFeedbackPending = true;
    // Subscribed before the fail-safe starts. Whichever comes to its end first, the marker's
    // animation or the fail-safe, finishes the feedback.
    sceneShown = SceneLoader::OnLoadSceneHide.Add([this] { ShowLostHat(); });
    if (GameController* controller = GameController::Instance.Get()) controller->ResetHatLost();
    StartRoutine(HatLostFeedbackCR());
    if (hatFeedbackFailSafe.IsRunning()) StopRoutine(hatFeedbackFailSafe);
    hatFeedbackFailSafe = StartRoutine(HatFeedbackFinishFailSafe());
}

engine::Routine CurrencyUI::HatLostFeedbackCR() {
    co_await engine::Wait::NextFrame();
    NewPlayerData* record = Record();
    if (!record || record->EnergyData().HasInfiniteEnergy() || !lostHat) co_return;
    const int hearts = record->EnergyData().CurrentEnergy();
    // The heart count is also the index of the slot that was just emptied: with 3 hearts left the
    // lost one stood in lifeImages[3]. An index past the slots, or a missing slot, leaves the
    // marker hidden.
    if (hearts > kLostHatMaxHearts || hearts >= static_cast<int>(lifeImages.size()) || !lifeImages[hearts]) co_return;
    lostHat->SetPosition(lifeImages[hearts]->GetNode()->Position());
    lostHat->SetActive(true);
}

engine::Routine CurrencyUI::HatFeedbackFinishFailSafe() {
    co_await engine::Wait::RealSeconds(kHatFeedbackFailSafe);
    // The handle is cleared first because this routine is itself the fail-safe and is now ending.
    hatFeedbackFailSafe = {};
    Log::Info("CurrencyUI: lost-heart feedback ended by its fail-safe");
    FinishHatFeedback();
}

void CurrencyUI::ShowLostHat() {
    // Makes the subscription one-shot, so a later scene load does not play the marker again.
    sceneShown.Reset();
    StartRoutine(ActivateAfterHatAnim());
}

// Waits out the marker's clip and then stops the fail-safe. With no marker or no player the length
// stays 0, and the feedback still finishes, so input is not left off.
engine::Routine CurrencyUI::ActivateAfterHatAnim() {
    float length = 0;
    if (auto* clip = lostHat ? lostHat->GetComponent<engine::AnimationPlayer>() : nullptr) {
        clip->Play();
        length = clip->PlayingClipLength();
    }
    co_await engine::Wait::RealSeconds(length);
    if (hatFeedbackFailSafe.IsRunning()) StopRoutine(hatFeedbackFailSafe);
    hatFeedbackFailSafe = {};
    FinishHatFeedback();
}

void CurrencyUI::FinishHatFeedback() {
    // The fail-safe and the marker's end both come here: only the first one reports.
    if (!hatFeedbackPending) return;
    hatFeedbackPending = false;
    // A tracker was told of the start, so it gets the matching end and handles the input itself.
    // Without one, the dispatcher is switched on directly.
    if (worldInterface) {
        // The screen switches its input back on once no other feedback runs.
        worldInterface->NotifyAdditionalRewardFeedbackFinished();
    } else if (currentEventSystem) {
        currentEventSystem->SetEnabled(true);
    }
    currentEventSystem = nullptr;
}

// ------------------------------------------------------------------ flying hearts

void CurrencyUI::OnFillHats(engine::Vec3 position) {
    // With no parent for the flying copies the hearts are simply redrawn.
    if (!canvas) {
        UpdateLives();
        return;
    }
    std::vector<std::pair<engine::Image*, engine::Vec3>> flights;
    for (engine::Image* slot : lifeImages) {
        // Each existing slot gets a copy, all leaving from the same point, including slots that
        // were already full before the purchase.
        if (slot) flights.emplace_back(slot, position);
    }
    StartRoutine(FlyHearts(std::move(flights)));
}

void CurrencyUI::OnOneHat(engine::Vec3 position) {
    NewPlayerData* record = Record();
    const int hearts = record ? record->EnergyData().CurrentEnergy() : 0;
    // The count already includes the heart just given, so its slot is hearts - 1: with 3 hearts it
    // flies to lifeImages[2]. With a count outside the slots, or no canvas, the bar is only
    // redrawn.
    if (!canvas || hearts < 1 || hearts > static_cast<int>(lifeImages.size()) || !lifeImages[hearts - 1]) {
        UpdateLives();
        return;
    }
    StartRoutine(FlyHearts({{lifeImages[hearts - 1], position}}));
}

// The list is taken by value because the routine outlives the call that starts it and reads it in
// every frame.
engine::Routine CurrencyUI::FlyHearts(std::vector<std::pair<engine::Image*, engine::Vec3>> flights) {
    std::vector<engine::Node*> copies;
    for (auto& [slot, from] : flights) {
        engine::Node* copy = canvas->AddChild("FlyingHeart");
        auto* rect = copy->AddComponent<engine::RectTransform>();
        if (engine::RectTransform* size = RectOf(slot->GetNode())) rect->SetSizeDelta(size->SizeDelta());
        auto* image = copy->AddComponent<engine::Image>();
        image->sprite = fullLife;
        // The copies pass over the screen's buttons and must not catch their taps.
        image->raycastTarget = false;
        copy->SetPosition(from);
        copies.push_back(copy);
    }
    auto place = [&](float t, float scaleFrom, float scaleTo, bool move) {
        for (size_t i = 0; i < copies.size(); ++i) {
            if (move) {
                // The slot's position is read again each frame, so the hearts still land on it if
                // the bar moves during the flight.
                const engine::Vec3 a = flights[i].second, b = flights[i].first->GetNode()->Position();
                copies[i]->SetPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
            }
            const float s = scaleFrom + (scaleTo - scaleFrom) * t;
            copies[i]->SetLocalScale({s, s, 1});
        }
    };
    // Flies out at 1.25 per second, about 0.8 s, while growing from 1 to 1.1. The second loop then
    // shrinks the copies back in about 0.3 s without moving them.
    for (float p = 0; p < 1; p += kHeartFlySpeed * engine::Time::UnscaledDeltaTime()) {
        place(std::clamp(p, 0.0f, 1.0f), 1, kHeartGrow, true);
        co_await engine::Wait::NextFrame();
    }
    // The loop ends before drawing p = 1, so this call puts the copies exactly on their slots
    // before they settle.
    place(1, 1, kHeartGrow, true);
    for (float p = 0; p < 1; p += kHeartSettleSpeed * engine::Time::UnscaledDeltaTime()) {
        place(std::clamp(p, 0.0f, 1.0f), kHeartGrow, 1, false);
        co_await engine::Wait::NextFrame();
    }
    for (engine::Node* copy : copies) engine::Destroy(copy);
    // Called after the copies are gone, so the slots themselves take over showing the hearts.
    UpdateLives();
}

// ------------------------------------------------------------------ placement and banners

void CurrencyUI::PutInFront() {
    if (frontParent) GetNode()->SetParent(frontParent, true);
}

void CurrencyUI::PutInBack() {
    if (backParent) GetNode()->SetParent(backParent, true);
}

void CurrencyUI::TopBarIngame() {
    GameController* controller = GameController::Instance.Get();
    // A level can only be set here if there is a controller, which is why the next line uses the
    // controller without testing it again.
    const LevelDifficultySO* level = controller ? controller->currentLevel : nullptr;
    Show(keysBanner, level && !level->eventLevel && level->ticketLevel && !controller->IsFarmLevel());
    Show(energyBanner, false);
}

void CurrencyUI::UpdateKeysBanner() {
    NewPlayerData* record = Record();
    RestaurantData* restaurant = record && record->progress ? record->progress->CurrentRestaurantData() : nullptr;
    // Without a current restaurant the old text stays.
    if (!keysAmount || !restaurant) return;
    keysAmount->text = std::to_string(restaurant->GetKeys()) + "/" + std::to_string(restaurant->GetNextUnlockLevel());
}

void CurrencyUI::DisableCoinBanner() {
    Show(coinBanner, false);
}

void CurrencyUI::EnableFoodFestivalPlatesBanner() {
    NewPlayerData* record = Record();
    if (foodFestivalPlatesAmount && record) {
        // The number is written only if there is a record, but the banner is shown in either case.
        foodFestivalPlatesAmount->text = std::to_string(record->FoodFestivalData().GetCompletedLevels());
    }
    Show(foodFestivalPlatesBanner, true);
}
