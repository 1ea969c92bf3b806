// The second-chance window.
#include "ui/level/second_chance_panel.h"

engine::StaticEvent<> SecondChancePanel::OnUseSecondChance;
