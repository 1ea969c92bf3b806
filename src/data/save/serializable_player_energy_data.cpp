// The stored form of the player's hearts and their clocks.
#include "data/save/serializable_player_energy_data.h"

#include "data/save/stored_form_fields.h"

bool SerializablePlayerEnergyData::DatesValid() const {
    return SerializableDateTime::IsValidOrAbsent(e) && SerializableDateTime::IsValidOrAbsent(i) &&
           SerializableDateTime::IsValidOrAbsent(d);
}

COOKGAME_STORED_FORM(SerializablePlayerEnergyData)
