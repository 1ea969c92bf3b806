#pragma once
// The burger plate: each layer put on raises the top bun by that layer's offset, so the burger grows as it is
// built; the bottom bun shows once the buns are on. Clearing the plate drops the top bun back to where the scene
// put it.

#include "kitchen/stations/plates/plate.h"

class BurgersPlate : public Plate {
public:
    // Scene.
    engine::Ref<engine::Node> bottomBun;
    engine::Ref<engine::RectTransform> topBun;
    engine::Vec2 meat;    // top bun offset for the meat
    engine::Vec2 cheese;  // for the cheese
    engine::Vec2 salad;   // for the salad

    engine::Vec2 BunOrigPos() const { return bunOrigPos; }

    // The dish's rule decides; an accepted layer moves the top bun (offsets add up).
    bool AddIngredient(IngredientSO* ingredient) override;
    // The base clearing, the top bun back in place and the bottom bun hidden.
    void ClearPlate() override;

protected:
    // Takes the top bun's resting place.
    void Awake() override;

private:
    void MoveTopBun(engine::Vec2 offset);

    engine::Vec2 bunOrigPos;
};
