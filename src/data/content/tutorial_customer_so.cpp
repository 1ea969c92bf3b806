// Scripted tutorial customers and their fixed orders.
#include "data/content/tutorial_customer_so.h"

#include "data/content/content_reader.h"
#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"

// Builds a scripted customer's order from its authored plates and adds up its price. The order
// exists only after InitTutorialCustomer, which puts a new menu in place of the last one, so
// anyone still holding the old shared pointer keeps the old lines.
void TutorialCustomerSO::InitTutorialCustomer() {
    customerMenu = std::make_shared<CustomerMenu>();
    customerMenu->SetTutorialCustomerMenu(true);
    for (const TutorialPlate& plate : tutorialPlates) customerMenu->AddCustomerPlate(plate.GetPlate());
}

int TutorialCustomerSO::GetPlatesTipAmount() const {
    int amount = 0;
    if (!customerMenu) return amount;
    // A null line adds nothing to the sum.
    for (const auto& line : customerMenu->CustomerPlates()) amount += line ? line->PlatePrice() : 0;
    return amount;
}

void TutorialCustomerSO::Read(ContentReader& reader) {
    ReadTutorialPlates(reader, "tutorialPlates", tutorialPlates);
}

void TutorialCustomerSO::Check(ContentChecker& checker) const {
    // A customer orders one to three dishes.
    checker.Require(!tutorialPlates.empty() && tutorialPlates.size() <= 3, "tutorialPlates",
                    "a customer orders 1 to 3 dishes");
    for (size_t i = 0; i < tutorialPlates.size(); ++i) {
        // The index goes into the field name, so a fault in the second dish is reported under
        // tutorialPlates[1].
        tutorialPlates[i].Check(checker, "tutorialPlates[" + std::to_string(i) + "]");
    }
}
