// The stored form of a world's progress: coins, restaurants, completion.
#include "data/save/serializable_world_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableWorldData)
