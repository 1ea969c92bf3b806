#pragma once
// A scripted customer of a tutorial lesson: a fixed order of tutorial dishes, in order. The order itself
// (priced customer plates) is made by order generation when the lesson's orders are built.

#include <vector>

#include "data/content/content_asset.h"
#include "data/content/tutorial_plate.h"

class TutorialCustomerSO : public ContentAsset {
public:
    const std::vector<TutorialPlate>& TutorialPlates() const { return tutorialPlates; }
    int GetPlatesQuantity() const { return static_cast<int>(tutorialPlates.size()); }

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    std::vector<TutorialPlate> tutorialPlates;
};
