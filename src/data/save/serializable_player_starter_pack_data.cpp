// Writing and reading the starter-pack offer's stored form.
#include "data/save/serializable_player_starter_pack_data.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

nlohmann::ordered_json SerializablePlayerStarterPackData::ToJson() const {
    nlohmann::ordered_json j;
    j["o"] = o;
    j["e"] = e ? e->ToJson() : nlohmann::ordered_json();
    j["l"] = l ? l->ToJson() : nlohmann::ordered_json();
    j["c"] = c;
    j["p"] = p;
    return j;
}

void SerializablePlayerStarterPackData::Read(JsonReader& reader) {
    reader.Read("o", o);
    e = SerializableDateTime::ReadOptional(reader, "e");
    l = SerializableDateTime::ReadOptional(reader, "l");
    reader.Read("c", c);
    reader.Read("p", p);
}
