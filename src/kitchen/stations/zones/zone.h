#pragma once
// The corner of the kitchen that makes one dish: its plates, its cooker zones (cookers of one tool each), its
// cooker buttons (ingredients cooked first) and its ingredient buttons (ingredients put straight on a plate). The
// level manager sets zone i up with the restaurant's zone definition i: the zone shows only when its dish is in
// use at the level being played, shows as many plates and cookers as the tools' upgrade quantities allow and hides
// the buttons of ingredients not unlocked yet. During play it is the switchboard between its stations; for the
// lessons it answers which station stands for an ingredient or an order, and blocks or unblocks them all.
//
// What a player reads: PlateData (the dish; null while the zone is hidden), the stations' lists, and
// ButtonFor (the element to press for an ingredient).

#include <vector>

#include "data/content/plate_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class Cooker;
class CookerButton;
class CookerZone;
class CustomerMenuPlate;
class IngredientButton;
class IngredientSO;
class KitchenElement;
class KitchenElementLevel;
class Plate;
class PlateDataSO;
class TutorialPlate;
class UpgradableSO;
class ZoneDataSO;
enum class RestaurantStepType;

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class Zone : public engine::Component {
public:
    // Scene.
    bool cookMultiplePlates = false;  // the dish's first ingredient goes onto every shown plate at once
    std::vector<engine::Ref<CookerButton>> cookerButtons;          // button i: the dish's ingredient i
    std::vector<engine::Ref<IngredientButton>> ingredientButtons;  // button j: ingredient j + cooker buttons
    std::vector<engine::Ref<CookerZone>> cookerZones;              // cooker zone i: the definition's tool i
    std::vector<engine::Ref<Plate>> plates;       // the first n are shown, n = the plate tool's quantity
    engine::Ref<KitchenElementLevel> zoneLevels;  // decoration, at the first tool's level

    // The dish, once the zone is unlocked.
    PlateDataSO* plateData = nullptr;
    PlateDataSO* PlateData() const { return plateData; }

    // Set-up at level start: shown with its dish when the dish is in use at this level, hidden otherwise.
    virtual void InitZone(ZoneDataSO* zoneData);
    // In an event level: the event's level of the dish's plate tool is 0 or more; otherwise the level's number
    // (index + 1) has reached the zone's unlock level.
    static bool IsZoneUnlock(const ZoneDataSO* zoneData);
    // From an ingredient button or a cooker delivering its product: onto the first shown plate that takes it
    // (onto every shown plate when cooking for several plates).
    virtual bool AddIngredientToPlate(IngredientSO* ingredient);
    // At least one shown plate is empty.
    virtual bool IsPlateFree();
    // Lessons: the first station that unblocks itself for the upgradable (cooker buttons, ingredient buttons,
    // cookers, then plates), and its rectangle.
    virtual engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step);
    // Hint: the first plate that suits an order line of this zone's dish.
    virtual Plate* GetPlate(::PlateType plateType, const std::vector<IngredientSO*>& orderIngredients);
    // Hint: the first cooker holding one of the order's ingredients.
    virtual Cooker* GetCooker(const std::vector<IngredientSO*>& orderIngredients);
    // Hint: where the ingredient's button is.
    virtual engine::Node* GetIngredient(const IngredientSO* ingredient);
    // From a portion stack; only stack zones have them.
    virtual bool AddIngredientFromCumulativePlateToPlate(IngredientSO* ingredient);
    // Hint: a shown cooker of this dish can take an order of that plate type.
    bool CanCook(::PlateType plateType) const;
    // The same three questions about an order icon's line, as the level manager asks them.
    Plate* GetPlate(const CustomerMenuPlate* icon);
    Cooker* GetCooker(const CustomerMenuPlate* icon);
    bool CanCook(const CustomerMenuPlate* icon) const;

    // Every button, cooker and plate refuses taps, or takes them again (portion stacks stay tappable).
    void BlockZone();
    void UnblockZone();
    // Pre-fills the shown plates with a lesson's dishes of this zone.
    void GenerateTutorialPlates(const std::vector<TutorialPlate>& tutorialPlates);

    // For bots: the shown button that puts the ingredient on a plate or into a cooker; null when none.
    KitchenElement* ButtonFor(const IngredientSO* ingredient) const;
    // The shown plates, in order.
    std::vector<Plate*> ShownPlates() const;

protected:
    // The set-up steps of an unlocked zone (the dish, cooker zones, buttons, plates).
    void InitStations(ZoneDataSO* zoneData);
    void ShowZoneLevels(const UpgradableSO* upgradable);
    void SetBlocked(bool blocked);
    bool TryShownPlates(IngredientSO* ingredient);
};
