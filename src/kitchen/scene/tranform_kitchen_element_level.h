#pragma once
// Kitchen pieces that move to other slots as an upgradable gains levels (more stools, a longer
// counter): at level 0, 1 or 2 piece i sits exactly on slot i of that level's set.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class UpgradableSO;

namespace engine {
class Node;
}

class TranformKitchenElementLevel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> elements;  // the pieces that move
    std::vector<engine::Ref<engine::Node>> level1;    // slots at upgrade level 0
    std::vector<engine::Ref<engine::Node>> level2;    // slots at upgrade level 1
    std::vector<engine::Ref<engine::Node>> level3;    // slots at upgrade level 2
    const UpgradableSO* upgradable = nullptr;

protected:
    // First frame: moves the pieces onto the slots of the current level; other levels move nothing.
    void Start() override;
};
