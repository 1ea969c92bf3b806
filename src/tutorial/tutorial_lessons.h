#pragma once
// The world map's scripted lessons, one step table each, played by the lesson runner. The map's panels are
// reached through what the lessons point at (the first restaurant on the map, its panel's Play button).

#include <string>

class TutorialManager;
class WorldMenuController;

namespace tutorial_lessons {

// Starts the named lesson at step 0; false for a lesson this map does not offer yet (nothing is armed then).
bool Has(const std::string& lesson);
void Run(const std::string& lesson, TutorialManager& runner, WorldMenuController& map);

}  // namespace tutorial_lessons
