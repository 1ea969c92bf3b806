// Customer kinds per world.
#include "data/content/customers_so.h"

#include <algorithm>

#include "data/content/content_database.h"
#include "data/content/world_settings_so.h"
#include "platform/device/log.h"

std::vector<std::string> CustomersSO::GetCustomers(int worldIndex) const {
    if (worldIndex < 0 || worldIndex >= static_cast<int>(maxCustomersWorld.size())) {
        Log::Warning("CustomersSO: no customer count for world " + std::to_string(worldIndex));
        return {};
    }
    // Takes the first n kinds, so the order of `customers` decides which appear in a world. With
    // five kinds and counts {2, 3, 9}, world 1 gets the first three and world 2 all five; the
    // clamp keeps the end iterator inside the list.
    size_t n = static_cast<size_t>(std::clamp(maxCustomersWorld[worldIndex], 0, static_cast<int>(customers.size())));
    return std::vector<std::string>(customers.begin(), customers.begin() + static_cast<std::ptrdiff_t>(n));
}

void CustomersSO::Read(ContentReader& r) {
    r.Field("customers", customers);
    r.Field("iconsCustomers", iconsCustomers);
    r.Field("maxCustomersWorld", maxCustomersWorld);
}

void CustomersSO::Check(ContentChecker& c) const {
    c.Require(!customers.empty(), "customers", "needs at least one customer kind");
    c.Require(iconsCustomers.size() == customers.size(), "iconsCustomers", "needs one icon per customer kind");
    size_t worlds = GameWorlds(c.Database()).size();
    // More entries than worlds are accepted, but the loop below holds the surplus ones to the same
    // range.
    c.Require(maxCustomersWorld.size() >= worlds, "maxCustomersWorld",
              "needs one entry per world (" + std::to_string(worlds) + ")");
    for (size_t w = 0; w < maxCustomersWorld.size(); ++w) {
        c.Require(maxCustomersWorld[w] >= 1 && maxCustomersWorld[w] <= static_cast<int>(customers.size()),
                  "maxCustomersWorld[" + std::to_string(w) + "]",
                  "must be 1 to the " + std::to_string(customers.size()) + " customer kinds");
    }
    // All counts this asset as well, so the expected size is 1; with two such assets, each one's
    // check reports the error.
    c.Require(c.Database().All<CustomersSO>().size() == 1, "kind", "the game has exactly one CustomersSO");
}
