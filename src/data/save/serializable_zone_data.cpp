// The stored form of a kitchen zone: its plate and tool levels.
#include "data/save/serializable_zone_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableZoneData)
