// The base plate: set-up, assembly, selling, throwing away and the tap.
#include "kitchen/stations/plates/plate.h"

#include <algorithm>

#include "core/scene_loader.h"
#include "data/content/ingredient_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/tool_so.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/kitchen_level_facts.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/station_context.h"
#include "kitchen/stations/station_sounds.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"

// Carries a dish from assembly to sale or disposal, with plateElements as the shared record that
// the pictures follow. InitPlate has to run first, as it sets the dish and the animator that the
// other methods use. A tap goes through the throw-away check and then the offer to customers; a
// sale launches the flying icon before the plate is emptied. Subclasses change single steps by
// overriding the virtual methods, which the base code calls as well.
Plate::Plate() {
    KitchenLevelFacts::Install();
}

void Plate::InitPlate(PlateDataSO* dish) {
    animator = GetComponent<engine::Animator>();
    plateData = dish;
    if (plate) plate->InitElementLevel(dish ? dish->plateTool : nullptr);
    for (size_t i = 0; i < ingredients.size(); ++i) {
        if (!ingredients[i]) continue;
        // Picture i belongs to the dish's ingredient i; pictures beyond the dish's list, or all of
        // them without a dish, are set up with null.
        const IngredientSO* ingredient = dish && i < dish->ingredients.size() ? dish->ingredients[i] : nullptr;
        ingredients[i]->InitElementLevel(ingredient);
    }
    SubscribeNewTool();
    // This is a virtual call, so a subclass's ClearPlate runs during set-up and must cope with a
    // plate that has only just got its dish.
    ClearPlate();
}

void Plate::SubscribeNewTool() {
    if (!plateData || !plateData->plateTool || !plateData->plateTool->IsNewTool()) return;
    newToolSubscription = SceneLoader::OnLoadSceneHide.Add([this] { NewTool(); });
}

void Plate::NewTool() {
    // Dropping the subscription makes this happen once, even if the loading overlay hides again
    // later.
    newToolSubscription.Reset();
    if (IsShown()) StartRoutine(NewToolRoutine());
}

engine::Routine Plate::NewToolRoutine() {
    co_await engine::Wait::Seconds(0.5);
    FireTrigger("NewTool");
    StationSounds::Play(StationSound::NewIngredient);
}

bool Plate::AddIngredient(IngredientSO* ingredient) {
    // The dish's rule receives plateElements and does the insertion itself, so nothing is appended
    // here. Picture, animation and sound wait for its acceptance.
    if (!plateData || !ingredient || !plateData->AddIngredientToPlate(ingredient, plateElements)) return false;
    ShowIngredient(ingredient, true);
    FireTrigger("AddElement");
    StationSounds::Play(StationSound::Food2Dish);
    return true;
}

void Plate::ClearPlate() {
    plateElements.clear();
    HideIngredientPictures();
}

void Plate::SellPlate() {
    CustomerMenuPlate* served = OfferToCustomers();
    if (!served) return;
    // Has to come before ClearPlate, because the flying icon is filled from plateElements.
    MovePlate(served);
    ClearPlate();
    lastTimeSell = engine::Time::Now();
}

void Plate::CheckGarbagePlate() {
    // A tap on an empty plate returns before the time is stored, so it can't serve as the first
    // half of a double tap.
    if (IsPlateFree()) return;
    float now = engine::Time::Now();
    // Both limits are strict. With a window of 0.3, a block of 1 and a sale at 10.0, taps at 10.5
    // and 10.6 clear nothing, while taps at 11.2 and 11.3 empty the plate.
    if (now < lastTimeClick + StationContext::GarbageClickTime() &&
        now > lastTimeSell + StationContext::BlockGarbagePlateTime()) {
        ClearPlate();
        // Raised after clearing, so listeners find the plate already empty and get just its
        // position.
        OnPlateToGarbage.Raise(WorldPosition2D());
    }
    lastTimeClick = now;
}

void Plate::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (blockElement) return;
    KitchenElementClicked();
    // The check comes before the offer, so the second tap of a double tap empties the plate before
    // SellPlate can offer its contents.
    if (plateData && !plateData->CantGarbage()) CheckGarbagePlate();
    SellPlate();
    if (StationSounds::InterfaceExists()) StationSounds::Play(StationSound::Touch);
}

// Without a GameManager nobody is served, and SellPlate leaves the plate as it is.
CustomerMenuPlate* Plate::OfferToCustomers() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->SellPlate(this) : nullptr;
}

void Plate::MovePlate(CustomerMenuPlate* served) {
    GameManager* manager = GameManager::Instance.Get();
    if (!served || !manager || !plateData) return;
    // A second icon of the same plate type makes the flight; it gets this plate's contents and
    // starts from the plate's position towards the served icon.
    CustomerMenuPlate* flying = manager->GetCustomerMenuPlate(plateData->plateType);
    if (!flying) {
        // Every icon of the dish is in the air: the line is served without a flight rather than never.
        if (Customer* customer = served->Customer()) customer->RemovePlate(served);
        return;
    }
    flying->EnablePlate(plateElements);
    flying->InitMove(served, GetNode()->Position());
}

Plate* Plate::GetPlate(const CustomerMenuPlate* icon) {
    return icon ? GetPlate(icon->PlateIngredients()) : nullptr;
}

// Checks plate within order, not the reverse: a plate with A fits an order for A and B, while a
// plate with A and C doesn't.
Plate* Plate::GetPlate(const std::vector<IngredientSO*>& orderIngredients) {
    if (!IsShown()) return nullptr;
    bool all = std::all_of(plateElements.begin(), plateElements.end(), [&](const IngredientSO* ingredient) {
        return std::find(orderIngredients.begin(), orderIngredients.end(), ingredient) != orderIngredients.end();
    });
    return all ? this : nullptr;
}

// Two matches are possible: the plate tool, only at the two selling steps and with something on
// the plate, or an ingredient of the dish, at any step and even on an empty plate. The block is
// lifted only on a match.
engine::RectTransform* Plate::UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) {
    if (!IsShown() || !upgradable || !plateData) return nullptr;
    bool sellStep = step == RestaurantStepType::CookablePlate || step == RestaurantStepType::Sell;
    if (upgradable == plateData->plateTool && sellStep && !plateElements.empty()) {
        blockElement = false;
        return interfaceRect.Get();
    }
    const auto& dishIngredients = plateData->ingredients;
    if (std::find(dishIngredients.begin(), dishIngredients.end(), upgradable) != dishIngredients.end()) {
        blockElement = false;
        return interfaceRect.Get();
    }
    return nullptr;
}

std::string Plate::ToString() const {
    std::string text =
        "PlateType: " + (plateData ? PlateTypeName(plateData->plateType) : std::string("none")) + " Ingredients: ";
    for (const IngredientSO* ingredient : plateElements) {
        text += (ingredient ? ingredient->AssetName() + " (" + ingredient->Kind() + ")" : std::string("null")) + ", ";
    }
    return text;
}

void Plate::ShowIngredient(const IngredientSO* ingredient, bool shown) {
    int index = ingredient ? ingredient->upgradableIndex : -1;
    // Covers a null ingredient, whose index is -1, and a plate with fewer pictures than the dish
    // has ingredients; the ingredient itself still counts.
    if (index < 0 || index >= static_cast<int>(ingredients.size()) || !ingredients[index]) return;
    ingredients[index]->GetNode()->SetActive(shown);
}

void Plate::HideIngredientPictures() {
    for (auto& picture : ingredients) {
        if (picture) picture->GetNode()->SetActive(false);
    }
}

void Plate::FireTrigger(const char* trigger) {
    // The parameter check lets plates share this code although their animators may not define
    // every trigger.
    if (animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}

engine::Vec2 Plate::WorldPosition2D() const {
    engine::Vec3 position = GetNode()->Position();
    return {position.x, position.y};
}
