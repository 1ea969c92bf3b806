// Reading LuckyDuckLevelSO.
#include "data/content/lucky_duck_level_so.h"

#include "data/content/level_kind_fields.h"

// Loads a level in two layers: the base class reads its own fields first, then the scripted
// customers, the client maximums and the ingredient lists are read from the same reader.
void LuckyDuckLevelSO::Read(ContentReader& r) {
    LevelDifficultySO::Read(r);
    // The callback below only appends, so without this a second Read of the same object would keep
    // the earlier customers too.
    luckyDuckCustomers.clear();
    r.Array("luckyDuckCustomers", [this](ContentReader& e) {
        LuckyDuckCustomer customer;
        e.Field("customerChampagne", customer.customerChampagne);
        ReadIngredientList(e, "customerCroqueMonsieurIngredients", customer.customerCroqueMonsieurIngredients);
        ReadIngredientList(e, "customerDuckIngredients", customer.customerDuckIngredients);
        e.Field("customerMacaron", customer.customerMacaron);
        // Each call builds a new customer, so nothing carries over from the previous one; the move
        // hands over its two lists without copying them.
        luckyDuckCustomers.push_back(std::move(customer));
    });
    ReadIngredientList(r, "preparedSandwichIngredients", preparedSandwichIngredients);
    r.Field("maxClientCroqueMonsieur", maxClientCroqueMonsieur);
    r.Field("maxClientDuck", maxClientDuck);
    r.Field("maxClientMacaron", maxClientMacaron);
    r.Field("maxClientChampagne", maxClientChampagne);
    ReadIngredientList(r, "croqueMonsieurIngredients", croqueMonsieurIngredients);
    ReadIngredientList(r, "duckIngredients", duckIngredients);
}
