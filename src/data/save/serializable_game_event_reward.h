#pragma once
// A game-event reward in its stored form: coins, gems, hearts, boosts per kind, mini cakes and infinite-heart
// minutes. Timed events, the backend's event definitions and the gift of a seasonal bundle all carry it.

#include <vector>

#include <nlohmann/json_fwd.hpp>

class ContentReader;
class JsonReader;

struct SerializableGameEventReward {
    int c = 0;           // coins
    int g = 0;           // gems
    int h = 0;           // hearts
    std::vector<int> b;  // boosts per POWERUPS kind
    int k = 0;           // mini cakes
    int i = 0;           // infinite-heart minutes

    // Seven zero boost counts, the rest 0.
    SerializableGameEventReward();

    // The amount of the last positive item in the order coins, gems, hearts, each boost, cakes, minutes; -1
    // when nothing is positive (then the reward is empty).
    int GetFirstReward() const;

    // Reads a reward authored in content, where designers write the items by their full names ("coins",
    // "gems", "hearts", "boosts" by kind, "cakes", "infiniteHeartsMinutes"); negative amounts are refused.
    void ReadContent(ContentReader& reader);

    // The stored form: the short keys in field order.
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("c", c);
        visit("g", g);
        visit("h", h);
        visit("b", b);
        visit("k", k);
        visit("i", i);
    }
};
