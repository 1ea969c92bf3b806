// The root controller's play state: won and lost levels of every kind, the shuffle bags, the window-chain step,
// the remote tuning of the first level, the purchase grants, the restarts and the game clock.
#include "core/game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/global_date_time.h"
#include "core/init_controller.h"
#include "core/scene_loader.h"
#include "data/content/event_level.h"
#include "data/content/in_app_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/food_festival_level_set.h"
#include "data/player/game_clock.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/restaurant_data.h"
#include "data/save/data_manager.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/remote_level.h"
#include "kitchen/level/game_manager.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/app_config.h"
#include "platform/device/device_clock.h"
#include "platform/device/preferences.h"
#include "platform/device/secure_store.h"
#include "platform/device/time_zone.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "support/root_fixture.h"
#include "support/sntp_test_server.h"

namespace {

using L = LEVEL_DIFFICULTY;

// Three festival restaurants.
class FestivalLevels : public FoodFestivalLevelSet {
public:
    // The counts agree with each other: three groups of five levels make the fifteen of
    // GetNumberOfLevels, and there are as many rewards as groups.
    int GroupCount() const override { return 3; }
    int GroupLevelCount(int) const override { return 5; }
    int RewardCount() const override { return 3; }
    int GetNumberOfLevels() const override { return 15; }
    int GetLevelIndex(const LevelDifficultySO*) const override { return 0; }
    STATE ConfiguredRemotely() const override { return configured; }
    // Keeps just the source and ignores the definition, so the counts above hold whatever festival
    // a test passes in.
    void RemoteConfig(const PlayFabFoodFestival&, STATE source) override { configured = source; }

    STATE configured = STATE::NONE;
};

class GameControllerTest : public RootTest {
protected:
    void SetUp() override { StartRoot(); }

    PlayerProgressData& Progress() { return Record().Progress(); }
    LevelDifficultySO* Variant(const std::string& name) { return db.Get<LevelDifficultySO>(name); }
};

// ------------------------------------------------------------------ level results

struct LevelCase {
    const char* name;
    // Empty means a regular level. Otherwise Prepare sets this type on eventPart and hangs it on
    // the chosen variant.
    std::optional<EVENT_TYPE> event = std::nullopt;
    L before = L::TWO_STAR;  // the third level of the Donut Cafe
    // Picks variant D1, which carries the ticket, instead of D2.
    bool keyVariant = false;
    bool farm = false;
    // Below the five that the cases treat as full, so a returned heart shows up as 4 in
    // heartsAfter.
    int hearts = 3;
    bool infiniteHearts = false;
    // A win.
    int heartsAfter = 4;
    // The 120 coins that Prepare puts into the level manager. The event cases override this with
    // 0, since a win there pays no regular coins.
    int coins = 120;
    int gems = 0;
    bool justWon = true;
    bool key = false;
    // One step above the state before, except for a replay from three stars and for event levels,
    // where the regular level's stars stay as they were.
    L after = L::THREE_STAR;
    int festivalLevels = 0;
    // A loss.
    int hatLost = 1;
};

// GoogleTest finds this overload through the argument's namespace and prints a failing case by its
// name instead of dumping the struct's bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

// Sets one stage for wins and losses alike, so a test body calls Prepare, raises the level's end
// event and checks what the controller did. The festival, the event part and the level manager are
// members because the controller and its level point at them until the body ends.
class LevelResultTest : public GameControllerTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    // The player stands at the café's third level with the case's stars, hearts and chosen boosts; a level
    // manager holds 120 coins.
    void Prepare(const LevelCase& c) {
        EnterRestaurant(0, 0, 2);
        // The list fills the levels from index 0, so its third entry is the level being played and
        // the two before it are finished with three stars.
        Progress().CurrentRestaurantData()->ApplyLevelChanges({L::THREE_STAR, L::THREE_STAR, c.before});
        controller->currentLevel = Variant(c.keyVariant ? "DonutCafe.Level3.D1" : "DonutCafe.Level3.D2");
        ASSERT_NE(controller->currentLevel, nullptr);
        // Guards the content: if D1 lost its ticket or D2 gained one, the key cases would no
        // longer test what their names say.
        ASSERT_EQ(controller->currentLevel->ticketLevel, c.keyVariant);
        if (c.event) {
            eventPart.SetType(*c.event);
            controller->currentLevel->eventLevel = &eventPart;
        }
        controller->SetIsFarmLevel(c.farm);
        Record().EnergyData().SetCurrentEnergy(c.hearts, false);
        if (c.infiniteHearts) Record().EnergyData().AddInfiniteEnergyTime(30);
        controller->foodFestival = &festival;
        PlayFabFoodFestival definition;
        // A start one day back and an end three days ahead put the present game time inside the
        // festival.
        definition.startDate = SerializableDateTime(GameClock::Now().AddDays(-1));
        definition.endDate = SerializableDateTime(GameClock::Now().AddDays(3));
        controller->FoodFestivalFromPlayFab(definition);
        // Index 1 is the middle one of the three groups in FestivalLevels.
        controller->foodFestivalRestaurant = 1;
        // All six flags go up so that NoBoostFlags can show the level's end took them down. Left
        // at false, that check would pass without any reset having happened.
        controller->enableMultipleCost = controller->enableInstantCook = controller->enableNoBurn = true;
        controller->blockMultipleCost = controller->blockInstantCook = controller->blockNoBurn = true;
        // Two earlier losses make both outcomes visible: a win has to bring the counter to 0, a
        // loss to 3.
        controller->consecutiveLostCount = 2;
        // The fixture owns the node, so the manager with its 120 coins is still alive when the
        // test raises the end event after Prepare has returned.
        kitchen = std::make_unique<engine::Node>("Kitchen");
        auto* manager = kitchen->AddComponent<GameManager>();
        manager->currentCoins = 120;
        GameManager::Instance.Set(manager);
        // Samples the level's stars at the moment the win is reported. If the progress were
        // written first, a win from two stars would be seen here as THREE_STAR instead of
        // TWO_STAR.
        reports.onWin = [this] {
            const LevelData* level = Progress().CurrentLevelData();
            // Without a current level the sample is LOCKED, a state that no case starts from, so
            // the comparison in the win test would fail.
            reportedBefore = level ? level->LevelDifficulty() : L::LOCKED;
        };
    }
    // A single flag left up makes this false, so one check covers both the chosen boosts and their
    // blocks.
    bool NoBoostFlags() const {
        return !controller->enableMultipleCost && !controller->enableInstantCook && !controller->enableNoBurn &&
               !controller->blockMultipleCost && !controller->blockInstantCook && !controller->blockNoBurn;
    }

    EventLevel eventPart;
    FestivalLevels festival;
    RecordingReports reports;
    std::unique_ptr<engine::Node> kitchen;
    L reportedBefore = L::LOCKED;
};

using WonLevelTest = LevelResultTest;
using LostLevelTest = LevelResultTest;

TEST_P(WonLevelTest, UpdatesProgressKeysHeartsAndTheLossCounter) {
    const LevelCase& c = GetParam();
    Prepare(c);
    // The event is the whole trigger. The controller handles it before Raise returns, so the
    // results can be read on the next line without running a frame.
    GameManager::OnGameWin.Raise();

    EXPECT_EQ(Record().EnergyData().CurrentEnergy(), c.heartsAfter);
    EXPECT_EQ(controller->GetLastGameCoins(), c.coins);
    EXPECT_EQ(controller->GetLastGameGems(), c.gems);
    EXPECT_EQ(controller->JustWonGame, c.justWon);
    EXPECT_EQ(controller->JustWonKey, c.key);
    if (c.key) {
        // EnterRestaurant placed the player at level index 2, and the key has to be remembered for
        // that level. Cases without a key leave the index unchecked.
        EXPECT_EQ(controller->KeyLevelIndex, 2);
    }
    EXPECT_EQ(Progress().CurrentLevelData()->LevelDifficulty(), c.after);
    EXPECT_EQ(Record().FoodFestivalData().GetCompletedLevels(), c.festivalLevels);
    // Prepare left the counter at 2, so 0 proves a reset. This holds for event levels as well as
    // regular ones.
    EXPECT_EQ(controller->ConsecutiveLostCount(), 0);
    EXPECT_TRUE(NoBoostFlags());
    // Comparing the whole list also catches a win that is reported twice or a loss reported beside
    // it.
    EXPECT_EQ(reports.lines, std::vector<std::string>{"win"});
    // Analytics hears of the win before the progress records it.
    if (!c.event) {
        // Event cases are left out: their stars are TWO_STAR before and after, so the sample could
        // not tell which step came first.
        EXPECT_EQ(reportedBefore, c.before);
    }
}

// Each case names just what differs from the defaults of LevelCase, and the designated
// initialisers have to follow the order of its fields. The gem belongs to the step from two stars
// to three: starting from UNLOCKED or from THREE_STAR leaves gems at 0, while the case with full
// hearts starts from two stars and so expects 1. The food truck is the one event here that returns
// no heart from 3; the festival and seasonal levels bring it to 4.
const LevelCase kWins[] = {
    {.name = "FromTwoStarsEarnsTheThirdStarsGem", .gems = 1},
    {.name = "AReplayFromThreeStarsEarnsNoGem", .before = L::THREE_STAR},
    {.name = "AKeyVariantEarnsTheKey", .before = L::UNLOCKED, .keyVariant = true, .key = true, .after = L::ONE_STAR},
    {.name = "AFarmReplayOfAKeyVariantEarnsNoKey",
     .before = L::THREE_STAR,
     .keyVariant = true,
     .farm = true,
     .after = L::THREE_STAR},
    {.name = "FullHeartsStayFull", .hearts = 5, .heartsAfter = 5, .gems = 1},
    {.name = "AFoodTruckLevelReturnsNoHeart",
     .event = EVENT_TYPE::FOODTRUCK,
     .heartsAfter = 3,
     .coins = 0,
     .justWon = false,
     .after = L::TWO_STAR},
    {.name = "AFestivalLevelCountsItsRestaurantAndReturnsAHeart",
     .event = EVENT_TYPE::FOOD_FESTIVAL,
     .coins = 0,
     .justWon = false,
     .after = L::TWO_STAR,
     .festivalLevels = 1},
    {.name = "AFestivalLevelAtFullHeartsReturnsNone",
     .event = EVENT_TYPE::FOOD_FESTIVAL,
     .hearts = 5,
     .heartsAfter = 5,
     .coins = 0,
     .justWon = false,
     .after = L::TWO_STAR,
     .festivalLevels = 1},
    {.name = "ASeasonalLevelReturnsAHeart",
     .event = EVENT_TYPE::SEASONAL,
     .coins = 0,
     .justWon = false,
     .after = L::TWO_STAR},
};
// The case name becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores and wants no duplicates. Hence the names written as one word.
INSTANTIATE_TEST_SUITE_P(Cases, WonLevelTest, ::testing::ValuesIn(kWins),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LostLevelTest, CountsAHeartLostUnlessTheLevelOrInfiniteHeartsSpareIt) {
    const LevelCase& c = GetParam();
    Prepare(c);
    GameManager::OnGameLose.Raise();

    // This is the number shown for the last game, which is 1 for a loss that costs a heart and 0
    // for one that is spared.
    EXPECT_EQ(controller->GetLastGameHatLost(), c.hatLost);
    // The 2 from Prepare plus this loss. The streak grows even when no heart is lost, as in the
    // food truck case.
    EXPECT_EQ(controller->ConsecutiveLostCount(), 3);
    EXPECT_TRUE(NoBoostFlags());
    // A loss must not touch the stars already earned.
    EXPECT_EQ(Progress().CurrentLevelData()->LevelDifficulty(), c.before);
    EXPECT_EQ(reports.lines, std::vector<std::string>{"lost"});
    // Clears the count after it has been read, so the same loss is not shown again.
    controller->ResetHatLost();
    EXPECT_EQ(controller->GetLastGameHatLost(), 0);
}

// The default hatLost is 1, so just the two spared cases state a 0. Festival and seasonal losses
// cost a heart like a regular level.
const LevelCase kLosses[] = {
    {.name = "ARegularLevel"},
    {.name = "ARegularLevelWithInfiniteHearts", .infiniteHearts = true, .hatLost = 0},
    {.name = "AFoodTruckLevel", .event = EVENT_TYPE::FOODTRUCK, .hatLost = 0},
    {.name = "AFestivalLevel", .event = EVENT_TYPE::FOOD_FESTIVAL},
    {.name = "ASeasonalLevel", .event = EVENT_TYPE::SEASONAL},
};
INSTANTIATE_TEST_SUITE_P(Cases, LostLevelTest, ::testing::ValuesIn(kLosses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, ListensToTheLevelsEndOnlyWhileEnabled) {
    controller->SetEnabled(false);
    GameManager::OnGameLose.Raise();
    EXPECT_EQ(controller->ConsecutiveLostCount(), 0);
    // Subscribing again must add one listener, not a second beside an old one: the two losses
    // below have to give 2, where a double subscription would give 4.
    controller->SetEnabled(true);
    GameManager::OnGameLose.Raise();
    GameManager::OnGameLose.Raise();
    EXPECT_EQ(controller->ConsecutiveLostCount(), 2);
    // No level has been won in this test, so there are no coins to double and the result stays 0.
    controller->DoubleLastGameCoins();
    EXPECT_EQ(controller->GetLastGameCoins(), 0);
}

// ------------------------------------------------------------------ draws and the window chain

TEST_F(GameControllerTest, TheCoinVideoBagHoldsPTrueEntriesInEveryNineDraws) {
    ScriptedBackendSession session;
    // Draws the given number of times and counts the true results. Each call uses up entries of
    // the current bag, so the exact counts below hold just because the draws add up to whole bags
    // of nine.
    auto trueIn = [this](int draws) {
        int count = 0;
        for (int i = 0; i < draws; ++i) count += controller->GetCoinVideoRewardProbability() ? 1 : 0;
        return count;
    };
    // A player who never paid: the settings' non-payer probability, 3.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(trueIn(9), 3) << "run " << run;
    // The value at the refill counts: the bag running when the player pays keeps its three, the next holds six.
    const int first = controller->GetCoinVideoRewardProbability() ? 1 : 0;
    session.totalValueCents = 499;
    // The one draw before the payment and these eight finish the same bag, 1 + 8 = 9, so its total
    // is still the three it was filled with.
    EXPECT_EQ(first + trueIn(8), 3);
    EXPECT_EQ(trueIn(9), 6);
}

TEST_F(GameControllerTest, EachChefTextBagGivesAllSixTextsBeforeAnyRepeats) {
    for (int run = 0; run < 3; ++run) {
        // A multiset forgets the order of the draws, which is random, but keeps repeats: a bag
        // that gave text 2 twice and text 5 not at all would differ from the expected set.
        std::multiset<int> streak, lose;
        for (int i = 0; i < 6; ++i) {
            streak.insert(controller->GetLoseStreakChefText());
            // Interleaved: the two bags are independent.
            lose.insert(controller->GetLoseChefText());
        }
        EXPECT_EQ(streak, (std::multiset<int>{0, 1, 2, 3, 4, 5})) << "run " << run;
        EXPECT_EQ(lose, (std::multiset<int>{0, 1, 2, 3, 4, 5})) << "run " << run;
    }
}

TEST_F(GameControllerTest, TheWindowChainStepWrapsAtItsLength) {
    // Each pair holds the expected index and the length passed in. The index goes up by one and
    // returns to 0 on reaching the length: with length 4 it runs 1, 2, 3, 0, with length 2 it runs
    // 1, 0, and with length 1 it stays at 0. The pairs build on each other, so their order
    // matters.
    const std::pair<int, int> steps[] = {{1, 4}, {2, 4}, {3, 4}, {0, 4}, {1, 2}, {0, 2}, {0, 1}};
    for (auto [expected, length] : steps) {
        controller->IncrementFluxIndex(length);
        EXPECT_EQ(controller->FluxIndex(), expected) << "length " << length;
    }
    EXPECT_TRUE(log.Contains("FluxIndex 0"));
    // A chain of length 0 has no step to go to. The index stays at the 0 left by the last pair,
    // and a warning is logged.
    controller->IncrementFluxIndex(0);
    EXPECT_EQ(controller->fluxIndex, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "window chain of length 0"));
}

// ------------------------------------------------------------------ remote tuning of the first level

struct RemoteCase {
    const char* name;
    // The remote "Level1" text; none keeps the built-in default (the first level's own tuning).
    std::optional<std::string> level1;
    // The log entry expected after the "ftue::" prefix.
    const char* status;
    // A further piece of the log text that gives the reason; null skips the check.
    const char* details = nullptr;
};
void PrintTo(const RemoteCase& c, std::ostream* os) {
    *os << c.name;
}

// The tuning of the café's second level, third difficulty, as a remote record naming (rs, lvl, df), its customers
// made patient for 77 s.
std::string TunedRecord(const ContentDatabase& db, int rs, int lvl, int df) {
    // Starting from real content gives a record whose tuning is valid. When one of the cases with
    // a bad index is refused, the index is therefore the cause.
    RemoteLevel record = db.Get<LevelDifficultySO>("DonutCafe.Level2.D3")->AsRemoteLevel(GameWorlds(db));
    // The three indices count from 0, so (0, 1, 2) addresses the very level the record was taken
    // from: first restaurant, second level, third difficulty.
    record.rs = rs;
    record.lvl = lvl;
    record.df = df;
    record.cwt = 77;
    return record.ToJsonText();
}

class RemoteLevelTest : public GameControllerTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteLevelTest, AppliesAWholeRecordOfWorldZeroAndLogsEveryOtherOutcome) {
    const RemoteCase& c = GetParam();
    // The case's text is either passed on as it is or a keyword for a record built here. The case
    // table is a namespace constant, while building a record needs the fixture's content database.
    std::string text = c.level1.value_or("");
    if (text == "record") text = TunedRecord(db, 0, 1, 2);
    if (text == "restaurant9") text = TunedRecord(db, 9, 1, 2);
    if (text == "difficulty3") text = TunedRecord(db, 0, 1, 3);
    if (text == "level99") text = TunedRecord(db, 0, 99, 2);
    if (text == "restaurant-1") text = TunedRecord(db, -1, 1, 2);
    // Takes the valid record apart, adds one plate limit and writes it back. The address stays
    // right, so this case gets past the index checks and is refused by the level itself.
    if (text == "extraPlateLimit") {
        RemoteLevel record;
        std::string error;
        ASSERT_TRUE(RemoteLevel::FromJsonText(TunedRecord(db, 0, 1, 2), record, error)) << error;
        // The push_back below needs the optional list to be present; the assertion stops the test
        // if the source level carries none.
        ASSERT_TRUE(record.mp.has_value());
        record.mp->push_back(4);
        text = record.ToJsonText();
    }
    FirebaseManager* firebase = FirebaseManager::Instance();
    // The source is in place before InitializePlugin runs, and the lambda holds its own copy of
    // the text. Cases without level1 leave the source alone and so test the built-in default.
    if (c.level1)
        firebase->SetContentDefaultsSource([text] { return FirebaseRemoteConfig::ContentDefaults{48, text}; });
    LevelDifficultySO* first = Variant("DonutCafe.Level1.D1");
    LevelDifficultySO* target = Variant("DonutCafe.Level2.D3");
    // Snapshots the first level as JSON text, so one string comparison at the end covers all the
    // tuning that a remote record can carry.
    const std::string firstBefore = first->AsRemoteLevel(controller->worldSettings).ToJsonText();
    // Copied as a number, because an applied record changes the level object in place.
    const float patience = target->customersWaitTime;

    // Called too early on purpose. The call has to return without logging an outcome, and the
    // second call below must still do the work.
    controller->UpdateRemoteLevels();
    EXPECT_FALSE(log.Contains("ftue::remote_level")) << "nothing happens before analytics is ready";
    firebase->InitializePlugin();
    Frames(2);
    ASSERT_TRUE(FirebaseManager::IsReady());
    controller->UpdateRemoteLevels();

    EXPECT_TRUE(log.Contains(std::string("ftue::") + c.status)) << c.status;
    // Every status in the table begins with this prefix, so a count of 1 means that exactly one
    // outcome was logged over both calls.
    EXPECT_EQ(log.Count("ftue::remote_level"), 1);
    if (c.details) {
        EXPECT_TRUE(log.Contains(c.details)) << c.details;
    }
    // The records built from the second level all carry 77, including those that are refused. An
    // unchanged patience therefore shows that a refused record was not applied in part, above all
    // for the extra plate limit, whose address is valid. The comparison goes by the case's name,
    // so renaming that case means changing it here too.
    EXPECT_EQ(target->customersWaitTime, std::string(c.name) == "AWholeRecord" ? 77.0f : patience);
    // Holds for every case: the built-in default writes the first level's own values back, and the
    // other records either address another level or are refused.
    EXPECT_EQ(first->AsRemoteLevel(controller->worldSettings).ToJsonText(), firstBefore);
}

// Empty text and a JSON null have statuses of their own; the other refusals share one, and the
// details tell the index errors apart. The quoted ranges are inclusive and come from the content:
// 0..3 for four restaurants, 0..2 for three difficulties, 0..23 for the café's 24 levels. They
// have to change when the content does.
const RemoteCase kRemoteCases[] = {
    {"TheBuiltInDefaultChangesNothing", std::nullopt, "remote_level_applied"},
    {"AWholeRecord", "record", "remote_level_applied"},
    {"Missing", "", "remote_level_missing"},
    {"Null", "null", "remote_level_parse_null"},
    {"NotJson", "{\"rs\": 0,", "remote_level_apply_failed"},
    {"ARestaurantPastTheWorld", "restaurant9", "remote_level_apply_failed", "restaurant index 9 is outside 0..3"},
    {"ADifficultyPastTheLevel", "difficulty3", "remote_level_apply_failed", "difficulty index 3 is outside 0..2"},
    {"ALevelPastTheRestaurant", "level99", "remote_level_apply_failed", "level index 99 is outside 0..23"},
    {"ANegativeRestaurant", "restaurant-1", "remote_level_apply_failed", "restaurant index -1 is outside 0..3"},
    {"AFieldOfTheWrongType", "{\"rs\": \"first\", \"lvl\": 0, \"df\": 0}", "remote_level_apply_failed"},
    {"MorePlateLimitsThanTheKitchenHasZones", "extraPlateLimit", "remote_level_apply_failed",
     "the level refused the record's tuning"},
};
INSTANTIATE_TEST_SUITE_P(Cases, RemoteLevelTest, ::testing::ValuesIn(kRemoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, TheFirstLevelIsSetUpInTheFirstWorldsFirstRestaurant) {
    std::string error;
    ASSERT_TRUE(controller->PrepareForLoadFirstLevel(&error)) << error;
    EXPECT_EQ(controller->CurrentWorld(), controller->worldSettings[0]);
    EXPECT_EQ(controller->CurrentRestaurant()->AssetName(), "DonutCafe");
    EXPECT_EQ(controller->CurrentLevel(), Variant("DonutCafe.Level1.D1"));
    EXPECT_EQ(controller->CurrentWorldAssetBundle(), controller->worldAssetBundle);
    EXPECT_EQ(controller->AllowedCustomers.size(), 4u);
    EXPECT_FALSE(controller->IsFirstSession());
    EXPECT_TRUE(log.Contains("ftue::prepare_first_level_start"));
    EXPECT_TRUE(log.Contains("ftue::prepare_first_level_ready"));

    // Without the customers the same call has to fail, log its own event and name the missing part
    // in the error text.
    controller->customers = nullptr;
    EXPECT_FALSE(controller->PrepareForLoadFirstLevel(&error));
    EXPECT_TRUE(log.Contains("ftue::prepare_first_level_failed"));
    EXPECT_NE(error.find("customer"), std::string::npos) << error;
}

// ------------------------------------------------------------------ purchase grants

struct GrantCase {
    const char* name;
    // Makes the grant and returns the name expected in the report. A function is used because the
    // grants differ in their arguments: the seasonal offer takes the bundle itself, the others an
    // index.
    std::function<const char*(GameController&, const InAppSO&)> grant;  // the product's name
    // These three say what must grow or start. A false is checked as strictly as a true: that
    // balance must not go up.
    bool gems;
    bool powerups;
    bool infiniteHearts;
};
void PrintTo(const GrantCase& c, std::ostream* os) {
    *os << c.name;
}

class GrantTest : public GameControllerTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(GrantTest, WritesTheProductIntoTheRecordAndThenReportsIt) {
    const GrantCase& c = GetParam();
    RecordingReports reports;
    const InAppSO& shop = *controller->InAppPurchases();
    // Opens starter offer 0 so that the last check can see whether the grant closes it.
    Record().StarterPackData().StartOffer(0, 24);
    Record().EnergyData().SetCurrentEnergy(2, false);
    // The test compares before and after instead of naming amounts, since the amounts belong to
    // the shop's content and may be retuned.
    const int gems = Record().Inventory().Gems();
    const uint32_t time = Record().Inventory().GetPowerup(POWERUPS::TIME);

    const std::string product = c.grant(*controller, shop);

    EXPECT_EQ(Record().Inventory().Gems() > gems, c.gems);
    EXPECT_EQ(Record().Inventory().GetPowerup(POWERUPS::TIME) > time, c.powerups);
    EXPECT_EQ(Record().EnergyData().HasInfiniteEnergy(), c.infiniteHearts);
    // The whole list is compared, so a grant that reports twice fails as well.
    EXPECT_EQ(reports.lines, std::vector<std::string>{"purchase " + product + " 0"});
    // Buying the starter pack ends its offer, which reads as -1. The other products must leave
    // offer 0 running.
    EXPECT_EQ(Record().StarterPackData().Offer(), std::string(c.name) == "AStarterPack" ? -1 : 0);
}

// The gem pack gives gems alone and the momentum offer power-ups alone; the remaining three give
// gems, power-ups and infinite hearts.
const GrantCase kGrants[] = {
    {"AGemPack",
     [](GameController& gc, const InAppSO& shop) {
         gc.GiveIAP(0, BUY_SOURCE::Store);
         return shop.GetInApp(0)->Name().c_str();
     },
     true, false, false},
    {"ABundle",
     [](GameController& gc, const InAppSO& shop) {
         gc.GiveBundle(0, BUY_SOURCE::Store);
         return shop.GetBundle(0)->Name().c_str();
     },
     true, true, true},
    {"AStarterPack",
     [](GameController& gc, const InAppSO& shop) {
         gc.GiveStarterPack(0, BUY_SOURCE::Store);
         return shop.GetStarterPack(0)->Name().c_str();
     },
     true, true, true},
    {"ASeasonalOffer",
     [](GameController& gc, const InAppSO& shop) {
         gc.GiveSeasonalBundleOffer(*shop.GetBundle(0), BUY_SOURCE::Store, {});
         return shop.GetBundle(0)->Name().c_str();
     },
     true, true, true},
    {"AMomentumOfferGivesOnlyItsBoosts",
     [](GameController& gc, const InAppSO& shop) {
         gc.GiveMomentumOffer(0, BUY_SOURCE::Store);
         return shop.GetMomentumOffer(0)->Name().c_str();
     },
     false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, GrantTest, ::testing::ValuesIn(kGrants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, AProductPastTheCatalogueGrantsNothing) {
    const int gems = Record().Inventory().Gems();
    // One index past the end and one below zero. Both are refused with an error that names the
    // index, and the gems stay as they were.
    controller->GiveIAP(99, BUY_SOURCE::Store);
    controller->GiveBundle(-1, BUY_SOURCE::Store);
    EXPECT_EQ(Record().Inventory().Gems(), gems);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no gem pack 99"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no bundle -1"));
}

// ------------------------------------------------------------------ restarts

struct RestartCase {
    const char* name;
    // All the restarts take no arguments and return nothing, so one member pointer type lets them
    // share the test body.
    void (GameController::*restart)();
    bool logsOut;
    bool saveMoment;
    // Stands for a group of checks: the sign-in token, the stored GDPR answer, the first-session
    // state, JustWonGame and the "Restart the GAME" log line.
    bool wipes;
};
void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class RestartTest : public GameControllerTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, LoadsTheStartSceneAgainWithTheRestartFlag) {
    const RestartCase& c = GetParam();
    // As after start-up: the loader's bundle check waits for analytics to have answered.
    FirebaseManager::Instance()->InitializePlugin();
    Frames(2);
    ScriptedBackendSession session;
    session.loggedIn = true;
    // The start scene is registered without nodes, so loading it starts nothing that could consume
    // the restart flag before the test reads it.
    engine::SceneManager::Register("InitScene", [] { return std::vector<std::unique_ptr<engine::Node>>{}; });
    engine::SceneManager::SetBuildList({"Assets/Scenes/InitScene.unity"});
    int saveMoments = 0;
    // The handlers count into locals of this test, so the handles are kept in the same scope.
    auto moment = SceneLoader::OnSaveMoment.Add([&](bool) { ++saveMoments; });
    int shown = 0;
    // Hiding the loading screen marks the end of the load, and the waiting loop below stops on it.
    auto hidden = SceneLoader::OnLoadSceneHide.Add([&] { ++shown; });
    // From here the test leaves traces of a player: a token, a stored preference, an entered
    // restaurant and the won flags. Each is something the wipe has to remove or an ordinary
    // restart has to keep.
    SecureStore::Set("AppleIdToken", "identity-token");
    Preferences::SetInt("GDPR", 1);
    EnterRestaurant(0, 0, 0);
    controller->JustWonGame = controller->JustWonKey = controller->PlayingForLastKey = true;

    // Through std::invoke: g++ 12 with the sanitizers miscompiles a member-function-pointer call written in a test.
    std::invoke(c.restart, *controller);
    // The empty storage has no bundle list: the loader gives up waiting for it after its 15 s.
    for (int i = 0; i < 60 * 30 && shown == 0; ++i) Frames(1);

    // The loop ends after 60 * 30 frames at the latest, 30 s at 60 frames a second and so well
    // past the loader's 15 s. A load that never finished would leave 0 here.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "InitScene");
    EXPECT_TRUE(InitController::GameRestart);
    EXPECT_EQ(session.logOuts, c.logsOut ? 1 : 0);
    EXPECT_EQ(saveMoments, c.saveMoment ? 1 : 0);
    EXPECT_EQ(log.Contains("Restart the GAME"), !c.wipes);
    EXPECT_EQ(SecureStore::Get("AppleIdToken").has_value(), !c.wipes);
    EXPECT_EQ(Preferences::HasKey("GDPR"), !c.wipes);
    EXPECT_EQ(controller->IsFirstSession(), c.wipes);
    EXPECT_EQ(controller->JustWonGame, !c.wipes);
    EXPECT_EQ(GameController::Instance.Get(), controller) << "the root outlives the restart";
}

// DebugRestart is the one that keeps the player logged in and raises the save moment;
// ResetAllProgress is the one that wipes.
const RestartCase kRestarts[] = {
    {"RestartGame", &GameController::RestartGame, true, false, false},
    {"DebugRestart", &GameController::DebugRestart, false, true, false},
    {"ResetAllProgressAlsoForgetsTheSignInToken", &GameController::ResetAllProgress, true, false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, RestartTest, ::testing::ValuesIn(kRestarts),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ game clock

TEST_F(GameControllerTest, AfterANetworkSyncMovingTheDeviceClockMovesNeitherClock) {
    constexpr uint32_t kServerSeconds = 3913052400u;  // 2023-12-31 23:00:00 UTC
    // Two hours east of UTC, so the server's 23:00 on 31 December is 01:00 on 1 January locally.
    // Day and hour both differ, which shows whether a getter added the offset.
    ScopedTimeZone zone(TimeSpan::FromHours(2));
    // Half a year behind the server's time, so a reading tells at once which of the two clocks it
    // came from.
    ScopedDeviceClock deviceClock("2023-06-15T08:00:00Z");
    SntpTestServer server;
    server.SetReply(SntpTestServer::Good(kServerSeconds));
    // The overrides last as long as these objects, so all three must live until the end of the
    // test. They send the query to the loopback server and limit the wait to 50 ms.
    AppConfig::ScopedOverride host("ntpHost", "127.0.0.1");
    AppConfig::ScopedOverride port("ntpPort", server.Port());
    AppConfig::ScopedOverride wait("ntpTimeoutMs", 50);

    // Starts a new query; its answer is taken in the next frame, hence the Frames call before the
    // assertion.
    controller->ResetGdt();
    Frames(1);
    ASSERT_TRUE(controller->IsTimeFromInternet());
    const DateTime synced = controller->GetTime();
    EXPECT_EQ(synced, *DateTime::ParseIso8601Utc("2023-12-31T23:00:00Z"));
    EXPECT_EQ(GameClock::Now(), synced) << "the data layer reads the same clock";
    EXPECT_TRUE(GameClock::IsTimeFromInternet());

    // The device goes back three days while 60 frames pass as one second. Just that second may
    // show in the game's time.
    DeviceClock::Advance(TimeSpan::FromDays(-3));
    Frames(60);
    EXPECT_NEAR((controller->GetTime() - synced).TotalSeconds(), 1.0, 1e-3);
    EXPECT_EQ(GameClock::Now(), controller->GetTime());
    // Local midnight is already the next day two hours east.
    EXPECT_EQ(controller->GetTimeToday().Day(), 31);
    EXPECT_EQ(controller->GetTimeTodayWithLocalZoneOffset().Day(), 1);
    // 23 + 2 = 25, which is hour 1 of the next day.
    EXPECT_EQ(controller->GetTimeWithLocalZoneOffset().Hour(), 1);
}

}  // namespace
