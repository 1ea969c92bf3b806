// The shared steps of the two boost toggles.
#include "ui/boosts/boost_toggle.h"

#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/power_up_prices_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/number_format.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_unlock_bubble_events.h"

namespace BoostFlags {

namespace {
// Answers the questions about a boost that both toggles ask, and runs the count, state picture and
// unlock bubble they share. `_used` is the toggle's own copy of the choice; UpdateBoostButton
// carries it to the root controller's flag and redraws. For a locked boost, ShowUnlockLevel opens
// the bubble and starts the derived class's timer; closing then goes through the animator's
// "Close" bool, and DeactivateBubble finally hides the node. Lookups fall back to null, false or 0
// when the controller or the player record is absent.
NewPlayerData* Record() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->PlayerData() : nullptr;
}
}  // namespace

// The pointer leads into the root controller itself, so a write through it changes the live choice
// at once. Fetch it again for each use and test it for null.
bool* Choice(POWERUPS boost) {
    GameController* c = GameController::Instance.Get();
    if (!c) return nullptr;
    switch (boost) {
        case POWERUPS::MULTIPLY_COINS:
            return &c->enableMultipleCost;
        case POWERUPS::INSTANT_COOK:
            return &c->enableInstantCook;
        case POWERUPS::NO_BURN:
            return &c->enableNoBurn;
        default:
            return nullptr;
    }
}

bool* InUse(POWERUPS boost) {
    GameController* c = GameController::Instance.Get();
    if (!c) return nullptr;
    switch (boost) {
        case POWERUPS::MULTIPLY_COINS:
            return &c->blockMultipleCost;
        case POWERUPS::INSTANT_COOK:
            return &c->blockInstantCook;
        case POWERUPS::NO_BURN:
            return &c->blockNoBurn;
        default:
            return nullptr;
    }
}

// A missing price table, record or progress counts as locked. The definition supplies the level's
// three indices and the lambda looks them up in the player's progress.
bool IsUnlocked(const PowerUpPricesSO* prices, POWERUPS boost) {
    NewPlayerData* record = Record();
    if (!prices || !record || !record->progress) return false;
    return (*prices)[boost].IsUnlocked(
        [record](int w, int r, int l) { return record->Progress().DidUnlockLevel(w, r, l); });
}

int Owned(POWERUPS boost) {
    NewPlayerData* record = Record();
    return record ? static_cast<int>(record->Inventory().GetPowerup(boost)) : 0;
}

// A level with coins 0, time 60 and noBurn set suits instant cooking and no burning, but not the
// coin multiplier.
bool Suits(const LevelDifficultySO& level, POWERUPS boost) {
    switch (boost) {
        case POWERUPS::NO_BURN:
            return level.noBurn;
        case POWERUPS::MULTIPLY_COINS:
            return level.coins > 0;
        case POWERUPS::INSTANT_COOK:
            return level.time > 0 || level.customersCantGo;
        default:
            return false;
    }
}

bool Recommended(const LevelDifficultySO& level, POWERUPS boost) {
    return Suits(level, boost) && Owned(boost) > 0;
}

}  // namespace BoostFlags

bool BoostToggle::BubbleShown() const {
    return unlockBubble && unlockBubble->ActiveInHierarchy();
}

void BoostToggle::TakeAnimator() {
    m_animator = unlockBubble ? unlockBubble->GetComponent<engine::Animator>() : nullptr;
}

// Does nothing while the bubble is hidden, so callers must activate it before and hide it after.
// Without the parameter, closing calls DeactivateBubble, which comes back here with false and
// stops there, so the recursion ends.
void BoostToggle::SetClose(bool close) {
    // A hidden bubble's animator starts over when it shows again.
    if (!unlockBubble || !unlockBubble->ActiveInHierarchy()) return;
    if (m_animator && m_animator->HasParameter("Close")) {
        m_animator->SetBool("Close", close);
    } else if (close) {
        // Without its close clip nothing would ever hide the bubble.
        DeactivateBubble();
    }
}

// Pass false when only the display is stale, as after a purchase or when `_used` was just read
// from the flag.
void BoostToggle::UpdateBoostButton(bool writeFlag) {
    if (writeFlag) {
        if (bool* flag = BoostFlags::Choice(boost)) *flag = _used;
    }
    const int owned = BoostFlags::Owned(boost);
    if (usableState) {
        usableState->sprite = _used ? usedBoost : unusedBoost;
        const float size = _used ? usableStateSizeUsed : usableStateSizeUnused;
        usableState->GetNode()->SetLocalScale({size, size, 1});
    }
    // A selected boost is shown as already spent, though the inventory is untouched: with 3 owned,
    // the text reads 2 when selected and 3 otherwise.
    if (amountLeft) amountLeft->text = FormatNumber(static_cast<int64_t>(_used ? owned - 1 : owned), "N0");
}

// The handler captures this toggle, so the caller must hold the subscription and drop it when the
// toggle is hidden. Without a record the result is empty and the count follows nothing.
engine::Subscription BoostToggle::WatchOwnedCount() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    if (!record) return {};
    return record->Inventory().OnPowerUpsChanged.Add([this](bool) { UpdateBoostButton(false); });
}

void BoostToggle::StopAutoClose() {
    if (closeBubbleCR.IsRunning()) StopRoutine(closeBubbleCR);
    closeBubbleCR = {};
}

void BoostToggle::ShowUnlockLevel() {
    if (!unlockBubble) return;
    if (unlockBubble->ActiveSelf()) {
        // A timer left running could close the bubble too early if it were opened again.
        StopAutoClose();
        SetClose(true);
        return;
    }
    SetClose(false);
    if (unlockBubbleText) unlockBubbleText->text = BubbleText();
    unlockBubble->SetActive(true);
    TakeAnimator();
    // Must follow both activation and TakeAnimator: a hidden bubble is ignored, and the bool goes
    // to the animator just taken.
    SetClose(false);
    RaiseBubbleOpen();
    closeBubbleCR = StartRoutine(CloseUnlockBubble());
}

void BoostToggle::CloseBubble() {
    if (!BubbleShown()) return;
    StopAutoClose();
    SetClose(true);
}

void BoostToggle::DeactivateBubble() {
    // Cleared before hiding, because SetClose ignores a bubble that is no longer active.
    SetClose(false);
    if (unlockBubble) unlockBubble->SetActive(false);
}
