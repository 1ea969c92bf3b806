// The event part's remote form: export from the content and the shape check of outside text.
#include "data/save/serializable_event_level.h"

#include <nlohmann/json.hpp>

#include "data/content/daily_login_reward.h"
#include "data/content/event_level.h"
#include "data/content/world_settings_so.h"
#include "platform/device/json_io.h"

SerializableEventLevel::SerializableEventLevel(const EventLevel& level, const std::vector<WorldSettingsSO*>& worlds)
    : t(static_cast<int32_t>(level.Type())),
      p(level.PlateLevel()),
      to(level.ToolLevels()),
      i(level.IngredientLevels()) {
    for (size_t wi = 0; wi < worlds.size(); ++wi) {
        if (!worlds[wi]) continue;
        const auto& restaurants = worlds[wi]->Restaurants();
        for (size_t ri = 0; ri < restaurants.size(); ++ri) {
            if (restaurants[ri] == level.Restaurant()) {
                w = static_cast<int32_t>(wi);
                r = static_cast<int32_t>(ri);
            }
        }
    }
    if (level.Reward()) rw = level.Reward()->AsRewardArray();
}

nlohmann::ordered_json SerializableEventLevel::ToJson() const {
    nlohmann::ordered_json j;
    j["t"] = t;
    j["p"] = p;
    j["w"] = w;
    j["r"] = r;
    if (rw) {
        j["rw"] = *rw;
    } else {
        j["rw"] = nullptr;
    }
    j["to"] = to;
    j["i"] = i;
    return j;
}

bool SerializableEventLevel::FromJson(const nlohmann::json& value, SerializableEventLevel& out, std::string& error) {
    if (!value.is_object()) {
        error = "an event part must be an object";
        return false;
    }
    JsonReader reader(value);
    // A part without its level arrays would silently reset the kitchen; every key but the reward is required.
    for (const char* key : {"t", "p", "w", "r", "to", "i"}) {
        if (!reader.Has(key)) {
            error = std::string("missing '") + key + "'";
            return false;
        }
    }
    SerializableEventLevel part;
    reader.Read("t", part.t);
    reader.Read("p", part.p);
    reader.Read("w", part.w);
    reader.Read("r", part.r);
    reader.Read("to", part.to);
    reader.Read("i", part.i);
    std::vector<int32_t> reward;
    if (reader.Read("rw", reward)) part.rw = std::move(reward);
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    out = std::move(part);
    return true;
}
