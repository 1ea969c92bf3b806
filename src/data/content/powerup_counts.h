#pragma once
// Boost counts in content files: an object with one count per boost kind, named, so a designer reads
// {"TIME": 3, "CUSTOMERS": 0, ...} instead of a bare list. Every kind must be present.

#include <vector>

class ContentReader;

// Fills `out` with the seven counts in POWERUPS order; a missing kind or a negative count is an error.
void ReadPowerupCounts(ContentReader& reader, const char* key, std::vector<int>& out);
