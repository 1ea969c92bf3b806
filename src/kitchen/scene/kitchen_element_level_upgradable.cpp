// Self-initialising upgrade-level pictures.
#include "kitchen/scene/kitchen_element_level_upgradable.h"

#include "data/content/upgradable_so.h"
#include "platform/engine/node.h"

void KitchenElementLevelUpgradable::Start() {
    // Without an upgradable the level is -1, which matches no index, so all the pictures are
    // switched off.
    int level = upgradable ? upgradable->GetUpgradableLevel() : -1;
    for (size_t i = 0; i < elementLevels.size(); ++i) {
        if (elementLevels[i]) elementLevels[i]->SetActive(static_cast<int>(i) == level);
    }
}
