// Remote level records: the text form and the shape checks of outside tuning.
#include "data/save/remote_level.h"

#include "data/save/stored_form_fields.h"
#include "platform/device/log.h"

// Converts level tuning records to JSON and back, refusing any single record that is incomplete or
// malformed. Both directions go through the record's own field list, so written and read keys stay
// the same. RemoteLevel::FromJson does the checking for one record; RemoteLevels::FromJsonText
// applies it to each array element and keeps those that pass.
nlohmann::ordered_json RemoteLevel::ToJson() const {
    return stored_form::WriteFields(*this);
}

std::string RemoteLevel::ToJsonText() const {
    return WriteJson(ToJson());
}

bool RemoteLevel::FromJson(const nlohmann::json& value, RemoteLevel& out, std::string& error) {
    if (!value.is_object()) {
        error = "a remote level must be an object";
        return false;
    }
    RemoteLevel record;
    JsonReader reader(value);
    // Every tuning key must be there: a record that lacks one would retune a level with zeros.
    std::string missing = stored_form::MissingKey(record, reader);
    // Checked before the fields are read, so the error names the absent key.
    if (!missing.empty()) {
        error = "missing '" + missing + "'";
        return false;
    }
    stored_form::RemoteFormReader fields(value, reader);
    record.Fields(fields);
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    // Reached only when every check has passed; on failure `out` keeps its former value.
    out = std::move(record);
    return true;
}

bool RemoteLevel::FromJsonText(std::string_view text, RemoteLevel& out, std::string& error) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        error = parsed.Error();
        return false;
    }
    return FromJson(parsed.Value(), out, error);
}

std::string RemoteLevel::ToString() const {
    return "Level: " + std::to_string(lvl) + "\nDifficulty: " + std::to_string(df) +
           "\nValueToAdjust: " + (tl ? "True" : "False");
}

nlohmann::ordered_json RemoteLevels::ToJson() const {
    nlohmann::ordered_json j;
    j["levels"] = nlohmann::ordered_json::array();
    for (const RemoteLevel& level : levels) j["levels"].push_back(level.ToJson());
    return j;
}

std::string RemoteLevels::ToJsonText() const {
    return WriteJson(ToJson());
}

bool RemoteLevels::FromJsonText(std::string_view text, RemoteLevels& out, std::string& error) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        error = parsed.Error();
        return false;
    }
    const nlohmann::json& doc = parsed.Value();
    // The order matters: operator[] on a const object is undefined for an absent key, so
    // contains() has to come first.
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = "remote levels must be an object with a 'levels' array";
        return false;
    }
    RemoteLevels result;
    const auto& list = doc["levels"];
    for (size_t i = 0; i < list.size(); ++i) {
        RemoteLevel record;
        std::string why;
        if (RemoteLevel::FromJson(list[i], record, why)) {
            result.levels.push_back(std::move(record));
        } else {
            // One bad record does not fail the list. If the second of three lacks a key, the log
            // names index 1, the other two are kept in order, and the call still returns true; an
            // empty array also succeeds, with no levels.
            Log::Warning("Remote level " + std::to_string(i) + " skipped: " + why);
        }
    }
    out = std::move(result);
    return true;
}
