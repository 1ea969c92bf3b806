#pragma once
// The stored form of the player's settings: sound, notifications and language.

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializablePlayerSettingsData {
    int m = 0;                          // music muted
    int s = 0;                          // sound effects muted
    int f = 0;                          // all notifications muted
    std::optional<std::vector<int>> n;  // muted, per NOTIFICATIONS kind
    int l = 0;                          // SystemLanguage

    bool IsNothingNull() const { return n && !n->empty(); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("m", m);
        visit("s", s);
        visit("f", f);
        visit("n", n);
        visit("l", l);
    }
};
