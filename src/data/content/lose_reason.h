#pragma once
// Why the current level was lost: None while it is not. The values are reported to analytics and
// chosen by the continue windows, so they are never renumbered.

#include <string>

enum class LoseReason {
    None = 0,
    LoseLevel = 1,
    Customers = 2,
    Time = 3,
    CustomerCantGo = 4,
    NoBurn = 5,
    Garbage = 6,
};

// The member's name ("Customers"); "LoseReason(n)" for a number outside the enumeration.
std::string LoseReasonName(LoseReason reason);
