#pragma once
// Puts the interface's part of the start-up into its installers: the level interface's templates with the
// persistent root's, the world maps with the start scene. The kitchen's part comes with it.

namespace ui_wiring {

// Once per program, before the game starts; a second call adds nothing.
void Install();

}  // namespace ui_wiring
