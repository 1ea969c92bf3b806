#pragma once
// Level tuning of the donut café's levels: caps on donut and smoothie dishes per order. Data only: nothing but the
// kitchen's own set-up reads the extra fields.

#include <utility>
#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

class DonutsLevelSO : public LevelDifficultySO {
public:
    int maxClientDonuts = 0;
    int maxClientSmoothies = 0;

    // Read-only views of the fields; the caps and ingredient lists can also be set.
    int MaxClientDonuts() const { return maxClientDonuts; }
    int MaxClientSmoothies() const { return maxClientSmoothies; }
    void SetMaxClientDonuts(int value) { maxClientDonuts = value; }
    void SetMaxClientSmoothies(int value) { maxClientSmoothies = value; }

    void Read(ContentReader& reader) override;
};
