// The stored form of the rating prompt's clock.
#include "data/save/serializable_player_rate_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializablePlayerRateData)
