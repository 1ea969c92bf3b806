// The kitchen's idle hint.
#include "tutorial/soft_tutorial.h"

#include <algorithm>

#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/cookers/plate_cooker.h"
#include "kitchen/stations/kitchen_element.h"
#include "kitchen/stations/plates/cookable_plate.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/game_interface.h"

namespace {
// A null component, or a node without an interface rectangle, gives null, so FindHint can put the
// result straight into a Hint.
engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? component->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

GameManager* SoftTutorial::gameManager() const {
    return GameManager::Instance.Get();
}

void SoftTutorial::OnEnable() {
    // Listening lasts from enable to disable. The node is made inactive by MakeIdleHints, so a
    // customer who arrives before it is activated does not start the idle time.
    subscriptions += Customer::OnCustomerInit.Add([this](Customer* customer) { CustomerInit(customer); });
    subscriptions += KitchenElement::OnKitchenElementClicked.Add([this] { KitchenElementClicked(); });
}

void SoftTutorial::OnDisable() {
    subscriptions.Reset();
}

void SoftTutorial::KitchenElementClicked() {
    lastTimeClick = engine::Time::Now();
    HideHand();
}

void SoftTutorial::CustomerInit(Customer* /*customer*/) {
    // Later customers must not move lastTimeClick, or a steady stream of arrivals would keep
    // putting the hint off.
    if (firstCustomer) return;
    firstCustomer = true;
    lastTimeClick = engine::Time::Now();
}

void SoftTutorial::HideHand() {
    if (hand) hand->GetNode()->SetActive(false);
}

void SoftTutorial::Update() {
    GameInterface* gameInterface = GameInterface::Instance.Get();
    const bool lesson = gameInterface && gameInterface->IsTutorialShown();
    // With waitTime 6 and the last tap at second 20, the hint is allowed from second 26. The
    // search runs again on every frame from then on, so the hand follows the orders as they
    // change.
    if (engine::Time::Now() >= lastTimeClick + waitTime && firstCustomer && !lesson && engine::Time::TimeScale() != 0) {
        EnableSoftTutorial();
    } else {
        HideHand();
    }
}

SoftTutorial::Hint SoftTutorial::FindHint() const {
    GameManager* manager = gameManager();
    if (!manager) return {};
    for (Customer* customer : manager->CustomerQueue()) {
        if (!customer || !customer->CustomerReady()) continue;
        for (CustomerMenuPlate* item : customer->CustomerMenuPlates()) {
            if (!item) continue;
            Plate* plate = manager->GetPlate(item);
            if (!plate) continue;
            const auto& held = plate->PlateElements();
            IngredientSO* missing = nullptr;
            // Ingredients are compared by pointer. For an order of A, B, C and a plate holding A
            // and C, B is the missing one.
            for (IngredientSO* ingredient : item->PlateIngredients()) {
                if (std::find(held.begin(), held.end(), ingredient) == held.end()) {
                    missing = ingredient;
                    break;
                }
            }
            if (!missing) return {RectOf(plate), false};
            Cooker* cooker = manager->GetCooker(item);
            // A PlateCooker counts whatever it is holding. Returning while the food still cooks
            // ends the search too: the hand stays hidden and no later order is pointed at.
            if (cooker && (cooker->CurrentIngredient() == missing || dynamic_cast<PlateCooker*>(cooker))) {
                return {RectOf(cooker), !cooker->Cooked()};
            }
            // When nothing can be cooked, or the station has no rectangle, the search goes on with
            // the customer's next plate.
            if (manager->CanCook(item)) {
                engine::Node* station = manager->GetIngredient(missing);
                if (auto* rect = station ? station->GetComponent<engine::RectTransform>() : nullptr)
                    return {rect, false};
            }
        }
    }
    return {};
}

void SoftTutorial::EnableSoftTutorial() {
    Hint hint = FindHint();
    if (!hint.target || !hand) {
        HideHand();
        return;
    }
    // The hand is moved before it is shown, so it never appears at its previous target.
    hand->SetTarget(hint.target);
    hand->GetNode()->SetActive(!hint.waitsForCooker);
}

engine::Node* TutorialRestaurant::MakeIdleHints(engine::Node* parent) {
    engine::Node* node = parent->AddChild("SoftTutorial");
    auto* rect = node->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with no size delta stretch the node over its parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    node->SetActive(false);
    auto* hints = node->AddComponent<SoftTutorial>();
    hints->hand = TutorialHand::Create(node);
    return node;
}
