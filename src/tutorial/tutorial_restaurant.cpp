// The kitchen tutorial's scripted steps and one-time lessons.
#include "tutorial/tutorial_restaurant.h"

#include "core/game_controller.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/ingredient_button.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/text.h"
#include "ui/level/game_interface.h"

engine::StaticEvent<> TutorialRestaurant::OnTutorialStart;
engine::StaticEvent<> TutorialRestaurant::OnTutorialFinish;

using engine::Wait;

namespace {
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
            UnblockStation(step);
            stepEvents += GameManager::OnPlateSell.Add([this](Plate*) {
                currentCustomer = nullptr;
                NextStep();
            });
            break;
        case RestaurantStepType::ClickCookerButton:
            UnblockStation(step);
            stepEvents += CookerButton::OnCookerButton.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::WaitCooker:
            stepEvents += Cooker::OnFinishCooker.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::ClickCooker:
            UnblockStation(step);
            stepEvents += Cooker::OnClickCooker.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::ClickIngredientButton:
            UnblockStation(step);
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
            StartRoutine(ClickStep());
            break;
        default:
            // The other station and boost steps advance on their own events (NextStep); None never advances.
            break;
    }
}

// The player can press only the station the step points at.
void TutorialRestaurant::UnblockStation(const TutorialRestaurantStepSO* step) {
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->UnblockKitchenElement(step->KitchenElement(), step->RestaurantStepType());
    }
}

void TutorialRestaurant::LeaveStep() {
    stepEvents.Reset();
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
        LeaveStep();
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

void TutorialRestaurant::FirstTimeLose(engine::Node* window, engine::Node* /*useButton*/) {
    GameController* controller = GameController::Instance.Get();
    const bool time = controller && controller->loseReason == LoseReason::Time;
    GetNode()->SetAsLastSibling();
    // Above the window's panel, clear of its title and buttons.
    ShowBubble(time ? "Tutorial.LoseGame.30seconds" : "Tutorial.LoseGame.SecondChance", {0, 520, 0});
    OnTutorialStart.Raise();
    StartRoutine(WaitWindowClosed(window));
}

engine::Routine TutorialRestaurant::WaitWindowClosed(engine::Node* window) {
    // A raw pointer: the window sits on the level interface, as this runner does, and goes only with it.
    co_await Wait::While([window] { return window && window->ActiveInHierarchy(); });
    NextStep();
}

engine::Routine TutorialRestaurant::ClickLoseTutorialStep() {
    co_await Wait::RealSeconds(1);
    co_await Wait::Until(Pressed);
    co_await Wait::EndOfFrame();
    NextStep();
}
