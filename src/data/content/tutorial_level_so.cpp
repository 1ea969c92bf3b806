// Tutorial lesson levels.
#include "data/content/tutorial_level_so.h"

#include "data/content/content_reader.h"

// Loads the rules of a lesson and checks them. The lesson keeps its plates by value, while its
// customers and steps are pointers to other assets.
void TutorialLevelSO::Read(ContentReader& reader) {
    reader.Field("cantBurn", cantBurn);
    reader.Field("easyCombo", easyCombo);
    ReadTutorialPlates(reader, "tutorialPlates", tutorialPlates);
    reader.Field("instanceCustomers", instanceCustomers);
    reader.Field("blockCustomers", blockCustomers);
    reader.Field("lowTimer", lowTimer);
    reader.RefList("tutorialCustomers", tutorialCustomers);
    reader.RefList("tutorialSteps", tutorialSteps);
}

void TutorialLevelSO::Check(ContentChecker& checker) const {
    checker.Require(instanceCustomers >= 0, "instanceCustomers", "must be 0 or more");
    // Steps are the one list that must not be empty; a lesson without ready plates or scripted
    // customers passes.
    checker.Require(!tutorialSteps.empty(), "tutorialSteps", "a lesson needs at least one step");
    for (size_t i = 0; i < tutorialPlates.size(); ++i) {
        tutorialPlates[i].Check(checker, "tutorialPlates[" + std::to_string(i) + "]");
    }
}
