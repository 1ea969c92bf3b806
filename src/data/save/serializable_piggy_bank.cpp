// Writing and reading the piggy bank's stored form.
#include "data/save/serializable_piggy_bank.h"

#include <nlohmann/json.hpp>

#include "platform/device/date_time.h"
#include "platform/device/json_io.h"

bool SerializablePiggyBank::DatesValid() const {
    return DateTime::TryFromBinary(r).has_value();
}

nlohmann::ordered_json SerializablePiggyBank::ToJson() const {
    nlohmann::ordered_json j;
    j["cA"] = cA;
    j["f"] = f;
    j["e"] = e;
    j["t"] = t;
    j["l"] = l;
    j["r"] = r;
    return j;
}

void SerializablePiggyBank::Read(JsonReader& reader) {
    reader.Read("cA", cA);
    reader.Read("f", f);
    reader.Read("e", e);
    reader.Read("t", t);
    reader.Read("l", l);
    reader.Read("r", r);
}
