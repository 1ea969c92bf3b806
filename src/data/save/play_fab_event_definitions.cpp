// The text forms of the backend's truck and festival definitions.
#include "data/save/play_fab_food_festival.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/stored_form_fields.h"

namespace {

// Reads a whole definition: a definition with a broken key or level, or without real dates, is refused, never
// half applied.
template <class Definition>
bool ReadDefinition(std::string_view text, Definition& out, std::string& error) {
    JsonParseResult parsed;
    const nlohmann::json* document = stored_form::ParseObject(text, parsed, error, "the definition is not an object");
    if (!document) return false;
    Definition definition;
    JsonReader reader(*document);
    stored_form::RemoteFormReader fields(*document, reader);
    definition.Fields(fields);
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    if (!definition.startDate.IsValidDateTime() || !definition.endDate.IsValidDateTime()) {
        error = "the start or end date is no date";
        return false;
    }
    out = std::move(definition);
    return true;
}

}  // namespace

std::string PlayFabFoodTruck::ToJsonText() const {
    return WriteJson(stored_form::WriteFields(*this));
}

bool PlayFabFoodTruck::FromJsonText(std::string_view text, PlayFabFoodTruck& out, std::string& error) {
    return ReadDefinition(text, out, error);
}

std::string PlayFabFoodFestival::ToJsonText() const {
    return WriteJson(stored_form::WriteFields(*this));
}

bool PlayFabFoodFestival::FromJsonText(std::string_view text, PlayFabFoodFestival& out, std::string& error) {
    return ReadDefinition(text, out, error);
}
