#pragma once
// The stored form of a zone's plate: its tool level and ingredient levels.

#include <vector>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializablePlateData {
    int t = 0;           // plate tool level
    std::vector<int> i;  // ingredient levels

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("t", t);
        visit("i", i);
    }
};
