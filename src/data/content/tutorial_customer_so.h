#pragma once
// A scripted customer of a tutorial lesson: a fixed order of tutorial dishes, in order. Its order (priced
// customer plates) is made anew by order generation each time the lesson's orders are built.

#include <memory>
#include <vector>

#include "data/content/content_asset.h"
#include "data/content/tutorial_plate.h"

class CustomerMenu;

class TutorialCustomerSO : public ContentAsset {
public:
    const std::vector<TutorialPlate>& TutorialPlates() const { return tutorialPlates; }

    // Makes a new order marked as a tutorial order, one line per tutorial plate in order, each priced as it
    // is made, and keeps it as this customer's order.
    void InitTutorialCustomer();
    int GetPlatesQuantity() const { return static_cast<int>(tutorialPlates.size()); }
    // The sum of the prices of the order's lines; 0 before the order is made.
    int GetPlatesTipAmount() const;
    // The order made by the last InitTutorialCustomer, or null before the first.
    const std::shared_ptr<CustomerMenu>& GetPlates() const { return customerMenu; }

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    std::vector<TutorialPlate> tutorialPlates;
    std::shared_ptr<CustomerMenu> customerMenu;  // made at level set-up, not authored
};
