// The cooker button: set-up, the tap and the new-ingredient animation.
#include "kitchen/stations/cooker_button.h"

#include <algorithm>

#include "core/scene_loader.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/station_context.h"
#include "kitchen/stations/station_sounds.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"

// Feeds one ingredient to a cooker zone by taps. InitButton must run first, since it stores the
// zone and the ingredient that the tap and the hint lookups rely on; a locked ingredient leaves
// both unset and the node inactive. OnPointerDown runs the virtual ClickButton and then raises the
// event, whether or not the zone took the ingredient.
engine::StaticEvent<> CookerButton::OnCookerButton;

void CookerButton::Awake() {
    animator = GetComponent<engine::Animator>();
}

bool CookerButton::IsIngredientUnlock(const IngredientSO* ingredient) {
    if (!ingredient) return false;
    if (StationContext::InEventLevel()) return ingredient->eventLevel >= 0;
    // With level index 4 the sum is 5, so an unlockLevel of 5 passes and 6 does not.
    return StationContext::CurrentLevelIndex() + 1 >= ingredient->unlockLevel;
}

bool CookerButton::SharesGroup(const IngredientSO* own, const IngredientSO* wanted) {
    if (!own || !wanted || !own->joinUpgradables) return false;
    const auto& members = own->joinUpgradables->upgradables;
    return std::find(members.begin(), members.end(), wanted) != members.end();
}

bool CookerButton::ShowsOff(const IngredientSO* ingredient) {
    return ingredient && (ingredient->IsNewIngredient() || IngredientSO::HasUpgradeAnim(ingredient));
}

void CookerButton::InitButton(CookerZone* zone, IngredientSO* buttonIngredient) {
    if (!IsIngredientUnlock(buttonIngredient)) {
        GetNode()->SetActive(false);
        return;
    }
    ingredient = buttonIngredient;
    cookerZone = zone;
    if (kitchenElementLevel) kitchenElementLevel->InitElementLevel(ingredient);
    if (ShowsOff(ingredient))
        newIngredientSubscription = SceneLoader::OnLoadSceneHide.Add([this] { NewIngredient(); });
}

void CookerButton::NewIngredient() {
    // Dropping the subscription first makes this a one-time show, even if the overlay hides again
    // later.
    newIngredientSubscription.Reset();
    // The upgrade mark is cleared even when the button is not shown and plays nothing.
    IngredientSO::ClearUpgradeAnim(ingredient);
    if (IsShown()) StartRoutine(NewIngredientRoutine());
}

engine::Routine CookerButton::NewIngredientRoutine() {
    co_await engine::Wait::Seconds(0.5);
    FireTrigger("NewIngredient");
    StationSounds::Play(StationSound::NewIngredient);
}

void CookerButton::OnPointerDown(engine::PointerEventData& /*data*/) {
    // A blocked button ignores the tap completely, with no sound and no event, until
    // UnblockKitchenElement clears the flag.
    if (blockElement) return;
    KitchenElementClicked();
    ClickButton();
    OnCookerButton.Raise();
}

void CookerButton::ClickButton() {
    if (cookerZone && !cookerZone->ClickIngredient(ingredient)) FireTrigger("AddElement");
    StationSounds::Play(StationSound::Touch);
}

engine::RectTransform* CookerButton::UnblockKitchenElement(const UpgradableSO* upgradable,
                                                           RestaurantStepType /*step*/) {
    if (!upgradable || !dynamic_cast<const IngredientSO*>(upgradable) || upgradable != ingredient) return nullptr;
    blockElement = false;
    return interfaceRect.Get();
}

engine::Node* CookerButton::GetIngredient(const IngredientSO* wanted) const {
    // The null check matters: on a button without an ingredient, a null request would otherwise
    // count as a match.
    return wanted && wanted == ingredient ? InterfaceNode() : nullptr;
}

engine::Node* CookerButton::GetJoin(const IngredientSO* wanted) const {
    return SharesGroup(ingredient, wanted) ? InterfaceNode() : nullptr;
}

void CookerButton::FireTrigger(const char* trigger) {
    // An animator that lacks the parameter is skipped, so a button can do without either
    // animation.
    if (animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}
