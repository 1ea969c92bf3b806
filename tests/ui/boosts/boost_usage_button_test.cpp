// The boost widgets of the world map: the pre-level toggles in the level details and the store's boost tiles. Each
// widget unlocks by the one test (the level its definition names is unlocked), a toggle chooses a boost for the next
// level only while the player owns one, the unlock bubbles close each other and themselves on real time, and the
// tiles sell packs for gems or give one free pack in the tutorial's claim mode.
#include "ui/boosts/boost_usage_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/power_up_prices_so.h"
#include "data/player/player_inventory_data.h"
#include "platform/engine/animator.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "ui/boosts/boost_purchase_button.h"
#include "ui/boosts/boost_store_page.h"
#include "ui/boosts/boost_templates.h"
#include "ui/worldmap/level_selector.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

using D = LEVEL_DIFFICULTY;

// Ends with a slash because a toggle's node name is appended to it.
constexpr const char* kBoosts = "Canvas/WorldInterface/RestaurantPanel/Levels/Incomplete/Boosts/";
constexpr const char* kStore = "Canvas/WorldInterface/BoostStore/Page";
constexpr const char* kTiles = "Canvas/WorldInterface/BoostStore/Page/Panel/";

// The nodes are named after the boosts, and the name list is indexed by the enum's value, so the
// list, the enum and the node names have to stay in step.
std::string Toggle(POWERUPS boost) {
    return kBoosts + PowerupNames()[static_cast<size_t>(boost)];
}
std::string Tile(POWERUPS boost) {
    return kTiles + PowerupNames()[static_cast<size_t>(boost)];
}

class BoostMapTest : public WorldMapTest {
protected:
    // The base set-up comes first, and the content root is saved before it is replaced so that
    // TearDown can put it back. The base texts are parsed again together with the added lines, in
    // one call. In the unlock text {0} takes the level and {1} the restaurant's name.
    void SetUp() override {
        WorldMapTest::SetUp();
        // The bubbles' clips come from the game's animation content.
        previousContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
        Localization::Parse(
            std::string(kTexts) +
            "Label.ThisWillUnlock,This unlocks at level {0} of {1}.\nLabel.ThisWillUnlockSoon,Soon\n"
            "Restaurant.DonutCafe,Donut Cafe\nExtraChance.Quantity,You have {0}\nBoost.NoBurn,No Burn\n");
    }
    // The content root is shared by the whole process, so leaving the game folder in place would
    // carry over into later tests. It is undone in the reverse order of SetUp.
    void TearDown() override {
        engine::Resources::SetContentRoot(previousContentRoot);
        WorldMapTest::TearDown();
    }
    std::filesystem::path previousContentRoot;
    // The map with the first `unlocked` levels of the first restaurant open (the last one not yet won).
    void ArriveWithLevelsOpen(int unlocked) {
        // Takes at least 1, since back() on an empty vector is undefined. For 3 the levels are one
        // star, one star, unlocked.
        std::vector<D> levels(static_cast<size_t>(unlocked), D::ONE_STAR);
        levels.back() = D::UNLOCKED;
        ArriveOnMap(levels);
    }
    // Dereferences the registered prices directly. LevelsFor calls this to work out how many
    // levels to open, before the map is shown, so the prices have to be registered by the end of
    // the set-up.
    const PowerupDetails& Details(POWERUPS boost) const { return (*BoostTemplates::RegisteredPrices())[boost]; }
    // Enough open levels for the boost's unlock level, or one fewer.
    int LevelsFor(POWERUPS boost, bool unlocked) const {
        // The unlock level counts from 0: for a boost at index 11, the twelfth level, 12 open
        // levels unlock it and 11 leave it locked. A boost at index 0 has no locked case, as that
        // would ask for 0 open levels.
        return Details(boost).UnlockLevelInRestaurant() + (unlocked ? 1 : 0);
    }
    // Only for boosts that have a toggle. The node and its component are dereferenced unchecked,
    // so a wrong path crashes the test instead of failing an expectation.
    BoostUsageButton& Usage(POWERUPS boost) { return *ui.Find(Toggle(boost))->GetComponent<BoostUsageButton>(); }
    BoostPurchaseButton& Purchase(POWERUPS boost) { return *ui.Find(Tile(boost))->GetComponent<BoostPurchaseButton>(); }
    PlayerInventoryData& Inventory() { return controller->PlayerData()->Inventory(); }
    // Opens the store by a direct call, so the tile tests don't depend on a toggle's press to get
    // there.
    void BoostStorePageOpen() {
        ui.Find("Canvas/WorldInterface/BoostStore")->GetComponent<BoostStorePage>()->OpenBoosts(POWERUPS::TIME);
    }
    bool Choice(POWERUPS boost) const {
        switch (boost) {
            case POWERUPS::MULTIPLY_COINS:
                return controller->enableMultipleCost;
            case POWERUPS::INSTANT_COOK:
                return controller->enableInstantCook;
            default:
                return controller->enableNoBurn;
        }
    }
    bool BubbleShown(POWERUPS boost) const { return IsShown(Toggle(boost) + "/UnlockBubble"); }
    // The number as the toggle displays it, which is not always what is owned: a chosen boost is
    // already taken off.
    std::string Count(POWERUPS boost) const { return ui.TextOf(Toggle(boost) + "/Usable/Count/Text"); }
};

// ------------------------------------------------------------------ one unlock test for every widget

struct UnlockCase {
    POWERUPS boost;
    bool unlocked;
};

// Gives each pair of boost and state its own test name by joining the boost's name with Unlocked
// or Locked.
std::string CaseName(const testing::TestParamInfo<UnlockCase>& info) {
    return PowerupNames()[static_cast<size_t>(info.param.boost)] + (info.param.unlocked ? "Unlocked" : "Locked");
}

class BoostMapUnlockTest : public BoostMapTest, public testing::WithParamInterface<UnlockCase> {};

// Every boost is tried on both sides of its boundary, one level short and exactly enough, so an
// unlock that is off by one level fails in one of the two.
TEST_P(BoostMapUnlockTest, TheToggleAndTheTileUnlockWithTheLevelTheBoostNames) {
    const auto [boost, unlocked] = GetParam();
    ArriveWithLevelsOpen(LevelsFor(boost, unlocked));
    // Only the three pre-level boosts have toggles.
    if (boost == POWERUPS::MULTIPLY_COINS || boost == POWERUPS::INSTANT_COOK || boost == POWERUPS::NO_BURN) {
        EXPECT_EQ(Usage(boost).IsBoostUnlocked(), unlocked);
        // Usable and Locked are two faces of the same toggle, and exactly one of them is to be
        // visible.
        EXPECT_EQ(IsShown(Toggle(boost) + "/Usable"), unlocked);
        EXPECT_EQ(IsShown(Toggle(boost) + "/Locked"), !unlocked);
        Usage(boost).SetRecommendedBoost(true);  // never on a locked boost
        EXPECT_EQ(IsShown(Toggle(boost) + "/Recommended"), unlocked);
    }
    // The tiles sit under the store's page, so it has to be open before their parts can count as
    // shown.
    BoostStorePageOpen();
    EXPECT_EQ(Purchase(boost).Unlocked(), unlocked);
    EXPECT_EQ(IsShown(Tile(boost) + "/BuyButton"), unlocked);
    // Compares the outcome of the comparison, so one line covers both states: a locked tile hides
    // its name, an unlocked one must not.
    EXPECT_EQ(ui.TextOf(Tile(boost) + "/Name") == "???", !unlocked);
    if (!unlocked) {
        // Players see levels counted from 1, so an unlock index of 11 reads LVL 12.
        EXPECT_EQ(ui.TextOf(Tile(boost) + "/UnlockLevel"),
                  "LVL " + std::to_string(Details(boost).UnlockLevelInRestaurant() + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Boosts, BoostMapUnlockTest,
                         testing::Values(UnlockCase{POWERUPS::MULTIPLY_COINS, false},
                                         UnlockCase{POWERUPS::MULTIPLY_COINS, true},
                                         UnlockCase{POWERUPS::INSTANT_COOK, false},
                                         UnlockCase{POWERUPS::INSTANT_COOK, true}, UnlockCase{POWERUPS::NO_BURN, false},
                                         UnlockCase{POWERUPS::NO_BURN, true}, UnlockCase{POWERUPS::FREEZE, false},
                                         UnlockCase{POWERUPS::FREEZE, true}),
                         CaseName);

// ------------------------------------------------------------------ the toggle's states

TEST_F(BoostMapTest, SelectingTheLastOwnedBoostShowsNoneLeftAndChoosesItForTheNextLevel) {
    ArriveWithLevelsOpen(LevelsFor(POWERUPS::NO_BURN, true));
    Inventory().AddPowerup(POWERUPS::NO_BURN, 1);
    // Shown again with the count: showing clears any earlier choice.
    controller->enableNoBurn = true;
    // The boost was added after the toggle had been drawn. Hiding and showing the parent makes the
    // toggles draw again, which reads the new count and resets the choice set to true just above.
    ui.Find(kBoosts)->SetActive(false);
    ui.Find(kBoosts)->SetActive(true);
    EXPECT_FALSE(controller->enableNoBurn);
    EXPECT_EQ(Count(POWERUPS::NO_BURN), "1");
    struct Step {
        bool used;
        const char* count;
    };
    // With one owned, the first tap takes it and the display drops to 0, the second gives it back,
    // the third takes it again. The second tap matters most: a displayed 0 with the boost chosen
    // must undo the choice, not count as owning none.
    for (const Step step : {Step{true, "0"}, Step{false, "1"}, Step{true, "0"}}) {
        ui.Tap(Toggle(POWERUPS::NO_BURN));
        EXPECT_EQ(controller->enableNoBurn, step.used);
        EXPECT_EQ(Usage(POWERUPS::NO_BURN).Used(), step.used);
        EXPECT_EQ(Count(POWERUPS::NO_BURN), step.count);
    }
}

struct MarkCase {
    const char* level;                  // the level selected in the grid
    bool owned;                         // the player owns one of every boost
    std::vector<POWERUPS> recommended;  // the toggles that show their mark
};

class BoostDetailsMarkTest : public BoostMapTest, public testing::WithParamInterface<MarkCase> {};

// The marks follow the selected level, so the test first finds that level by tapping through the
// grid and then compares all three toggles, which makes a surplus mark fail as well as a lacking
// one.
TEST_P(BoostDetailsMarkTest, TheLevelDetailsMarkTheBoostsTheSelectedLevelsGoalsNeedWhenOneIsOwned) {
    const MarkCase& c = GetParam();
    ArriveWithLevelsOpen(11);  // every pre-level boost unlocked, the tenth level won
    if (c.owned) {
        for (POWERUPS boost : {POWERUPS::NO_BURN, POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK})
            Inventory().AddPowerup(boost, 1);
    }
    // The closing dot keeps Level1 from also matching Level10: "DonutCafe.Level1." is no prefix of
    // a name that starts with "DonutCafe.Level10.".
    const std::string prefix = std::string(c.level) + ".";
    bool selected = false;
    for (LevelSelector* button : Grid()->LevelSelectors()) {
        ui.Tap(button->GetNode());
        Frames(2);
        const LevelDifficultySO* shown = Grid()->CurrentSelectedDifficulty();
        // The single equals sign is meant: the result is kept for the assertion after the loop.
        // rfind with position 0 tests only the start of the name, and the null check covers a tap
        // that leaves no difficulty selected.
        if ((selected = shown && shown->AssetName().rfind(prefix, 0) == 0)) break;
    }
    // Stops here if no button led to the level, as the marks would otherwise be those of whichever
    // level was tapped last.
    ASSERT_TRUE(selected) << c.level;
    for (POWERUPS boost : {POWERUPS::NO_BURN, POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK}) {
        const bool marked = std::find(c.recommended.begin(), c.recommended.end(), boost) != c.recommended.end();
        EXPECT_EQ(IsShown(Toggle(boost) + "/Recommended"), marked) << PowerupNames()[static_cast<size_t>(boost)];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BoostDetailsMarkTest,
    testing::Values(MarkCase{"DonutCafe.Level1", true, {POWERUPS::MULTIPLY_COINS}},
                    MarkCase{"DonutCafe.Level3", true, {}},  // a dishes goal suits none
                    MarkCase{"DonutCafe.Level5", true, {POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK}},
                    MarkCase{"DonutCafe.Level6", true, {POWERUPS::NO_BURN, POWERUPS::MULTIPLY_COINS}},
                    MarkCase{"DonutCafe.Level6", false, {}},
                    MarkCase{"DonutCafe.Level10", true, {POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK}}),
    [](const testing::TestParamInfo<MarkCase>& info) {
        // gtest allows no dot in a test name, so only the part after it is used: DonutCafe.Level10
        // becomes Level10Owned. The ending also keeps the two Level6 rows apart.
        std::string name = info.param.level;
        return name.substr(name.find('.') + 1) + (info.param.owned ? "Owned" : "NoneOwned");
    });

TEST_F(BoostMapTest, PressingAnUnlockedToggleOwningNoneOpensTheStoreOnItsBoostAndChoosesNothing) {
    ArriveWithLevelsOpen(LevelsFor(POWERUPS::MULTIPLY_COINS, true));
    std::vector<POWERUPS> asked;
    // Declared after the vector its handler writes to, so it is destroyed first.
    engine::Subscription insufficient =
        BoostUsageButton::OnInsufficientPowerUps.Add([&](POWERUPS boost, bool individual) {
            EXPECT_FALSE(individual);
            asked.push_back(boost);
        });
    ui.Tap(Toggle(POWERUPS::MULTIPLY_COINS));
    // Comparing the whole vector also proves that one press reports exactly once.
    EXPECT_EQ(asked, std::vector<POWERUPS>{POWERUPS::MULTIPLY_COINS});
    EXPECT_FALSE(controller->enableMultipleCost);
    EXPECT_TRUE(IsShown(kStore));
    // A pack bought there shows on the toggle under the store.
    Inventory().AddGems(Details(POWERUPS::MULTIPLY_COINS).Price());
    ui.Tap(Tile(POWERUPS::MULTIPLY_COINS) + "/BuyButton");
    // Here the toggle is not hidden and shown again, so the purchase itself has to refresh the
    // count.
    EXPECT_EQ(Count(POWERUPS::MULTIPLY_COINS), std::to_string(Details(POWERUPS::MULTIPLY_COINS).AmountToGive()));
}

// ------------------------------------------------------------------ the unlock bubbles

TEST_F(BoostMapTest, ALockedToggleTellsItsUnlockPlaceAndClosesAfterTwoAndAHalfSecondsOfRealTime) {
    ArriveWithLevelsOpen(1);
    // The time scale is global, which is why the test sets it back to 1 at its end.
    engine::Time::SetTimeScale(0);  // real time runs on while the game stands still
    ui.Tap(Toggle(POWERUPS::NO_BURN));
    ASSERT_TRUE(BubbleShown(POWERUPS::NO_BURN));
    EXPECT_EQ(ui.TextOf(Toggle(POWERUPS::NO_BURN) + "/UnlockBubble/Text"),
              "This unlocks at level " + std::to_string(Details(POWERUPS::NO_BURN).UnlockLevelInRestaurant() + 1) +
                  " of Donut Cafe.");
    // Just short of the 2.5 seconds, so a timer that closes too early fails here; the next wait
    // ends at 2.9 seconds, past the closing and its clip.
    Seconds(2.3);
    EXPECT_TRUE(BubbleShown(POWERUPS::NO_BURN));
    Seconds(0.6);  // closing from 2.5 s, then its close clip's end hides it
    EXPECT_FALSE(BubbleShown(POWERUPS::NO_BURN));
    engine::Time::SetTimeScale(1);
}

TEST_F(BoostMapTest, ASecondPressClosesTheBubbleAndAnotherToggleClosesAnOpenOne) {
    ArriveWithLevelsOpen(1);
    ui.Tap(Toggle(POWERUPS::NO_BURN));
    Seconds(0.5);
    ui.Tap(Toggle(POWERUPS::NO_BURN));
    // Long enough for the close clip, yet only 0.8 seconds after the bubble opened, so the second
    // press must have closed it and not the timer.
    Seconds(0.3);
    EXPECT_FALSE(BubbleShown(POWERUPS::NO_BURN));

    ui.Tap(Toggle(POWERUPS::INSTANT_COOK));
    Seconds(0.5);
    ui.Tap(Toggle(POWERUPS::MULTIPLY_COINS));
    Seconds(0.3);
    EXPECT_FALSE(BubbleShown(POWERUPS::INSTANT_COOK));
    EXPECT_TRUE(BubbleShown(POWERUPS::MULTIPLY_COINS));
    // The cancelled auto-close of the first bubble does not close the second one early.
    Seconds(1.5);
    // Counted from the first tap, this is at about 0.5 + 0.3 + 0.5 + 0.3 + 1.5 = 3.1 seconds. The
    // first bubble's own closing was due at 2.5, while this bubble, opened at 1.3, is due only at
    // 3.8. A timer left running by the first bubble would show up here.
    EXPECT_TRUE(BubbleShown(POWERUPS::MULTIPLY_COINS));
}

// ------------------------------------------------------------------ the store's tiles

class BoostStoreTest : public BoostMapTest {
protected:
    // Opens just enough levels for the no-burn boost, so its tile can sell while boosts that
    // unlock later stay locked.
    void Open() {
        ArriveWithLevelsOpen(LevelsFor(POWERUPS::NO_BURN, true));
        BoostStorePageOpen();
    }
};

TEST_F(BoostStoreTest, APackCostsItsGemPriceAndIsRefusedWithoutEnoughGems) {
    Open();
    const PowerupDetails& noBurn = Details(POWERUPS::NO_BURN);
    std::vector<BUY_SOURCE> refused;
    engine::Subscription insufficient =
        Inventory().OnInsufficientGems.Add([&](BUY_SOURCE source) { refused.push_back(source); });
    struct Case {
        int gems;
        uint32_t owned;
        int gemsLeft;
    };
    // The two sides of the price: one gem short buys nothing and keeps the gems, the exact price
    // gives one pack and leaves 0.
    for (const Case c : {Case{noBurn.Price() - 1, 0, noBurn.Price() - 1},
                         Case{noBurn.Price(), static_cast<uint32_t>(noBurn.AmountToGive()), 0}}) {
        // Boosts and gems are emptied first, so each round starts from known amounts and the exact
        // comparisons below hold. Clearing the gems takes precisely the balance and must not
        // report a shortage itself, or the list of refusals would grow.
        Inventory().RemovePowerup(POWERUPS::NO_BURN, Inventory().GetPowerup(POWERUPS::NO_BURN));
        Inventory().RemoveGems(Inventory().Gems(), BUY_SOURCE::Store, false);
        Inventory().AddGems(c.gems);
        ui.Tap(Tile(POWERUPS::NO_BURN) + "/BuyButton");
        EXPECT_EQ(Inventory().GetPowerup(POWERUPS::NO_BURN), c.owned) << c.gems;
        EXPECT_EQ(Inventory().Gems(), c.gemsLeft) << c.gems;
        // A refused payment opens the gem shop over the page; the player closes it to go on.
        const std::string shop = "Canvas/WorldInterface/CurrencyLayer/GemShop";
        // Owning none after the tap marks the refused round, the only one in which the shop may
        // appear.
        EXPECT_EQ(IsShown(shop), c.owned == 0) << c.gems;
        if (IsShown(shop)) {
            ui.Tap(shop + "/CloseButton");
            Seconds(0.5);  // its close clip
        }
    }
    // One entry for the two rounds: the short payment is reported once, with the store as its
    // source, and the paid one not at all.
    EXPECT_EQ(refused, std::vector<BUY_SOURCE>{BUY_SOURCE::Store});
    EXPECT_EQ(ui.TextOf(Tile(POWERUPS::NO_BURN) + "/YouHave"), "You have " + std::to_string(noBurn.AmountToGive()));
}

TEST_F(BoostStoreTest, TheTutorialsClaimGivesOnePackPerClaimModeAndNoGemsAreTaken) {
    Open();
    Inventory().AddGems(500);
    BoostPurchaseButton& tile = Purchase(POWERUPS::NO_BURN);
    // Claim mode swaps the buy button for the claim button on the same tile.
    tile.ClaimMode(true);
    EXPECT_TRUE(IsShown(Tile(POWERUPS::NO_BURN) + "/ClaimButton"));
    EXPECT_FALSE(IsShown(Tile(POWERUPS::NO_BURN) + "/BuyButton"));
    const uint32_t pack = static_cast<uint32_t>(Details(POWERUPS::NO_BURN).AmountToGive());
    ui.Tap(Tile(POWERUPS::NO_BURN) + "/ClaimButton");
    // A second tap within the same claim mode must give nothing; the pack count below would
    // otherwise be doubled.
    ui.Tap(Tile(POWERUPS::NO_BURN) + "/ClaimButton");  // before the lesson moves on
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::NO_BURN), pack);
    EXPECT_EQ(Inventory().Gems(), 500);
    // Leaving claim mode and entering it again allows one more claim. Three taps over two modes
    // therefore give two packs.
    tile.ClaimMode(false);
    tile.ClaimMode(true);  // a later lesson's claim
    ui.Tap(Tile(POWERUPS::NO_BURN) + "/ClaimButton");
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::NO_BURN), 2 * pack);
}

TEST_F(BoostStoreTest, ALockedTileExplainsWhereTheBoostUnlocksAndTakesNoGems) {
    Open();
    Inventory().AddGems(500);
    // The test depends on the freeze boost unlocking later than no-burn, the level that Open goes
    // up to. If the content changes that order, it stops here with a clear reason.
    ASSERT_FALSE(Purchase(POWERUPS::FREEZE).Unlocked());
    // Called directly because a locked tile doesn't show its buy button, so there is nothing to
    // tap. The refusal has to come from the purchase itself, even with 500 gems at hand.
    Purchase(POWERUPS::FREEZE).BuyThis();
    EXPECT_EQ(Inventory().Gems(), 500);
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::FREEZE), 0u);
}

TEST_F(BoostStoreTest, OneDescriptionAtATimeHidingAfterThreeSecondsOfGameTime) {
    Open();
    ui.Tap(Tile(POWERUPS::TIME) + "/InfoButton");
    EXPECT_TRUE(IsShown(Tile(POWERUPS::TIME) + "/InfoPanel"));
    // Opening the second description must close the first at once, which is checked before any
    // time passes by a wait.
    ui.Tap(Tile(POWERUPS::CUSTOMERS) + "/InfoButton");
    EXPECT_FALSE(IsShown(Tile(POWERUPS::TIME) + "/InfoPanel"));
    EXPECT_TRUE(IsShown(Tile(POWERUPS::CUSTOMERS) + "/InfoPanel"));
    // Just past the three seconds, counted from the second description's opening.
    Seconds(3.1);
    EXPECT_FALSE(IsShown(Tile(POWERUPS::CUSTOMERS) + "/InfoPanel"));
}

}  // namespace
