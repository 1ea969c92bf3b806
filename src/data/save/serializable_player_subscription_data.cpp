// Writing and reading the subscriber record's stored form.
#include "data/save/serializable_player_subscription_data.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

nlohmann::ordered_json SerializablePlayerSubscriptionData::ToJson() const {
    nlohmann::ordered_json j;
    j["d"] = d ? d->ToJson() : nlohmann::ordered_json();
    j["f"] = f;
    j["r"] = r;
    j["q"] = q;
    return j;
}

void SerializablePlayerSubscriptionData::Read(JsonReader& reader) {
    d = SerializableDateTime::ReadOptional(reader, "d");
    reader.Read("f", f);
    reader.Read("r", r);
    reader.Read("q", q);
}
