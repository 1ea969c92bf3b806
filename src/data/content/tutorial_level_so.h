#pragma once
// The rules of a scripted lesson level: nothing burns, easy combos, dishes ready at the start, customers
// placed at once, blocked customers, a low starting patience, scripted customers and the steps in order.

#include <vector>

#include "data/content/content_asset.h"
#include "data/content/tutorial_customer_so.h"
#include "data/content/tutorial_plate.h"
#include "data/content/tutorial_restaurant_step_so.h"

class TutorialLevelSO : public ContentAsset {
public:
    // Nothing burns: the overcook timers never finish.
    bool CantBurn() const { return cantBurn; }
    // The combo counter never runs out between dishes.
    bool EasyCombo() const { return easyCombo; }
    // Dishes the zones prepare when the level starts.
    const std::vector<TutorialPlate>& TutorialPlates() const { return tutorialPlates; }
    // Customers placed at once when the level starts.
    int InstanceCustomers() const { return instanceCustomers; }
    // A customer leaves only once its whole order is served.
    bool BlockCustomers() const { return blockCustomers; }
    // The customers placed at the start begin with three quarters of the patience.
    bool LowTimer() const { return lowTimer; }
    const std::vector<TutorialCustomerSO*>& TutorialCustomers() const { return tutorialCustomers; }
    const std::vector<TutorialRestaurantStepSO*>& TutorialSteps() const { return tutorialSteps; }

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    bool cantBurn = false;
    bool easyCombo = false;
    std::vector<TutorialPlate> tutorialPlates;
    int instanceCustomers = 0;
    bool blockCustomers = false;
    bool lowTimer = false;
    std::vector<TutorialCustomerSO*> tutorialCustomers;
    std::vector<TutorialRestaurantStepSO*> tutorialSteps;
};
