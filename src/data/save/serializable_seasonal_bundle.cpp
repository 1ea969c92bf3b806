// The seasonal bundle's stored form.
#include "data/save/serializable_seasonal_bundle.h"

#include "data/save/stored_form_fields.h"

// With a kind of -1 the rest is not looked at; otherwise `ob` need only be present, even empty.
bool SerializableSeasonalBundle::NothingIsNull() const {
    return t == -1 || (ed && ed->IsValidDateTime() && ob);
}

COOKGAME_STORED_FORM(SerializableSeasonalBundle)
