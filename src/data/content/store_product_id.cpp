// Store product identifiers.
#include "data/content/store_product_id.h"

bool IsValidStoreProductId(std::string_view id) {
    // The empty test comes first because front() below needs a character. A length of 148 passes,
    // 149 does not.
    if (id.empty() || id.size() > 148) return false;
    auto lowerOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    if (!lowerOrDigit(id.front())) return false;
    for (char c : id) {
        if (!lowerOrDigit(c) && c != '_' && c != '.') return false;
    }
    return true;
}
