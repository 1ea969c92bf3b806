#pragma once
// The customer kinds of the game and how many of the first ones each world's levels may use.
// Customer kinds are object templates named by resource path ("Customers/Customer1").

#include <string>
#include <vector>

#include "data/content/content_asset.h"

class CustomersSO : public ContentAsset {
public:
    std::vector<std::string> customers;       // template paths
    std::vector<std::string> iconsCustomers;  // sprite ids, one per customer kind
    std::vector<int> maxCustomersWorld;       // by world index

    const std::vector<std::string>& IconsCustomers() const { return iconsCustomers; }
    const std::vector<int>& MaxCustomersWorld() const { return maxCustomersWorld; }

    // The first n kinds, n being the world's entry; empty (with a warning) for an unknown world.
    std::vector<std::string> GetCustomers(int worldIndex) const;

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;
};
