// The kitchen tutorial's scripted steps and one-time lessons.
#include "tutorial/tutorial_restaurant.h"

#include <algorithm>
#include <optional>

#include "core/game_controller.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/ingredient_button.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/level/game_interface.h"
#include "ui/level/game_top_bar.h"

engine::StaticEvent<> TutorialRestaurant::OnTutorialStart;
engine::StaticEvent<> TutorialRestaurant::OnTutorialFinish;

using engine::Wait;

namespace {
// What the chef's bubble keeps between itself and the target of its step, in canvas units.
constexpr float kBubbleMargin = 20;

bool Pressed() {
    return engine::PointerInput::PressedThisFrame();
}
}  // namespace

void TutorialRestaurant::OnEnable() {
    HideTutorialUI();
}

void TutorialRestaurant::OnDisable() {
    stepEvents.Reset();
}

void TutorialRestaurant::HideTutorialUI() {
    if (chefBubble) chefBubble->SetActive(false);
}

void TutorialRestaurant::ShowBubble(const std::string& key, engine::Vec3 position) {
    if (chefBubble) {
        chefBubble->SetActive(true);
        chefBubble->SetLocalPosition(position);
    }
    if (chefText) chefText->text = key;
}

void TutorialRestaurant::BlockAll() {
    if (GameInterface* gameInterface = GameInterface::Instance.Get()) gameInterface->BlockGameInterface();
    if (GameManager* manager = GameManager::Instance.Get()) manager->BlockKitchenElements();
}

void TutorialRestaurant::UnblockAll() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->UnblockKitchenElements();
    if (GameInterface* gameInterface = GameInterface::Instance.Get()) gameInterface->UnblockGameInterface();
}

void TutorialRestaurant::InitTutorial(const std::vector<TutorialRestaurantStepSO*>& steps) {
    tutorialSteps = steps;
    currentStep = 0;
    startLevel = false;
    if (GameManager* manager = GameManager::Instance.Get()) manager->BlockKitchenElements();
    StartRoutine(StartTutorial());
}

engine::Routine TutorialRestaurant::StartTutorial() {
    co_await Wait::RealSeconds(1);
    if (GameInterface* gameInterface = GameInterface::Instance.Get()) gameInterface->BlockGameInterface();
    if (!tutorialSteps.empty()) SetupStep(tutorialSteps[0]);
    OnTutorialStart.Raise();
    if (tutorialSteps.empty()) StartRoutine(NextStepCorroutine());
}

void TutorialRestaurant::SetupStep(const TutorialRestaurantStepSO* step) {
    if (!step) return;
    HideTutorialUI();
    if (step->ShowsChefBubble()) {
        engine::Vec2 at = step->ChefPosition();
        ShowBubble(step->StepText(), {at.x, at.y, 0});
    }
    engine::RectTransform* target = nullptr;
    switch (step->RestaurantStepType()) {
        case RestaurantStepType::AddCustomer:
            addCustomer = true;
            StartRoutine(NextStepCorroutine());
            break;
        case RestaurantStepType::WaitCustomer:
            stepEvents += Customer::OnCustomerInit.Add([this](Customer* customer) {
                currentCustomer = customer;
                NextStep();
            });
            break;
        case RestaurantStepType::Sell:
            target = UnblockStation(step);
            stepEvents += GameManager::OnPlateSell.Add([this](Plate*) {
                currentCustomer = nullptr;
                NextStep();
            });
            break;
        case RestaurantStepType::ClickCookerButton:
            target = UnblockStation(step);
            stepEvents += CookerButton::OnCookerButton.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::WaitCooker:
            stepEvents += Cooker::OnFinishCooker.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::ClickCooker:
            target = UnblockStation(step);
            stepEvents += Cooker::OnClickCooker.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::ClickIngredientButton:
            target = UnblockStation(step);
            stepEvents += IngredientButton::OnIngredientButton.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::WaitFrame:
            StartRoutine(WaitFrameStep());
            break;
        case RestaurantStepType::Click:
        case RestaurantStepType::Combo:
        case RestaurantStepType::Garbage:
        case RestaurantStepType::Objetive:
        case RestaurantStepType::Restriction:
        case RestaurantStepType::Time:
        case RestaurantStepType::CustomerTimeBar:
            target = TapTarget(step->RestaurantStepType());
            StartRoutine(ClickStep());
            break;
        default:
            // The other station and boost steps advance on their own events (NextStep); None never advances.
            break;
    }
    if (target) KeepBubbleOffTarget(*target);
}

// The player can press only the station the step points at.
engine::RectTransform* TutorialRestaurant::UnblockStation(const TutorialRestaurantStepSO* step) {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->UnblockKitchenElement(step->KitchenElement(), step->RestaurantStepType()) : nullptr;
}

engine::RectTransform* TutorialRestaurant::TapTarget(RestaurantStepType type) const {
    GameInterface* gameInterface = GameInterface::Instance.Get();
    GameTopBar* bar = gameInterface ? gameInterface->topBar : nullptr;
    GameManager* manager = GameManager::Instance.Get();
    engine::Component* target = nullptr;
    switch (type) {
        case RestaurantStepType::CustomerTimeBar:
            if (manager && !manager->CustomerQueue().empty())
                target = manager->CustomerQueue().front()->CustomerTimer();
            break;
        case RestaurantStepType::Combo:
        case RestaurantStepType::Garbage:
            if (bar) target = bar->ComboHolder();
            break;
        case RestaurantStepType::Objetive:
            if (bar) target = bar->objetiveImage;
            break;
        case RestaurantStepType::Time:
            if (bar) target = bar->levelTypeImage;
            break;
        default:
            break;
    }
    return target ? target->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
}

// The bubble stands in the other half of the screen from what the step points at, clear of it, so that the player
// sees what to tap; the step's own place is kept when it is already there.
void TutorialRestaurant::KeepBubbleOffTarget(const engine::RectTransform& target) {
    if (!chefBubble || !chefBubble->ActiveSelf() || !chefBubble->Parent()) return;
    auto* bubble = chefBubble->GetComponent<engine::RectTransform>();
    auto* area = chefBubble->Parent()->GetComponent<engine::RectTransform>();
    auto* canvas = chefBubble->GetComponentInParent<engine::Canvas>();
    std::optional<engine::Rect> onScreen = target.ScreenRect();
    if (!bubble || !area || !canvas || !onScreen) return;
    engine::Node* parent = chefBubble->Parent();
    float low = parent->InverseTransformPoint(canvas->ScreenToWorldPoint({onScreen->x, onScreen->y})).y;
    float high =
        parent->InverseTransformPoint(canvas->ScreenToWorldPoint({onScreen->x, onScreen->y + onScreen->height})).y;
    engine::Rect space = area->LocalRect();
    float middle = space.Center().y;
    float half = bubble->Height() / 2;
    engine::Vec3 at = chefBubble->LocalPosition();
    if ((low + high) / 2 < middle) {
        at.y = std::max(at.y, std::max(middle, high) + kBubbleMargin + half);
        at.y = std::min(at.y, space.y + space.height - half);
    } else {
        at.y = std::min(at.y, std::min(middle, low) - kBubbleMargin - half);
        at.y = std::max(at.y, space.y + half);
    }
    chefBubble->SetLocalPosition(at);
}

void TutorialRestaurant::LeaveStep(const TutorialRestaurantStepSO* step) {
    stepEvents.Reset();
    // The lesson's endless combo window ends with the step that explains combos.
    if (step && step->RestaurantStepType() == RestaurantStepType::Combo) {
        GameInterface* gameInterface = GameInterface::Instance.Get();
        if (gameInterface && gameInterface->topBar && gameInterface->topBar->ComboHolder()) {
            gameInterface->topBar->ComboHolder()->ResetComboTime();
        }
    }
}

void TutorialRestaurant::NextStep() {
    if (!GetNode()->ActiveInHierarchy()) return;
    StartRoutine(NextStepCorroutine());
}

engine::Routine TutorialRestaurant::NextStepCorroutine() {
    bool scripted = !tutorialSteps.empty();
    if (scripted) {
        const TutorialRestaurantStepSO* step =
            currentStep < static_cast<int>(tutorialSteps.size()) ? tutorialSteps[currentStep] : nullptr;
        LeaveStep(step);
        if (GameManager* manager = GameManager::Instance.Get()) manager->BlockKitchenElements();
        if (step && step->RestaurantStepType() == RestaurantStepType::Sell) co_await Wait::EndOfFrame();
        if (currentStep < static_cast<int>(tutorialSteps.size()) - 1) {
            ++currentStep;
            SetupStep(tutorialSteps[currentStep]);
            co_return;
        }
    }
    startLevel = true;
    UnblockAll();
    OnTutorialFinish.Raise();
    GetNode()->SetActive(false);
}

engine::Routine TutorialRestaurant::ClickStep() {
    for (int i = 0; i < 3; ++i) co_await Wait::EndOfFrame();
    co_await Wait::Until(Pressed);
    co_await Wait::EndOfFrame();
    NextStep();
}

engine::Routine TutorialRestaurant::WaitFrameStep() {
    co_await Wait::Seconds(1);
    NextStep();
}

void TutorialRestaurant::FirstTimeBurn(Cooker* cooker) {
    garbage = false;
    ShowBubble("Tutorial.FirstTime.Burn1", {0, 250, 0});
    stepEvents += Cooker::OnGarbageCooker.Add([this](engine::Vec2) { garbage = true; });
    BlockAll();
    if (cooker) cooker->SetBlockElement(false);  // only the burnt product can be thrown away
    OnTutorialStart.Raise();
    engine::Time::SetTimeScale(0);
    StartRoutine(WaitGarbage());
}

engine::Routine TutorialRestaurant::WaitGarbage() {
    co_await Wait::Until([this] { return garbage; });
    stepEvents.Reset();
    ShowBubble("Tutorial.FirstTime.Burn2", {0, 0, 0});
    co_await Wait::RealSeconds(1);
    co_await Wait::Until(Pressed);
    co_await Wait::EndOfFrame();
    engine::Time::SetTimeScale(1);
    NextStep();
}

void TutorialRestaurant::FirstTimeGarbage(engine::Vec2 /*position*/) {
    ShowBubble("Tutorial.FirstTime.Garbage1", {0, 250, 0});
    BlockAll();
    OnTutorialStart.Raise();
    engine::Time::SetTimeScale(0);
    StartRoutine(WaitNoGarbage());
}

engine::Routine TutorialRestaurant::WaitNoGarbage() {
    co_await Wait::RealSeconds(1);
    co_await Wait::Until(Pressed);
    engine::Time::SetTimeScale(1);
    NextStep();
}

void TutorialRestaurant::LoseGame(Cooker* /*cooker*/) {
    ShowBubble("LoseGame.NoBurn", {0, 250, 0});
    StartRoutine(ClickLoseTutorialStep());
}

void TutorialRestaurant::LoseGame(engine::Vec2 /*position*/) {
    GameController* controller = GameController::Instance.Get();
    LoseReason reason = controller ? controller->loseReason : LoseReason::None;
    if (reason == LoseReason::Garbage) {
        ShowBubble("LoseGame.Garbage", {0, 250, 0});
    } else if (reason == LoseReason::CustomerCantGo) {
        ShowBubble("LoseGame.CustomerCantGo", {0, -150, 0});
    }
    StartRoutine(ClickLoseTutorialStep());
}

engine::Routine TutorialRestaurant::ClickLoseTutorialStep() {
    co_await Wait::RealSeconds(1);
    co_await Wait::Until(Pressed);
    co_await Wait::EndOfFrame();
    NextStep();
}
