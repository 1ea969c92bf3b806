// Gems, boosts, cakes and coin payments: what each costs, what the events say, and in which order.
#include "data/player/player_inventory_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save/serializable_player_data.h"
#include "support/player_record_fixture.h"

namespace {

// Records every inventory event as a line of text in one shared list, so a test can compare
// contents and order across different events at once. Balances are set first, the list is emptied,
// and then one operation runs against the inventory. Coins live in the current world while gems,
// boosts and cakes live in the inventory, so a coin payment touches both. The parameterized
// payments reuse this setup with a table of prices and balances.
class PlayerInventoryTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        record = Fresh();
        // Coins are written through the current world's data, which is null while the progress
        // holds no world, so a level is opened before any balance is set.
        UnlockLevels(*record, 0, 0, 0);
        PlayerInventoryData& inventory = record->Inventory();
        subscriptions += inventory.OnGemsChanged.Add([this](bool cloud) { Note("gems", cloud); });
        subscriptions += inventory.OnGemsChangedAmount.Add(
            [this](int amount) { events.push_back("gems " + std::to_string(amount)); });
        subscriptions += inventory.OnCoinsChanged.Add([this](bool cloud) { Note("coins", cloud); });
        subscriptions += inventory.OnPowerUpsChanged.Add([this](bool cloud) { Note("boosts", cloud); });
        subscriptions += inventory.OnCakesChanged.Add([this](bool cloud) { Note("cakes", cloud); });
        // The source is logged as its number, so a refused UpgradeKitchen payment reads
        // insufficient 10 and a refused FillHearts one insufficient 9.
        subscriptions += inventory.OnInsufficientGems.Add([this](BUY_SOURCE source) {
            events.push_back("insufficient " + std::to_string(static_cast<int>(source)));
        });
    }
    void Note(const char* what, bool cloud) { events.push_back(std::string(what) + (cloud ? " cloud" : " local")); }
    // Empties the list last, so that anything raised by setting the balances is not mistaken for a
    // result of the operation under test.
    void Give(int coins, int gems) {
        record->CurrentWorldData()->SetCoins(coins);
        record->Inventory().SetGems(gems);
        events.clear();
    }

    std::unique_ptr<NewPlayerData> record;
    // Declared after the record, so it is destroyed before the inventory whose events it listens
    // to.
    engine::SubscriptionSet subscriptions;
    std::vector<std::string> events;
};

// One payment with its starting balances and expected outcome. A refused payment reports -1 for
// both spent amounts, which keeps it apart from a paid one that spent 0 of a currency.
struct Payment {
    const char* name;
    int price, coins, gems;
    bool payWithGems;
    bool success;
    int coinSpent, gemSpent;
    int coinsAfter, gemsAfter;
    std::vector<std::string> events;
};

class CoinPaymentTest : public PlayerInventoryTest, public ::testing::WithParamInterface<Payment> {};

// The shipped settings pay 10 coins per gem.
TEST_P(CoinPaymentTest, SpendsCoinsThenGemsRoundedUp) {
    const Payment& p = GetParam();
    Give(p.coins, p.gems);
    CoinTransaction t = record->Inventory().RemoveCoins(p.price, BUY_SOURCE::UpgradeKitchen, p.payWithGems);
    EXPECT_EQ(t.Success(), p.success);
    EXPECT_EQ(t.CoinSpent(), p.coinSpent);
    EXPECT_EQ(t.GemSpent(), p.gemSpent);
    EXPECT_EQ(record->Inventory().Coins(), p.coinsAfter);
    EXPECT_EQ(record->Inventory().Gems(), p.gemsAfter);
    // Compares the whole list, so an extra event or a changed order fails too: coins come before
    // gems, and the gem change flag comes before the gem amount.
    EXPECT_EQ(events, p.events);
}

// Coins go first and the shortfall is divided by 10 and rounded up. A price of 251 with 100 coins
// leaves 151, which costs 16 gems. A price of 300 with 100 coins needs 20 gems, so 19 refuse the
// payment and leave both balances alone. A currency that is not spent raises no event, and a
// refusal without the gem option raises none at all.
INSTANTIATE_TEST_SUITE_P(
    Payments, CoinPaymentTest,
    ::testing::Values(
        Payment{"CoinsCoverIt", 500, 500, 3, true, true, 500, 0, 0, 3, {"coins cloud"}},
        Payment{"ShortWithoutGems", 500, 499, 100, false, false, -1, -1, 499, 100, {}},
        Payment{
            "RestInGemsRoundedUp", 251, 100, 20, true, true, 100, 16, 0, 4, {"coins cloud", "gems cloud", "gems -16"}},
        Payment{"NoCoinsOnlyGems", 95, 0, 10, true, true, 0, 10, 0, 0, {"gems cloud", "gems -10"}},
        Payment{"TooFewGems", 300, 100, 19, true, false, -1, -1, 100, 19, {"insufficient 10"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInventoryTest, GemRemovalsFloorOrRefuseAndReportTheAskedAmount) {
    Give(0, 6);
    // With false as the last argument, a removal larger than the balance drains it to 0 and still
    // returns false. With true, as below, it leaves the 6 gems in place.
    EXPECT_FALSE(record->Inventory().RemoveGems(10, BUY_SOURCE::Store, false));
    EXPECT_EQ(record->Inventory().Gems(), 0);
    Give(0, 6);
    EXPECT_FALSE(record->Inventory().RemoveGems(10, BUY_SOURCE::FillHearts, true));
    EXPECT_EQ(record->Inventory().Gems(), 6);
    EXPECT_TRUE(record->Inventory().RemoveGems(6, BUY_SOURCE::FillHearts, true));
    // The second Give emptied the list, so it starts at the refused removal, which raises only the
    // insufficient event.
    EXPECT_EQ(events, (std::vector<std::string>{"insufficient 9", "gems cloud", "gems -6"}));
}

TEST_F(PlayerInventoryTest, BoostsAndCakesRaiseOnlyForRealChanges) {
    record->Inventory().AddPowerup(POWERUPS::NO_BURN, 0);
    EXPECT_TRUE(events.empty());
    record->Inventory().AddPowerup(4, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"boosts cloud"}));
    // An index past the known kinds reads as 0 rather than failing.
    EXPECT_EQ(record->Inventory().GetPowerup(99), 0u);
    record->Inventory().AddCakes(4);
    events.clear();
    // The second argument is a cap on the total and the result is what was really added: with 4
    // held and a cap of 5, only 1 of the 3 goes in. The repeat adds 0 and raises nothing.
    EXPECT_EQ(record->Inventory().AddCakes(3, 5), 1);
    EXPECT_EQ(record->Inventory().AddCakes(3, 5), 0);
    EXPECT_EQ(record->Inventory().Cakes(), 5u);
    EXPECT_EQ(events, (std::vector<std::string>{"cakes cloud"}));
    // More than held: the count stops at 0 instead of wrapping round.
    record->Inventory().RemovePowerup(POWERUPS::TIME, 9);
    EXPECT_EQ(record->Inventory().GetPowerup(POWERUPS::TIME), 0u);
}

TEST_F(PlayerInventoryTest, StoredBoostCountsAreFittedToTheKinds) {
    std::unique_ptr<NewPlayerData> fresh = Fresh();
    EXPECT_EQ(fresh->Inventory().Powerups(), (std::vector<uint32_t>{3, 3, 0, 0, 0, 0, 1}));
    // One stored list is shorter and one longer than the 7 kinds: five entries are padded with
    // zeros, nine are cut to seven.
    for (std::vector<uint32_t> stored : {std::vector<uint32_t>{1, 2, 3, 4, 5}, std::vector<uint32_t>(9, 8)}) {
        SerializablePlayerInventoryData form;
        form.p = stored;
        PlayerInventoryData inventory(form, &Settings());
        ASSERT_EQ(inventory.Powerups().size(), 7u);
        EXPECT_EQ(inventory.GetPowerup(POWERUPS::NO_BURN), stored[4]);
        // SECOND_CHANCE sits at index 6, which the five-entry list lacks, so it reads 0 there and
        // 8 from the longer list.
        EXPECT_EQ(inventory.GetPowerup(POWERUPS::SECOND_CHANCE), stored.size() > 6 ? stored[6] : 0u);
    }
}

}  // namespace
