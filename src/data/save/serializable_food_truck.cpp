// Writing and reading a truck tour's stored form.
#include "data/save/serializable_food_truck.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

nlohmann::ordered_json SerializableFoodTruck::ToJson() const {
    using nlohmann::ordered_json;
    ordered_json out;
    out["c"] = c;
    out["s"] = s ? s->ToJson() : ordered_json();
    out["e"] = e ? e->ToJson() : ordered_json();
    out["g"] = g ? ordered_json(*g) : ordered_json();
    out["a"] = a ? ordered_json(*a) : ordered_json();
    out["f"] = f;
    out["n"] = n;
    out["r"] = r;
    out["j"] = j ? ordered_json(*j) : ordered_json();
    out["t"] = t;
    return out;
}

void SerializableFoodTruck::Read(JsonReader& reader) {
    reader.Read("c", c);
    s = SerializableDateTime::ReadOptional(reader, "s");
    e = SerializableDateTime::ReadOptional(reader, "e");
    std::vector<int> values;
    if (reader.Read("g", values)) g = values;
    if (reader.Read("a", values)) a = values;
    reader.Read("f", f);
    reader.Read("n", n);
    reader.Read("r", r);
    std::string text;
    if (reader.Read("j", text)) j = std::move(text);
    reader.Read("t", t);
}
