#pragma once
// Why the level being played was lost; None while it is not. Continue windows and the root controller read it,
// so the numbers are fixed.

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

// The member's name ("CustomerCantGo"); "LoseReason(n)" for a number outside the enumeration.
std::string LoseReasonName(LoseReason reason);
// The three broken restrictions, which the second-chance window answers.
inline bool IsRestrictionLoss(LoseReason reason) {
    return reason == LoseReason::CustomerCantGo || reason == LoseReason::NoBurn || reason == LoseReason::Garbage;
}
