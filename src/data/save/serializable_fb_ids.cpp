// Writing and reading the friend list's stored form.
#include "data/save/serializable_fb_ids.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

nlohmann::ordered_json SerializableFBId::ToJson() const {
    nlohmann::ordered_json j;
    j["i"] = i;
    j["r"] = r;
    j["f"] = f;
    return j;
}

void SerializableFBId::Read(JsonReader& reader) {
    reader.Read("i", i);
    reader.Read("r", r);
    reader.Read("f", f);
}

nlohmann::ordered_json SerializableFBIds::ToJson() const {
    nlohmann::ordered_json j;
    j["ids"] = nlohmann::ordered_json::array();
    for (const auto& id : ids) j["ids"].push_back(id.ToJson());
    j["d"] = d ? d->ToJson() : nlohmann::ordered_json();
    return j;
}

void SerializableFBIds::Read(JsonReader& reader) {
    ids.clear();
    reader.ReadArray("ids", [this](JsonReader& element, size_t) {
        SerializableFBId id;
        id.Read(element);
        ids.push_back(std::move(id));
    });
    d = SerializableDateTime::ReadOptional(reader, "d");
}
