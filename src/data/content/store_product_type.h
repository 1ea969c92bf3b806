#pragma once
// How the in-app store treats a product: used up and bought again, bought once for good, or renewed.

#include <string>
#include <vector>

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

inline const std::vector<std::string>& ProductTypeNames() {
    static const std::vector<std::string> names = {"Consumable", "NonConsumable", "Subscription"};
    return names;
}
