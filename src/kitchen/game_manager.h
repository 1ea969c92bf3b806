#pragma once
// The controller of one kitchen level, once per kitchen scene. For now only what the content reads
// while a level runs: that it exists, and the level being played.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class LevelDifficultySO;
class Plate;

class GameManager : public engine::Component {
public:
    // The running level's manager; empty outside a level.
    static engine::InstanceSlot<GameManager> Instance;
    // A plate was sold to a customer (the combo counter answers at once).
    static engine::StaticEvent<Plate*> OnPlateSell;

    LevelDifficultySO* currentLevel = nullptr;

    LevelDifficultySO* CurrentLevel() const { return currentLevel; }

protected:
    // Registers itself as the running level's manager.
    void Awake() override;
    void OnDestroy() override;
};
