// The cake giveaway's upgrade steps.
#include "data/content/piece_of_cake_so.h"

#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "settings_content_files.h"

namespace {

// Checks both ends of the upgrade table, taking expected values from the loaded asset so that the
// table can grow without edits here.
class PieceOfCakeTest : public settings_content::RealContent {
protected:
    const PieceOfCakeSO& cake() { return *db.Get<PieceOfCakeSO>("PieceOfCake"); }
};

TEST_F(PieceOfCakeTest, UpgradesStopAtTheLastStep) {
    int steps = cake().GetNumberOfUpgrades();
    // With no steps, the check of steps - 1 below would ask about step -1.
    ASSERT_GT(steps, 0);
    EXPECT_TRUE(cake().CanUpgrade(steps - 1));
    EXPECT_FALSE(cake().CanUpgrade(steps));
    // The last level still has a batch size.
    EXPECT_EQ(cake().GetCocktailsAmount(steps), cake().CocktailsGiven().back());
}

TEST_F(PieceOfCakeTest, StepOutsideTheTableCostsTheNearestStepWithAnError) {
    LogCapture log;
    EXPECT_EQ(cake().GetPrice(cake().GetNumberOfUpgrades()), cake().IncreasePrice().back());
    EXPECT_EQ(cake().GetPrice(-1), cake().IncreasePrice().front());
    // Each of the two lookups outside the table must log its own error; the fallback price is
    // never silent.
    EXPECT_EQ(log.Count("PieceOfCake.increasePrice: no entry"), 2);
}

}  // namespace
