/*
 * Defines the storage of the two static tutorial events that the class declares.
 */
#include "kitchen/level/level_tutorial.h"

engine::StaticEvent<> LevelTutorial::OnTutorialStart;
engine::StaticEvent<> LevelTutorial::OnTutorialFinish;
