#pragma once
// The nachos zone: one cooker zone and one cooker button make batches, and three small plates (one variant of the
// dish each) take the batches in turn, passing over full plates. Plates show whatever the plate tool's quantity;
// the zone has no ingredient buttons or decoration pictures.
//
// What a player reads: MacaronType (the plate that receives the next batch).

#include "kitchen/stations/zones/zone.h"

class NachosPlate;

class NachosZone : public Zone {
public:
    static constexpr int kPlates = 3;

    int MacaronType() const { return macaronType; }

    // Hidden while locked; otherwise the cooker zone, the cooker button and plate i with the dish's ingredient i.
    void InitZone(ZoneDataSO* zoneData) override;
    // A cooked batch goes to the next plate that is not full; always false, so the cooker keeps its product
    // unless it releases by itself.
    bool AddIngredientToPlate(IngredientSO* ingredient) override;
    // Moves the turn to the next plate.
    void IncreaseMacaronType();

private:
    NachosPlate* PlateAt(int index) const;

    int macaronType = 0;
};
