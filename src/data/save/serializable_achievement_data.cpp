// The stored form of one achievement's progress, an entry of the achievements document.
#include "data/save/serializable_achievement_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableAchievementData)
