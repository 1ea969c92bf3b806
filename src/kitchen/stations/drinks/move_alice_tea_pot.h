#pragma once
// The tea party's pot: it travels in world space to each refilling cup. Pouring points come in groups of three, one
// group per upgrade level of the tea (the first zone's ingredient 12), so a better tea set pours from its own spots.

#include "kitchen/stations/drinks/move_drink.h"

class MoveAliceTeaPot : public MoveDrink {
public:
    static constexpr int kTeaZone = 0;
    static constexpr int kTeaIngredient = 12;

    // The pouring point of a cup at the tea's current level.
    int PouringPointIndex(int cup) const { return PouringPoint(cup, TeaLevel()); }
    // Group (level - 1), entry `cup`; a tea at level 0 (or unknown) pours from the first group.
    static int PouringPoint(int cup, int teaLevel);
    // The current restaurant's level of the tea; -1 without a player record.
    static int TeaLevel();

protected:
    engine::Routine Move() override;

private:
    engine::Routine ApproachWorld(engine::Vec3 target);
};
