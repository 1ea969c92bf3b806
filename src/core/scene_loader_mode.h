#pragma once
// Which loading-screen art a scene change shows: none, the food truck's, the food festival's or the seasonal
// event's. Other values leave the art as the previous change left it.

enum class SCENE_LOADER_MODE : int { DEFAULT = 0, FOODTRUCK = 1, FOOD_FESTIVAL = 2, SEASONAL = 3 };
