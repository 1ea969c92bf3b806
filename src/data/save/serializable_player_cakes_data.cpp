// The stored form of the cake giveaway.
#include "data/save/serializable_player_cakes_data.h"

#include "data/save/stored_form_fields.h"

bool SerializablePlayerCakesData::DatesValid() const {
    return SerializableDateTime::IsValidOrAbsent(t) && SerializableDateTime::IsValidOrAbsent(r);
}

COOKGAME_STORED_FORM(SerializablePlayerCakesData)
