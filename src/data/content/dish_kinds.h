#pragma once
// The content kinds of the kitchen: the dish kinds, the zone and the per-world level kinds.

class ContentDatabase;

// One line per dish kind; a new kind adds its line here.
void RegisterDishKinds(ContentDatabase& database);
// Dish kinds, ZoneDataSO and the level kinds.
void RegisterKitchenContentKinds(ContentDatabase& database);
