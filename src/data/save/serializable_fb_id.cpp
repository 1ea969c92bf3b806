// The stored form of one friend a life was sent to, an entry of the day's friend list.
#include "data/save/serializable_fb_id.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableFBId)
