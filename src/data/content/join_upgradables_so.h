#pragma once
// A group of ingredients or tools that share one upgrade level. Its own tables and costs are what
// the upgrade screens show; its level is its first member's, and writing it writes every member.

#include <vector>

#include "data/content/upgradable_so.h"

class JoinUpgradablesSO : public UpgradableSO {
public:
    bool isIngredient = false;  // content: the group joins ingredients rather than tools
    // Members in the order the start-up linking enrolled them; never cleared.
    std::vector<UpgradableSO*> upgradables;

    bool IsIngredient() const { return isIngredient; }
    const std::vector<UpgradableSO*>& Upgradables() const { return upgradables; }

    // Enrols a member once: a member it already holds (or none) is refused with a warning.
    void AddUpgradables(UpgradableSO* upgradable);

    // Always the player's level of the first member; event levels are not consulted.
    int GetUpgradableLevel() const override;
    void SetUpgradableLevel(int level) override;

    void Read(ContentReader& reader) override;
    // Runs after linking: the group must have members, all of the kind `isIngredient` names.
    void Check(ContentChecker& checker) const override;
};
