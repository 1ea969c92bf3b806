#pragma once
// The achievements document: the day of the last daily update and every achievement's progress.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_achievement_data.h"

class JsonReader;

struct SerializablePlayerAchievementData {
    int l = 0;  // day of the year of the last daily achievement update
    std::optional<std::vector<SerializableAchievementData>> a;

    bool IsNothingNull() const { return a.has_value(); }
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("a", a);
    }
    // The document is outside input: an entry that cannot be read is left out and an `l` of the wrong kind
    // stays 0, each with a warning. False, with `error`, only when the text is no JSON object.
    static bool FromJsonText(std::string_view text, SerializablePlayerAchievementData& out, std::string& error);
};
