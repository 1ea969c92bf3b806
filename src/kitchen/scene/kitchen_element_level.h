#pragma once
// Kitchen pictures that change with an upgrade level: one picture object per level (a node that
// usually carries an Image with the level's sprite id), shown for the item's current level.
// Stations call InitElementLevel at level set-up; order icons do the same for their ingredients.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class UpgradableSO;
class IngredientSO;
class ToolSO;

namespace engine {
class Node;
}

class KitchenElementLevel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> elementLevels;  // entry i: the picture for level i

    // Shows the pictures for the upgradable's current level; a locked item (-1) shows none.
    virtual void InitElementLevel(const UpgradableSO* upgradable);

protected:
    void HideAll();
    void ShowEntry(int index);
};

// Pictures in groups of three, one group per level of an ingredient it depends on: shows entry
// (ingredient level x 3 + own level).
class KitchenElementDependencyLevel : public KitchenElementLevel {
public:
    const IngredientSO* dependencyIngredient = nullptr;

    void InitElementLevel(const UpgradableSO* upgradable) override;
};

// Pictures in groups of three per own level: shows as many of the group as the tool's level + 1.
class KitchenElementDependencyLevelTool : public KitchenElementLevel {
public:
    const ToolSO* dependencyTool = nullptr;

    void InitElementLevel(const UpgradableSO* upgradable) override;
};

// Several picture sets that follow the same upgradable, each by its own rule.
class MultiKitchenElementLevel : public KitchenElementLevel {
public:
    std::vector<engine::Ref<KitchenElementLevel>> kitchenElementLevels;

    void InitElementLevel(const UpgradableSO* upgradable) override;
};
