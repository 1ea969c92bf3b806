// The reward bundle: its twelve-number form, doubling, and what a grant puts where in the player record (hearts
// always end full; negative counts take coins and gems away but never hearts, boosts or cakes).
#include "data/content/daily_login_reward.h"

#include <cstdint>
#include <limits>

#include "data/content/content_database.h"
#include "data/player/world_data.h"
#include "data/save/data_manager.h"
#include "event_content_fixture.h"
#include "support/player_record_fixture.h"

namespace {

using Counts = std::vector<int>;

// Builds a reward from its number form, which the tests here then read back, double or grant to a
// player record. Counted from 0, the positions are coins, gems, hearts, five boosts, cakes,
// freeze, minutes of infinite hearts and second chance. A list may stop early: {50, 0, 1} is 50
// coins and one heart, and the rest is zero.
DailyLoginReward Bundle(const Counts& counts) {
    DailyLoginReward reward;
    reward.RemoteConfig(counts);
    return reward;
}

struct RemoteCase {
    const char* name;
    Counts given;
    Counts counts;
};

class RewardArrayTest : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RewardArrayTest, TakesTwelveNumbersPaddedWithZerosAndLeavesTheCallersArray) {
    // Starts with nines everywhere, so a position that RemoteConfig failed to overwrite would show
    // as 9 where the padding should give 0.
    DailyLoginReward reward = Bundle(Counts(12, 9));
    // The call gets this copy, which is compared with the case afterwards: padding or cutting to
    // twelve must not change the caller's vector.
    Counts given = GetParam().given;
    reward.RemoteConfig(given);
    EXPECT_EQ(reward.AsRewardArray(), GetParam().counts);
    EXPECT_EQ(given, GetParam().given);
}

// Fourteen loses its last two numbers, and None must clear the old counts instead of leaving them
// as they were.
INSTANTIATE_TEST_SUITE_P(Remote, RewardArrayTest,
                         ::testing::Values(RemoteCase{"Five", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0}},
                                           RemoteCase{"Twelve",
                                                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                           RemoteCase{"Fourteen",
                                                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                                                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                           RemoteCase{"None", {}, Counts(12, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyLoginRewardTest, BoostsComeInBoostKindOrderAndCakesStayOut) {
    DailyLoginReward reward;
    reward.cakePowerUp = 3;
    reward.freezePowerUp = 2;
    reward.secondChance = 1;
    reward.timePowerUp = 4;
    // Freeze and second chance take the last two of the seven slots, and the 3 cakes appear
    // nowhere.
    EXPECT_EQ(reward.GetPowerupArray(), (Counts{4, 0, 0, 0, 0, 2, 1}));
    // SetPowerUpAmount follows the field order, where cakes sit between no-burn and freeze.
    DailyLoginReward set;
    // Indices 0 to 6 reach positions 3 to 9 with the values 10 to 16. The calls with -1 and 7 must
    // change nothing, so second chance at position 11 stays 0.
    for (int index = -1; index <= 7; ++index) set.SetPowerUpAmount(index, index + 10);
    EXPECT_EQ(set.AsRewardArray(), (Counts{0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 0, 0}));
}

TEST(DailyLoginRewardTest, DoublingMakesANewBundleAndWrapsRoundLikeA32BitCount) {
    DailyLoginReward reward = Bundle({50, 0, 1});
    // Twice 2147483647 is 4294967294, which is -2 in 32 bits. Overflow of a signed int is
    // undefined in C++, so the doubling has to be done in unsigned or wider arithmetic to give
    // this result.
    reward.secondChance = std::numeric_limits<int32_t>::max();
    DailyLoginReward doubled = reward.Doubled();
    EXPECT_EQ(doubled.Coins(), 100);
    EXPECT_EQ(doubled.Hearts(), 2);
    EXPECT_EQ(doubled.SecondChance(), -2);
    EXPECT_EQ(reward.Coins(), 50);
    // The padding zeros are larger than -3 and -1, so the maximum is 0. The next line shows that
    // the minutes at position 10 take part as well.
    EXPECT_EQ(Bundle({-3, -1}).GetMaxReward(), 0);
    EXPECT_EQ(Bundle({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90}).GetMaxReward(), 90);
}

// A player standing in the first world with 2 of 5 hearts, 500 coins and 20 gems.
class GrantTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        // The base fixture comes first because the lines below go through its controller.
        PlayerRecordTest::SetUp();
        controller->SetPlayerData(Fresh());
        UnlockLevels(Player(), 0, 0, 0);
        Player().Inventory().AddCoins(500);
        Player().Inventory().AddGems(20);
        Player().EnergyData().SetCurrentEnergy(2, false);
    }
    // Dereferences the record without a check, so it must not be called once a test has reset
    // dataManager.
    NewPlayerData& Player() const { return *controller->PlayerData(); }
    // Converts the unsigned counts to int, so that a later subtraction shows a loss as a negative
    // number instead of wrapping round.
    Counts Boosts() const {
        Counts counts;
        for (uint32_t count : Player().Inventory().Powerups()) counts.push_back(static_cast<int>(count));
        return counts;
    }
};

struct GrantCase {
    const char* name;
    Counts bundle;
    int coins;      // added to the balance
    int gems;       // added
    Counts boosts;  // added per boost kind
    int cakes;      // added
};

class ConsumeRewardTest : public GrantTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(ConsumeRewardTest, AddsEachCountToItsPlaceAndLeavesTheHeartsFull) {
    const GrantCase& c = GetParam();
    // The balances are noted before the grant because the cases list changes, not totals, and the
    // record does not start empty.
    int coins = Player().Inventory().Coins().Value();
    int gems = Player().Inventory().Gems();
    Counts boosts = Boosts();
    uint32_t cakes = Player().Inventory().Cakes();
    int consumed = 0;
    auto subscription = DailyLoginReward::OnConsumeDailyReward.Add([&consumed] { ++consumed; });

    Bundle(c.bundle).ConsumeReward();

    EXPECT_EQ(Player().Inventory().Coins().Value() - coins, c.coins);
    EXPECT_EQ(Player().Inventory().Gems() - gems, c.gems);
    Counts added = Boosts();
    for (size_t k = 0; k < added.size(); ++k) added[k] -= boosts[k];
    EXPECT_EQ(added, c.boosts);
    EXPECT_EQ(static_cast<int>(Player().Inventory().Cakes() - cakes), c.cakes);
    // Holds for each case, including those with 0 or -5 hearts: the grant fills the hearts
    // whatever the count says.
    EXPECT_EQ(Player().EnergyData().CurrentEnergy(), Settings().MaxHearts());
    // The event fires once per grant, even when the bundle adds nothing.
    EXPECT_EQ(consumed, 1);
}

// In Everything, positions 3 to 7 feed the first five boosts and positions 9 and 11 the last two.
// The 6 between them goes to cakes, and the 0 at position 10 leaves infinite hearts out.
INSTANTIATE_TEST_SUITE_P(
    Grants, ConsumeRewardTest,
    ::testing::Values(GrantCase{"OnlyCoins", {10}, 10, 0, {0, 0, 0, 0, 0, 0, 0}, 0},
                      GrantCase{"Everything", {10, 2, 1, 1, 2, 3, 4, 5, 6, 7, 0, 8}, 10, 2, {1, 2, 3, 4, 5, 7, 8}, 6},
                      GrantCase{"NegativeHeartsAndBoostsTakeNothing",
                                {0, 0, -5, -1, -1, -1, -1, -1, 0, -1, 0, -1},
                                0,
                                0,
                                {0, 0, 0, 0, 0, 0, 0},
                                0},
                      GrantCase{"NegativeCoinsAndGemsAreTaken", {-5, -3}, -5, -3, {0, 0, 0, 0, 0, 0, 0}, 0},
                      GrantCase{
                          "NegativeCakesAddNothing", {0, 0, 0, 0, 0, 0, 0, 0, -2}, 0, 0, {0, 0, 0, 0, 0, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrantTest, InfiniteHeartsRunFromNowOrTheirEndAndTheBundleCanBeGrantedAgain) {
    DailyLoginReward reward = Bundle({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30});
    reward.ConsumeReward();
    EXPECT_EQ(Player().EnergyData().InfiniteEnergyTimeLimit(), Start().AddMinutes(30));
    // The first limit is still running, so the new 30 minutes are added to its end: 60 from the
    // start, where counting from now would give 30 again.
    reward.ConsumeReward();
    EXPECT_EQ(Player().EnergyData().InfiniteEnergyTimeLimit(), Start().AddMinutes(60));
    EXPECT_EQ(reward.InfiniteLivesTime(), 30);
}

TEST_F(GrantTest, NegativeCakesAreReportedAndWithoutAPlayerNothingIsGranted) {
    Bundle({0, 0, 0, 0, 0, 0, 0, 0, -2}).ConsumeReward();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "-2 mini cakes; none added"));
    // Without its save manager the root has no player record.
    controller->dataManager.reset();
    int consumed = 0;
    auto subscription = DailyLoginReward::OnConsumeDailyReward.Add([&consumed] { ++consumed; });
    // Ten coins would be a valid grant, so the missing record is the only reason to refuse.
    // Listeners must not hear of a reward that was not given.
    Bundle({10}).ConsumeReward();
    EXPECT_EQ(consumed, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not granted: there is no player record"));
}

TEST(DailyLoginRewardContentTest, AnAuthoredBundleCannotTakeAnythingAway) {
    nlohmann::json content = event_content::Content();
    // A reward built in code may hold negative counts, as the cases above show; one that comes
    // from content is refused at load.
    MiniAsset(content, "T1.Reward")["hearts"] = -1;
    ContentDatabase db;
    RegisterContentKinds(db);
    EXPECT_FALSE(db.LoadTexts(MiniContentFiles(content)));
    EXPECT_NE(db.ErrorReport().find("T1.Reward.hearts: a reward count cannot be negative"), std::string::npos)
        << db.ErrorReport();
}

}  // namespace
