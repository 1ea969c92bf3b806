#pragma once
// Upgrade-level pictures that set themselves up on their first frame from an upgradable chosen in
// the scene.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class UpgradableSO;

namespace engine {
class Node;
}

class KitchenElementLevelUpgradable : public engine::Component {
public:
    const UpgradableSO* upgradable = nullptr;
    std::vector<engine::Ref<engine::Node>> elementLevels;  // entry i: the picture for level i

protected:
    // First frame: shows the picture of the upgradable's current level.
    void Start() override;
};
