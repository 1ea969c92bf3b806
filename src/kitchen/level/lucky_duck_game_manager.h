#pragma once
// The Lucky Duck's level manager: it plays levels of the Lucky Duck's own kind, closes the croque-monsieur, duck
// and macaron zones on levels that serve none of that dish (and the raclette station when the croque-monsieurs
// come without raclette), and puts its scripted customers' orders first in its lesson levels.

#include <memory>

#include "kitchen/level/game_manager.h"

class CustomerMenu;
class LuckyDuckLevelSO;
struct LuckyDuckCustomer;

class LuckyDuckGameManager : public GameManager {
public:
    // Scene.
    Zone* croqueMonsieurZone = nullptr;
    Zone* duckZone = nullptr;
    Zone* macaronZone = nullptr;
    Zone* champagneZone = nullptr;
    engine::Node* drinkMovement = nullptr;
    engine::Node* raclette = nullptr;

    LuckyDuckLevelSO* Level() const { return _currentLevel; }

    // Keeps the level as the Lucky Duck's kind; another kind ends the set-up with an error.
    void InitLevelData() override;
    // Every zone's set-up, then the zones (and the raclette) the level leaves out are hidden.
    void InitZones() override;
    // Scripted customer k's order replaces order k, then the lesson starts as in every kitchen.
    void InitTutorial() override;

    // A scripted customer's order: a line per croque-monsieur entry, then a line per duck entry. Entry 0 is the
    // base ingredient alone, entry 1 or 2 the base with that ingredient.
    std::shared_ptr<CustomerMenu> ScriptedOrder(const LuckyDuckCustomer& customer) const;

private:
    LuckyDuckLevelSO* _currentLevel = nullptr;
};
