// Combinations of the sushi board.
#include "data/content/sushi_plate_data_so.h"

namespace {
constexpr int At(SushiIngredients e) {
    return static_cast<int>(e);
}

constexpr int kRows = 3;
// Index 0 has two uses: as a choice it means the row is absent, and as a column of the table it
// holds the row's rice. Fish start at 1, so a choice above 0 is also the fish's column.
constexpr int kChoices = 4;  // absent, then the row's three fish
}  // namespace

const std::vector<std::string>& SushiPlateDataSO::IngredientNames() const {
    return ::IngredientNames<SushiIngredients>();
}

void SushiPlateDataSO::GeneratePlateCombinations() {
    using E = SushiIngredients;
    // A row's rice, then its fish in choice order.
    static constexpr E rows[kRows][kChoices] = {{E::Sushi_1, E::Tuna_1, E::Lemonfish_1, E::Salmon_1},
                                                {E::Sushi_2, E::Tuna_2, E::Lemonfish_2, E::Salmon_2},
                                                {E::Sushi_3, E::Tuna_3, E::Lemonfish_3, E::Salmon_3}};
    for (int first = 0; first < kChoices; ++first) {
        for (int second = 0; second < kChoices; ++second) {
            for (int third = 0; third < kChoices; ++third) {
                // For choices 0, 2, 1 the first row is skipped, the second adds Sushi_2 and
                // Lemonfish_2, and the third adds Sushi_3 and Tuna_3.
                const int choice[kRows] = {first, second, third};
                std::vector<int> combination;
                for (int row = 0; row < kRows; ++row) {
                    if (choice[row] == 0) continue;
                    combination.push_back(At(rows[row][0]));
                    combination.push_back(At(rows[row][choice[row]]));
                }
                // Only the choices 0, 0, 0 leave the list empty, so 63 of the 4 * 4 * 4 = 64
                // boards are added.
                if (!combination.empty()) AddPlateCombination(combination);
            }
        }
    }
}
