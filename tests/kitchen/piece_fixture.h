#pragma once
// Stations of the restaurants that have no content yet: their dishes, ingredients and tools are made in code, with
// upgrade levels fixed by the test instead of read from the player's record, and their stations are built the way
// the station fixture builds the donut café's.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "data/content/plate_data_so.h"
#include "kitchen/station_fixture.h"
#include "data/content/zone_data_so.h"

// An ingredient at a level the test sets.
class FixedIngredient : public IngredientSO {
public:
    int level = 0;
    int GetUpgradableLevel() const override { return level; }
};

// A tool at a level the test sets.
class FixedTool : public ToolSO {
public:
    int level = 0;
    int GetUpgradableLevel() const override { return level; }
};

class PieceTest : public StationTest {
public:
    // An ingredient at position `index` of its dish, unlocked from the first level.
    FixedIngredient* NewIngredient(int index) {
        auto ingredient = std::make_unique<FixedIngredient>();
        ingredient->upgradableIndex = index;
        ingredient->unlockLevel = 1;
        ingredient->tipsAmount = {1, 2, 3, 4};
        ingredient->levelUpCosts = {1, 1, 1};
        return Keep(std::move(ingredient));
    }
    // A tool whose quantity (and cooking time) per level is given.
    FixedTool* NewTool(std::vector<int> quantity, int unlockLevel = 1, std::vector<int> time = {2, 2, 2, 2}) {
        auto tool = std::make_unique<FixedTool>();
        tool->unlockLevel = unlockLevel;
        tool->quantityAmount = std::move(quantity);
        tool->timeAmount = std::move(time);
        tool->overcookTimeAmount = {6, 6, 6, 6};
        tool->levelUpCosts = {1, 1, 1};
        return Keep(std::move(tool));
    }
    // A dish of kind D with `count` ingredients and a plate tool of the given quantities.
    template <class D>
    D* NewDish(PlateType type, size_t count, std::vector<int> plateQuantity = {2, 3, 3, 4}) {
        auto dish = std::make_unique<D>();
        dish->plateType = type;
        dish->plateTool = NewTool(std::move(plateQuantity));
        dish->plateTool->plateTool = true;
        dish->plateTool->upgradableIndex = -1;
        for (size_t i = 0; i < count; ++i) dish->ingredients.push_back(NewIngredient(static_cast<int>(i)));
        return Keep(std::move(dish));
    }
    ZoneDataSO* NewZoneData(PlateDataSO* dish, std::vector<ToolSO*> tools) {
        auto zone = std::make_unique<ZoneDataSO>();
        zone->plate = dish;
        zone->tools = std::move(tools);
        return Keep(std::move(zone));
    }
    // A plate of kind T under `parent`, with one picture set per ingredient.
    template <class T>
    T* AddPlate(engine::Node* parent, const std::string& name, engine::Vec3 at, size_t pictures) {
        return engine::Instantiate(BuildPlate<T>(name, at, pictures), parent)->template GetComponent<T>();
    }
    // A cooker group of kind T with `count` cookers under `parent`.
    template <class T = CookerZone>
    T* AddCookerZone(engine::Node* parent, const std::string& name, int count, float y = -1) {
        engine::Node* node = parent->AddChild(name);
        auto* cookers = node->AddComponent<T>();
        for (int i = 0; i < count; ++i) {
            engine::Vec3 at{-3.0f + 1.6f * static_cast<float>(i), y, 0};
            auto* cooker = engine::Instantiate(BuildCooker(name + std::to_string(i), at), node)->GetComponent<Cooker>();
            cookers->cookers.emplace_back(cooker);
        }
        return cookers;
    }

private:
    template <class T>
    T* Keep(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        owned.push_back(std::move(asset));
        return raw;
    }

    std::vector<std::unique_ptr<ContentAsset>> owned;
};
