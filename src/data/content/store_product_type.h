#pragma once
// How the in-app store treats a product: used up and bought again, bought once for good, or renewed.

#include <string>
#include <vector>

// The store itself defines the kinds; the catalogue writes them by name.
#include "platform/services/store_service.h"

inline const std::vector<std::string>& ProductTypeNames() {
    static const std::vector<std::string> names = {"Consumable", "NonConsumable", "Subscription"};
    return names;
}
