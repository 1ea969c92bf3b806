// The festival's stored form.
#include "data/save/serializable_food_festival_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableFoodFestivalData)
