// The stored form of the welcome-back reward's clocks.
#include "data/save/serializable_player_welcome_back_data.h"

#include "data/save/stored_form_fields.h"

bool SerializablePlayerWelcomeBackData::DatesValid() const {
    return SerializableDateTime::IsValidOrAbsent(l) && SerializableDateTime::IsValidOrAbsent(n);
}

COOKGAME_STORED_FORM(SerializablePlayerWelcomeBackData)
