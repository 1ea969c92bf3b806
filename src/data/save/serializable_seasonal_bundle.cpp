// Writing and reading the seasonal bundle's stored form.
#include "data/save/serializable_seasonal_bundle.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

bool SerializableSeasonalBundle::NothingIsNull() const {
    return t == -1 || (ed && ed->IsValidDateTime() && ob);
}

nlohmann::ordered_json SerializableSeasonalBundle::ToJson() const {
    nlohmann::ordered_json j;
    j["t"] = t;
    if (t == -1) return j;
    j["ed"] = ed ? ed->ToJson() : nlohmann::ordered_json();
    j["ob"] = ob ? nlohmann::ordered_json(*ob) : nlohmann::ordered_json();
    j["gg"] = gg;
    return j;
}

void SerializableSeasonalBundle::Read(JsonReader& reader) {
    reader.Read("t", t);
    if (t == -1) return;
    ed = SerializableDateTime::ReadOptional(reader, "ed");
    std::vector<int> bought;
    if (reader.Read("ob", bought)) ob = std::move(bought);
    reader.Read("gg", gg);
}
