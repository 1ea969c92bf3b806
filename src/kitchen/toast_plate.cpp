// The toast plate takes nothing.
#include "kitchen/toast_plate.h"

bool ToastPlate::AddIngredient(IngredientSO* /*ingredient*/) {
    return false;
}
