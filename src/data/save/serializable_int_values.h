#pragma once
// The stored form of a row of integers, a row of SerializableIntMatrix.

#include <vector>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializableIntValues {
    std::vector<int> j;

    SerializableIntValues() = default;
    explicit SerializableIntValues(const std::vector<int>& values) : j(values) {}

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("j", j);
    }
};
