// The cookers' class-level events.
#include "kitchen/cooker.h"

engine::StaticEvent<Cooker*> Cooker::OnBurnCooker;
engine::StaticEvent<engine::Vec2> Cooker::OnGarbageCooker;
