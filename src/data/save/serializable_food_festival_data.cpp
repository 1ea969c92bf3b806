// Writing and reading the festival's stored form.
#include "data/save/serializable_food_festival_data.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

nlohmann::ordered_json SerializableFoodFestivalData::ToJson() const {
    using nlohmann::ordered_json;
    ordered_json out;
    out["l"] = l ? ordered_json(*l) : ordered_json();
    if (r) {
        out["r"] = ordered_json::array();
        for (bool given : *r) out["r"].push_back(given);
    } else {
        out["r"] = nullptr;
    }
    out["s"] = s ? s->ToJson() : ordered_json();
    out["e"] = e ? e->ToJson() : ordered_json();
    out["j"] = j;
    out["n"] = n;
    return out;
}

void SerializableFoodFestivalData::Read(JsonReader& reader) {
    std::vector<int> levels;
    if (reader.Read("l", levels)) l = std::move(levels);
    std::vector<bool> rewards;
    if (reader.Read("r", rewards)) r = std::move(rewards);
    s = SerializableDateTime::ReadOptional(reader, "s");
    e = SerializableDateTime::ReadOptional(reader, "e");
    reader.Read("j", j);
    reader.Read("n", n);
}
