#pragma once
// The stored form of a jagged table of integers, one SerializableIntValues per row (the reward tables of the
// backend's event definitions).

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_int_values.h"

class JsonReader;

struct SerializableIntMatrix {
    std::vector<SerializableIntValues> i;

    SerializableIntMatrix() = default;
    explicit SerializableIntMatrix(const std::vector<std::vector<int>>& matrix);
    // Copies of the rows.
    std::vector<std::vector<int>> ToMatrix() const;

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("i", i);
    }
};
