// Scripted tutorial customers.
#include "data/content/tutorial_customer_so.h"

#include "data/content/content_reader.h"

void TutorialCustomerSO::Read(ContentReader& reader) {
    ReadTutorialPlates(reader, "tutorialPlates", tutorialPlates);
}

void TutorialCustomerSO::Check(ContentChecker& checker) const {
    // A customer orders one to three dishes.
    checker.Require(!tutorialPlates.empty() && tutorialPlates.size() <= 3, "tutorialPlates",
                    "a customer orders 1 to 3 dishes");
    for (size_t i = 0; i < tutorialPlates.size(); ++i) {
        tutorialPlates[i].Check(checker, "tutorialPlates[" + std::to_string(i) + "]");
    }
}
