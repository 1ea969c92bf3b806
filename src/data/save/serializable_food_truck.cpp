// A truck tour's stored form.
#include "data/save/serializable_food_truck.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableFoodTruck)
