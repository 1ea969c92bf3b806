// Upgrade-level pictures.
#include "kitchen/scene/kitchen_element_level.h"

#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "platform/engine/node.h"

namespace {
// No upgradable counts the same as a locked one, -1, so callers need one test for both.
int LevelOf(const UpgradableSO* upgradable) {
    return upgradable ? upgradable->GetUpgradableLevel() : -1;
}
}  // namespace

void KitchenElementLevel::HideAll() {
    for (auto& entry : elementLevels) {
        if (entry) entry->SetActive(false);
    }
}

void KitchenElementLevel::ShowEntry(int index) {
    // Indexes outside the list are ignored, so the subclasses can pass a computed index without
    // checking how many pictures the scene supplied.
    if (index < 0 || index >= static_cast<int>(elementLevels.size())) return;
    if (auto& entry = elementLevels[index]) entry->SetActive(true);
}

void KitchenElementLevel::InitElementLevel(const UpgradableSO* upgradable) {
    int level = LevelOf(upgradable);
    for (size_t i = 0; i < elementLevels.size(); ++i) {
        // The index is cast to int because the level can be -1; no entry matches it, so all are
        // switched off.
        if (elementLevels[i]) elementLevels[i]->SetActive(static_cast<int>(i) == level);
    }
}

void KitchenElementDependencyLevel::InitElementLevel(const UpgradableSO* upgradable) {
    HideAll();
    int level = LevelOf(upgradable);
    int dependency = LevelOf(dependencyIngredient);
    if (level < 0 || dependency < 0) return;
    // An ingredient at level 2 and an own level of 1 show entry 2 x 3 + 1 = 7.
    ShowEntry(dependency * 3 + level);
}

void KitchenElementDependencyLevelTool::InitElementLevel(const UpgradableSO* upgradable) {
    HideAll();
    int level = LevelOf(upgradable);
    int tool = LevelOf(dependencyTool);
    if (level < 0) return;
    // Own level 1 with the tool at level 2 shows entries 3, 4 and 5. A locked tool (-1) ends the
    // range before it starts, so nothing shows.
    for (int i = level * 3; i <= level * 3 + tool; ++i) ShowEntry(i);
}

// Passes the upgradable on to the members; this object's own elementLevels are left alone.
void MultiKitchenElementLevel::InitElementLevel(const UpgradableSO* upgradable) {
    for (auto& member : kitchenElementLevels) {
        if (member) member->InitElementLevel(upgradable);
    }
}
