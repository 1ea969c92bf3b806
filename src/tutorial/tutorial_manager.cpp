// The world map's lesson runner.
#include "tutorial/tutorial_manager.h"

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "data/content/daily_login_reward.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/time.h"
#include "platform/services/in_app_review_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_highlight_element.h"
#include "tutorial/tutorial_screen_points.h"
#include "ui/common/currency_templates.h"
#include "ui/common/currency_ui.h"
#include "ui/common/global_reward.h"
#include "ui/widget_builders.h"
#include "ui/worldmap/level_selector.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_menu_controller.h"

using engine::Wait;

// Runs the map's scripted lessons as a chain of continuations. A step points the layer at a button
// and leaves its follow-up in afterCurrentStep; an accepted press, or the button's own click, goes
// through AdvanceCurrentTutorialStep, which shuts the input gate and runs that follow-up. Setting
// the next target, or UnlockInteraction, opens the gate again. Delays, fail-safes, the wait for
// flying rewards and the review request are routines bounded by timeouts. Beside the lessons, and
// without one being armed, unlock events start one-time plate-level rewards, whose device flags
// keep them from being granted twice.
engine::StaticEvent<> TutorialManager::OnPiggyBankTutorial;

namespace {
// The flag is static and outlives a runner, so its reset is registered here. The constant exists
// to make the registration happen during static initialisation.
const int interruptReset =
    engine::ResetRegistry::Register([] { TutorialManager::InterruptAutoOpenDailyReward = false; });

// The localized text of key, its placeholder {0} taking the localized argument key when one is given.
std::string FormatLessonText(const std::string& key, const std::string& argumentKey) {
    const std::string text = Localization::GetString(key);
    // The argument is a key too, looked up like the text: with "WorldName.2" the placeholder takes
    // that world's localized name. An empty argument key leaves the text as it is.
    return argumentKey.empty() ? text : WidgetBuilders::FillPlaceholders(text, {Localization::GetString(argumentKey)});
}

// Between the lesson's bubble and its target.
constexpr float kBubbleMargin = 20;

// Passes a null button on as a null rectangle, so callers test the result instead of the button.
engine::RectTransform* RectOf(engine::Button* button) {
    return button ? button->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
}

// Looked up afresh at each use and null as soon as one link is missing: the controller, the player
// record or its progress. Callers must test the result.
PlayerProgressData* Progress() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    return record ? record->progress.get() : nullptr;
}

// Points at the controller's own list, not at a copy. Its entries can be null and are tested where
// they are used.
const std::vector<WorldSettingsSO*>* Worlds() {
    GameController* controller = GameController::Instance.Get();
    return controller ? &controller->worldSettings : nullptr;
}

// The level's definition, or none past the content.
const LevelSO* LevelDefinition(int world, int restaurant, int level) {
    // Each index is checked against its own list before it is used, and null worlds and
    // restaurants stop the search. Indexes count from 0, so level 5 of a restaurant with 5 levels
    // gives null.
    const std::vector<WorldSettingsSO*>* worlds = Worlds();
    if (!worlds || world < 0 || world >= static_cast<int>(worlds->size()) || !(*worlds)[world]) return nullptr;
    const auto& restaurants = (*worlds)[world]->Restaurants();
    if (restaurant < 0 || restaurant >= static_cast<int>(restaurants.size()) || !restaurants[restaurant])
        return nullptr;
    const auto& levels = restaurants[restaurant]->Levels();
    if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
    return levels[level];
}
}  // namespace

// Stores the lesson as the next continuation without running it. An unnamed selection or an empty
// function is refused before any state changes. The daily-reward hold is written either way, so a
// hold left by an earlier lesson does not carry over.
bool TutorialManager::Arm(const TutorialSelection& selection, std::function<void()> lesson) {
    if (selection.lesson.empty() || !lesson) return false;
    currentStep = 0;
    WorldMenuController::InterruptAutoOpen = true;
    InterruptAutoOpenDailyReward = selection.hold == TutorialSelection::Hold::Both;
    afterCurrentStep = std::move(lesson);
    return true;
}

// Keeps at most one click subscription. Asking again for the same button keeps the current one;
// another button first drops the old one, so a click on a former target no longer advances the
// lesson.
void TutorialManager::AttachCurrentButtonListener(engine::Button* button) {
    if (!button || button == buttonWithListener) return;
    DetachCurrentButtonListener();
    trackedClick = button->onClick.Add([this] { OnTrackedButtonClicked(); });
    buttonWithListener = button;
}

// Both fields go together: with buttonWithListener left set, attaching the same button later would
// look like a repeat and no click would be heard.
void TutorialManager::DetachCurrentButtonListener() {
    trackedClick = {};
    buttonWithListener = nullptr;
}

void TutorialManager::SetCurrentButton(engine::Button* button, float addedMargin) {
    // Over every window the lesson opened, so that the spotlight and the gate cover them.
    GetNode()->SetAsLastSibling();
    currentButton = button;
    AttachCurrentButtonListener(button);
    if (highlightElement) highlightElement->HighlightElement(RectOf(button), addedMargin);
    if (hand && button) {
        // The target and the hand can sit under different parents, so the target's pivot goes
        // through screen coordinates to the hand's canvas. When no screen point is found, the hand
        // is shown where it was.
        if (auto at = tutorial_points::PivotOnScreen(*RectOf(button))) {
            hand->SetPosition(tutorial_points::OnCanvas(*hand, *at));
        }
        hand->SetLocalRotation(0);
        hand->SetActive(true);
    }
    // Undoes the lock set by AdvanceCurrentTutorialStep. Without this the gate would drop every
    // press on the new target.
    interactable = true;
    stepInProgress = false;
    KeepBubbleOffTarget();
}

// Called after a new target and after a new text, because either can bring the two together: the
// text puts the bubble back at a fixed position, and a target may lie under a bubble already
// shown. Does nothing until both exist.
void TutorialManager::KeepBubbleOffTarget() {
    engine::RectTransform* target = RectOf(currentButton);
    if (chef && target) tutorial_points::KeepBubbleOffTarget(*chef, *target, kBubbleMargin);
}

// Lets go of the old target at once, so that a click on it during the delay does not count for the
// new step.
void TutorialManager::SetCurrentButtonWithDelay(engine::Button* button, float delay, float addedMargin) {
    currentButton = nullptr;
    DetachCurrentButtonListener();
    StartRoutine(ButtonAfterDelay(button, delay, addedMargin));
}

engine::Routine TutorialManager::ButtonAfterDelay(engine::Button* button, float delay, float addedMargin) {
    if (highlightElement) {
        highlightElement->GetNode()->SetActive(true);
        highlightElement->ResetHighlightElement();
        highlightElement->ChangeBackgroundAlpha(true);
    }
    // There is no current button during the delay, and the gate would then take a press elsewhere
    // on the layer as the step's press. Closing it makes the player wait for the target.
    interactable = false;
    HideHand();
    co_await Wait::Seconds(delay);
    SetCurrentButton(button, addedMargin);
    co_await Wait::NextFrame();
    interactable = true;
    stepInProgress = false;
}

void TutorialManager::UpdateTutorialText(const std::string& key, CHEF_POS pos) {
    UpdateTutorialText(key, "", pos);
}

void TutorialManager::UpdateTutorialText(const std::string& key, const std::string& argumentKey, CHEF_POS pos) {
    // Made again when the player picks another language while the bubble shows.
    LocalizedText::Set(tutText, [key, argumentKey] { return FormatLessonText(key, argumentKey); });
    if (chef) {
        // With the default positions UP is (0, 400), DOWN is (0, -400) and MIDDLE is (0, 0), which
        // borrows its x from downPos. This is a starting place: KeepBubbleOffTarget below may
        // still move the bubble.
        engine::Vec2 at = pos == CHEF_POS::UP ? upPos : pos == CHEF_POS::MIDDLE ? engine::Vec2{downPos.x, 0} : downPos;
        if (auto* rect = chef->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
        chef->SetActive(true);
    }
    if (highlightElement) highlightElement->ChangeBackgroundAlpha(false);
    KeepBubbleOffTarget();
}

void TutorialManager::HideHand() {
    if (hand) hand->SetActive(false);
}

void TutorialManager::HideText() {
    if (chef) chef->SetActive(false);
}

// Clears the screen between steps while the lesson stays armed: the step number, the continuation,
// the fail-safe and the map's holds are kept. EndTutorial is the one that releases the holds and
// the fail-safe.
void TutorialManager::HideTutorialPointers() {
    if (highlightElement) highlightElement->GetNode()->SetActive(false);
    HideHand();
    HideText();
    currentButton = nullptr;
    DetachCurrentButtonListener();
}

// Gives back what Arm and the steps took: both holds, the pointers, the target's listener, the
// fail-safe and the blocked map. A currentStep of -1 stands for no lesson, as in a new runner.
void TutorialManager::EndTutorial() {
    Log::Info("Termina step del tutorial");
    WorldMenuController::InterruptAutoOpen = false;
    InterruptAutoOpenDailyReward = false;
    if (highlightElement) highlightElement->GetNode()->SetActive(false);
    HideHand();
    HideText();
    currentButton = nullptr;
    DetachCurrentButtonListener();
    // A timer left running would fire after the lesson's end and run the action of a step that is
    // over.
    CancelStepFailSafe();
    currentStep = -1;
    BlockMap(false);
}

// The catcher image is transparent but takes the presses, so its raycastTarget alone decides
// whether the map's buttons can be reached. Blocking also lifts the layer over windows opened
// since, which would otherwise get the presses first.
void TutorialManager::BlockMap(bool block) {
    if (catcher) catcher->raycastTarget = block;
    if (block) GetNode()->SetAsLastSibling();
}

void TutorialManager::ShowTravelTutorial() {
    PlayerProgressData* progress = Progress();
    WorldData* world = progress ? progress->CurrentWorldData() : nullptr;
    if (world) world->CompleteWorld();
    Log::Info("TutorialManager: travel lesson");
    BlockMap(true);
    if (highlightElement) {
        highlightElement->GetNode()->SetActive(true);
        highlightElement->ResetHighlightElement();
        highlightElement->ChangeBackgroundAlpha(true);
    }
    // The index becomes part of a text key: world 0 gives "WorldName.0", which is also used when
    // there is no progress.
    const int current = progress ? progress->CurrentWorldIndex() : 0;
    UpdateTutorialText("Tutorial.CongratulationsAndTravel", "WorldName." + std::to_string(current), CHEF_POS::MIDDLE);
    // The text shows at once and the button becomes the target 1.5 game seconds later; the gate
    // stays shut in between.
    SetCurrentButtonWithDelay(worldSelectorButton, 1.5f, 0);
}

void TutorialManager::WelcomeToWorldButton() {
    ++currentStep;
    // Called through a copy, because the lesson may assign a new welcomeLesson and would otherwise
    // destroy the function that is running. The step number is raised first, so the lesson already
    // sees the new step.
    if (std::function<void()> next = welcomeLesson) next();
}

// For a step that sets no new button: the advance left both flags closed, and nothing else would
// reopen the gate. The click cooldown still applies.
void TutorialManager::UnlockInteraction() {
    interactable = true;
    stepInProgress = false;
}

// One fail-safe exists at a time: a new one stops the former timer and replaces its action, which
// then does not run. An empty action returns early and leaves a running fail-safe alone.
void TutorialManager::StartStepFailSafe(std::function<void()> action, const std::string& context, float timeout) {
    if (!action) return;
    StopRoutine(failSafeRoutine);
    stepFailSafeAction = std::move(action);
    stepFailSafeContext = context;
    failSafeRoutine = StartRoutine(FailSafe(timeout));
}

engine::Routine TutorialManager::FailSafe(float timeout) {
    // Real time, so that the rescue still comes when game time is slowed or stopped.
    co_await Wait::RealSeconds(timeout);
    // The handle is dropped before the action runs. An action that ends the lesson reaches
    // CancelStepFailSafe, which would otherwise stop the very routine it is called from.
    failSafeRoutine = {};
    std::function<void()> action = std::move(stepFailSafeAction);
    stepFailSafeAction = nullptr;
    if (action) {
        Log::Warning("Tutorial fail-safe triggered (" +
                     (stepFailSafeContext.empty() ? "Unknown" : stepFailSafeContext) + ")");
        action();
    }
    stepFailSafeContext.clear();
}

void TutorialManager::CancelStepFailSafe() {
    StopRoutine(failSafeRoutine);
    failSafeRoutine = {};
    stepFailSafeAction = nullptr;
    stepFailSafeContext.clear();
}

// The input gate. A press counts when the gate is open, the cooldown has passed, no step is
// running and the press lies on the target; otherwise it is dropped and the step keeps waiting.
void TutorialManager::OnPointerDown(engine::PointerEventData& data) {
    if (!interactable || engine::Time::UnscaledNow() < clickCooldownUntil || stepInProgress) return;
    if (currentButton) {
        engine::RectTransform* rect = RectOf(currentButton);
        if (!rect || !rect->ContainsScreenPoint(data.pressPosition)) return;
        if (callButton) {
            // The layer took the press, so the button's click is raised here, before the next step
            // runs. That click also reaches OnTrackedButtonClicked. Without the flag it would
            // advance there, and the call at the end would skip a step if the new one had already
            // reopened the gate.
            ignoreTrackedButtonClick = true;
            currentButton->onClick.Raise();
            ignoreTrackedButtonClick = false;
        } else {
            // A step that sets callButton to false lets the press advance the lesson without
            // clicking the real button. This holds for one press, after which buttons are clicked
            // again.
            callButton = true;
        }
    } else if (currentRectTransform && !currentRectTransform->ContainsScreenPoint(data.pressPosition)) {
        // Without a button, a step can still confine presses to currentRectTransform. With neither
        // set, a press anywhere on the layer advances the lesson.
        return;
    }
    AdvanceCurrentTutorialStep();
}

// Takes clicks that reach the button without passing through OnPointerDown, under the same lock
// and cooldown.
void TutorialManager::OnTrackedButtonClicked() {
    if (ignoreTrackedButtonClick || stepInProgress || !interactable) return;
    if (engine::Time::UnscaledNow() < clickCooldownUntil) return;
    // The button has already acted, so a pending request to skip its click is used up here and
    // does not spill over to the next target.
    callButton = true;
    AdvanceCurrentTutorialStep();
}

void TutorialManager::AdvanceCurrentTutorialStep() {
    if (stepInProgress) return;
    // Locked before the continuation runs, so a click raised inside it cannot advance again until
    // the step opens the gate. A continuation must therefore set a new target or call
    // UnlockInteraction, or later presses are ignored.
    interactable = false;
    stepInProgress = true;
    // A press accepted at 10.00 s shuts out others until 10.25 s, even if the new step opens the
    // gate at once. One tap's press and click thus count as a single step.
    clickCooldownUntil = engine::Time::UnscaledNow() + CLICK_COOLDOWN;
    if (afterCurrentStep) {
        // Kept: the step it runs may replace it with the next one.
        std::function<void()> next = afterCurrentStep;
        next();
    }
}

// The handlers capture this runner, while the level selector's and the reward feedback's events
// are static and live on. A subscription kept past this point would call into a destroyed runner.
void TutorialManager::OnDestroy() {
    DetachCurrentButtonListener();
    CancelStepFailSafe();
    stepEvent = {};
    rewardFeedbackCompletionHandler = {};
    afterRewardFeedback = nullptr;
    levelSelectorUnlock = {};
    UnsubscribeFromProgressUnlocks();
}

void TutorialManager::HighlightWithDelay(engine::RectTransform* rect, float delay) {
    StartRoutine(HighlightAfterDelay(rect, nullptr, delay));
}

void TutorialManager::HighlightWithDelay(engine::RectTransform* first, engine::RectTransform* second, float delay) {
    StartRoutine(HighlightAfterDelay(first, second, delay));
}

engine::Routine TutorialManager::HighlightAfterDelay(engine::RectTransform* first, engine::RectTransform* second,
                                                     float delay) {
    // The rectangles are held as plain pointers over the delay, so their nodes must still exist
    // when it ends.
    co_await Wait::Seconds(delay);
    if (!highlightElement) co_return;
    if (second) {
        highlightElement->HighlightTwoElements(first, second);
    } else {
        highlightElement->HighlightElement(first);
    }
}

void TutorialManager::GrantGlobalReward(const DailyLoginReward* reward, std::function<void()> onComplete,
                                        const std::string& recordKey) {
    // Captures recordKey by reference, which is sound because it is called before
    // GrantGlobalReward returns and is not stored. An empty key writes nothing.
    auto record = [&recordKey] {
        if (recordKey.empty()) return;
        Preferences::SetInt(recordKey, 1);
        Preferences::Save();
    };
    GlobalReward* popup = worldInterfaceInstance ? worldInterfaceInstance->Currency().reward : nullptr;
    if (!reward || !popup) {
        Log::Warning("TutorialManager: no reward or no reward popup, nothing granted");
        record();
        if (onComplete) onComplete();
        return;
    }
    // The bar is told before ConsumeReward changes the balances, and just for what the bundle
    // holds. One with 100 coins and no gems touches the coins alone; one with infinite-lives time
    // but no hearts still counts as lives.
    if (CurrencyUI* bar = popup->Currency()) {
        if (reward->Coins() > 0) bar->DontUpdateNextCoins();
        if (reward->Gems() > 0) bar->DontUpdateNextGems();
        if (reward->Hearts() > 0 || reward->InfiniteLivesTime() > 0) bar->DontUpdateNextLives();
    }
    // The grant saves the player record; its device flag is saved in the same step.
    reward->ConsumeReward();
    record();
    Log::Info("TutorialManager: granted " + reward->AssetName());
    popup->ShowWelcomeBack(*reward, std::move(onComplete));
}

// ------------------------------------------------------------------ the last level's reward feedback

bool TutorialManager::RewardFeedbackRunning() const {
    return worldInterfaceInstance && worldInterfaceInstance->RewardFeedbackInProgress();
}

// JustWonGame covers the gap between arriving on the map and the first flight, when nothing is
// running yet but rewards are due. Without an interface there is nothing to wait for.
bool TutorialManager::ShouldWaitForRewardFeedback() const {
    if (!worldInterfaceInstance) return false;
    if (RewardFeedbackRunning()) return true;
    GameController* controller = GameController::Instance.Get();
    return controller && controller->JustWonGame;
}

// Holds one waiting callback: a later call replaces an earlier one that has not run. An empty
// callback is ignored.
void TutorialManager::WaitForRewardFeedbackThen(std::function<void()> callback) {
    if (!callback) return;
    if (!ShouldWaitForRewardFeedback()) {
        callback();
        return;
    }
    rewardFeedbackCompletionHandler = {};
    afterRewardFeedback = std::move(callback);
    StartRoutine(RewardFeedbackWait());
}

void TutorialManager::RunAfterRewardFeedback() {
    rewardFeedbackCompletionHandler = {};
    // The slot is emptied before the call. Its null value tells RewardFeedbackWait that the
    // callback has run, so the event and the timeout cannot both run it, and the callback is free
    // to store a new one.
    std::function<void()> callback = std::move(afterRewardFeedback);
    afterRewardFeedback = nullptr;
    if (callback) callback();
}

// The callback waits in a member: the routine's waits capture nothing that owns.
engine::Routine TutorialManager::RewardFeedbackWait() {
    // Two limits in a row. A wait begun at 20 s gives the flights until 21.5 s to start; if they
    // start at 21 s, they have until 26 s to land. The first wait also ends early when there is no
    // longer a reason to wait.
    const double startBy = engine::Time::UnscaledNowDouble() + kRewardFeedbackStartWait;
    co_await Wait::Until([this, startBy] {
        return !ShouldWaitForRewardFeedback() || RewardFeedbackRunning() ||
               engine::Time::UnscaledNowDouble() >= startBy;
    });
    if (!RewardFeedbackRunning()) {
        RunAfterRewardFeedback();
        co_return;
    }
    rewardFeedbackCompletionHandler = WorldInterface::OnFinishRewardFeedback.Add([this] { RunAfterRewardFeedback(); });
    const double landBy = engine::Time::UnscaledNowDouble() + kRewardFeedbackFinishWait;
    co_await Wait::Until(
        [this, landBy] { return !afterRewardFeedback || engine::Time::UnscaledNowDouble() >= landBy; });
    // An empty slot means the finish event has already run the callback.
    if (!afterRewardFeedback) co_return;
    Log::Warning("TutorialManager: the reward feedback has not landed in time; the lesson goes on");
    RunAfterRewardFeedback();
}

// ------------------------------------------------------------------ the review request

void TutorialManager::RequestReview(std::function<void()> onEnded) {
    StartRoutine(ReviewFlow(std::move(onEnded)));
}

namespace {

// Shared between ReviewFlow and the store's callback. The shared ownership keeps it valid for a
// callback that comes after the routine has timed out and gone. The field failed has a meaning
// once answered is set.
struct ReviewAnswer {
    bool answered = false;
    bool failed = false;
    std::shared_ptr<const InAppReviewInfo> info;
};

// The store's calls may throw; a call that cannot be made counts as a failed answer, kept out of the routine.
void AskForReviewTicket(const std::shared_ptr<ReviewAnswer>& ticket) {
    try {
        InAppReviewService::Current().RequestReviewFlow(
            [ticket](std::shared_ptr<const InAppReviewInfo> info, const std::optional<InAppReviewError>& error) {
                ticket->answered = true;
                // An answer without an error but also without info counts as failed, because the
                // launch needs the info.
                ticket->failed = error.has_value() || !info;
                ticket->info = std::move(info);
            });
    } catch (const std::exception& failure) {
        Log::Warning(std::string("TutorialManager: the review could not be asked for: ") + failure.what());
        ticket->answered = true;
        ticket->failed = true;
    }
}

// Sets the flag when the flow ends, with or without an error, and also when the launch throws, so
// that ReviewFlow does not sit out its timeout. The shared flag stays valid for a late callback.
void LaunchReview(const std::shared_ptr<const InAppReviewInfo>& info, const std::shared_ptr<bool>& ended) {
    try {
        InAppReviewService::Current().LaunchReviewFlow(
            info, [ended](const std::optional<InAppReviewError>&) { *ended = true; });
    } catch (const std::exception& failure) {
        Log::Warning(std::string("TutorialManager: the review flow could not be launched: ") + failure.what());
        *ended = true;
    }
}

}  // namespace

engine::Routine TutorialManager::ReviewFlow(std::function<void()> onEnded) {
    auto ticket = std::make_shared<ReviewAnswer>();
    AskForReviewTicket(ticket);
    const double answerBy = engine::Time::UnscaledNowDouble() + kReviewFlowTimeout;
    // Raw pointers into the routine's own state: g++ 12 mishandles owning captures in these waits.
    const ReviewAnswer* answer = ticket.get();
    co_await Wait::Until(
        [answer, answerBy] { return answer->answered || engine::Time::UnscaledNowDouble() >= answerBy; });
    // A ticket that arrives after the timeout is not used: the lesson has moved on, and no review
    // window is opened over it.
    if (!ticket->answered || ticket->failed) {
        Log::Info("TutorialManager: no review flow");
    } else {
        reviewInfo = ticket->info;
        auto flow = std::make_shared<bool>(false);
        LaunchReview(reviewInfo, flow);
        // The flow gets a timeout of its own, counted from its launch. A ticket after 50 s and a
        // flow that does not report back lead to onEnded after about 110 s.
        const double endBy = engine::Time::UnscaledNowDouble() + kReviewFlowTimeout;
        const bool* over = flow.get();
        co_await Wait::Until([over, endBy] { return *over || engine::Time::UnscaledNowDouble() >= endBy; });
        reviewInfo = nullptr;
        Log::Info("TutorialManager: review flow over");
    }
    if (onEnded) onEnded();
}

// ------------------------------------------------------------------ plate-level rewards

void TutorialManager::Start() {
    // The key's presence counts, not its value. Once it exists, each start of a runner stores the
    // version of the running app.
    if (Preferences::HasKey("ReviewRequested"))
        Preferences::SetString("lastVersionRated", DeviceInfo::ApplicationVersion());
}

void TutorialManager::OnEnable() {
    levelSelectorUnlock =
        LevelSelector::OnUnlockLevels.Add([this](float length, int level) { OnLevelSelectorUnlock(length, level); });
    SubscribeToProgressUnlocks();
}

void TutorialManager::OnDisable() {
    levelSelectorUnlock = {};
    UnsubscribeFromProgressUnlocks();
}

// The flag is set once a subscription really exists. Called before there is any progress, this
// changes nothing, and the next enabling tries again.
void TutorialManager::SubscribeToProgressUnlocks() {
    if (alreadySubscribed) return;
    PlayerProgressData* progress = Progress();
    if (!progress) return;
    progressUnlock = progress->OnUnlockLevel.Add([this](bool unlocked) { OnPlayerProgressUnlockLevel(unlocked); });
    alreadySubscribed = true;
}

void TutorialManager::UnsubscribeFromProgressUnlocks() {
    if (!alreadySubscribed) return;
    progressUnlock = {};
    alreadySubscribed = false;
}

// World 1, restaurant 0, level 7 gives "PlateLevelGlobalReward_1_0_7". The separators keep 1, 12
// apart from 11, 2. Devices keep these keys, so another format would make rewards already given
// look unpaid.
std::string TutorialManager::GetPlateLevelRewardPrefKey(int world, int restaurant, int level) {
    std::string key = PLATE_LEVEL_REWARD_PREF_PREFIX;
    for (int part : {world, restaurant, level}) {
        key += '_';
        key += std::to_string(part);
    }
    return key;
}

// The selector's event brings just a level index, so the world and restaurant come from the
// progress. They are checked against both the saved record and the content, whose sizes can
// differ. The context is written on success alone.
bool TutorialManager::TryGetCurrentPlateLevelContext(int levelIndex, PlateLevelContext& context) const {
    const PlayerProgressData* progress = Progress();
    const std::vector<WorldSettingsSO*>* worlds = Worlds();
    if (!progress || !worlds) return false;
    const int w = progress->CurrentWorldIndex();
    const int r = progress->CurrentRestaurantIndex();
    if (w < 0 || w >= static_cast<int>(worlds->size()) || w >= static_cast<int>(progress->Worlds().size())) {
        return false;
    }
    const WorldData* world = progress->World(w);
    if (!world || r < 0 || r >= static_cast<int>(world->Restaurants().size())) return false;
    const LevelSO* level = LevelDefinition(w, r, levelIndex);
    if (!level || !level->plateLevel) return false;
    context = {w, r, levelIndex};
    return true;
}

// A level without a saved record counts as locked.
bool TutorialManager::IsPlateLevelUnlocked(const PlateLevelContext& level) {
    const PlayerProgressData* progress = Progress();
    const LevelData* record =
        progress ? progress->GetLevel(level.WorldIndex, level.RestaurantIndex, level.LevelIndex) : nullptr;
    return record && record->LevelDifficulty() != LEVEL_DIFFICULTY::LOCKED;
}

// Goes through worlds, restaurants and levels in order and stops at the first unlocked plate level
// whose device flag is still 0. On false, found is left untouched.
bool TutorialManager::TryFindUnlockedPlateLevelWithoutReward(PlateLevelContext& found) const {
    const PlayerProgressData* progress = Progress();
    const std::vector<WorldSettingsSO*>* worlds = Worlds();
    if (!progress || !worlds) return false;
    // The save and the content can differ in length, so the shorter one sets the limit: 3 saved
    // worlds against 5 defined ones visits 0 to 2. The same holds for restaurants and levels
    // below.
    const int worldCount = std::min(static_cast<int>(progress->Worlds().size()), static_cast<int>(worlds->size()));
    for (int w = 0; w < worldCount; ++w) {
        const WorldData* world = progress->World(w);
        const WorldSettingsSO* settings = (*worlds)[w];
        if (!world || !settings) continue;
        const int restaurants =
            std::min(static_cast<int>(world->Restaurants().size()), static_cast<int>(settings->Restaurants().size()));
        for (int r = 0; r < restaurants; ++r) {
            const RestaurantData* restaurant = world->Restaurant(r);
            const RestaurantSO* definition = settings->Restaurants()[r];
            if (!restaurant || !definition) continue;
            const int levels =
                std::min(static_cast<int>(definition->Levels().size()), static_cast<int>(restaurant->Levels().size()));
            for (int l = 0; l < levels; ++l) {
                const LevelSO* level = definition->Levels()[l];
                if (!level || !level->plateLevel) continue;
                if (restaurant->Levels()[l].LevelDifficulty() == LEVEL_DIFFICULTY::LOCKED) continue;
                if (Preferences::GetInt(GetPlateLevelRewardPrefKey(w, r, l), 0) != 0) continue;
                found = {w, r, l};
                return true;
            }
        }
    }
    return false;
}

void TutorialManager::OnLevelSelectorUnlock(float animationLength, int levelIndex) {
    PlateLevelContext context;
    // The unlock is not required here: the event comes with the animation's length, when the saved
    // level may still be locked.
    if (TryGetCurrentPlateLevelContext(levelIndex, context)) TryStartPlateLevelReward(context, animationLength, false);
}

// The event does not say which level was opened, so the whole save is searched, which also finds
// rewards still owed from earlier. During a running reward nothing is done here; its closing
// searches again.
void TutorialManager::OnPlayerProgressUnlockLevel(bool unlocked) {
    PlateLevelContext found;
    if (unlocked && !plateLevelRewardInProgress && TryFindUnlockedPlateLevelWithoutReward(found)) {
        TryStartPlateLevelReward(found, 0, true);
    }
}

void TutorialManager::TryStartPlateLevelReward(const PlateLevelContext& level, float animationLength,
                                               bool requireUnlocked) {
    if (plateLevelRewardInProgress) return;
    const std::string key = GetPlateLevelRewardPrefKey(level.WorldIndex, level.RestaurantIndex, level.LevelIndex);
    if (IsFirstPlateLevel(level.WorldIndex, level.RestaurantIndex, level.LevelIndex)) {
        // Its lesson gives the reward.
        if (Preferences::GetInt(key, 0) == 0) {
            // Marked as given although nothing is granted here. Otherwise
            // TryFindUnlockedPlateLevelWithoutReward would keep returning this level first and
            // hide the plate levels after it.
            Preferences::SetInt(key, 1);
            Preferences::Save();
        }
        return;
    }
    if (Preferences::GetInt(key, 0) != 0) return;
    if (requireUnlocked && !IsPlateLevelUnlocked(level)) return;
    // Checked before the in-progress flag is set: the routine needs an active node, and without it
    // nothing would clear the flag. The device flag is not written either, so the reward is still
    // owed.
    if (!GetNode()->ActiveInHierarchy()) return;
    plateLevelRewardInProgress = true;
    pendingPlateRewardPrefKey = key;
    Log::Info("TutorialManager: plate level reward for " + key);
    StartRoutine(HandlePlateLevelReward(animationLength));
}

engine::Routine TutorialManager::HandlePlateLevelReward(float animationLength) {
    // Both waits add up in real time: an animation of 0.8 s and the default delay of 1 s bring the
    // popup after 1.8 s. A progress unlock passes 0 and waits for the delay alone.
    if (animationLength > 0) co_await Wait::RealSeconds(animationLength);
    if (level8PlateRewardDelay > 0) co_await Wait::RealSeconds(level8PlateRewardDelay);
    // A copy, because the closing callback clears the member while the key is still needed for the
    // grant and the log.
    const std::string key = pendingPlateRewardPrefKey;
    GrantGlobalReward(
        level8PlateReward,
        [this, key] {
            Log::Info("TutorialManager: plate level reward closed for " + key);
            // Cleared before the search, since TryStartPlateLevelReward refuses while it is set.
            // Rewards owed together are thus shown one after another, each popup's closing
            // starting the next.
            plateLevelRewardInProgress = false;
            pendingPlateRewardPrefKey.clear();
            PlateLevelContext next;
            if (TryFindUnlockedPlateLevelWithoutReward(next)) TryStartPlateLevelReward(next, 0, true);
        },
        key);
}

// Children are added from back to front: spotlight, hand, bubble, welcome window. The map's
// interface and controller, the world-selection button and the reward bundles are not set here and
// stay null until the caller assigns them.
TutorialManager* TutorialManager::Create(engine::Node* parent) {
    auto* layer = engine::RectTransform::Create("TutorialManager", parent);
    layer->SetAnchors({0, 0}, {1, 1});
    layer->SetSizeDelta({0, 0});
    auto* catcher = layer->GetNode()->AddComponent<engine::Image>();
    catcher->color = {0, 0, 0, 0};  // catches the presses, draws nothing
    auto* manager = layer->GetNode()->AddComponent<TutorialManager>();
    manager->catcher = catcher;
    manager->highlightElement = TutorialHighlightElement::Create(layer->GetNode(), false);
    manager->hand = TutorialHand::Create(layer->GetNode())->GetNode();
    auto* chef = engine::RectTransform::Create("Chef", layer->GetNode());
    chef->SetSizeDelta({600, 180});
    auto* bubble = chef->GetNode()->AddComponent<engine::Image>();
    bubble->sprite = "UI/Panel";
    // The bubble and its text take no presses, so one that lands on them goes on to the catcher
    // and the gate.
    bubble->raycastTarget = false;
    auto* words = engine::RectTransform::Create("Text", chef->GetNode());
    words->SetAnchors({0, 0}, {1, 1});
    words->SetSizeDelta({-40, -20});
    manager->tutText = words->GetNode()->AddComponent<engine::Text>();
    manager->tutText->fontSize = 28;
    manager->tutText->color = {0.25f, 0.16f, 0.08f, 1};
    manager->tutText->alignment = engine::TextAnchor::MiddleCenter;
    manager->tutText->raycastTarget = false;
    chef->GetNode()->SetActive(false);
    manager->chef = chef->GetNode();

    // The welcome window, over the spotlight.
    auto* welcome = engine::RectTransform::Create("WelcomeToWorld", layer->GetNode());
    welcome->SetSizeDelta({600, 420});
    welcome->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Panel";
    auto* greeting = engine::RectTransform::Create("Text", welcome->GetNode());
    greeting->SetSizeDelta({540, 200});
    greeting->SetAnchoredPosition({0, 60});
    manager->welcomeText = greeting->GetNode()->AddComponent<engine::Text>();
    manager->welcomeText->fontSize = 40;
    manager->welcomeText->color = {0.25f, 0.16f, 0.08f, 1};
    manager->welcomeText->alignment = engine::TextAnchor::MiddleCenter;
    manager->welcomeText->raycastTarget = false;
    auto* ok = engine::RectTransform::Create("OkButton", welcome->GetNode());
    ok->SetSizeDelta({300, 96});
    ok->SetAnchoredPosition({0, -120});
    ok->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Button/Green";
    manager->welcomeButton = ok->GetNode()->AddComponent<engine::Button>();
    // The subscription is kept in the runner, whose pointer the handler captures. What the button
    // leads to is read from welcomeLesson at the click, so a lesson can set it after the window is
    // built.
    manager->welcomeClick = manager->welcomeButton->onClick.Add([manager] { manager->WelcomeToWorldButton(); });
    auto* label = engine::RectTransform::Create("Label", ok->GetNode());
    label->SetSizeDelta({280, 80});
    auto* accept = label->GetNode()->AddComponent<engine::Text>();
    accept->text = Localization::GetString("Button.Accept");
    accept->fontSize = 34;
    accept->color = engine::Color::White();
    accept->alignment = engine::TextAnchor::MiddleCenter;
    // The label lies over the button and must let presses through to it.
    accept->raycastTarget = false;
    welcome->GetNode()->SetActive(false);
    manager->welcomeToWorldPanel = welcome->GetNode();
    return manager;
}
