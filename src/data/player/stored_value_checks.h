#pragma once
// Checks of the values a stored document gives a record. A save comes from a file anyone can edit (or damage): a
// negative balance or count is read as 0 with a warning, so it is not kept and saved again.

#include <string_view>

// `value`, or 0 with a warning naming `what` ("coins of world 1") when it is negative.
int StoredCount(int value, std::string_view what);
