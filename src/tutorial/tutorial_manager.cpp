// The world map's lesson runner.
#include "tutorial/tutorial_manager.h"

#include "core/localization.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_highlight_element.h"
#include "tutorial/tutorial_screen_points.h"
#include "ui/worldmap/world_menu_controller.h"

using engine::Wait;

engine::StaticEvent<> TutorialManager::OnPiggyBankTutorial;

namespace {
const int interruptReset =
    engine::ResetRegistry::Register([] { TutorialManager::InterruptAutoOpenDailyReward = false; });

engine::RectTransform* RectOf(engine::Button* button) {
    return button ? button->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

bool TutorialManager::Arm(const TutorialSelection& selection, std::function<void()> lesson) {
    if (selection.lesson.empty() || !lesson) return false;
    currentStep = 0;
    WorldMenuController::InterruptAutoOpen = true;
    InterruptAutoOpenDailyReward = selection.hold == TutorialSelection::Hold::Both;
    afterCurrentStep = std::move(lesson);
    return true;
}

void TutorialManager::AttachCurrentButtonListener(engine::Button* button) {
    if (!button || button == buttonWithListener) return;
    DetachCurrentButtonListener();
    trackedClick = button->onClick.Add([this] { OnTrackedButtonClicked(); });
    buttonWithListener = button;
}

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
        if (auto at = tutorial_points::PivotOnScreen(*RectOf(button))) {
            hand->SetPosition(tutorial_points::OnCanvas(*hand, *at));
        }
        hand->SetLocalRotation(0);
        hand->SetActive(true);
    }
    interactable = true;
    stepInProgress = false;
}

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
    std::string text = Localization::GetString(key);
    if (!argumentKey.empty()) {
        if (size_t at = text.find("{0}"); at != std::string::npos) {
            text.replace(at, 3, Localization::GetString(argumentKey));
        }
    }
    if (tutText) tutText->text = text;
    if (chef) {
        engine::Vec2 at = pos == CHEF_POS::UP ? upPos : pos == CHEF_POS::MIDDLE ? engine::Vec2{downPos.x, 0} : downPos;
        if (auto* rect = chef->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
        chef->SetActive(true);
    }
    if (highlightElement) highlightElement->ChangeBackgroundAlpha(false);
}

void TutorialManager::HideHand() {
    if (hand) hand->SetActive(false);
}

void TutorialManager::HideText() {
    if (chef) chef->SetActive(false);
}

void TutorialManager::HideTutorialPointers() {
    if (highlightElement) highlightElement->GetNode()->SetActive(false);
    HideHand();
    HideText();
    currentButton = nullptr;
    DetachCurrentButtonListener();
}

void TutorialManager::EndTutorial() {
    Log::Info("Termina step del tutorial");
    WorldMenuController::InterruptAutoOpen = false;
    InterruptAutoOpenDailyReward = false;
    if (highlightElement) highlightElement->GetNode()->SetActive(false);
    HideHand();
    HideText();
    currentButton = nullptr;
    DetachCurrentButtonListener();
    CancelStepFailSafe();
    currentStep = -1;
    // The map takes its presses again.
    GetNode()->SetActive(false);
}

void TutorialManager::UnlockInteraction() {
    interactable = true;
    stepInProgress = false;
}

void TutorialManager::StartStepFailSafe(std::function<void()> action, const std::string& context, float timeout) {
    if (!action) return;
    StopRoutine(failSafeRoutine);
    stepFailSafeAction = std::move(action);
    stepFailSafeContext = context;
    failSafeRoutine = StartRoutine(FailSafe(timeout));
}

engine::Routine TutorialManager::FailSafe(float timeout) {
    co_await Wait::RealSeconds(timeout);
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

void TutorialManager::OnPointerDown(engine::PointerEventData& data) {
    if (!interactable || engine::Time::UnscaledNow() < clickCooldownUntil || stepInProgress) return;
    if (currentButton) {
        engine::RectTransform* rect = RectOf(currentButton);
        if (!rect || !rect->ContainsScreenPoint(data.pressPosition)) return;
        if (callButton) {
            ignoreTrackedButtonClick = true;
            currentButton->onClick.Raise();
            ignoreTrackedButtonClick = false;
        } else {
            callButton = true;
        }
    } else if (currentRectTransform && !currentRectTransform->ContainsScreenPoint(data.pressPosition)) {
        return;
    }
    AdvanceCurrentTutorialStep();
}

void TutorialManager::OnTrackedButtonClicked() {
    if (ignoreTrackedButtonClick || stepInProgress || !interactable) return;
    if (engine::Time::UnscaledNow() < clickCooldownUntil) return;
    callButton = true;
    AdvanceCurrentTutorialStep();
}

void TutorialManager::AdvanceCurrentTutorialStep() {
    if (stepInProgress) return;
    interactable = false;
    stepInProgress = true;
    clickCooldownUntil = engine::Time::UnscaledNow() + CLICK_COOLDOWN;
    if (afterCurrentStep) {
        // Kept: the step it runs may replace it with the next one.
        std::function<void()> next = afterCurrentStep;
        next();
    }
}

void TutorialManager::OnDestroy() {
    DetachCurrentButtonListener();
    CancelStepFailSafe();
}

TutorialManager* TutorialManager::Create(engine::Node* parent) {
    auto* layer = engine::RectTransform::Create("TutorialManager", parent);
    layer->SetAnchors({0, 0}, {1, 1});
    layer->SetSizeDelta({0, 0});
    auto* catcher = layer->GetNode()->AddComponent<engine::Image>();
    catcher->color = {0, 0, 0, 0};  // catches the presses, draws nothing
    auto* manager = layer->GetNode()->AddComponent<TutorialManager>();
    manager->highlightElement = TutorialHighlightElement::Create(layer->GetNode(), false);
    manager->hand = TutorialHand::Create(layer->GetNode())->GetNode();
    auto* chef = engine::RectTransform::Create("Chef", layer->GetNode());
    chef->SetSizeDelta({600, 180});
    auto* bubble = chef->GetNode()->AddComponent<engine::Image>();
    bubble->sprite = "UI/Panel";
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
    return manager;
}
