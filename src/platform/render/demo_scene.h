#pragma once
// A small scene that shows the window at work until the game's first scene takes its place: a panel,
// buttons with emoji pictures that count taps (logging "Egg tapped 1"), a text, a radial timer that runs round,
// and a customer and a cooker in the world that change with it.

#include <string_view>

namespace engine {

inline constexpr std::string_view kDemoScene = "Demo";

// Registers the scene under kDemoScene with the scene manager.
void RegisterDemoScene();

}  // namespace engine
