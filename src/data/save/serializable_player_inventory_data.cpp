// The stored form of the player's inventory: gems, boosts per kind and mini cakes.
#include "data/save/serializable_player_inventory_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializablePlayerInventoryData)
