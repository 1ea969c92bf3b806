// Pieces that move with the upgrade level.
#include "kitchen/scene/tranform_kitchen_element_level.h"

#include "data/content/upgradable_so.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"

// Moves each piece under its slot for the current upgrade level, once, at start. Levels 0, 1 and 2
// use level1, level2 and level3; any other, including -1 for no upgradable, moves nothing. Pairs
// go by index up to the shorter list, skipping empty references.
void TranformKitchenElementLevel::Start() {
    int level = upgradable ? upgradable->GetUpgradableLevel() : -1;
    Log::Info(NodeName() + " - " + std::to_string(level));
    const std::vector<engine::Ref<engine::Node>>* slots = level == 0   ? &level1
                                                          : level == 1 ? &level2
                                                          : level == 2 ? &level3
                                                                       : nullptr;
    if (!slots) return;
    for (size_t i = 0; i < slots->size() && i < elements.size(); ++i) {
        engine::Node* piece = elements[i].Get();
        engine::Node* slot = (*slots)[i].Get();
        if (!piece || !slot) continue;
        piece->SetParent(slot, true);
        // Set after the parent, since it is relative to the slot.
        piece->SetLocalPosition({0, 0, 0});
    }
}
