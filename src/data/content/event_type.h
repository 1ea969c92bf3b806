#pragma once
// Which timed event an event level belongs to (carried by the level's event part). The numbers are stored in
// event definitions ("t" of an event part).

enum class EVENT_TYPE { FOODTRUCK = 0, FOOD_FESTIVAL = 1, SEASONAL = 2 };
