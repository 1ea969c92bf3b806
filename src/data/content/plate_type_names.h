#pragma once
// The dish and drink names that content files use for a plate type, in value order (Egg is 0). The tutorial
// and achievement definitions keep a plate type as its number until the kitchen's PlateType joins them.

#include <string>
#include <vector>

const std::vector<std::string>& KnownPlateTypeNames();
