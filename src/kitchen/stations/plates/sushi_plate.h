#pragma once
// The sushi board: up to three rolls side by side, each row topped once. A roll goes on when that roll is not on
// the board yet; a topping lands on the first row whose roll is on and which has no topping yet. The board's
// pictures follow the dish's twelve ingredients: row r's roll at 4r, its three toppings at 4r + 1 to 4r + 3. The
// dish's assembly rule is not asked.

#include "kitchen/stations/plates/plate.h"

class SushiPlate : public Plate {
public:
    static constexpr int kRowSize = 4;

    bool AddIngredient(IngredientSO* ingredient) override;

private:
    bool AddRoll(IngredientSO* roll);
    bool AddTopping(int toppingIndex);
    bool PictureShown(int index) const;
};
