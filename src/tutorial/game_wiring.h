#pragma once
// Wires the folders above the core into the start-up and the level interface: the kitchen's scenes and
// templates, the level interface's templates and the world maps (ui_wiring), and the kitchen lessons the level
// interface carries. The program and every test program call it once before the game starts.

namespace game_wiring {

// A second call adds nothing.
void Install();

}  // namespace game_wiring
