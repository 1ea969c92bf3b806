// The stored form of a zone's plate: its tool level and ingredient levels.
#include "data/save/serializable_plate_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializablePlateData)
