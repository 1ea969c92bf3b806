// The piggy bank's phases: the free bank of the tutorial, the paid bank that fills on wins and empties 36
// hours after reaching its threshold, and the bank switched off once bought.
#include "data/player/piggy_bank.h"

#include <gtest/gtest.h>

#include "kitchen/level/game_manager.h"
#include "data/save/serializable_piggy_bank.h"
#include "support/player_record_fixture.h"

namespace {

// Takes a piggy bank through its life by direct calls, by loading stored forms and by the game's
// win and lose events. The order matters: SetForTutorial, TutorialDone and a first Claim lead to
// the paid bank that listens to levels, and a second Claim ends it. Reset dates are measured on
// the fixture's clock.
class PiggyBankTest : public PlayerRecordTest {
protected:
    // Builds a paid bank that is switched on and has its tutorial behind it, so a test varies only
    // the gems, the reset date and whether that date is armed.
    static SerializablePiggyBank Stored(int gems, DateTime reset, bool armed) {
        SerializablePiggyBank form;
        form.cA = gems;
        form.e = 1;
        form.t = 1;
        form.l = armed ? 1 : 0;
        form.r = reset.ToBinary();
        return form;
    }
};

TEST_F(PiggyBankTest, ThePaidBankArmsItsResetAtTheThresholdAndStopsAtItsCapacity) {
    PiggyBank bank;
    bank.SetForTutorial();
    bank.TutorialDone();
    EXPECT_TRUE(bank.CanBeClaimed());
    EXPECT_EQ(bank.MinAmount(), 24);  // the free bank is claimable only when full
    bank.Claim();
    EXPECT_TRUE(bank.IsListening());
    // A win adds 10 gems, so eleven wins give 110 and leave the reset unarmed. The twelfth reaches
    // 120 and arms it.
    for (int win = 1; win <= 11; ++win) bank.AddGemsToPiggyBank();
    EXPECT_FALSE(bank.LockedDate());
    bank.AddGemsToPiggyBank();
    EXPECT_TRUE(bank.CanBeClaimed());
    EXPECT_EQ(bank.ResetDate(), Start().AddHours(36));
    clock.Advance(TimeSpan::FromHours(1));
    for (int win = 13; win <= 20; ++win) bank.AddGemsToPiggyBank();
    EXPECT_EQ(bank.CurrentAmount(), 200);
    // The date still counts from the twelfth win, so filling the bank further does not postpone
    // the reset.
    EXPECT_EQ(bank.ResetDate(), Start().AddHours(36));
    bank.AddGemsToPiggyBank();
    EXPECT_EQ(bank.CurrentAmount(), 200);
    EXPECT_FALSE(bank.HasAddedGemsInlastLevel());
    bank.Claim();
    EXPECT_FALSE(bank.Enabled());
    EXPECT_FALSE(bank.IsListening());
}

TEST_F(PiggyBankTest, LoadingEmptiesOnlyAClaimableBankPastItsResetDate) {
    // 150 gems are above the threshold and the date has passed, so loading empties and unlocks the
    // bank but leaves it on for another round.
    SerializablePiggyBank expired = Stored(150, Start().AddDays(-1), true);
    PiggyBank reset(&expired);
    EXPECT_EQ(reset.CurrentAmount(), 0);
    EXPECT_FALSE(reset.LockedDate());
    EXPECT_TRUE(reset.Enabled());
    EXPECT_TRUE(reset.IsListening());
    // 100 gems are below 120, so the past date is ignored.
    SerializablePiggyBank notClaimable = Stored(100, Start().AddDays(-1), false);
    EXPECT_EQ(PiggyBank(&notClaimable).CurrentAmount(), 100);
    SerializablePiggyBank noTutorial = Stored(100, Start(), false);
    noTutorial.t = 0;
    EXPECT_FALSE(PiggyBank(&noTutorial).Enabled());
    SerializablePiggyBank overfull = Stored(5000, Start().AddDays(1), true);
    EXPECT_EQ(PiggyBank(&overfull).CurrentAmount(), 200);
    // A null form gives a disabled bank.
    EXPECT_FALSE(PiggyBank(nullptr).Enabled());
}

TEST_F(PiggyBankTest, OnlyThePaidBankHearsWonAndLostLevels) {
    PiggyBank bank;
    bank.SetForTutorial();
    GameManager::OnGameWin.Raise();
    EXPECT_EQ(bank.CurrentAmount(), 40) << "the free bank keeps exactly its tutorial gems";

    bank.TutorialDone();
    bank.Claim();
    GameManager::OnGameWin.Raise();
    EXPECT_EQ(bank.CurrentAmount(), 10);
    EXPECT_TRUE(bank.HasAddedGemsInlastLevel());
    // A lost level clears only the flag for the last level; the gems stay.
    GameManager::OnGameLose.Raise();
    EXPECT_FALSE(bank.HasAddedGemsInlastLevel());
    EXPECT_EQ(bank.CurrentAmount(), 10);

    // A loaded paid bank listens too; once bought, nothing reaches it.
    SerializablePiggyBank stored = Stored(30, Start().AddHours(1), false);
    PiggyBank loaded(&stored);
    // Both banks hear the same static event: 30 becomes 40 and 10 becomes 20.
    GameManager::OnGameWin.Raise();
    EXPECT_EQ(loaded.CurrentAmount(), 40);
    EXPECT_EQ(bank.CurrentAmount(), 20);
    loaded.Claim();
    bank.Claim();
    GameManager::OnGameWin.Raise();
    EXPECT_EQ(loaded.CurrentAmount(), 0);
    EXPECT_EQ(bank.CurrentAmount(), 0);
}

}  // namespace
