// The daily quests' stored form.
#include "data/save/serializable_quest_manager.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableQuestManager)
