// Dates in stored forms.
#include "data/save/serializable_date_time.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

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

nlohmann::ordered_json SerializableDateTime::ToJson() const {
    nlohmann::ordered_json j;
    j["d"] = d;
    return j;
}

void SerializableDateTime::Read(JsonReader& reader) {
    reader.Read("d", d);
}

std::optional<SerializableDateTime> SerializableDateTime::ReadOptional(JsonReader& reader, std::string_view key) {
    SerializableDateTime date;
    if (!reader.ReadObject(key, [&date](JsonReader& object) { date.Read(object); })) return std::nullopt;
    return date;
}
