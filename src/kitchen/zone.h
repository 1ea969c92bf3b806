#pragma once
// A corner of the kitchen that makes one dish. For now what the level manager calls on it: the set-up that shows
// the zone only when its dish is unlocked for the level, blocking and unblocking its stations, the tutorial's
// pre-made plates and the tutorial's queries. Its plates, cookers and buttons come with the stations; until then
// the queries answer nothing.

#include <vector>

#include "platform/engine/component.h"

class Cooker;
class CustomerMenuPlate;
class IngredientSO;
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
    PlateDataSO* plateData = nullptr;  // the dish, once the zone is unlocked

    // Shows the zone with its dish when the dish is unlocked for the level being played; hides it otherwise.
    virtual void InitZone(ZoneDataSO* zoneData);
    // Whether the zone's dish is in use in the level being played.
    static bool IsZoneUnlock(const ZoneDataSO* zoneData);
    // Every station of the zone refuses taps, or takes them again.
    void BlockZone() { blocked = true; }
    void UnblockZone() { blocked = false; }
    bool IsBlocked() const { return blocked; }
    // Pre-fills the zone's plates for a tutorial level.
    void GenerateTutorialPlates(const std::vector<TutorialPlate>& tutorialPlates);

    // Tutorial queries, none answered until the zone has stations:
    // the first station for the upgradable, unblocked, and its rectangle;
    virtual engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step);
    // the plate that can serve the order icon's line;
    virtual Plate* GetPlate(const CustomerMenuPlate* icon);
    // the cooker that can cook for it;
    virtual Cooker* GetCooker(const CustomerMenuPlate* icon);
    // the button of the ingredient;
    virtual engine::Node* GetIngredient(const IngredientSO* ingredient);
    // whether a cooker of the zone can cook the icon's dish.
    bool CanCook(const CustomerMenuPlate* icon) const;

private:
    bool blocked = false;
};
