// Spend bands of the reduced shop.
#include "data/content/average_segmentation.h"

#include "data/content/content_reader.h"

void AverageSegmentation::Read(ContentReader& reader) {
    reader.Field("minValue", minValue);
    reader.Field("maxValue", maxValue);
    reader.Field("bundle", bundle);
    reader.Field("gems", gems);
}

void AverageSegmentation::Check(ContentChecker& checker, const std::string& field) const {
    // The comparison is strict because Contains leaves out the upper end: with both limits at 5 no
    // average could satisfy 5 <= average < 5.
    checker.Require(minValue < maxValue, field + ".maxValue", "must be above minValue");
}
