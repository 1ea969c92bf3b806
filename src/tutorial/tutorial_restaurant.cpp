// The kitchen tutorial's scripted steps and one-time lessons.
#include "tutorial/tutorial_restaurant.h"

#include <algorithm>
#include <optional>

#include "core/game_controller.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/bin.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/ingredient_button.h"
#include "kitchen/stations/plates/cookable_plate.h"
#include "kitchen/stations/plates/cumulative_plate.h"
#include "platform/device/log.h"
#include "platform/driver/node_paths.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_highlight_element.h"
#include "tutorial/tutorial_screen_points.h"
#include "ui/level/cake_power_up.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/freeze_power_up.h"
#include "ui/level/game_interface.h"
#include "ui/level/game_top_bar.h"
#include "ui/level/second_chance_panel.h"

using engine::Wait;

namespace {
// What the chef's bubble keeps between itself and the target of its step, in canvas units.
constexpr float kBubbleMargin = 20;
// The hole over a customer's order, and over a station of a one-time lesson, in interface units.
constexpr engine::Vec2 kOrderHole{80, 80};
constexpr engine::Vec2 kLessonHole{200, 200};

// Predicate for the Wait::Until calls of the tap routines. It looks just at the current frame's
// press, so an earlier tap is not remembered and a routine has to be waiting already when the
// player taps.
bool Pressed() {
    return engine::PointerInput::PressedThisFrame();
}
}  // namespace

// A hand or spotlight set in the scene is kept; one is created only where the pointer is still
// null. Other methods test both pointers anyway before using them.
void TutorialRestaurant::Awake() {
    // Under the bubble, so that the bubble and the hand are never darkened.
    if (!tutorialHighlightElement) {
        tutorialHighlightElement = TutorialHighlightElement::Create(GetNode(), false);
        tutorialHighlightElement->GetNode()->SetAsFirstSibling();
    }
    if (!tutorialHand) tutorialHand = TutorialHand::Create(GetNode())->GetNode();
}

// Activation wipes the bubble, the hand and the spotlight. This is why the runner has to be made
// active before a run starts: a bubble shown first would be hidden again here.
void TutorialRestaurant::OnEnable() {
    HideTutorialUI();
}

// The handlers in stepEvents capture this runner, so they must not outlive its active time. The
// normal end of a run also comes through here, because NextStepCorroutine finishes by deactivating
// the node.
void TutorialRestaurant::OnDisable() {
    stepEvents.Reset();
}

void TutorialRestaurant::HideTutorialUI() {
    if (chefBubble) chefBubble->SetActive(false);
    HideHand();
    if (tutorialHighlightElement) {
        // The holes are reset before hiding, so that the next ShowOverlay does not bring back the
        // spotlight with the holes of an earlier step.
        tutorialHighlightElement->ResetHighlightElement();
        tutorialHighlightElement->GetNode()->SetActive(false);
    }
}

// Makes the spotlight visible and nothing more. Callers pair it with a Highlight call, which
// decides where the holes are.
void TutorialRestaurant::ShowOverlay() {
    if (tutorialHighlightElement) tutorialHighlightElement->GetNode()->SetActive(true);
}

void TutorialRestaurant::HideHand() {
    if (tutorialHand) tutorialHand->SetActive(false);
}

// Takes a point in screen pixels and lets OnCanvas turn it into a position the hand's node can
// use. The scale is not touched, so the hand keeps the size and flip that PointAt last gave it.
void TutorialRestaurant::ShowHandAt(engine::Vec2 screen, float rotation) {
    if (!tutorialHand) return;
    tutorialHand->SetActive(true);
    tutorialHand->SetPosition(tutorial_points::OnCanvas(*tutorialHand, screen));
    tutorialHand->SetLocalRotation(rotation);
}

engine::RectTransform* TutorialRestaurant::RectOf(engine::Node* node) {
    return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

// The offset is applied in screen space. It is multiplied by the canvas scale to get pixels, added
// to the projected point, and projected back at the same depth. With a scale of 1.5, an offset of
// {75, 300} moves the point by 112.5 and 450 pixels. Without a camera or an interface the offset
// is added to the world position unscaled.
engine::Vec2 TutorialRestaurant::Shifted(engine::Vec2 world, engine::Vec2 offset) {
    engine::Camera* camera = engine::Camera::Main();
    GameInterface* gameInterface = GameInterface::Instance.Get();
    if (!camera || !gameInterface) return world + offset;
    const float scale = tutorial_points::CanvasScale(*gameInterface->GetNode());
    engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return camera->ScreenToWorldPoint({screen.x + offset.x * scale, screen.y + offset.y * scale, screen.z}).XY();
}

// The position is local to the bubble's parent and is a first proposal: the KeepBubbleOff methods
// may move the bubble afterwards, so they have to be called after this one.
void TutorialRestaurant::ShowBubble(const std::string& key, engine::Vec3 position) {
    if (chefBubble) {
        chefBubble->SetActive(true);
        chefBubble->SetLocalPosition(position);
        chefBubble->SetLocalScale({1, 1, 1});
    }
    if (chefText) chefText->text = key;
}

void TutorialRestaurant::BlockAll() {
    if (GameInterface* gameInterface = GameInterface::Instance.Get()) gameInterface->BlockGameInterface();
    if (GameManager* manager = GameManager::Instance.Get()) manager->BlockKitchenElements();
}

// Undoes BlockAll for the kitchen and the interface. NextStepCorroutine calls it at the end of a
// run, so a lesson that blocks the level has to reach that ending through NextStep.
void TutorialRestaurant::UnblockAll() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->UnblockKitchenElements();
    if (GameInterface* gameInterface = GameInterface::Instance.Get()) gameInterface->UnblockGameInterface();
}

// The vector is copied but the steps are not, so the step objects have to stay alive for the whole
// run. Clearing startLevel holds normal spawning back until NextStepCorroutine sets it again.
void TutorialRestaurant::InitTutorial(const std::vector<TutorialRestaurantStepSO*>& steps) {
    tutorialSteps = steps;
    currentStep = 0;
    startLevel = false;
    // The kitchen is blocked at once, while the interface is blocked a second later in
    // StartTutorial. Without this line the stations could be used during that second.
    if (GameManager* manager = GameManager::Instance.Get()) manager->BlockKitchenElements();
    if (tutorialHighlightElement) tutorialHighlightElement->ResetHighlightElement();
    StartRoutine(StartTutorial());
}

engine::Routine TutorialRestaurant::StartTutorial() {
    co_await Wait::RealSeconds(1);
    if (GameInterface* gameInterface = GameInterface::Instance.Get()) gameInterface->BlockGameInterface();
    if (!tutorialSteps.empty()) SetupStep(tutorialSteps[0]);
    OnTutorialStart.Raise();
    // With no steps there is nothing that could call NextStep, so the ending is started here.
    // Listeners still get a start followed by a finish, and startLevel becomes true.
    if (tutorialSteps.empty()) StartRoutine(NextStepCorroutine());
}

// Builds one step in a fixed order: clear what the last step showed, place the bubble, subscribe
// to the event or start the routine that will end the step, then point at the target. It relies on
// LeaveStep having dropped the former step's subscriptions; otherwise one event could advance the
// script twice.
void TutorialRestaurant::SetupStep(const TutorialRestaurantStepSO* step) {
    if (!step) return;
    Log::Info("TutorialRestaurant: step " + std::to_string(currentStep) + " " + step->AssetName());
    if (chefBubble) chefBubble->SetActive(false);
    if (tutorialHighlightElement) {
        tutorialHighlightElement->ResetHighlightElement();
        tutorialHighlightElement->GetNode()->SetActive(false);
    }
    if (step->ShowsChefBubble()) {
        engine::Vec2 at = step->ChefPosition();
        ShowBubble(step->StepText(), {at.x, at.y, 0});
        // A reversed bubble puts the chef on the other side; its words are mirrored back so that they read.
        if (chefBubble) {
            const float side = step->Reverse() ? -1.0f : 1.0f;
            // Has to follow ShowBubble, which sets the scale back to 1. For a reversed step the
            // bubble gets -1 and its direct text children get -1 too, and the product, 1, leaves
            // the words readable.
            chefBubble->SetLocalScale({side, 1, 1});
            for (int i = 0; i < chefBubble->ChildCount(); ++i) {
                engine::Node* child = chefBubble->Child(i);
                if (child->GetComponent<engine::Text>()) child->SetLocalScale({side, 1, 1});
            }
        }
        ShowOverlay();
    }
    engine::RectTransform* target = nullptr;
    // Steps end in one of two ways. Some subscribe to a game event whose handler calls NextStep;
    // others start a routine that moves on by itself. The cases that have something to point at
    // also set target, which PointAt uses below.
    switch (step->RestaurantStepType()) {
        case RestaurantStepType::AddCustomer:
            // Only raises the request and moves on without waiting for the customer to appear. A
            // WaitCustomer step is what waits for the arrival.
            addCustomer = true;
            StartRoutine(NextStepCorroutine());
            break;
        case RestaurantStepType::WaitCustomer:
            stepEvents += Customer::OnCustomerInit.Add([this](Customer* customer) {
                // Remembered so that later steps with a customer circle can find this customer's
                // order in PointAt.
                currentCustomer = customer;
                NextStep();
            });
            break;
        case RestaurantStepType::Sell:
            target = UnblockStation(step);
            stepEvents += GameManager::OnPlateSell.Add([this](Plate*) {
                // The customer has been served, so the pointer is dropped. A later step with a
                // customer circle then takes the front of the queue instead of pointing at someone
                // who is leaving.
                currentCustomer = nullptr;
                NextStep();
            });
            break;
        case RestaurantStepType::ClickCookerButton:
            target = UnblockStation(step);
            stepEvents += CookerButton::OnCookerButton.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::WaitCooker:
            // No station is unblocked while the food cooks. The kitchen stays blocked from the
            // change of step, and the player can just wait for the cooker to finish.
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
        case RestaurantStepType::PowerUpCake:
        case RestaurantStepType::PowerUpFreeze: {
            GameInterface* gameInterface = GameInterface::Instance.Get();
            const bool cake = step->RestaurantStepType() == RestaurantStepType::PowerUpCake;
            engine::Button* button =
                gameInterface ? (cake ? gameInterface->CakeButton() : gameInterface->FreezeButton()) : nullptr;
            if (button) {
                // Switched on for this step alone; LeaveStep switches it off again when the boost
                // has been touched.
                button->interactable = true;
                target = RectOf(button->GetNode());
            }
            if (cake) {
                stepEvents += CakePowerUp::OnCakeTouch.Add([this] { NextStep(); });
            } else {
                stepEvents += FreezePowerUp::OnFreezeTouch.Add([this] { NextStep(); });
            }
            break;
        }
        case RestaurantStepType::CookablePlate:
            target = UnblockStation(step);
            stepEvents += CookablePlate::OnCookPlate.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::CumulativePlate:
            target = UnblockStation(step);
            stepEvents += CumulativePlate::OnCumulativePlate.Add([this] { NextStep(); });
            break;
        case RestaurantStepType::Click:
        case RestaurantStepType::Combo:
        case RestaurantStepType::Garbage:
        case RestaurantStepType::Objetive:
        case RestaurantStepType::Restriction:
        case RestaurantStepType::Time:
        case RestaurantStepType::CustomerTimeBar:
            // These steps explain something and ask for no particular action. The target is just
            // where the spotlight and hand go, and a press anywhere ends the step. A plain Click
            // step has no target at all.
            target = TapTarget(step->RestaurantStepType());
            StartRoutine(ClickStep());
            break;
        default:
            // None never advances by itself.
            break;
    }
    // Comes last because it needs the target found above and because it may move the bubble that
    // ShowBubble has placed.
    PointAt(*step, target);
}

// Opens one hole for the target, one for a customer's order, or both together, and then sets the
// hand and moves the bubble aside. A step with neither leaves the spotlight as SetupStep left it:
// dark without holes if there is a bubble, hidden if there is none.
void TutorialRestaurant::PointAt(const TutorialRestaurantStepSO& step, engine::RectTransform* target) {
    TutorialHighlightElement* overlay = tutorialHighlightElement;
    GameManager* manager = GameManager::Instance.Get();
    if (step.CustomerMenuCircle()) {
        // A script may circle an order without a WaitCustomer step before it, or after a sale has
        // cleared the pointer. The first customer in the queue then stands in, and is kept for the
        // following steps.
        if (!currentCustomer && manager && !manager->CustomerQueue().empty()) {
            currentCustomer = manager->CustomerQueue().front();
        }
        engine::Node* holder = currentCustomer ? currentCustomer->MenuHolder() : nullptr;
        // The order is the first child of the menu holder. The count is checked first, since a
        // customer who is not showing an order yet has no child to take.
        engine::Node* order = holder && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
        std::optional<engine::Vec2> orderOnScreen = order ? engine::NodePaths::ScreenPointOf(*order) : std::nullopt;
        engine::Camera* camera = engine::Camera::Main();
        // No seated customer: the step's own target, if any, is all there is to show.
        if (overlay && orderOnScreen && camera) {
            // The order's place is known as a screen point, but the spotlight takes the centre of
            // a sized hole in world coordinates, so the point is converted back through the
            // camera.
            engine::Vec2 world = camera->ScreenToWorldPoint({orderOnScreen->x, orderOnScreen->y, 0}).XY();
            ShowOverlay();
            if (target) {
                overlay->HighlightTwoElements(world, kOrderHole, target);
            } else {
                overlay->HighlightElement(world, kOrderHole);
            }
            KeepBubbleOffPoint(*orderOnScreen);
        } else if (overlay && target) {
            ShowOverlay();
            overlay->HighlightElement(target);
        }
    } else if (overlay && target) {
        ShowOverlay();
        overlay->HighlightElement(target);
    }
    if (tutorialHand) {
        // Set on each step, so a step without a hand also hides the one left by the step before.
        // With no target the hand, if enabled, stays where it last was.
        tutorialHand->SetActive(step.EnableHand());
        tutorialHand->SetLocalScale(step.FlipHand() ? engine::Vec3{-0.8f, 0.8f, 0} : engine::Vec3{0.8f, 0.8f, 0.8f});
        if (target) {
            if (std::optional<engine::Vec2> at = tutorial_points::PivotOnScreen(*target)) {
                tutorialHand->SetPosition(tutorial_points::OnCanvas(*tutorialHand, *at));
                tutorialHand->SetLocalRotation(step.HandRotation());
            }
        }
    }
    // Runs after KeepBubbleOffPoint. When a step shows both an order and a target, the target
    // therefore has the last word on where the bubble stands.
    if (target) KeepBubbleOffTarget(*target);
}

// The player can press only the station the step points at.
engine::RectTransform* TutorialRestaurant::UnblockStation(const TutorialRestaurantStepSO* step) {
    // Works because the kitchen is already blocked when a step is set up: InitTutorial does it for
    // step 0 and NextStepCorroutine for the later ones. If no manager exists or no station
    // matches, the result is null and PointAt opens no hole for it.
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->UnblockKitchenElement(step->KitchenElement(), step->RestaurantStepType()) : nullptr;
}

// Looks up a place to point at and changes nothing, unlike UnblockStation. A missing interface,
// top bar or manager gives null, and the step can still be tapped through.
engine::RectTransform* TutorialRestaurant::TapTarget(RestaurantStepType type) const {
    GameInterface* gameInterface = GameInterface::Instance.Get();
    GameTopBar* bar = gameInterface ? gameInterface->topBar : nullptr;
    GameManager* manager = GameManager::Instance.Get();
    engine::Component* target = nullptr;
    switch (type) {
        case RestaurantStepType::CustomerTimeBar:
            // front() on an empty queue is undefined, so the queue is checked first; without a
            // customer the step simply has no target.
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
        case RestaurantStepType::Restriction:
            // Returns directly because the restriction icon is handed over as a node, while the
            // other cases give a component and share the lookup at the end.
            return bar ? RectOf(bar->RestrictionIcon()) : nullptr;
        default:
            break;
    }
    return target ? target->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
}

// The bubble stands in the other half of the screen from what the step points at, clear of it, so that the player
// sees what to tap; the step's own place is kept when it is already there.
void TutorialRestaurant::KeepBubbleOffTarget(const engine::RectTransform& target) {
    if (chefBubble) tutorial_points::KeepBubbleOffTarget(*chefBubble, target, kBubbleMargin);
}

// The same for a point of the screen (a customer's order), when the step has no other target.
void TutorialRestaurant::KeepBubbleOffPoint(engine::Vec2 screen) {
    // A hidden bubble is left where it is. The parent is needed because the sum below is done in
    // its local space, the same space as the bubble's local position.
    if (!chefBubble || !chefBubble->ActiveSelf() || !chefBubble->Parent()) return;
    auto* bubble = chefBubble->GetComponent<engine::RectTransform>();
    auto* area = chefBubble->Parent()->GetComponent<engine::RectTransform>();
    if (!bubble || !area) return;
    engine::Node* parent = chefBubble->Parent();
    float y = parent->InverseTransformPoint(tutorial_points::OnCanvas(*parent, screen)).y;
    engine::Rect space = area->LocalRect();
    float middle = space.Center().y;
    float half = bubble->Height() / 2;
    engine::Vec3 at = chefBubble->LocalPosition();
    // Smallest distance between the two centres: half the order hole (40), the margin (20) and
    // half the bubble. A bubble 200 high gives 40 + 20 + 100 = 160.
    const float reach = kOrderHole.y / 2 + kBubbleMargin + half;
    // With a reach of 160 and the middle at 0, a point at -100 needs the bubble at 60 or higher:
    // one at 250 stays, one at 0 goes up to 60. A point at 200 needs it at 40 or lower. The outer
    // clamp is applied last, so staying inside the parent's area wins over keeping the distance. A
    // point exactly in the middle sends the bubble down.
    if (y < middle) {
        at.y = std::min(std::max(at.y, y + reach), space.y + space.height - half);
    } else {
        at.y = std::max(std::min(at.y, y - reach), space.y + half);
    }
    chefBubble->SetLocalPosition(at);
}

// The subscriptions go first, even for a null step, so that nothing done below can advance the
// script again through an old handler.
void TutorialRestaurant::LeaveStep(const TutorialRestaurantStepSO* step) {
    stepEvents.Reset();
    if (!step) return;
    GameInterface* gameInterface = GameInterface::Instance.Get();
    // The lesson's endless combo window ends with the step that explains combos.
    if (step->RestaurantStepType() == RestaurantStepType::Combo) {
        if (gameInterface && gameInterface->topBar && gameInterface->topBar->ComboHolder()) {
            // Closes the combo window before the next step begins, so that it does not run on into
            // the rest of the level.
            gameInterface->topBar->ComboHolder()->ResetComboTime();
        }
    }
    // A boost step ends with the boost given free.
    if (step->RestaurantStepType() == RestaurantStepType::PowerUpCake && gameInterface) {
        if (engine::Button* button = gameInterface->CakeButton()) {
            button->interactable = false;
            if (auto* cake = button->GetNode()->GetComponent<CakePowerUp>()) cake->TutorialPowerUp();
        }
    }
    if (step->RestaurantStepType() == RestaurantStepType::PowerUpFreeze && gameInterface) {
        if (engine::Button* button = gameInterface->FreezeButton()) {
            button->interactable = false;
            if (auto* freeze = button->GetNode()->GetComponent<FreezePowerUp>()) freeze->TutorialPowerUp();
        }
    }
}

// Events and waiting routines may still call this after the run has ended. The active check
// ignores them, so the finish is not raised a second time: after FreePowerUp has ended the
// first-lose lesson, the call at the end of WaitWindowClosed does nothing.
void TutorialRestaurant::NextStep() {
    if (!GetNode()->ActiveInHierarchy()) return;
    StartRoutine(NextStepCorroutine());
}

// The one way out of both steps and lessons. A script leaves its step, blocks the kitchen and sets
// up the next one. When no step remains, or there was no script, it falls through to the ending,
// which gives the level back to the player.
engine::Routine TutorialRestaurant::NextStepCorroutine() {
    bool scripted = !tutorialSteps.empty();
    if (scripted) {
        const TutorialRestaurantStepSO* step =
            currentStep < static_cast<int>(tutorialSteps.size()) ? tutorialSteps[currentStep] : nullptr;
        LeaveStep(step);
        if (GameManager* manager = GameManager::Instance.Get()) manager->BlockKitchenElements();
        // After a sale the rest of the frame runs before the next step is set up. The stations are
        // already blocked by then, so nothing can be pressed in between.
        if (step && step->RestaurantStepType() == RestaurantStepType::Sell) co_await Wait::EndOfFrame();
        // The index stops at the last step. With three steps it advances from 0 and from 1; at 2
        // the test is 2 < 2, which fails, and the ending below runs.
        if (currentStep < static_cast<int>(tutorialSteps.size()) - 1) {
            ++currentStep;
            SetupStep(tutorialSteps[currentStep]);
            co_return;
        }
    }
    // The order matters. The flag is set and the level unblocked before the finish is raised, so
    // listeners find the level ready. Deactivation comes last because OnDisable drops the
    // subscriptions and NextStep ignores calls from then on.
    startLevel = true;
    HideTutorialUI();
    UnblockAll();
    OnTutorialFinish.Raise();
    GetNode()->SetActive(false);
}

engine::Routine TutorialRestaurant::ClickStep() {
    // Lets a few frames pass so that the press which ended the previous step is not taken as the
    // tap for this one.
    for (int i = 0; i < 3; ++i) co_await Wait::EndOfFrame();
    co_await Wait::Until(Pressed);
    co_await Wait::EndOfFrame();
    NextStep();
}

// Despite its name this step lasts a second. It uses Seconds, while the lessons that stop the
// clock use RealSeconds.
engine::Routine TutorialRestaurant::WaitFrameStep() {
    co_await Wait::Seconds(1);
    NextStep();
}

void TutorialRestaurant::FirstTimeBurn(Cooker* cooker) {
    // Cleared before the handler is added. A true value left by an earlier lesson would let
    // WaitGarbage pass at once, before the player had thrown anything away.
    garbage = false;
    ShowBubble("Tutorial.FirstTime.Burn1", {0, 250, 0});
    if (cooker) {
        auto* rect = RectOf(cooker->GetNode());
        std::optional<engine::Vec2> at = rect ? tutorial_points::PivotOnScreen(*rect) : std::nullopt;
        if (at) ShowHandAt(*at, 0);
        ShowOverlay();
        if (tutorialHighlightElement)
            tutorialHighlightElement->HighlightElement(cooker->GetNode()->Position().XY(), kLessonHole);
        if (rect) KeepBubbleOffTarget(*rect);
    }
    stepEvents += Cooker::OnGarbageCooker.Add([this](engine::Vec2) { garbage = true; });
    // Has to come before the cooker is released on the next line. In the opposite order the cooker
    // would be blocked again and the lesson could not be completed.
    BlockAll();
    if (cooker) cooker->SetBlockElement(false);  // only the burnt product can be thrown away
    OnTutorialStart.Raise();
    // Stops the game while the player reads. WaitGarbage is what sets the scale back to 1, so an
    // exit added to that routine has to restore it too.
    engine::Time::SetTimeScale(0);
    StartRoutine(WaitGarbage());
}

// Second half of the burn lesson. The handler from FirstTimeBurn sets the flag, and this routine
// then drops that handler, moves the spotlight to the bin with a new text, and waits for a tap.
engine::Routine TutorialRestaurant::WaitGarbage() {
    co_await Wait::Until([this] { return garbage; });
    stepEvents.Reset();
    HideHand();
    ShowBubble("Tutorial.FirstTime.Burn2", {0, 0, 0});
    if (Bin* bin = Bin::Instance.Get(); bin && tutorialHighlightElement) {
        engine::Vec2 at = bin->GetNode()->Position().XY();
        tutorialHighlightElement->HighlightElement(at, kLessonHole);
        KeepBubbleOffPoint(tutorial_points::WorldOnScreen(at, *GetNode()));
    }
    // RealSeconds, because the time scale is 0 here and a scaled wait would not end. It also keeps
    // the text up for a second, so that the press on the cooker cannot dismiss it.
    co_await Wait::RealSeconds(1);
    co_await Wait::Until(Pressed);
    co_await Wait::EndOfFrame();
    // Time runs again before NextStep, so the listeners of the finish event are not called in a
    // stopped game.
    engine::Time::SetTimeScale(1);
    NextStep();
}

void TutorialRestaurant::FirstTimeGarbage(engine::Vec2 position) {
    ShowBubble("Tutorial.FirstTime.Garbage1", {0, 250, 0});
    HideHand();
    ShowOverlay();
    if (tutorialHighlightElement) {
        Bin* bin = Bin::Instance.Get();
        // One hole for the plate and one for the bin. Without a bin both holes fall on the plate's
        // position.
        tutorialHighlightElement->HighlightTwoElements(position, kLessonHole,
                                                       bin ? bin->GetNode()->Position().XY() : position, kLessonHole);
    }
    KeepBubbleOffPoint(tutorial_points::WorldOnScreen(position, *GetNode()));
    BlockAll();
    OnTutorialStart.Raise();
    engine::Time::SetTimeScale(0);
    StartRoutine(WaitNoGarbage());
}

// Real time again, since FirstTimeGarbage has stopped the clock. Presses in the first second are
// ignored, which covers the one that threw the plate away.
engine::Routine TutorialRestaurant::WaitNoGarbage() {
    co_await Wait::RealSeconds(1);
    co_await Wait::Until(Pressed);
    engine::Time::SetTimeScale(1);
    NextStep();
}

// Unlike the first-time lessons, this one neither stops the clock nor blocks the level nor raises
// OnTutorialStart; it shows its explanation and waits for a tap. The spotlight needs both the
// cooker and the restriction icon, but the text and the tap do not.
void TutorialRestaurant::LoseGame(Cooker* cooker) {
    ShowBubble("LoseGame.NoBurn", {0, 250, 0});
    HideHand();
    GameInterface* gameInterface = GameInterface::Instance.Get();
    engine::RectTransform* icon =
        gameInterface && gameInterface->topBar ? RectOf(gameInterface->topBar->RestrictionIcon()) : nullptr;
    if (cooker && icon && tutorialHighlightElement) {
        ShowOverlay();
        tutorialHighlightElement->HighlightTwoElements(cooker->GetNode()->Position().XY(), kLessonHole, icon);
        KeepBubbleOffPoint(tutorial_points::WorldOnScreen(cooker->GetNode()->Position().XY(), *GetNode()));
    }
    StartRoutine(ClickLoseTutorialStep());
}

void TutorialRestaurant::LoseGame(engine::Vec2 position) {
    GameController* controller = GameController::Instance.Get();
    // Decides the text and the hole. For a reason other than the two handled below no text is set
    // and hole stays empty, yet the routine at the end still waits for a tap and finishes the run.
    LoseReason reason = controller ? controller->loseReason : LoseReason::None;
    HideHand();
    GameInterface* gameInterface = GameInterface::Instance.Get();
    engine::RectTransform* icon =
        gameInterface && gameInterface->topBar ? RectOf(gameInterface->topBar->RestrictionIcon()) : nullptr;
    std::optional<engine::Vec2> hole;
    if (reason == LoseReason::Garbage) {
        ShowBubble("LoseGame.Garbage", {0, 250, 0});
        hole = position;
        if (icon && tutorialHighlightElement)
            tutorialHighlightElement->HighlightTwoElements(position, kLessonHole, icon);
    } else if (reason == LoseReason::CustomerCantGo) {
        ShowBubble("LoseGame.CustomerCantGo", {0, -150, 0});
        // The customer who left, from its feet to its order.
        hole = Shifted(position, {75, 300});
        if (icon && tutorialHighlightElement) tutorialHighlightElement->HighlightTwoElements(*hole, {210, 400}, icon);
    }
    // The holes above are opened only when the icon exists, so the same condition guards showing
    // the spotlight and moving the bubble.
    if (hole && icon && tutorialHighlightElement) {
        ShowOverlay();
        KeepBubbleOffPoint(tutorial_points::WorldOnScreen(*hole, *GetNode()));
    }
    StartRoutine(ClickLoseTutorialStep());
}

void TutorialRestaurant::FirstTimeLose(engine::Node* window, engine::Node* useButton) {
    GameController* controller = GameController::Instance.Get();
    // Copied now because FreePowerUp runs later, when the player uses the continue, and has to
    // refund according to the loss that opened this window.
    loseReason = controller ? controller->loseReason : LoseReason::None;
    const bool time = loseReason == LoseReason::Time;
    GetNode()->SetAsLastSibling();
    // Above the window's panel, clear of its title and buttons.
    ShowBubble(time ? "Tutorial.LoseGame.30seconds" : "Tutorial.LoseGame.SecondChance", {0, 520, 0});
    // Either panel may be the one on screen, so both are listened to. The first to fire ends the
    // lesson, and FreePowerUp drops both handlers.
    stepEvents += SecondChancePanel::OnExtraChanceUse.Add([this] { FreePowerUp(); });
    stepEvents += ExtraChancePanel::OnExtraChanceUse.Add([this] { FreePowerUp(); });
    OnTutorialStart.Raise();
    StartRoutine(WaitWindowClosed(window, useButton));
}

void TutorialRestaurant::FreePowerUp() {
    // Dropped before the refund so that a second event cannot add another power-up.
    stepEvents.Reset();
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    if (record) {
        // The refund matches what the continue costs: a loss by time gives back one TIME, and the
        // three broken restrictions give back one SECOND_CHANCE. Other reasons give nothing.
        switch (loseReason) {
            case LoseReason::CustomerCantGo:
            case LoseReason::NoBurn:
            case LoseReason::Garbage:
                record->Inventory().AddPowerup(POWERUPS::SECOND_CHANCE, 1);
                break;
            case LoseReason::Time:
                record->Inventory().AddPowerup(POWERUPS::TIME, 1);
                break;
            default:
                break;
        }
    }
    // Cleared so that a later call outside the lesson refunds nothing.
    loseReason = LoseReason::None;
    NextStep();
}

engine::Routine TutorialRestaurant::WaitWindowClosed(engine::Node* window, engine::Node* useButton) {
    // Three frame ends: the window's opening has laid its buttons out by then.
    for (int i = 0; i < 3; ++i) co_await Wait::EndOfFrame();
    // Without a button rectangle the bubble stays at its first place and no spotlight or hand is
    // shown; the lesson then just waits for the window to close.
    if (engine::RectTransform* rect = RectOf(useButton)) {
        ShowOverlay();
        if (tutorialHighlightElement) tutorialHighlightElement->HighlightElement(rect);
        if (std::optional<engine::Vec2> at = tutorial_points::PivotOnScreen(*rect)) ShowHandAt(*at, 0);
        KeepBubbleOffTarget(*rect);
    }
    // A raw pointer: the window sits on the level interface, as this runner does, and goes only with it. A window
    // left another way (gems, a video) ends the lesson too, without a refund, so the level never stays held.
    co_await Wait::While([window] { return window && window->ActiveInHierarchy(); });
    NextStep();
}

// Shared ending of both LoseGame lessons. The first second ignores taps, so a press made while
// losing does not close the explanation before it can be read.
engine::Routine TutorialRestaurant::ClickLoseTutorialStep() {
    co_await Wait::RealSeconds(1);
    co_await Wait::Until(Pressed);
    co_await Wait::EndOfFrame();
    NextStep();
}
