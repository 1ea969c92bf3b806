// Drink stations: set-up, refilling and serving.
#include "kitchen/stations/drinks/drink.h"

#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/station_context.h"
#include "kitchen/stations/station_sounds.h"
#include "kitchen/stations/timers/timer.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"

// Runs a drink station as a loop between filling and full. InitPlate sets it up and starts the
// first refill, the timer's finish leads through OnTimerFinished to ClearPlate, and a tap goes
// through SellPlate back to StartRefillTimer. The enable flag gates taps, and the two pictures are
// switched along with it.
engine::StaticEvent<int> Drink::OnRefillDrink;

void Drink::OnEnable() {
    // The subscription is kept so that OnDisable can drop it; a finish raised while disabled does
    // not fill the drink.
    if (refillTimer) refillFinished = refillTimer->OnTimerFinish.Add([this] { OnTimerFinished(); });
}

void Drink::OnDisable() {
    refillFinished.Reset();
}

void Drink::InitPlate(PlateDataSO* dish, int drinkIndex) {
    animator = GetComponent<engine::Animator>();
    plateData = dish;
    ToolSO* tool = dish ? dish->plateTool : nullptr;
    if (plate) plate->InitElementLevel(tool);
    if (refillTimer) refillTimer->GetNode()->SetActive(false);
    if (instantCook) instantCook->SetActive(false);
    index = drinkIndex;
    refillTime = tool ? static_cast<float>(tool->GetUpgradeableTime()) : 0.0f;
    IngredientSO* drink = dish && !dish->ingredients.empty() ? dish->ingredients.front() : nullptr;
    plateElements.clear();
    if (drink) plateElements.push_back(drink);
    // Only two entries are used: 0 is the refilling picture and 1 the full one.
    for (size_t i = 0; i < ingredients.size() && i < 2; ++i) {
        if (ingredients[i]) ingredients[i]->InitElementLevel(drink);
    }
    SubscribeNewTool();
    ClearPlate();
    // ClearPlate has just marked the drink full. A shown drink loses that state at once to its
    // first refill; a hidden one is left full with no refill started.
    if (IsShown()) StartRefillTimer();
}

void Drink::StartRefillTimer() {
    enable = false;
    // Raised before the timer restarts, so a listener reading the timer inside this call still
    // sees its earlier state.
    OnRefillDrink.Raise(index);
    ShowPicture(0, true);
    ShowPicture(1, false);
    StationSounds::Play(StationSound::DrinkFilling);
    if (instantCook) instantCook->SetActive(false);
    if (!refillTimer) {
        // A drink built without its timer is full again at once rather than never.
        OnTimerFinished();
        return;
    }
    // InitPlate hid this node, so it is shown again before the timer is set going.
    refillTimer->GetNode()->SetActive(true);
    refillTimer->InitTimer(refillTime, false);
}

void Drink::OnTimerFinished() {
    if (instantCook) instantCook->SetActive(StationContext::InstantCookInUse());
    StationSounds::Play(StationSound::DrinkReady);
    ClearPlate();
}

void Drink::ClearPlate() {
    enable = true;
    ShowPicture(0, false);
    ShowPicture(1, true);
}

void Drink::SellPlate() {
    CustomerMenuPlate* served = OfferToCustomers();
    // No customer took the drink: it stays full and no refill starts.
    if (!served) return;
    MovePlate(served);
    // Must come before the refill starts: ClearPlate sets enable to true, so the reverse order
    // would leave a refilling drink ready to tap.
    ClearPlate();
    StartRefillTimer();
}

void Drink::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (blockElement || !enable) return;
    KitchenElementClicked();
    SellPlate();
}

void Drink::ShowPicture(size_t entry, bool shown) {
    if (entry < ingredients.size() && ingredients[entry]) ingredients[entry]->GetNode()->SetActive(shown);
}
