#pragma once
// The stored form of the player's inventory: gems, boosts per kind and mini cakes.

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializablePlayerInventoryData {
    int g = 0;                               // gems
    std::optional<std::vector<uint32_t>> p;  // count per POWERUPS kind
    uint32_t c = 0;                          // mini cakes

    bool IsNothingNull() const { return p.has_value(); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("g", g);
        visit("p", p);
        visit("c", c);
    }
};
