// The plates' class-level event.
#include "kitchen/plate.h"

engine::StaticEvent<engine::Vec2> Plate::OnPlateToGarbage;
