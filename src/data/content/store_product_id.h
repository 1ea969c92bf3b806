#pragma once
// The shape of a store product identifier: a lowercase letter or digit first, then lowercase letters,
// digits, '_' and '.', as the store accepts them.

#include <string_view>

bool IsValidStoreProductId(std::string_view id);
