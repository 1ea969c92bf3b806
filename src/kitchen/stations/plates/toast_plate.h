#pragma once
// The toast plate: it is filled by its own toaster's products only as the scene animates them; buttons, cookers and
// stacks put nothing on it.

#include "kitchen/stations/plates/plate.h"

class ToastPlate : public Plate {
public:
    // Always refuses.
    bool AddIngredient(IngredientSO* ingredient) override;
};
