#pragma once
// Reading the ingredient choices of the per-world level kinds: lists of a dish kind's ingredient
// enumeration, written by member name.

#include <vector>

#include "data/content/content_reader.h"
#include "data/content/dish_ingredients.h"

template <class E>
void ReadIngredientList(ContentReader& reader, const char* key, std::vector<E>& out) {
    std::vector<int> values;
    reader.EnumList(key, values, IngredientNames<E>());
    out.clear();
    for (int v : values) out.push_back(static_cast<E>(v));
}
