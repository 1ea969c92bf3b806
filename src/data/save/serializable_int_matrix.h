#pragma once
// Small shared stored forms: a row of integers and a jagged table of them (the reward tables of the backend's
// event definitions).

#include <vector>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializableIntValues {
    std::vector<int> j;

    SerializableIntValues() = default;
    explicit SerializableIntValues(const std::vector<int>& values) : j(values) {}

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("j", j);
    }
};

struct SerializableIntMatrix {
    std::vector<SerializableIntValues> i;

    SerializableIntMatrix() = default;
    explicit SerializableIntMatrix(const std::vector<std::vector<int>>& matrix);
    // Copies of the rows.
    std::vector<std::vector<int>> ToMatrix() const;

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("i", i);
    }
};
