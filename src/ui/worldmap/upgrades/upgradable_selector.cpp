// An item button of the upgrades sections.
#include "ui/worldmap/upgrades/upgradable_selector.h"

#include <algorithm>

#include "core/game_controller.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "ui/worldmap/level_selector.h"
#include "ui/worldmap/restaurant_panel_controller.h"

// Draws one item button of the upgrades sections and runs its animations. UpdateIcon binds the
// button to an item and subscribes it to recommendations and level unlocks, then DrawIcon picks
// the locked, reveal, upgradable or maximum look from the item's level and the restaurant's last
// unlocked level. A tap and a matching recommendation both end in SelectUpgrade, which reports the
// item through a static event. UpgradeIcon switches input off and starts the animation, and
// FinishUpgrade redraws, restores input and reports the end; eventSystem holds the dispatcher in
// between.
engine::StaticEvent<UpgradableSO*, int> UpgradableSelector::OnUpgradableSelected;
engine::StaticEvent<> UpgradableSelector::OnUpgradableUpgraded;

namespace {
void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

PlayerProgressData* Progress() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    return record && record->progress ? &record->Progress() : nullptr;
}

// The last unlocked level index of the current restaurant; -1 when there is none.
int LastUnlockedLevel() {
    PlayerProgressData* progress = Progress();
    return progress ? progress->GetLastLevelInRestaurant(progress->CurrentRestaurantIndex()) : -1;
}

std::string ArtOf(const UpgradableSO* item, int level) {
    GameController* controller = GameController::Instance.Get();
    const WorldAssetBundleSO* art = controller ? controller->currentWorldAssetBundle : nullptr;
    return art ? art->GetSprite(item, level) : std::string();
}
}  // namespace

void UpgradableSelector::SetPlaying(engine::Animator* animator, bool playing) {
    if (animator) animator->SetEnabled(playing);
}

void UpgradableSelector::Awake() {
    OnMessage(kOpenBoxMessage, [this] { OpenBoxAnimEvent(); });
}

void UpgradableSelector::OnEnable() {
    // The flag is spent on the first showing, so one unlock event plays the reveal once.
    if (!m_PlayAnimationOnEnable) return;
    m_PlayAnimationOnEnable = false;
    SetPlaying(upgradeAnim, true);
    if (upgradeAnim) upgradeAnim->Play("Reveal");
}

void UpgradableSelector::OnDisable() {
    // Set only while an upgrade animation runs, so hiding the button at other times leaves the
    // input alone.
    if (eventSystem) eventSystem->SetEnabled(true);
    eventSystem = nullptr;
}

void UpgradableSelector::OnDestroy() {
    // Both callbacks capture this button, while the events are static and outlive it.
    recommendedListener.Reset();
    unlockListener.Reset();
}

void UpgradableSelector::UpdateIcon(UpgradableSO* item, int index) {
    Show(recommendedRibbon, false);
    m_PlayAnimationOnEnable = false;
    myUpgradable = item;
    myUpgradeIndex = index;
    if (dynamic_cast<IngredientSO*>(item)) {
        isIngredient = true;
    } else if (auto* group = dynamic_cast<JoinUpgradablesSO*>(item)) {
        isIngredient = group->IsIngredient();
    }
    // Once per button: a reused button of the other kind follows its new kind's event.
    auto& recommended = isIngredient ? RestaurantPanelController::OnRecommendedIngredientFound
                                     : RestaurantPanelController::OnRecommendedToolFound;
    recommendedListener = recommended.Add([this](int recommendedIndex) { CheckRecommended(recommendedIndex); });
    if (!unlockListener.Active()) {
        unlockListener = LevelSelector::OnUnlockLevels.Add(
            [this](float length, int levelIndex) { CheckIsIngredientUnlocked(length, levelIndex); });
    }
    // Drawn with the flag already cleared above, so showing the node does not start the reveal
    // from OnEnable; DrawIcon alone decides on it here.
    DrawIcon(true);
    GetNode()->SetActive(true);
}

// Also true while a reveal waits for its animation event, because that phase wears the locked
// look.
bool UpgradableSelector::ShowsLocked() const {
    return lockedProgress && lockedProgress->ActiveSelf();
}

bool UpgradableSelector::Revealing() const {
    return upgradeAnim && upgradeAnim->Enabled();
}

// `checkUnlock` permits the reveal. OpenBoxAnimEvent passes false because the reveal's conditions
// still hold at that moment and would put the lock straight back.
void UpgradableSelector::DrawIcon(bool checkUnlock) {
    if (!myUpgradable) return;
    const int level = std::max(0, myUpgradable->GetUpgradableLevel());
    const int last = LastUnlockedLevel();
    const int unlockLevel = myUpgradable->unlockLevel;
    if (ingredientIcon) ingredientIcon->sprite = ArtOf(myUpgradable, level);
    auto lockedLook = [this] {
        if (ingredientIcon) ingredientIcon->sprite = lockedSprite;
        Show(lockedProgress, true);
        Show(normalProgress, false);
        Show(maxProgress, false);
        SetPlaying(idleAnim, false);
    };
    // An item with unlockLevel 5 needs level index 4: it is locked while the last index is 3 and
    // passes at 4. Without progress the last index is -1, which locks items from unlockLevel 1 up.
    if (last < unlockLevel - 1) {
        lockedLook();
        SetPlaying(upgradeAnim, false);
        return;
    }
    PlayerProgressData* progress = Progress();
    const LevelData* unlocking = progress && unlockLevel > 0 ? progress->GetLevel(unlockLevel - 1) : nullptr;
    // Reveals only the item of the newest unlocked level, unlockLevel 5 with last index 4, while
    // it is at level 0 and that level has no one-star attempts. Once index 5 is unlocked, the item
    // is drawn open at once.
    if (unlockLevel > 0 && level == 0 && checkUnlock && unlockLevel == last + 1 && unlocking &&
        unlocking->DifficultyHasZeroAttempts(LEVEL_DIFFICULTY::ONE_STAR)) {
        // The reveal: locked until its animation's event draws the real icon.
        lockedLook();
        SetPlaying(upgradeAnim, true);
        return;
    }
    Show(lockedProgress, false);
    const int max = myUpgradable->MaxIngredientLevel();
    if (level < max) {
        Show(maxProgress, false);
        Show(normalProgress, true);
        for (int k = 0; k < static_cast<int>(levels.size()); ++k) {
            if (!levels[k]) continue;
            // Levels count from 0, so one pip more than the maximum shows: with a maximum of 3,
            // pips 0 to 3 appear, and level 1 fills two of them.
            levels[k]->GetNode()->SetActive(k <= max);
            levels[k]->sprite = k <= level ? upgradeIcon : emptyUpgradeIcon;
        }
        SetPlaying(idleAnim, true);
        SetPlaying(upgradeAnim, false);
    } else {
        Show(normalProgress, false);
        Show(maxProgress, true);
        SetPlaying(idleAnim, false);
        SetPlaying(upgradeAnim, false);
    }
}

void UpgradableSelector::SelectUpgrade() {
    // A recommendation can reach a hidden button: its ribbon is still set, but nothing is
    // selected.
    if (!GetNode()->ActiveInHierarchy()) return;
    if (anim) anim->Play("Selected");
    OnUpgradableSelected.Raise(myUpgradable, myUpgradeIndex);
}

void UpgradableSelector::SetAsRecommended(bool recommended) {
    Show(recommendedRibbon, recommended);
    if (recommended) SelectUpgrade();
}

void UpgradableSelector::CheckIsIngredientUnlocked(float /*length*/, int levelIndex) {
    if (myUpgradable && myUpgradable->unlockLevel == levelIndex + 1) m_PlayAnimationOnEnable = true;
}

void UpgradableSelector::UpgradeIcon(UpgradableSO* /*item*/, int /*index*/) {
    // A hidden button could not give the input back.
    if (!GetNode()->ActiveInHierarchy()) {
        DrawIcon(true);
        return;
    }
    eventSystem = engine::InputDispatcher::Current();
    if (eventSystem) eventSystem->SetEnabled(false);
    SetPlaying(upgradeAnim, true);
    if (upgradeAnim) upgradeAnim->Play("UpgradeIngredient");
    StartRoutine(FinishUpgrade());
}

engine::Routine UpgradableSelector::FinishUpgrade() {
    co_await engine::Wait::Seconds(kUpgradeSeconds);
    Show(recommendedRibbon, false);
    DrawIcon(true);
    if (eventSystem) eventSystem->SetEnabled(true);
    eventSystem = nullptr;
    // Raised last, so listeners find the new look drawn and the input back on.
    OnUpgradableUpgraded.Raise();
}

void UpgradableSelector::OpenBoxAnimEvent() {
    DrawIcon(false);
    SetPlaying(upgradeAnim, false);
}
