#pragma once
// The stored form of one achievement's progress, an entry of the achievements document.

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializableAchievementData {
    int a = 0;  // AchievementType
    int p = 0;  // PlateType
    int w = 0;  // stars-in-world target
    int q = 0;  // current quantity
    int l = 0;  // tiers claimed
    int s = 0;  // shown, 0/1

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("a", a);
        visit("p", p);
        visit("w", w);
        visit("q", q);
        visit("l", l);
        visit("s", s);
    }
};
