#pragma once
// Every class-level event and single instance registers how to clear itself here, so that a test
// (or a restart of the game) begins from a clean slate.

#include <functional>

namespace engine {

class ResetRegistry {
public:
    // Returns a token; Unregister is only needed by objects that die before the program ends.
    static int Register(std::function<void()> reset);
    static void Unregister(int token);
    static void ResetAll();
};

}  // namespace engine
