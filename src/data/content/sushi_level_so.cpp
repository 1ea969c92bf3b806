// Reading SushiLevelSO.
#include "data/content/sushi_level_so.h"

#include "data/content/level_kind_fields.h"

void SushiLevelSO::Read(ContentReader& r) {
    LevelDifficultySO::Read(r);
    // The customers are appended below, so without this a second Read would keep the old ones in
    // front of the new.
    sushiCustomers.clear();
    r.Array("sushiCustomers", [this](ContentReader& e) {
        // Each element starts from empty lists and no tea, so nothing carries over from the
        // customer before.
        SushiCustomer customer;
        ReadIngredientList(e, "customerSushiIngredients", customer.customerSushiIngredients);
        ReadIngredientList(e, "customerRamenIngredients", customer.customerRamenIngredients);
        e.Field("customerTea", customer.customerTea);
        // Order in the content is kept; the customer is not used again, so its lists can be moved.
        sushiCustomers.push_back(std::move(customer));
    });
    r.Field("maxClientSushi", maxClientSushi);
    r.Field("maxClientRamen", maxClientRamen);
    r.Field("maxClientTea", maxClientTea);
    ReadIngredientList(r, "sushiIngredients", sushiIngredients);
    ReadIngredientList(r, "ramenIngredients", ramenIngredients);
}
