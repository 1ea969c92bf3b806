// The stored form of the player's settings: sound, notifications and language.
#include "data/save/serializable_player_settings_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializablePlayerSettingsData)
