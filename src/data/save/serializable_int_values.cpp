// The stored form of a row of integers, a row of SerializableIntMatrix.
#include "data/save/serializable_int_values.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializableIntValues)
