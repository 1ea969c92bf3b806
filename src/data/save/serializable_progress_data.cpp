// The progress document.
#include "data/save/serializable_progress_data.h"

#include "data/save/stored_form_fields.h"

// Writes the progress document straight to text and reads it back whole or not at all, both
// through the one Fields list.
COOKGAME_STORED_FORM(SerializablePlayerProgressData)

std::string SerializablePlayerProgressData::ToJsonText() const {
    return stored_form::WriteFieldsText(*this);
}

bool SerializablePlayerProgressData::FromJsonText(std::string_view text, SerializablePlayerProgressData& out,
                                                  std::string& error) {
    // Filled apart from `out`, so a text that fails to read leaves `out` as it was.
    SerializablePlayerProgressData form;
    error = ReadJsonForm(text, [&form](JsonReader& r) { form.Read(r); });
    if (!error.empty()) return false;
    out = std::move(form);
    return true;
}
