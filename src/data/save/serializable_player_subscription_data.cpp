// The subscriber record's stored form.
#include "data/save/serializable_player_subscription_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializablePlayerSubscriptionData)
