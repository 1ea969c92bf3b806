// The player's achievement records: found or added by identity, bound to the shipped definitions, claimable
// tier by tier, and the day-based counts started when a record is built.
#include "data/player/player_achievement_data.h"

#include <gtest/gtest.h>

#include "data/save/serializable_player_data.h"
#include "liveops/achievements/achievement_manager.h"
#include "support/player_record_fixture.h"

namespace {

// Checks how achievement records are looked up, tied to their definitions and adjusted to the
// calendar. The fixture creates a manager and gives it the shipped definitions. A record counts
// freely until InitAchievements binds it; from then on the manager's enable flag decides whether
// quantities are added. The day-based counts need no manager, because building
// PlayerAchievementData from a stored form already applies them.
class PlayerAchievementTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        manager = engine::Node::Create("AchievementManager")->AddComponent<AchievementManager>();
        manager->SetAchievements(db.All<AchievementSO>());
    }
    AchievementManager* manager = nullptr;
};

TEST_F(PlayerAchievementTest, APlatesRecordIsFoundByItsDishAndAddedOnce) {
    PlayerAchievementData records;
    // Asking for a record that does not exist adds it.
    records.GetAchievementData(AchievementType::Plates, 2, 0);
    AchievementData& pizza = records.GetAchievementData(AchievementType::Plates, 6, 0);
    // For Plates only the second argument identifies the record, so a different third argument
    // finds the same one. WinStars does tell its records apart by the third.
    EXPECT_EQ(&records.GetAchievementData(AchievementType::Plates, 6, 3), &pizza);
    EXPECT_NE(&records.GetAchievementData(AchievementType::WinStars, 0, 1),
              &records.GetAchievementData(AchievementType::WinStars, 0, 2));
    // Two dishes and two WinStars records; the repeated lookup of dish 6 added nothing.
    EXPECT_EQ(records.Achievements().size(), 4u);
}

TEST_F(PlayerAchievementTest, BindingChecksTiersAndCountingWaitsForTheManager) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    const AchievementSO* definition = nullptr;
    for (AchievementSO* so : manager->Achievements()) {
        if (so->AchievementType() == AchievementType::PowerUpInstacook) definition = so;
    }
    // Stops the test here if the shipped data has no such definition, since the comparisons below
    // would mean nothing.
    ASSERT_NE(definition, nullptr);
    AchievementData& instacook = record->Achievements().GetAchievementData(AchievementType::PowerUpInstacook, 0, 0);
    instacook.AddQuantity(30);  // unbound records always count
    manager->InitAchievements(record->Achievements());
    EXPECT_EQ(record->Achievements().LastDayAchievement(), GameClock::NowLocal().DayOfYear());
    EXPECT_EQ(instacook.BoundDefinition(), definition);
    // 30 passes the first two targets (5, 25): claimable, and again right after the first claim.
    EXPECT_TRUE(instacook.CompleteAchievement());
    // This takes the tier at 5. The quantity is not spent, so 30 still covers the tier at 25.
    instacook.ClaimAchievement();
    EXPECT_TRUE(instacook.CompleteAchievement());
    instacook.ClaimAchievement();
    EXPECT_FALSE(instacook.CompleteAchievement());
    // The record is bound now and the manager has not enabled counting, so these 100 are dropped.
    instacook.AddQuantity(100);
    EXPECT_EQ(instacook.CurrentQuantity(), 30);
    manager->SetEnableAddAchievement(true);
    // 30 + 70 = 100 is enough for the third tier.
    instacook.AddQuantity(70);
    EXPECT_TRUE(instacook.CompleteAchievement());
    instacook.ClaimAchievement();
    instacook.AddQuantity(1000);
    EXPECT_FALSE(instacook.CompleteAchievement());  // past the third tier nothing is claimable
    EXPECT_EQ(manager->AchievementComplete().size(), 0u);
}

struct DaysCase {
    const char* name;
    int lastDay;  // stored day of the year
    int storedQuantity;
    int playDaysRow;
    int winLevelsDay;
};

class AchievementDaysTest : public PlayerRecordTest, public ::testing::WithParamInterface<DaysCase> {};

// Today is day 61 (1 March 2024).
TEST_P(AchievementDaysTest, ThePlayedDaysRowAndTheDailyWinsStartFromTheStoredDay) {
    // Both records start from the same stored quantity, so one stored day shows how the two rules
    // differ.
    SerializablePlayerAchievementData stored;
    stored.l = GetParam().lastDay;
    stored.a = std::vector<SerializableAchievementData>{
        {static_cast<int>(AchievementType::PlayDaysRow), 0, 0, GetParam().storedQuantity, 0, 0},
        {static_cast<int>(AchievementType::WinLevelsDay), 0, 0, GetParam().storedQuantity, 0, 0}};
    PlayerAchievementData records(stored);
    EXPECT_EQ(records.Achievements()[0]->CurrentQuantity(), GetParam().playDaysRow);
    EXPECT_EQ(records.Achievements()[1]->CurrentQuantity(), GetParam().winLevelsDay);
}

// From day 60 to 61 the row grows from 4 to 5 while the daily wins restart at 0. A gap of two days
// breaks the row to 0, but a stored day of 0 counts as a first day and gives 1.
INSTANTIATE_TEST_SUITE_P(Days, AchievementDaysTest,
                         ::testing::Values(DaysCase{"SameDay", 61, 4, 4, 4}, DaysCase{"NextDay", 60, 4, 5, 0},
                                           DaysCase{"TwoDaysLater", 59, 4, 0, 0},
                                           DaysCase{"NeverRecorded", 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerRecordTest, TheTurnOfTheYearKeepsThePlayedDaysRow) {
    // Game time and device time move together, so both agree on the new day.
    clock.SetNow(At(2025, 1, 1, 10));
    DeviceClock::SetUtcNow(At(2025, 1, 1, 10));
    SerializablePlayerAchievementData stored;
    // 2024 is a leap year, so day 366 is its last. Day 1 must count as the day after it, which
    // takes the row from 9 to 10.
    stored.l = 366;
    stored.a =
        std::vector<SerializableAchievementData>{{static_cast<int>(AchievementType::PlayDaysRow), 0, 0, 9, 0, 0}};
    EXPECT_EQ(PlayerAchievementData(stored).Achievements()[0]->CurrentQuantity(), 10);
}

}  // namespace
