// Combinations of the Asian fish dish.
#include "data/content/asian_meat_plate_data_so.h"

namespace {
constexpr int At(FishIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& AsianMeatPlateDataSO::IngredientNames() const {
    // The leading :: picks the free template. Without it the name would find this member function,
    // which hides the template, and the call would not compile.
    return ::IngredientNames<FishIngredients>();
}

void AsianMeatPlateDataSO::GeneratePlateCombinations() {
    using E = FishIngredients;
    // The fish alone is a complete order.
    AddPlateCombination({At(E::Fish)});
    AddPlateCombination({At(E::Fish), At(E::FishSauce)});
    AddPlateCombination({At(E::Fish), At(E::Vegetables)});
    AddPlateCombination({At(E::Fish), At(E::FishSauce), At(E::Vegetables)});
}
