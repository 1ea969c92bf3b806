// Boost prices: the single-boost price derived from a pack, and which boosts a player's progress unlocks.
#include "data/content/power_up_prices_so.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <tuple>

#include "platform/device/log.h"
#include "settings_content_files.h"

namespace {

TEST(PowerupDetailsTest, SingleBoostCostsTheNextMultipleOfFiveAboveTheUnitPrice) {
    struct Case {
        int price, amount, single;
    };
    const Case cases[] = {
        {30, 3, 15},   // unit 10 is a multiple of 5: still the next one up
        {100, 3, 35},  // unit 33
        {36, 3, 15},   // unit 12
        {12, 3, 5},    // unit 4
        {2, 3, 5},     // unit 0
        {90, 2, 50},   // unit 45
    };
    for (const Case& c : cases) {
        PowerupDetails pack(c.price, c.amount, "Boost.X", "BoostInfo.X", 0, 0, 0);
        EXPECT_EQ(pack.GetIndividualPrice(), c.single) << c.price << " gems for " << c.amount;
    }
}

TEST(PowerupDetailsTest, PackOfNoBoostsFallsBackToThePackPrice) {
    LogCapture log;
    EXPECT_EQ(PowerupDetails(40, 0, "Boost.X", "BoostInfo.X", 0, 0, 0).GetIndividualPrice(), 40);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no unit price"));
}

TEST(PowerupDetailsTest, PackHoldsThreeBoostsUnlessTheFileSaysOtherwise) {
    auto files = settings_content::Edited("settings/power_up_prices.json", "PowerUpPrices",
                                          [](nlohmann::json& a) { a["powerups"][0].erase("amountToGive"); });
    ContentDatabase db;
    ASSERT_TRUE(settings_content::Load(db, files)) << db.ErrorReport();
    EXPECT_EQ((*db.Get<PowerUpPricesSO>("PowerUpPrices"))[POWERUPS::TIME].AmountToGive(), 3);
}

// The player's progress as the level tree has it: every level up to the furthest one reached is unlocked.
PowerupDetails::DidUnlockLevel UnlockedUpTo(int world, int restaurant, int level) {
    return [=](int w, int r, int l) { return std::tie(w, r, l) <= std::tie(world, restaurant, level); };
}

class BoostUnlockTest : public settings_content::RealContent {};

// Boosts open one after another in the first restaurant of the first world.
TEST_F(BoostUnlockTest, BoostsUnlockProgressivelyInTheFirstRestaurant) {
    using P = POWERUPS;
    struct Case {
        int world, restaurant, level;
        std::vector<POWERUPS> unlocked;
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {0, 0, 1, {P::SECOND_CHANCE}},
        {0, 0, 2, {P::TIME, P::SECOND_CHANCE}},
        {0, 0, 4, {P::TIME, P::CUSTOMERS, P::SECOND_CHANCE}},
        {0, 0, 8, {P::TIME, P::CUSTOMERS, P::MULTIPLY_COINS, P::INSTANT_COOK, P::SECOND_CHANCE}},
        {0,
         0,
         11,
         {P::TIME, P::CUSTOMERS, P::MULTIPLY_COINS, P::INSTANT_COOK, P::NO_BURN, P::FREEZE, P::SECOND_CHANCE}},
        {0, 1, 0, {P::TIME, P::CUSTOMERS, P::MULTIPLY_COINS, P::INSTANT_COOK, P::NO_BURN, P::FREEZE, P::SECOND_CHANCE}},
    };
    auto* prices = db.Get<PowerUpPricesSO>("PowerUpPrices");
    for (const Case& c : cases) {
        EXPECT_EQ(prices->UnlockedPowerups(UnlockedUpTo(c.world, c.restaurant, c.level)), c.unlocked)
            << "furthest level " << c.world << "/" << c.restaurant << "/" << c.level;
    }
}

TEST_F(BoostUnlockTest, UnknownBoostIsNeverSoldOrUnlocked) {
    LogCapture log;
    const PowerupDetails& missing = (*db.Get<PowerUpPricesSO>("PowerUpPrices"))[kPowerupCount];
    EXPECT_FALSE(missing.IsUnlocked(UnlockedUpTo(99, 99, 99)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no boost of index 7"));
}

}  // namespace
