// Integer rows and tables in stored forms.
#include "data/save/serializable_int_matrix.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

nlohmann::ordered_json SerializableIntValues::ToJson() const {
    nlohmann::ordered_json out;
    out["j"] = j;
    return out;
}

void SerializableIntValues::Read(JsonReader& reader) {
    reader.Read("j", j);
}

SerializableIntMatrix::SerializableIntMatrix(const std::vector<std::vector<int>>& matrix) {
    for (const auto& row : matrix) i.emplace_back(row);
}

std::vector<std::vector<int>> SerializableIntMatrix::ToMatrix() const {
    std::vector<std::vector<int>> matrix;
    for (const auto& row : i) matrix.push_back(row.j);
    return matrix;
}

nlohmann::ordered_json SerializableIntMatrix::ToJson() const {
    nlohmann::ordered_json out;
    out["i"] = nlohmann::ordered_json::array();
    for (const auto& row : i) out["i"].push_back(row.ToJson());
    return out;
}

void SerializableIntMatrix::Read(JsonReader& reader) {
    i.clear();
    reader.ReadArray("i", [this](JsonReader& element, size_t) {
        SerializableIntValues row;
        row.Read(element);
        i.push_back(std::move(row));
    });
}
