// Tables of integers in stored forms.
#include "data/save/serializable_int_matrix.h"

#include "data/save/stored_form_fields.h"

// Converts between a plain jagged table and its stored rows, copying in both directions and
// keeping row order, uneven lengths and empty rows.
SerializableIntMatrix::SerializableIntMatrix(const std::vector<std::vector<int>>& matrix) {
    for (const auto& row : matrix) i.emplace_back(row);
}

std::vector<std::vector<int>> SerializableIntMatrix::ToMatrix() const {
    std::vector<std::vector<int>> matrix;
    for (const auto& row : i) matrix.push_back(row.j);
    return matrix;
}

COOKGAME_STORED_FORM(SerializableIntMatrix)
