// The day's friend list's stored form.
#include "data/save/serializable_fb_ids.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableFBIds)
