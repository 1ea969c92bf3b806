// Dates in stored forms.
#include "data/save/serializable_date_time.h"

#include "data/save/stored_form_fields.h"

// Turns the stored binary back into a date or into text, and reads an optional date field.
// IsValidDateTime lets a caller test the binary before relying on ToDateTime; ToString shows an
// unusable one with its number.
DateTime SerializableDateTime::ToDateTime() const {
    return DateTime::FromBinary(d);
}

bool SerializableDateTime::IsValidDateTime() const {
    return DateTime::TryFromBinary(d).has_value();
}

std::string SerializableDateTime::ToString() const {
    auto date = DateTime::TryFromBinary(d);
    return date ? date->ToString() : "invalid date " + std::to_string(d);
}

COOKGAME_STORED_FORM(SerializableDateTime)

std::optional<SerializableDateTime> SerializableDateTime::ReadOptional(JsonReader& reader, std::string_view key) {
    std::optional<SerializableDateTime> date;
    stored_form::ReadField(reader, key, date);
    return date;
}
