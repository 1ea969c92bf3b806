#pragma once
// One of the nachos zone's three small plates: each holds one fixed variant of the dish (plate i the dish's
// ingredient i) and up to three portions of it. Cooked batches add the plate tool's quantity of portions; a tap
// serves one portion to a waiting customer. Throwing the plate away empties its portions and keeps its variant, so
// the plate fills and sells again.
//
// What a player reads: CurrentQuantity (portions on the plate, 0 to 3), PlateElements (the fixed variant).

#include <vector>

#include "kitchen/stations/plates/plate.h"

class NachosPlate : public Plate {
public:
    static constexpr int kMaxPortions = 3;

    // Scene.
    std::vector<engine::Ref<engine::Node>> nachos;  // portion pictures: portion j shows while j < CurrentQuantity

    int CurrentQuantity() const { return currentQuantity; }

    // Set-up by the nachos zone: the base set-up, then the plate holds the dish's ingredient `index`.
    void InitPlate(PlateDataSO* dish, int index);
    using Plate::InitPlate;
    // Portion pictures follow CurrentQuantity.
    void UpdateNachos();

    // A batch: the plate tool's quantity of portions more, up to three; false once the plate holds three.
    bool AddIngredient(IngredientSO* ingredient) override;
    // One portion to the customer whose order takes it; the variant stays on the plate.
    void SellPlate() override;
    // The base clearing, then the plate's variant is back with no portions.
    void ClearPlate() override;
    void OnPointerDown(engine::PointerEventData& data) override;

private:
    IngredientSO* variant = nullptr;
    int currentQuantity = 0;
};
