#pragma once
// The level the kitchen is playing, for content definitions that answer differently during an event level. The
// kitchen sits above the data, so its level installs the answer when it wakes; without a live level there is none.

#include <functional>

#include "platform/engine/object.h"

class LevelDifficultySO;

namespace engine {
class Component;
}

class RunningLevel {
public:
    // The answer lasts while owner lives or until the owner clears it.
    static void Set(engine::Component* owner, std::function<const LevelDifficultySO*()> level);
    static void ClearIf(const engine::Component* owner);
    // The level being played, or null.
    static const LevelDifficultySO* Get();
};
