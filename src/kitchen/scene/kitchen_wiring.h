#pragma once
// Puts the kitchen's scenes and templates into the start-up's installers, which the persistent root runs: every
// kitchen scene of the content folder and, for every restaurant, its customers and order icons in its world's art.

namespace kitchen_wiring {

// Once per program, before the game starts; a second call adds nothing.
void Install();

}  // namespace kitchen_wiring
