// The stored form of the player's social record.
#include "data/save/serializable_player_facebook_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializablePlayerFacebookData)
