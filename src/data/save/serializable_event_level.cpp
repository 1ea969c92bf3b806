// The event part's remote form: export from the content and the shape check of outside text.
#include "data/save/serializable_event_level.h"

#include "data/content/daily_login_reward.h"
#include "data/content/event_level.h"
#include "data/content/world_settings_so.h"
#include "data/save/stored_form_fields.h"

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
    return stored_form::WriteFields(*this);
}

bool SerializableEventLevel::FromJson(const nlohmann::json& value, SerializableEventLevel& out, std::string& error) {
    if (!value.is_object()) {
        error = "an event part must be an object";
        return false;
    }
    JsonReader reader(value);
    SerializableEventLevel part;
    // A part without its level arrays would silently reset the kitchen; every key but the reward is required.
    std::string missing = stored_form::MissingKey(part, reader);
    if (!missing.empty()) {
        error = "missing '" + missing + "'";
        return false;
    }
    stored_form::ReadFields(part, reader);
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    out = std::move(part);
    return true;
}
