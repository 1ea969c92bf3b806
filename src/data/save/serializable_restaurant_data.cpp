// The stored form of a restaurant's progress: its zones, each level's difficulty and attempts, the.
#include "data/save/serializable_restaurant_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableRestaurantData)
