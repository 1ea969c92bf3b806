#pragma once
// The process's random source for the in-memory masks of ProtectedInt: made and seeded from the clock on the
// first draw. Main thread only; it does not lock.

#include <cstdint>

namespace OrvaneTools {

class Random {
public:
    // An integer from 0 up to, but excluding, 2^31 - 1.
    static int Next();
};

}  // namespace OrvaneTools
