// The starter-pack offer's stored form.
#include "data/save/serializable_player_starter_pack_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializablePlayerStarterPackData)
