// The text forms of the backend's truck and festival definitions.
#include <nlohmann/json.hpp>

#include "data/content/play_fab_food_festival.h"
#include "data/content/play_fab_food_truck.h"
#include "platform/device/json_io.h"

namespace {

using nlohmann::ordered_json;

// Translates truck and festival definitions between records and JSON text, with the same steps for
// both. Reading goes through ParseObject, then the fields of its own kind, then ReadDates and
// ReadLevels; each step can stop the read with a message in `error`. The record is built in a
// local and moved to `out` at the end, so a refused text leaves the caller's definition as it was.
// Writing uses ordered_json, which keeps the keys in the order they are set.
ordered_json LevelsJson(const std::vector<RemoteLevel>& levels) {
    ordered_json out = ordered_json::array();
    for (const auto& level : levels) out.push_back(level.ToJson());
    return out;
}

// Every level must be a whole record: a definition with a broken level is refused, never half applied.
bool ReadLevels(const nlohmann::json& document, std::vector<RemoteLevel>& out, std::string& error) {
    auto levels = document.find("levels");
    // A definition without levels, or with null for them, is accepted and leaves the list empty;
    // another type is refused.
    if (levels == document.end() || levels->is_null()) return true;
    if (!levels->is_array()) {
        error = "'levels' is not a list";
        return false;
    }
    for (size_t n = 0; n < levels->size(); ++n) {
        RemoteLevel level;
        std::string why;
        if (!RemoteLevel::FromJson((*levels)[n], level, why)) {
            // The position goes in front of the level's own message, so a third level without `tl`
            // gives "'levels[2]': missing 'tl'".
            error = "'levels[" + std::to_string(n) + "]': " + why;
            return false;
        }
        out.push_back(std::move(level));
    }
    return true;
}

// Both definitions call this after their other reads, because the Ok() test here is the one check
// made on the reader. A read added after this call would go unchecked.
bool ReadDates(JsonReader& reader, SerializableDateTime& start, SerializableDateTime& end, std::string& error) {
    reader.ReadObject("startDate", [&start](JsonReader& date) { start.Read(date); });
    reader.ReadObject("endDate", [&end](JsonReader& date) { end.Read(date); });
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    // Reading without an error is not enough: both values must also pass the date type's own test.
    if (!start.IsValidDateTime() || !end.IsValidDateTime()) {
        error = "the start or end date is no date";
        return false;
    }
    return true;
}

// The returned pointer points into `parsed`, which is why the caller owns that result and must
// keep it alive for as long as it uses the document.
const nlohmann::json* ParseObject(std::string_view text, JsonParseResult& parsed, std::string& error) {
    parsed = ParseJson(text);
    if (!parsed) {
        error = parsed.Error();
        return nullptr;
    }
    if (!parsed.Value().is_object()) {
        error = "the definition is not an object";
        return nullptr;
    }
    return &parsed.Value();
}

}  // namespace

std::string PlayFabFoodTruck::ToJsonText() const {
    ordered_json j;
    j["foodTruckType"] = foodTruckType;
    j["startDate"] = startDate.ToJson();
    j["endDate"] = endDate.ToJson();
    j["levels"] = LevelsJson(levels);
    j["finishReward"] = finishReward;
    return WriteJson(j);
}

bool PlayFabFoodTruck::FromJsonText(std::string_view text, PlayFabFoodTruck& out, std::string& error) {
    JsonParseResult parsed;
    const nlohmann::json* document = ParseObject(text, parsed, error);
    if (!document) return false;
    PlayFabFoodTruck definition;
    JsonReader reader(*document);
    reader.Read("foodTruckType", definition.foodTruckType);
    reader.Read("finishReward", definition.finishReward);
    if (!ReadDates(reader, definition.startDate, definition.endDate, error)) return false;
    if (!ReadLevels(*document, definition.levels, error)) return false;
    out = std::move(definition);
    return true;
}

std::string PlayFabFoodFestival::ToJsonText() const {
    ordered_json j;
    j["startDate"] = startDate.ToJson();
    j["endDate"] = endDate.ToJson();
    j["levels"] = LevelsJson(levels);
    j["rewards"] = rewards.ToJson();
    return WriteJson(j);
}

bool PlayFabFoodFestival::FromJsonText(std::string_view text, PlayFabFoodFestival& out, std::string& error) {
    JsonParseResult parsed;
    const nlohmann::json* document = ParseObject(text, parsed, error);
    if (!document) return false;
    PlayFabFoodFestival definition;
    JsonReader reader(*document);
    reader.ReadObject("rewards", [&definition](JsonReader& matrix) { definition.rewards.Read(matrix); });
    if (!ReadDates(reader, definition.startDate, definition.endDate, error)) return false;
    if (!ReadLevels(*document, definition.levels, error)) return false;
    out = std::move(definition);
    return true;
}
