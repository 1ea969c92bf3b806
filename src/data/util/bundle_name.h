#pragma once
// Which downloaded-bundle names may become file paths: the bundle list, the cache and the stored bundle records
// all refuse the rest.

#include <string_view>

// Letters, digits, '_' and '-', 1 to 100 characters: the only bundle names that become file paths.
bool IsPlainBundleName(std::string_view name);
