// The stored form of one daily quest (a total of -1 means there is none).
#include "data/save/serializable_quest.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableQuest)
