// The toast plate takes nothing.
#include "kitchen/stations/plates/toast_plate.h"

bool ToastPlate::AddIngredient(IngredientSO* /*ingredient*/) {
    return false;
}
