// Writing and reading the stored forms of the player's own sub-records and the achievements document.
#include "data/save/serializable_player_data.h"

#include <nlohmann/json.hpp>

#include "data/save/stored_form_reads.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"

using nlohmann::ordered_json;

namespace {
// Turns an optional date into JSON for the ToJson methods below. A default-built ordered_json is
// null, so an absent date still gets its key, with null as the value.
ordered_json DateJson(const std::optional<SerializableDateTime>& date) {
    return date ? date->ToJson() : ordered_json();
}
}  // namespace

ordered_json SerializablePlayerInventoryData::ToJson() const {
    ordered_json j;
    j["g"] = g;
    // Absent counts are written as null and an empty list as [], so the two stay distinct in the
    // output.
    j["p"] = p ? ordered_json(*p) : ordered_json();
    j["c"] = c;
    return j;
}

void SerializablePlayerInventoryData::Read(JsonReader& reader) {
    reader.Read("g", g);
    std::vector<uint32_t> counts;
    // Counts go through a local so that p is set only when the read succeeds. On a fresh form a
    // failed read leaves p absent, and IsNothingNull then reports the form as incomplete.
    if (ReadUInt32Array(reader, "p", counts)) p = std::move(counts);
    ReadUInt32(reader, "c", c);
}

// Checks only the dates that are present; a missing one is caught by IsNothingNull, which needs
// all three.
bool SerializablePlayerEnergyData::DatesValid() const {
    return SerializableDateTime::IsValidOrAbsent(e) && SerializableDateTime::IsValidOrAbsent(i) &&
           SerializableDateTime::IsValidOrAbsent(d);
}

ordered_json SerializablePlayerEnergyData::ToJson() const {
    ordered_json j;
    j["c"] = c;
    j["e"] = DateJson(e);
    j["i"] = DateJson(i);
    j["d"] = DateJson(d);
    return j;
}

void SerializablePlayerEnergyData::Read(JsonReader& reader) {
    reader.Read("c", c);
    // Unlike p in the inventory form, each date is assigned whatever the read returns, so reading
    // into a used form replaces its old dates.
    e = SerializableDateTime::ReadOptional(reader, "e");
    i = SerializableDateTime::ReadOptional(reader, "i");
    d = SerializableDateTime::ReadOptional(reader, "d");
}

ordered_json SerializablePlayerSettingsData::ToJson() const {
    ordered_json j;
    j["m"] = m;
    j["s"] = s;
    j["f"] = f;
    j["n"] = n ? ordered_json(*n) : ordered_json();
    j["l"] = l;
    return j;
}

void SerializablePlayerSettingsData::Read(JsonReader& reader) {
    reader.Read("m", m);
    reader.Read("s", s);
    reader.Read("f", f);
    std::vector<int> flags;
    // n follows the same rule as the inventory's p: it is replaced only after a successful read
    // and otherwise keeps what it had.
    if (reader.Read("n", flags)) n = std::move(flags);
    reader.Read("l", l);
}

// r may be absent in a complete form, since IsNothingNull asks only for t; a present r must still
// be valid.
bool SerializablePlayerCakesData::DatesValid() const {
    return SerializableDateTime::IsValidOrAbsent(t) && SerializableDateTime::IsValidOrAbsent(r);
}

ordered_json SerializablePlayerCakesData::ToJson() const {
    ordered_json j;
    j["l"] = l;
    j["t"] = DateJson(t);
    j["r"] = DateJson(r);
    return j;
}

void SerializablePlayerCakesData::Read(JsonReader& reader) {
    reader.Read("l", l);
    t = SerializableDateTime::ReadOptional(reader, "t");
    r = SerializableDateTime::ReadOptional(reader, "r");
}

ordered_json SerializablePlayerDailyRewardData::ToJson() const {
    ordered_json j;
    j["l"] = l;
    j["t"] = t;
    j["c"] = c;
    return j;
}

void SerializablePlayerDailyRewardData::Read(JsonReader& reader) {
    reader.Read("l", l);
    reader.Read("t", t);
    reader.Read("c", c);
}

ordered_json SerializablePlayerFacebookData::ToJson() const {
    ordered_json j;
    j["r"] = r;
    j["i"] = i ? i->ToJson() : ordered_json();
    j["f"] = f;
    j["l"] = l;
    return j;
}

void SerializablePlayerFacebookData::Read(JsonReader& reader) {
    reader.Read("r", r);
    SerializableFBIds ids;
    // The nested form is filled through the callback into a local and moved into i only when
    // ReadObject succeeds, so a failed read never leaves a half-filled i.
    if (reader.ReadObject("i", [&ids](JsonReader& object) { ids.Read(object); })) i = std::move(ids);
    reader.Read("f", f);
    reader.Read("l", l);
}

ordered_json SerializablePlayerRateData::ToJson() const {
    ordered_json j;
    j["d"] = DateJson(d);
    return j;
}

void SerializablePlayerRateData::Read(JsonReader& reader) {
    d = SerializableDateTime::ReadOptional(reader, "d");
}

bool SerializablePlayerWelcomeBackData::DatesValid() const {
    return SerializableDateTime::IsValidOrAbsent(l) && SerializableDateTime::IsValidOrAbsent(n);
}

ordered_json SerializablePlayerWelcomeBackData::ToJson() const {
    ordered_json j;
    j["l"] = DateJson(l);
    j["n"] = DateJson(n);
    return j;
}

void SerializablePlayerWelcomeBackData::Read(JsonReader& reader) {
    l = SerializableDateTime::ReadOptional(reader, "l");
    n = SerializableDateTime::ReadOptional(reader, "n");
}

ordered_json SerializableAchievementData::ToJson() const {
    ordered_json j;
    j["a"] = a;
    j["p"] = p;
    j["w"] = w;
    j["q"] = q;
    j["l"] = l;
    j["s"] = s;
    return j;
}

// Returns no result: a bad value shows only in the reader's state, which FromJsonText checks after
// each entry.
void SerializableAchievementData::Read(JsonReader& reader) {
    reader.Read("a", a);
    reader.Read("p", p);
    reader.Read("w", w);
    reader.Read("q", q);
    reader.Read("l", l);
    reader.Read("s", s);
}

ordered_json SerializablePlayerAchievementData::ToJson() const {
    ordered_json j;
    j["l"] = l;
    if (a) {
        // The array is created before the loop because push_back alone would leave the key null
        // when there are no entries. An empty list is thus written as [], and null is kept for an
        // absent one.
        j["a"] = ordered_json::array();
        for (const auto& entry : *a) j["a"].push_back(entry.ToJson());
    } else {
        j["a"] = nullptr;
    }
    return j;
}

std::string SerializablePlayerAchievementData::ToJsonText() const {
    return WriteJson(ToJson());
}

// Reads the list as a whole: a is replaced only if ReadArray succeeds, and entries are not judged
// one by one as they are in FromJsonText.
void SerializablePlayerAchievementData::Read(JsonReader& reader) {
    reader.Read("l", l);
    std::vector<SerializableAchievementData> entries;
    if (reader.ReadArray("a", [&entries](JsonReader& element, size_t) {
            SerializableAchievementData entry;
            entry.Read(element);
            entries.push_back(entry);
        })) {
        a = std::move(entries);
    }
}

// Parses the text, refuses anything but an object, then reads the day and each entry with separate
// readers so that one bad value does not spoil the others. The result is built in a local form, so
// out is unchanged when this returns false.
bool SerializablePlayerAchievementData::FromJsonText(std::string_view text, SerializablePlayerAchievementData& out,
                                                     std::string& error) {
    JsonParseResult document = ParseJson(text);
    if (!document) {
        error = document.Error();
        return false;
    }
    const nlohmann::json& value = document.Value();
    if (!value.is_object()) {
        error = "the achievements document is not an object";
        return false;
    }
    SerializablePlayerAchievementData form;
    JsonReader day(value);
    // Both tests are needed: a read that returns false while the reader is still Ok passes without
    // a warning and leaves the day at 0.
    if (!day.Read("l", form.l) && !day.Ok()) {
        Log::Warning("Achievements document: " + day.Error() + "; the day is read as 0");
        form.l = 0;
    }
    auto entries = value.find("a");
    if (entries != value.end() && entries->is_array()) {
        // Set before the loop, so an empty list, or one whose entries are all left out, still
        // counts as present for IsNothingNull.
        form.a.emplace();
        for (size_t n = 0; n < entries->size(); ++n) {
            JsonReader element((*entries)[n]);
            SerializableAchievementData entry;
            entry.Read(element);
            // Ok alone is not enough, as a reader over a non-object can still be Ok. In a list of
            // a good entry, the number 7 and another good entry, entry 1 is left out and a ends
            // with two entries, so positions can shift.
            if (element.Ok() && element.IsObject()) {
                form.a->push_back(entry);
            } else {
                Log::Warning("Achievements document: entry " + std::to_string(n) + " left out (" +
                             (element.Ok() ? std::string("not an object") : element.Error()) + ")");
            }
        }
    } else if (entries != value.end() && !entries->is_null()) {
        // Reached only for a value that is neither a list nor null; a missing or null key leaves a
        // absent without a warning.
        Log::Warning("Achievements document: 'a' is not a list; the achievements start fresh");
    }
    out = std::move(form);
    // Clears text left from an earlier call, so error is empty on success even when warnings were
    // logged.
    error.clear();
    return true;
}
