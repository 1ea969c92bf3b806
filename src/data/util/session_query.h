#pragma once
// The one question about the player's progress that start-up reporting asks before the root controller's own
// code can answer it: is this the player's first session (no world record yet)? The root controller installs
// the answer; without one there is no root controller, and reports that need it wait.

#include <functional>
#include <optional>

class SessionQuery {
public:
    // Nothing while no root controller exists; else whether this is the player's first session.
    static std::optional<bool> IsFirstSession();

    // Installed by the root controller on creation; cleared by the reset registry.
    static void Set(std::function<std::optional<bool>()> query);
};
