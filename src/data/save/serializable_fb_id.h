#pragma once
// The stored form of one friend a life was sent to, an entry of the day's friend list.

#include <string>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializableFBId {
    std::string i;  // the friend's social-network id
    int r = 0;      // received, 0/1
    int f = 0;      // from today, 0/1

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("i", i);
        visit("r", r);
        visit("f", f);
    }
};
