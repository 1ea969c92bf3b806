// Hearts against a controlled game clock (5 hearts, one back every 30 minutes in the shipped settings).
#include "data/player/player_energy_data.h"

#include <gtest/gtest.h>

#include "support/player_record_fixture.h"

namespace {

// Checks how hearts are spent, recovered and granted as the fixture's clock is moved by hand.
// Recovery happens only when SyncWithServerTime is called, so a test sets the time first and then
// syncs. The listener adds 1 for a change with the cloud flag and 100 without it, which lets one
// total check both the number and the flag.
class PlayerEnergyTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        // The times and counts below are worked out from these two settings, so a change to the
        // shipped values stops the tests here.
        ASSERT_EQ(Settings().MaxHearts(), 5);
        ASSERT_EQ(Settings().HeartRecoveryTime(), 1800);
        energy = std::make_unique<PlayerEnergyData>(&Settings());
        subscription = energy->OnEnergyChanged.Add([this](bool cloud) { changes += cloud ? 1 : 100; });
    }
    void Noon() { clock.SetNow(At(2024, 3, 1, 12)); }
    DateTime Today(int hour, int minute) { return At(2024, 3, 1, hour, minute); }

    std::unique_ptr<PlayerEnergyData> energy;
    engine::Subscription subscription;
    int changes = 0;
};

TEST_F(PlayerEnergyTest, TakingTheFirstHeartStartsTheTimerAndItComesBackOnce) {
    Noon();
    energy->SetCurrentEnergy(4, true);
    EXPECT_EQ(energy->EnergyTime(), Today(12, 30));
    clock.SetNow(Today(12, 29));
    EXPECT_FALSE(energy->SyncWithServerTime(true));
    clock.SetNow(Today(12, 31));
    EXPECT_TRUE(energy->SyncWithServerTime(true));
    EXPECT_EQ(energy->CurrentEnergy(), 5);
    // The recovered heart filled the record, so the timer stays at 12:30 and does not move on a
    // period.
    EXPECT_EQ(energy->EnergyTime(), Today(12, 30));
    EXPECT_EQ(changes, 2);
}

TEST_F(PlayerEnergyTest, ALongAbsenceRecoversOneHeartPerPeriodUpToTheMaximum) {
    Noon();
    energy->SetCurrentEnergy(4, false);
    energy->SetCurrentEnergy(2, false);
    // The second loss does not restart the timer that the first one started.
    EXPECT_EQ(energy->EnergyTime(), Today(12, 30));
    clock.SetNow(Today(13, 45));
    // By 13:45 the periods ending at 12:30, 13:00 and 13:30 have passed, so three hearts bring 2
    // up to 5.
    EXPECT_TRUE(energy->SyncWithServerTime(false));
    EXPECT_EQ(energy->CurrentEnergy(), 5);
    // The heart that filled the maximum left the timer where the second move put it.
    EXPECT_EQ(energy->EnergyTime(), Today(13, 30));
    EXPECT_EQ(changes, 0);
}

TEST_F(PlayerEnergyTest, InfiniteHeartsKeepTheCountAndStopRecoveryUntilTheyEnd) {
    Noon();
    energy->SetCurrentEnergy(3, false);
    energy->AddInfiniteEnergyTime(30);
    EXPECT_EQ(energy->CurrentEnergy(), 5);
    EXPECT_EQ(energy->InfiniteEnergyTimeLimit(), Today(12, 30));
    clock.SetNow(Today(12, 10));
    energy->AddInfiniteEnergyTime(30);
    // The second grant extends the running limit of 12:30 and does not count from the current
    // time, which would give 12:40.
    EXPECT_EQ(energy->InfiniteEnergyTimeLimit(), Today(13, 0));
    EXPECT_TRUE(energy->HasInfiniteEnergy());
    // While infinite hearts last, a lower count is ignored.
    energy->SetCurrentEnergy(4, true);
    EXPECT_EQ(energy->CurrentEnergy(), 5);
    EXPECT_FALSE(energy->SyncWithServerTime(true));
    // The limit itself is already outside the period: at exactly 13:00 hearts are spent again.
    clock.SetNow(Today(13, 0));
    EXPECT_FALSE(energy->HasInfiniteEnergy());
    energy->SetCurrentEnergy(4, true);
    EXPECT_EQ(energy->CurrentEnergy(), 4);
}

TEST_F(PlayerEnergyTest, TheDailyFreeHeartWaitsForTheNextMidnight) {
    EXPECT_TRUE(energy->IsDailyEnergyAvailable());
    // The wait runs to the next midnight and not for 24 hours, so a claim at 23:59 is available
    // again just over a minute later.
    clock.SetNow(Today(23, 59));
    energy->ClaimDailyEnergy();
    EXPECT_EQ(energy->DailyEnergyDate().Ticks(), At(2024, 3, 2).Ticks());
    EXPECT_FALSE(energy->IsDailyEnergyAvailable());
    clock.SetNow(At(2024, 3, 2, 0, 0).AddSeconds(1));
    EXPECT_TRUE(energy->IsDailyEnergyAvailable());
    EXPECT_EQ(energy->CurrentEnergy(), 5);  // the caller grants the heart
}

TEST_F(PlayerEnergyTest, CountsAreClampedAndAFullRecordAddsNothing) {
    EXPECT_FALSE(energy->AddEnergy(1, true));
    EXPECT_EQ(changes, 0);
    energy->SetCurrentEnergy(-3, true);
    EXPECT_EQ(energy->CurrentEnergy(), 0);
    // The clamp to 0 has already raised changes, so the counter restarts to measure AddEnergy
    // alone.
    changes = 0;
    EXPECT_TRUE(energy->AddEnergy(9, true));
    EXPECT_EQ(energy->CurrentEnergy(), 5);
    EXPECT_EQ(changes, 2);
}

TEST_F(PlayerEnergyTest, FullHeartsAreDueOnePeriodPerMissingHeartAfterTheNext) {
    Noon();
    energy->SetCurrentEnergy(2, false);
    // Three hearts are missing: the next is due at 12:30 and the other two take 30 minutes each,
    // which gives 13:30.
    EXPECT_EQ(energy->GetFullEnergyDate(), Today(13, 30));
    clock.SetNow(Today(12, 10));
    EXPECT_EQ(energy->GetNextLifeSpan(), TimeSpan::FromMinutes(20));
}

}  // namespace
