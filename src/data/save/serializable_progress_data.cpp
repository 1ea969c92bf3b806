// Writing and reading the progress document.
#include "data/save/serializable_progress_data.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

using nlohmann::ordered_json;

ordered_json SerializablePlateData::ToJson() const {
    ordered_json j;
    j["t"] = t;
    j["i"] = i;
    return j;
}

void SerializablePlateData::Read(JsonReader& r) {
    r.Read("t", t);
    r.Read("i", i);
}

ordered_json SerializableZoneData::ToJson() const {
    ordered_json j;
    j["p"] = p.ToJson();
    j["t"] = t;
    return j;
}

void SerializableZoneData::Read(JsonReader& r) {
    r.ReadObject("p", [this](JsonReader& o) { p.Read(o); });
    r.Read("t", t);
}

ordered_json SerializableRestaurantData::ToJson() const {
    ordered_json j;
    j["z"] = ordered_json::array();
    for (const auto& zone : z) j["z"].push_back(zone.ToJson());
    j["d"] = d;
    j["a"] = a;
    j["u"] = u;
    j["f"] = f;
    j["r"] = r;
    return j;
}

void SerializableRestaurantData::Read(JsonReader& reader) {
    z.clear();
    reader.ReadArray("z", [this](JsonReader& e, size_t) {
        SerializableZoneData zone;
        zone.Read(e);
        z.push_back(std::move(zone));
    });
    reader.Read("d", d);
    reader.Read("a", a);
    reader.Read("u", u);
    reader.Read("f", f);
    reader.Read("r", r);
}

ordered_json SerializableWorldData::ToJson() const {
    ordered_json j;
    j["c"] = c;
    j["r"] = ordered_json::array();
    for (const auto& restaurant : r) j["r"].push_back(restaurant.ToJson());
    j["w"] = w;
    return j;
}

void SerializableWorldData::Read(JsonReader& reader) {
    reader.Read("c", c);
    r.clear();
    reader.ReadArray("r", [this](JsonReader& e, size_t) {
        SerializableRestaurantData restaurant;
        restaurant.Read(e);
        r.push_back(std::move(restaurant));
    });
    reader.Read("w", w);
}

ordered_json SerializablePlayerProgressData::ToJson() const {
    ordered_json j;
    if (w) {
        j["w"] = ordered_json::array();
        for (const auto& world : *w) j["w"].push_back(world.ToJson());
    } else {
        j["w"] = nullptr;
    }
    return j;
}

std::string SerializablePlayerProgressData::ToJsonText() const {
    return WriteJson(ToJson());
}

void SerializablePlayerProgressData::Read(JsonReader& reader) {
    std::vector<SerializableWorldData> worlds;
    bool present = reader.ReadArray("w", [&worlds](JsonReader& e, size_t) {
        SerializableWorldData world;
        world.Read(e);
        worlds.push_back(std::move(world));
    });
    if (present) {
        w = std::move(worlds);
    } else {
        w.reset();
    }
}

bool SerializablePlayerProgressData::FromJsonText(std::string_view text, SerializablePlayerProgressData& out,
                                                  std::string& error) {
    SerializablePlayerProgressData form;
    error = ReadJsonForm(text, [&form](JsonReader& r) { form.Read(r); });
    if (!error.empty()) return false;
    out = std::move(form);
    return true;
}
