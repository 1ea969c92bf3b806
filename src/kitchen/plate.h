#pragma once
// The station on which the player assembles one dish. For now only what order matching reads (the
// dish it makes and the ingredients on it) and the throw-away event the level listens to.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class PlateDataSO;
class IngredientSO;

class Plate : public engine::Component {
public:
    // A plate's contents were thrown away; the plate's world position.
    static engine::StaticEvent<engine::Vec2> OnPlateToGarbage;

    PlateDataSO* plateData = nullptr;
    std::vector<IngredientSO*> plateElements;  // in the order the dish keeps them

    PlateDataSO* PlateData() const { return plateData; }
    const std::vector<IngredientSO*>& PlateElements() const { return plateElements; }
    bool IsPlateFree() const { return plateElements.empty(); }
};
