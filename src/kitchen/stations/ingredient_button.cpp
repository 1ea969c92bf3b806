// The ingredient button: set-up, the tap and the new-ingredient animation.
#include "kitchen/stations/ingredient_button.h"

#include "core/scene_loader.h"
#include "data/content/ingredient_so.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/station_context.h"
#include "kitchen/stations/station_sounds.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"

// Binds an unlocked ingredient to a button and turns taps into requests to its zone. InitButton
// has to come first, since it sets the ingredient, zone and animator that the other methods read.
// It may also hook the scene loader's hide event, which leads to NewIngredient and its delayed
// routine.
engine::StaticEvent<> IngredientButton::OnIngredientButton;

void IngredientButton::InitButton(Zone* buttonZone, IngredientSO* buttonIngredient) {
    // A locked ingredient hides the button and returns before any field is set.
    if (!CookerButton::IsIngredientUnlock(buttonIngredient)) {
        GetNode()->SetActive(false);
        return;
    }
    ingredient = buttonIngredient;
    zone = buttonZone;
    animator = GetComponent<engine::Animator>();
    if (kitchenElementLevel) kitchenElementLevel->InitElementLevel(ingredient);
    if (CookerButton::ShowsOff(ingredient))
        newIngredientSubscription = SceneLoader::OnLoadSceneHide.Add([this] { NewIngredient(); });
    if (extraAnimation) extraAnimation->SetActive(false);
}

void IngredientButton::NewIngredient() {
    // Dropped first, so one set-up reacts to one hide event and not to later scene loads.
    newIngredientSubscription.Reset();
    IngredientSO::ClearUpgradeAnim(ingredient);
    // Only the animation depends on the button being shown; ClearUpgradeAnim has run either way.
    if (IsShown()) StartRoutine(NewIngredientRoutine());
}

engine::Routine IngredientButton::NewIngredientRoutine() {
    co_await engine::Wait::Seconds(0.5);
    FireTrigger("NewIngredient");
    StationSounds::Play(StationSound::NewIngredient);
}

void IngredientButton::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (blockElement) return;
    KitchenElementClicked();
    ClickButton();
    // Raised after the attempt to fill a plate, whether or not the zone took the ingredient.
    OnIngredientButton.Raise();
}

void IngredientButton::ClickButton() {
    // A true result shows the extra node; a false one, or no zone, fires AddElement. The touch
    // sound follows in both cases.
    if (zone && zone->AddIngredientToPlate(ingredient)) {
        if (extraAnimation) extraAnimation->SetActive(true);
    } else {
        FireTrigger("AddElement");
    }
    StationSounds::Play(StationSound::Touch);
}

engine::RectTransform* IngredientButton::UnblockKitchenElement(const UpgradableSO* upgradable,
                                                               RestaurantStepType /*step*/) {
    // Only the very ingredient of this button lifts the block; null, another kind of upgradable or
    // another ingredient leaves it in place.
    if (!upgradable || !dynamic_cast<const IngredientSO*>(upgradable) || upgradable != ingredient) return nullptr;
    blockElement = false;
    return interfaceRect.Get();
}

engine::Node* IngredientButton::GetIngredient(const IngredientSO* wanted) const {
    return wanted && wanted == ingredient ? InterfaceNode() : nullptr;
}

engine::Node* IngredientButton::GetJoin(const IngredientSO* wanted) const {
    // Matches by group rather than identity, unlike GetIngredient.
    return CookerButton::SharesGroup(ingredient, wanted) ? InterfaceNode() : nullptr;
}

void IngredientButton::FireTrigger(const char* trigger) {
    // An animator that lacks the parameter is left alone.
    if (animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}
