// Out-of-range values of a stored record: a negative balance or count is read as 0 and an unknown achievement is
// dropped, each with a warning, so the next save does not write them again.
#include "data/player/stored_value_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/content/achievement_type.h"
#include "data/player/player_achievement_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "data/save/serializable_player_data.h"
#include "data/save/serializable_progress_data.h"
#include "support/player_record_fixture.h"

namespace {

// Damages one value in a stored player record, rebuilds the record from it and checks both the
// warning and what the next save would hold. Each case brings the function that does the damage, a
// test of the saved form and the expected warning. The damage is done on the serialized form, so
// the value reaches the checks the way a stored one does.
struct OutOfRangeCase {
    const char* name;
    std::function<void(SerializableNewPlayerData&)> damage;
    std::function<bool(const SerializableNewPlayerData&)> savedAgainInRange;
    const char* warning;
};

class StoredValueCheckTest : public PlayerRecordTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(StoredValueCheckTest, IsReadInRangeWithAWarningAndSavedInRange) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    // Opens levels in the first restaurant so that the stored lists have a level at index 1 for
    // NegativeAttempts to damage.
    UnlockLevels(*record, 0, 0, 3);
    SerializableNewPlayerData stored = ReadBack(*record);
    GetParam().damage(stored);
    // Drops what building the first record logged, so a warning found below comes from the
    // rebuild.
    log.Clear();

    std::unique_ptr<NewPlayerData> rebuilt = Rebuild(stored);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning)) << GetParam().warning;
    // Serializes the rebuilt record once more: reading a value as 0 is not enough if the bad one
    // is still written back.
    EXPECT_TRUE(GetParam().savedAgainInRange(ReadBack(*rebuilt)));
}

SerializableRestaurantData& FirstRestaurant(SerializableNewPlayerData& s) {
    return s.p->w->at(0).r.at(0);
}
// The achievements and their list are both optional in the stored form and may be absent in a
// fresh record, so they are created on demand. The reference points into s and lasts as long as
// that list does.
std::vector<SerializableAchievementData>& Achievements(SerializableNewPlayerData& s) {
    if (!s.a) s.a.emplace();
    if (!s.a->a) s.a->a.emplace();
    return *s.a->a;
}

// The hearts are checked just for not being negative, while the coins, gems and attempts must be
// exactly 0.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredValueCheckTest,
    ::testing::Values(
        OutOfRangeCase{"NegativeCoins", [](auto& s) { s.p->w->at(0).c = -32; },
                       [](const auto& s) { return s.p->w->at(0).c == 0; },
                       "Stored coins of a world -32 is negative; read as 0"},
        OutOfRangeCase{"NegativeAttempts", [](auto& s) { FirstRestaurant(s).a.at(1) = -4; },
                       [](const auto& s) { return s.p->w->at(0).r.at(0).a.at(1) == 0; },
                       "Stored attempts of a level -4 is negative; read as 0"},
        OutOfRangeCase{"NegativeGems", [](auto& s) { s.i->g = -7; }, [](const auto& s) { return s.i->g == 0; },
                       "Stored gems -7 is negative; read as 0"},
        OutOfRangeCase{"NegativeHearts", [](auto& s) { s.e->c = -1; }, [](const auto& s) { return s.e->c >= 0; },
                       "Stored hearts -1 is negative; read as 0"},
        OutOfRangeCase{"UnknownAchievement",
                       [](auto& s) {
                           // One type lies above the known range and one below it. The warning is
                           // checked for 99; the saved form is checked for both.
                           Achievements(s).push_back({99, 0, 0, 5, 0, 0});
                           Achievements(s).push_back({-1, 0, 0, 5, 0, 0});
                       },
                       [](const auto& s) {
                           for (const auto& a : *s.a->a) {
                               if (a.a < 0 || a.a >= static_cast<int>(AchievementTypeNames().size())) return false;
                           }
                           return true;
                       },
                       "Stored achievement 99 is unknown; dropped"},
        OutOfRangeCase{
            "NegativeAchievementProgress",
            [](auto& s) {
                // The type is a known one and two of its numbers are negative, so the entry
                // reaches the number checks instead of being dropped for its type.
                Achievements(s).push_back({static_cast<int>(AchievementType::ServeCustomers), 0, 0, -20, -1, 0});
            },
            [](const auto& s) {
                for (const auto& a : *s.a->a) {
                    if (a.q < 0 || a.l < 0) return false;
                }
                return true;
            },
            "Stored achievement progress -20 is negative; read as 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
