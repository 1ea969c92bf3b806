// The reward popup: its five ways of showing a reward, the claim sequence and the closing.
#include "ui/common/global_reward.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/widgets/reward_element.h"
#include "data/content/bundle_in_app.h"
#include "data/content/daily_login_reward.h"
#include "data/content/in_app.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/save/serializable_game_event_reward.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/common/currency_feedback.h"
#include "ui/common/currency_ui.h"

namespace {
// Shows a reward in a popup and, once claimed, sends each part of it to its place on the screen.
// Each Show method clears the popup with Prepare, fills the slots that have an amount and ends in
// Open. OnClaimButton leads to DoFeedback, which brings the currency bar to the front, starts one
// delayed flight for each visible item and times the closing after the last. The amounts are
// expected to be in the player record by then, since the counters read it and work back from it.
// Closing runs the caller's callback and returns the bar to its parent.
void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// An item's own active flag tells whether the reward contains it: Fill sets it, and
// HideAllRewardElement clears it.
bool Shown(const RewardElement* item) {
    return item && item->GetNode()->ActiveSelf();
}

// Uses the current world's coin art, or World 0's when no world art is loaded.
std::string ShinyCoin() {
    GameController* controller = GameController::Instance.Get();
    const WorldAssetBundleSO* art = controller ? controller->CurrentWorldAssetBundle() : nullptr;
    return art ? art->WorldShinyCoin() : std::string("Coins/World0Shiny");
}
}  // namespace

// ------------------------------------------------------------------ boost slot

void GlobalRewardInventoryPowerup::SetUp(int pwup, int amount, const std::string& sprite) {
    _pwup = pwup;
    amountGiven = amount;
    if (powerupImage) powerupImage->sprite = sprite;
    if (amountToGiveText) amountToGiveText->text = "+" + std::to_string(amount);
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    // The record already holds the grant, so the slot starts from the amount before it: 7 owned
    // with 3 given shows 4. With no record, owned equals amount and the slot starts at 0.
    const int owned = record ? static_cast<int>(record->Inventory().GetPowerup(pwup)) : amount;
    if (amountText) amountText->text = std::to_string(owned - amount);
}

void GlobalRewardInventoryPowerup::DoFeedback() {
    if (auto* slotAnimator = GetComponent<engine::Animator>()) slotAnimator->SetTrigger("Feedback");
    StartRoutine(FeedBackCR());
}

// Counts from the old amount to the owned one over one second of unscaled time. With 7 owned and 3
// given, halfway is 4 + 1.5, which floor turns into 5.
engine::Routine GlobalRewardInventoryPowerup::FeedBackCR() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    const int count = record ? static_cast<int>(record->Inventory().GetPowerup(_pwup)) : amountGiven;
    float p = 0;
    while (p < 1) {
        const float shown = (count - amountGiven) + amountGiven * std::clamp(p, 0.0f, 1.0f);
        if (amountText) amountText->text = std::to_string(static_cast<int>(std::floor(shown)));
        co_await engine::Wait::NextFrame();
        p += engine::Time::UnscaledDeltaTime();
    }
    // The loop does not draw p = 1, so the final number is written here.
    if (amountText) amountText->text = std::to_string(count);
}

// ------------------------------------------------------------------ showing

void GlobalReward::Awake() {
    // When there is an animator, OnClaimButton only sets its trigger, and the flights wait for
    // this message. Renaming the message without its sender would leave the claimed popup open.
    OnMessage("DoFeedback", [this] { DoFeedback(); });
}

void GlobalReward::HideAllRewardElement() {
    auto hide = [](RewardElement* item) {
        if (!item) return;
        // MoveItem leaves an item shrunk to minScale, so its size is restored before it is used
        // again.
        item->GetNode()->SetLocalScale({1, 1, 1});
        item->GetNode()->SetActive(false);
    };
    for (RewardElement* item : {coins, gems, hearts, infLives}) hide(item);
    for (RewardElement* item : powerups) hide(item);
    for (GlobalRewardInventoryPowerup* slot : rewardInventoryPowerup) {
        if (slot) slot->GetNode()->SetActive(false);
    }
    if (gridLayout) {
        // DoFeedback switches the grid off for the flights; it has to be on again to line up the
        // next reward's items.
        gridLayout->SetEnabled(true);
        gridLayout->fitHeight = true;
    }
}

// Must run before any Fill, because it hides every item and clears showInventory, which FillBoosts
// sets.
void GlobalReward::Prepare(const std::string& top, const std::string& bottom, int topPadding, bool message) {
    if (rewardTop) rewardTop->sprite = top;
    if (rewardBot) rewardBot->sprite = bottom;
    if (gridLayout) {
        gridLayout->padding.top = topPadding;
        gridLayout->SetDirty();
    }
    Show(messagePanel, message);
    Show(powerupsInventory, false);
    showInventory = false;
    HideAllRewardElement();
}

void GlobalReward::Fill(RewardElement* item, const std::string& sprite, int count) {
    // An amount of zero or less leaves the item hidden, so callers can pass each part of a reward
    // without testing it.
    if (!item || count <= 0) return;
    item->SetPanel(sprite, count);
    item->GetNode()->SetActive(true);
}

void GlobalReward::FillBoosts(const std::vector<int>& counts) {
    // The index is the boost's number and picks its count, item, sprite and inventory slot alike.
    // Counts of {0, 2} show only powerups[1]. A list shorter than kBoosts is fine, and extra
    // entries are ignored.
    for (int i = 0; i < kBoosts && i < static_cast<int>(counts.size()); ++i) {
        if (counts[i] <= 0 || !powerups[i]) continue;
        Fill(powerups[i], powerupsSprite[i], counts[i]);
        // Set only once a boost is really shown, so the inventory panel stays hidden for rewards
        // without boosts.
        showInventory = true;
    }
}

void GlobalReward::FillDaily(const DailyLoginReward& reward) {
    Fill(coins, ShinyCoin(), reward.Coins());
    Fill(gems, gemsSprite, reward.Gems());
    Fill(hearts, heartsSprite, reward.Hearts());
    Fill(infLives, infLivesSprite, reward.InfiniteLivesTime());
    FillBoosts(reward.GetPowerupArray());
}

void GlobalReward::Open() {
    // Lets ClosePanelAfterSeconds notice that a callback has opened the popup again.
    ++shows;
    GetNode()->SetActive(true);
    Log::Info("GlobalReward: reward shown");
}

void GlobalReward::ShowGemIAP(const InApp& pack) {
    Prepare(defaultTop, defaultBot, 0, false);
    Fill(gems, gemsSprite, pack.Amount());
    Fill(infLives, infLivesSprite, pack.InfLivesMinutes());
    Open();
}

void GlobalReward::ShowBundleIAP(const BundleInApp& bundle) {
    // These checks only write to the log. The popup opens anyway, because Prepare and Fill pass
    // over missing references.
    const std::pair<bool, const char*> references[] = {{rewardBot != nullptr, "rewardBot is missing!"},
                                                       {!defaultBot.empty(), "defaultBot is missing!"},
                                                       {rewardTop != nullptr, "rewardTop is missing!"},
                                                       {!defaultTop.empty(), "defaultTop is missing!"},
                                                       {gridLayout != nullptr, "gridLayout is missing!"},
                                                       {messagePanel != nullptr, "messagePanel is missing!"},
                                                       {powerupsInventory != nullptr, "powerupsInventory is missing!"},
                                                       {gems != nullptr, "gems is missing!"},
                                                       {!gemsSprite.empty(), "gemsSprite is missing!"},
                                                       {infLives != nullptr, "infLives is missing!"},
                                                       {!infLivesSprite.empty(), "infLivesSprite is missing!"}};
    for (const auto& [present, line] : references) {
        if (!present) Log::Error(line);
    }
    const std::vector<int>& boosts = bundle.Powerups();
    for (int i = 0; i < kBoosts && i < static_cast<int>(boosts.size()); ++i) {
        // A missing item or sprite is reported only for boosts this bundle contains.
        if (boosts[i] <= 0) continue;
        if (!powerups[i]) Log::Error("Powerup " + std::to_string(i) + " is missing!");
        if (powerupsSprite[i].empty()) Log::Error("PowerupSprite " + std::to_string(i) + " is missing!");
    }
    Prepare(defaultTop, defaultBot, 0, false);
    Fill(gems, gemsSprite, bundle.GemAmount());
    Fill(infLives, infLivesSprite, bundle.MinsInfiniteHats());
    FillBoosts(boosts);
    Open();
}

void GlobalReward::ShowEventReward(const SerializableGameEventReward& reward) {
    Prepare(defaultTop, defaultBot, 0, false);
    Fill(gems, gemsSprite, reward.g);
    Fill(infLives, infLivesSprite, reward.i);
    FillBoosts(reward.b);
    Open();
}

void GlobalReward::ShowWelcomeBack(const DailyLoginReward& reward, std::function<void()> onClose) {
    Prepare(defaultTop, defaultBot, 0, false);
    // Kept until the popup closes, when ClosePanelAfterSeconds takes it out and calls it once.
    OnClosePanel = std::move(onClose);
    FillDaily(reward);
    Open();
}

void GlobalReward::ShowFoodFestivalReward(const DailyLoginReward& reward, bool final, std::function<void()> onClose,
                                          const std::string& topSprite, const std::string& bottomSprite) {
    // The skip is armed before ConsumeReward changes the record, so the change event uses it up
    // and the gem counter waits for the flying gems. Armed afterwards, it would swallow the
    // refresh at the landing instead.
    if (reward.Gems() > 0 && currency) currency->DontUpdateNextGems();
    reward.ConsumeReward();
    Prepare(topSprite, bottomSprite, kFoodFestivalTopPadding, true);
    if (messageText) {
        messageText->text = Localization::GetString(final ? "FoodFestival.FinalReward" : "FoodFestival.NonFinalReward");
    }
    OnClosePanel = std::move(onClose);
    FillDaily(reward);
    Open();
}

// ------------------------------------------------------------------ claim

void GlobalReward::OnClaimButton() {
    // Raised before any flight starts, so listeners hear of the claim while the items still stand
    // in the popup.
    OnClaim.Raise();
    Show(powerupsInventory, showInventory);
    if (animator) {
        animator->SetTrigger("Claim");
    } else {
        // With no animator to play the claim, the flights start at once.
        DoFeedback();
    }
}

void GlobalReward::DoFeedback() {
    // Remembered before PutInFront changes it, so that closing can put the bar back.
    topBarParent = currency ? currency->GetNode()->Parent() : nullptr;
    if (currency) currency->PutInFront();
    // An active grid would pull the items back into their cells while MoveItem moves them.
    if (gridLayout) gridLayout->SetEnabled(false);
    // Each visible item adds one toSumDelay, so the flights start one after another. With 0.2 and
    // coins, gems and one boost, they start at 0, 0.2 and 0.4, and the closing is timed at 0.6
    // plus kCloseDelay.
    double delay = 0;
    if (Shown(coins)) {
        StartRoutine(MoveCurrency(true, delay));
        delay += toSumDelay;
    }
    if (Shown(gems)) {
        StartRoutine(MoveCurrency(false, delay));
        delay += toSumDelay;
    }
    for (RewardElement* item : {hearts, infLives}) {
        if (!Shown(item)) continue;
        // The -1 marks an item that is no boost, so its arrival refreshes the hearts.
        StartRoutine(MoveItem(item, heartPosition, delay, -1));
        delay += toSumDelay;
    }
    for (int i = 0; i < kBoosts; ++i) {
        if (!Shown(powerups[i])) continue;
        if (GlobalRewardInventoryPowerup* slot = rewardInventoryPowerup[i]) {
            // The slot takes its old amount now, before the item flies, and counts up only when
            // MoveItem calls its DoFeedback.
            slot->SetUp(i, powerups[i]->CurrentQuantity(), powerupsSprite[i]);
            slot->GetNode()->SetActive(true);
        }
        // Without an inventory slot there is no target, and the item shrinks where it stands.
        StartRoutine(MoveItem(powerups[i], rewardInventoryPowerup[i] ? rewardInventoryPowerup[i]->GetNode() : nullptr,
                              delay, i));
        delay += toSumDelay;
    }
    StartRoutine(ClosePanelAfterSeconds(delay + kCloseDelay));
}

engine::Routine GlobalReward::MoveCurrency(bool coinFlight, double delay) {
    if (delay > 0) co_await engine::Wait::RealSeconds(delay);
    RewardElement* item = coinFlight ? coins : gems;
    CurrencyFeedback* flight = coinFlight ? coinsFeedback : gemsFeedback;
    engine::Node* target = coinFlight ? coinsPosition : gemsPosition;
    if (flight && currency) {
        // The counter counts up when the first icon lands (its skip was consumed by the grant's change event).
        CurrencyUI* bar = currency;
        (coinFlight ? coinArrival : gemArrival) = flight->OnFirstArrive.Add([bar] { bar->UpdateValues(); });
    }
    if (flight) {
        flight->ShowCoinsFromTo(item->GetNode()->Position(),
                                target ? target->Position() : flight->GetNode()->Position());
    } else if (currency) {
        // With no flying icons nothing will land, so the counters are refreshed straight away.
        currency->UpdateValues();
    }
    // Hidden only now, because the flight's starting point is read from the item above.
    item->GetNode()->SetActive(false);
}

// Moves the item along a curve and shrinks it to minScale in 1 / speed seconds of unscaled time. A
// minScale.x of 0.4 gives a width of 0.7 at t = 0.5.
engine::Routine GlobalReward::MoveItem(RewardElement* item, engine::Node* target, double delay, int boost) {
    if (delay > 0) co_await engine::Wait::RealSeconds(delay);
    const engine::Vec3 start = item->GetNode()->Position();
    const engine::Vec3 end = target ? target->Position() : start;
    float p = 0;
    while (true) {
        const float t = std::clamp(p, 0.0f, 1.0f);
        const engine::Vec2 at = VrelUtils::Bezier(t, {start.x, start.y}, {end.x, end.y});
        item->GetNode()->SetPosition({at.x, at.y, 0});
        item->GetNode()->SetLocalScale({1 + (minScale.x - 1) * t, 1 + (minScale.y - 1) * t, 1 + (minScale.z - 1) * t});
        // Tested after drawing, so the last step is drawn at exactly t = 1, on the target.
        if (p >= 1) break;
        co_await engine::Wait::NextFrame();
        p += engine::Time::UnscaledDeltaTime() * speed;
    }
    item->GetNode()->SetActive(false);
    if (boost < 0) {
        if (currency) currency->UpdateLives();
    } else if (boost < kBoosts && rewardInventoryPowerup[boost]) {
        // The slot starts counting when its boost lands, not when the claim is pressed.
        rewardInventoryPowerup[boost]->DoFeedback();
    }
}

engine::Routine GlobalReward::ClosePanelAfterSeconds(double seconds) {
    co_await engine::Wait::RealSeconds(seconds);
    if (animator) animator->SetTrigger("Close");
    // The wait is the same with or without an animator, so the callback comes at the same time in
    // both cases.
    co_await engine::Wait::RealSeconds(kCloseAnimation);
    // Taken before it runs: a callback that opens the popup again keeps its own callback.
    std::function<void()> onClose = std::exchange(OnClosePanel, nullptr);
    // Compared after the callback: if shows was 3 and the callback opens another reward, it is 4
    // and the popup stays active.
    const int shownBefore = shows;
    if (onClose) onClose();
    // Done whether or not the popup stays up, so the bar does not remain in front after the claim.
    if (currency && topBarParent) currency->GetNode()->SetParent(topBarParent, true);
    topBarParent = nullptr;
    // A callback that showed another reward keeps the popup up for it.
    if (shows == shownBefore) GetNode()->SetActive(false);
}
