// Event parts: the kitchen of a running event level at its imposed levels, which items are new, the remote form
// and its round trip, and remote event parts that are refused.
#include "data/content/event_level.h"

#include <nlohmann/json.hpp>

#include "data/content/customer_plate.h"
#include "data/content/daily_login_reward.h"
#include "data/content/ingredient_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/player/restaurant_data.h"
#include "data/save/remote_level.h"
#include "data/save/serializable_event_level.h"
#include "event_content_fixture.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/resources.h"
#include "support/level_fixture.h"

namespace {

using event_content::EventContentTest;
using nlohmann::json;

// Diner.L1.0 played as a food truck level: Cheese, Avocado, Toaster and IceBox at imposed level 0.
class RunningEventLevelTest : public LevelTest {
protected:
    // The edit step works on the JSON, where the event part can be added and linked to the level
    // by name. The prepare step receives the root controller, where the player's record can be
    // changed.
    void SetUp() override {
        Setup setup;
        setup.edit = [](json& content) {
            // Ingredients come first, then tools, each in Diner's order: Egg 2, Cheese 0, Bacon 3,
            // Bread 2, Avocado 0, Orange 1, then EggPlate 1, Pan 2, Toaster 0, Glass 1, Juicer 1,
            // IceBox 0.
            content["assets"].push_back(event_content::Part("Diner.Event", "FOODTRUCK", false, {2, 0, 3, 2, 0, 1},
                                                            {1, 2, 0, 1, 1, 0}, nullptr));
            MiniAsset(content, "Diner.L1.0")["eventLevel"] = "Diner.Event";
        };
        // The player's own kitchen is better than the event's: the event still decides.
        setup.prepare = [](GameController& root) {
            RestaurantData* record = root.PlayerData()->CurrentRestaurantData();
            record->SetIngredientLevel(0, 1, 2);  // cheese
            record->SetZoneToolLevel(0, 0, 2);    // the pan
        };
        ASSERT_TRUE(StartLevel(setup));
    }
    // Looks items up by the type that ingredients and tools share, so one table of expectations
    // can cover both.
    UpgradableSO* Item(const char* name) const { return db.Get<UpgradableSO>(name); }
};

TEST_F(RunningEventLevelTest, EveryItemReadsTheLevelTheEventImposesUntilTheLevelEnds) {
    struct Expected {
        const char* item;
        int level;
    };
    // Imposed levels count from 1, with 0 for unavailable, while items report levels from 0. Each
    // number is therefore one lower than in the event part: Bacon's 3 reads as 2, Orange's 1 as 0
    // and Cheese's 0 as -1.
    const Expected imposed[] = {{"Egg", 1},      {"Cheese", -1}, {"Bacon", 2},    {"Bread", 1},
                                {"Avocado", -1}, {"Orange", 0},  {"EggPlate", 0}, {"Pan", 1},
                                {"Toaster", -1}, {"Glass", 0},   {"Juicer", 0},   {"IceBox", -1}};
    for (const Expected& e : imposed) EXPECT_EQ(Item(e.item)->GetUpgradableLevel(), e.level) << e.item;

    engine::Destroy(kitchen);
    Frames(1);
    // Fatal on purpose: the checks below are about the player's own levels, which items report
    // only once no level is running. Cheese and Pan then return to the 2 set during setup,
    // although the event had imposed -1 and 1.
    ASSERT_FALSE(GameManager::Instance);
    EXPECT_EQ(Item("Cheese")->GetUpgradableLevel(), 2);  // the player's own again
    EXPECT_EQ(Item("Pan")->GetUpgradableLevel(), 2);
    EXPECT_EQ(Item("Bacon")->GetUpgradableLevel(), 0);
}

TEST_F(RunningEventLevelTest, AnIngredientAtImposedLevelZeroLeavesEveryOrderThatUsesIt) {
    auto* eggs = db.Get<PlateDataSO>("Diner.Eggs");
    EXPECT_TRUE(eggs->AreIngredientsAvailable({0, 3}));      // egg and bread
    EXPECT_FALSE(eggs->AreIngredientsAvailable({0, 1}));     // cheese is out, though the player unlocked it
    EXPECT_FALSE(eggs->AreIngredientsAvailable({0, 1, 2}));  // bacon at level 2 cannot come without cheese
    // Of the five egg combinations, {0, 1}, {0, 1, 2} and {0, 3, 4} need cheese or avocado and
    // drop out. That leaves {0} and {0, 3}, and comparing whole lists of names also checks their
    // order.
    std::vector<std::vector<std::string>> dishes;
    for (const auto& dish : eggs->possiblePlates) {
        std::vector<std::string> names;
        for (const IngredientSO* ingredient : dish->PlateIngredients()) names.push_back(ingredient->AssetName());
        dishes.push_back(names);
    }
    EXPECT_EQ(dishes, (std::vector<std::vector<std::string>>{{"Egg"}, {"Egg", "Bread"}}));
}

TEST_F(EventContentTest, ImposedLevelsAreOneBasedByPositionInTheFullLists) {
    const EventLevel& part = *Part("T2");
    EXPECT_EQ(part.GetIngredientLevel(Item<IngredientSO>("Egg")), 2);
    EXPECT_EQ(part.GetIngredientLevel(Item<IngredientSO>("Avocado")), 0);
    // An item outside the kitchen gives -1, which keeps it apart from Avocado's 0, an item the
    // kitchen holds but the event closes.
    EXPECT_EQ(part.GetIngredientLevel(Item<IngredientSO>("Stray")), -1);  // not in this kitchen
    EXPECT_EQ(part.GetToolLevel(Item<ToolSO>("Pan")), 2);
    // Writes each imposed level, less one, into the items of this kitchen. Toaster's 0 below is
    // its level 1 converted, whereas Stray's 0 is merely the value it already had.
    part.UpdateUpgradablesLevels();
    EXPECT_EQ(Item<IngredientSO>("Egg")->eventLevel, 1);
    EXPECT_EQ(Item<IngredientSO>("Avocado")->eventLevel, -1);
    EXPECT_EQ(Item<ToolSO>("Toaster")->eventLevel, 0);
    EXPECT_EQ(Item<IngredientSO>("Stray")->eventLevel, 0);  // untouched
}

struct NewCase {
    const char* name;
    const char* level;
    const char* item;
    bool tool;
    int festivalGroup;  // the festival restaurant being played
    bool seasonalTour;  // the player's seasonal record holds a seasonal tour
    bool isNew;
};

class NewItemTest : public EventContentTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewItemTest, EverythingIsNewInTheFirstLevelLaterOnlyWhatChanged) {
    const NewCase& c = GetParam();
    // Must be set before the question is asked, because a festival level is judged within the
    // group being played.
    controller->foodFestivalRestaurant = c.festivalGroup;
    if (c.seasonalTour) StartSeasonalTour();
    const EventLevel& part = *Part(c.level);
    // Tools and ingredients are separate types with separate rules, so the flag chooses both the
    // lookup and the method.
    bool answer = c.tool ? part.GetNewTool(*Item<ToolSO>(c.item)) : part.GetNewIngredient(*Item<IngredientSO>(c.item));
    EXPECT_EQ(answer, c.isNew);
}

// The comparison is with the level before in the same set. Egg goes from 1 to 2 in T2 and is new,
// while Cheese stays at 1 and is not. Bacon rises from 0 to 1 in F1b, yet counts as new only while
// group 0 is being played. Pan also rises in T2, but tools can be new only in seasonal levels, as
// with Toaster going from 0 to 2 in S2.
INSTANTIATE_TEST_SUITE_P(
    Events, NewItemTest,
    ::testing::Values(NewCase{"FirstLevelEvenAtLevelZero", "T1", "Avocado", false, 0, false, true},
                      NewCase{"LevelRaised", "T2", "Egg", false, 0, false, true},
                      NewCase{"LevelKept", "T2", "Cheese", false, 0, false, false},
                      NewCase{"StillAtZero", "T2", "Bacon", false, 0, false, false},
                      NewCase{"FirstGivenALevel", "T3", "Orange", false, 0, false, true},
                      NewCase{"NotInTheKitchen", "T2", "Stray", false, 0, false, false},
                      NewCase{"FestivalFirstOfItsGroup", "F2a", "Egg", false, 1, false, true},
                      NewCase{"FestivalComparesWithinItsGroup", "F2b", "Bread", false, 1, false, true},
                      NewCase{"FestivalGroupNotBeingPlayed", "F1b", "Bacon", false, 1, false, false},
                      NewCase{"FestivalGroupBeingPlayed", "F1b", "Bacon", false, 0, false, true},
                      NewCase{"TruckToolsNeverNew", "T2", "Pan", true, 0, false, false},
                      NewCase{"FestivalToolsNeverNew", "F1a", "Pan", true, 0, false, false},
                      NewCase{"SeasonalToolRaised", "S2", "Toaster", true, 0, true, true},
                      NewCase{"SeasonalToolKept", "S2", "Pan", true, 0, true, false},
                      NewCase{"SeasonalFirstLevelTool", "S1", "IceBox", true, 0, true, true},
                      // The seasonal set is reached through the seasonal record, which names no set before a tour.
                      NewCase{"SeasonalWithoutATour", "S2", "Toaster", true, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventContentTest, TheFormPlacesTheRestaurantAtTheLastWorldHoldingIt) {
    WorldSettingsSO* world = Worlds()[0];
    struct Case {
        std::vector<WorldSettingsSO*> worlds;
        int w;
    };
    // The world's position in the given list is what counts. The same world listed twice gives 1,
    // a null entry is skipped but still takes up a position, and a list without the restaurant
    // falls back to 0.
    for (const Case& c : {Case{{world}, 0}, Case{{world, world}, 1}, Case{{}, 0}, Case{{nullptr, world}, 1}}) {
        SerializableEventLevel form(*Part("T3"), c.worlds);
        EXPECT_EQ(form.w, c.w);
        EXPECT_EQ(form.r, 0);
    }
    SerializableEventLevel form(*Part("T3"), Worlds());
    // Comparing the text fixes the order of the keys as well as the values. T3's tool and
    // ingredient levels appear as authored, not lowered by one, and the reward becomes twelve
    // numbers that begin with its 10 coins.
    EXPECT_EQ(form.ToJson().dump(),
              R"({"t":0,"p":true,"w":0,"r":0,"rw":[10,0,0,0,0,0,0,0,0,0,0,0],"to":[2,2,1,1,1,0],"i":[2,1,1,1,0,1]})");
    EXPECT_FALSE(SerializableEventLevel(*Part("T2"), Worlds()).rw.has_value());  // no reward: null
}

TEST_F(EventContentTest, ExportThenApplyMakesTheTuningAndTheEventPartEqual) {
    // The remote form carries no new-item flags. Setting them all to true first makes it visible
    // that applying a record resets them to false.
    Part("T1")->SetNewIngredients(std::vector<bool>(6, true));
    RemoteLevel record;
    std::string error;
    ASSERT_TRUE(RemoteLevel::FromJsonText(RemoteText("T3"), record, error)) << error;
    // Without this, the equality after applying would prove nothing, since the two levels could
    // have matched from the start.
    ASSERT_NE(RemoteText("T1"), RemoteText("T3"));
    EXPECT_TRUE(Level("T1")->ApplyRemoteLevel(record));
    EXPECT_EQ(RemoteText("T1"), RemoteText("T3"));
    EXPECT_EQ(Part("T1")->Reward()->Coins(), 10);
    EXPECT_EQ(Part("T1")->Reward(), Item<DailyLoginReward>("T1.Reward"));  // the bundle is retuned, not swapped
    EXPECT_EQ(Part("T1")->NewIngredients(), std::vector<bool>(6, false));

    // A part without a reward keeps none; the rest is taken.
    EXPECT_TRUE(Level("T2")->ApplyRemoteLevel(record));
    EXPECT_EQ(Part("T2")->Reward(), nullptr);
    EXPECT_TRUE(Part("T2")->PlateLevel());
}

struct RefusedPart {
    const char* name;
    const char* edit;  // merged into the event part of T3's record, applied to T1
    const char* why;
};

class RefusedEventPartTest : public EventContentTest, public ::testing::WithParamInterface<RefusedPart> {};

// Starts from T3's valid record and spoils one value of its event part. T3 differs from T1 in many
// other values, so a record taken only in part would show up in T1's text.
TEST_P(RefusedEventPartTest, KeepsTheAuthoredLevelWithAWarning) {
    std::string before = RemoteText("T1");
    json text = json::parse(RemoteText("T3"));
    text["el"].update(json::parse(GetParam().edit));
    RemoteLevel record;
    std::string error;
    // Parsing has to succeed: these records have the right shape, and their values are judged only
    // when they are applied to a level.
    ASSERT_TRUE(RemoteLevel::FromJson(text, record, error)) << error;
    EXPECT_FALSE(Level("T1")->ApplyRemoteLevel(record));
    EXPECT_EQ(RemoteText("T1"), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().why)) << GetParam().why;
}

// The limits come from the loaded content: one world holding one restaurant, six ingredients, six
// tools and levels 0 to 3. Index 1 is thus already past the end of either list, and Bacon's 4 is
// one step above its top level.
INSTANTIATE_TEST_SUITE_P(
    Remote, RefusedEventPartTest,
    ::testing::Values(
        RefusedPart{"WorldPastTheList", R"({"w": 1})", "w = 1 names none of the 1 worlds"},
        RefusedPart{"NegativeWorld", R"({"w": -1})", "w = -1 names none"},
        RefusedPart{"RestaurantPastTheWorld", R"({"r": 1})", "r = 1 names none of the 1 restaurants"},
        RefusedPart{"UnknownEventType", R"({"t": 3})", "t = 3 is no event type"},
        RefusedPart{"IngredientsShort", R"({"i": [1, 1, 1, 1, 1]})", "i has 5 entries for the 6 ingredients of Diner"},
        RefusedPart{"IngredientsLong", R"({"i": [1, 1, 1, 1, 1, 1, 1]})", "i has 7 entries"},
        RefusedPart{"ToolsShort", R"({"to": [1, 1]})", "to has 2 entries for the 6 tools"},
        RefusedPart{"LevelPastTheTables", R"({"i": [1, 1, 4, 1, 1, 1]})", "i[2] = 4 is not a level of Bacon (0 to 3)"},
        RefusedPart{"NegativeToolLevel", R"({"to": [1, -1, 1, 1, 1, 1]})", "to[1] = -1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventContentTest, AnEventPartOfTheWrongShapeDoesNotParse) {
    struct Case {
        const char* el;
        const char* error;
    };
    // One case per kind of wrong shape: a missing list, a number where a list belongs, and an
    // event part that is not an object at all.
    const Case cases[] = {{R"({"t":0,"p":false,"w":0,"r":0,"rw":null,"to":[1]})", "'el': missing 'i'"},
                          {R"({"t":0,"p":false,"w":0,"r":0,"to":[1],"i":7})", "'el': 'i'"},
                          {R"(5)", "'el': an event part must be an object"}};
    for (const Case& c : cases) {
        json text = json::parse(RemoteText("T3"));
        // Replaces the whole event part instead of merging into it, since a merge would leave T3's
        // own keys in place and nothing would be missing.
        text["el"] = json::parse(c.el);
        RemoteLevel record;
        std::string error;
        EXPECT_FALSE(RemoteLevel::FromJson(text, record, error)) << c.el;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // error begins with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
