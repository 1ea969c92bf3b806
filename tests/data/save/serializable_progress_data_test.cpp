// The progress document: exact keys and order, the round trip, and how a damaged or outdated
// document is read.
#include "data/save/serializable_progress_data.h"

#include <gtest/gtest.h>

#include "data/player/player_progress_data.h"
#include "data/player/progress_definitions.h"
#include "platform/device/log.h"

namespace {

// Checks stored progress in both directions: a progress built through its setters must give an
// exact JSON text, and a text read back must rebuild the same state. Reading takes two steps: the
// text is parsed into a plain form, then the form is joined by position with the world settings
// the fixture builds. The fixture's content is one world holding one restaurant with three levels,
// so expected lists shorter or longer than three show padding or surplus records. The damaged
// cases reuse the same path with one restaurant object swapped in.
class StoredProgressTest : public ::testing::Test {
protected:
    StoredProgressTest() { worlds = {content.World({content.Restaurant(3, {}, {0})})}; }
    // The form is a local that is gone once this returns, so the progress must own everything it
    // took from it. A refused text fails the test through EXPECT but does not stop it, and the
    // form is still passed on.
    std::unique_ptr<PlayerProgressData> Read(const std::string& text) {
        SerializablePlayerProgressData form;
        std::string error;
        EXPECT_TRUE(SerializablePlayerProgressData::FromJsonText(text, form, error)) << error;
        return PlayerProgressData::FromStored(&form, worlds);
    }
    TestContent content;
    std::vector<WorldSettingsSO*> worlds;
    LogCapture log;
};

TEST_F(StoredProgressTest, WritesShortKeysInOrderAndReadsThemBack) {
    PlayerProgressData progress(worlds);
    progress.SetCurrentWorldIndex(0, true);
    progress.SetRestaurant(0, worlds[0]->restaurants[0]);
    WorldData& world = *progress.CurrentWorldData();
    world.AddCoins(125);
    world.CompleteWorld();
    RestaurantData& restaurant = *world.Restaurant(0);
    restaurant.ApplyLevelChanges({D(2), D(0)});
    restaurant.GetLevel(1)->SetAttempts(3);
    restaurant.SetIngredientLevel(0, 1, 2);
    restaurant.SetZoneToolLevel(0, 1, 1);
    restaurant.SetZonePlateToolLevel(0, 2);
    restaurant.SetRestaurantUpgraded();
    restaurant.SetFullRestaurantReward(RESTAURANT_REWARD::GIVING);
    // Key order is part of the check because the texts are compared as strings. The outer "w"
    // lists the worlds, while the inner "w" is the completed flag. Only two of three levels were
    // changed, so "d" ends in -1, and the attempts set on level 1 give "a":[0,3,0].
    const std::string text =
        R"({"w":[{"c":125,"r":[{"z":[{"p":{"t":2,"i":[0,2]},"t":[0,1]}],"d":[2,0,-1],"a":[0,3,0],"u":1,)"
        R"("f":[-1,-1],"r":1}],"w":1}]})";
    EXPECT_EQ(progress.Serialize(true).ToJsonText(), text);

    auto back = Read(text);
    EXPECT_EQ(back->Serialize(false).ToJsonText(), text);
    EXPECT_EQ(back->CurrentLevelIndex(), 1);
    EXPECT_EQ(back->GetCoins(), 125);
    EXPECT_TRUE(back->Worlds()[0]->AnyRestaurantRewardToGive());  // the reward window opens again
    EXPECT_EQ(back->Worlds()[0]->Restaurant(0)->Keys(), 1);       // recounted from the content
    // The text carries no restaurant identifier, so the link to the definition comes back from
    // list position alone.
    EXPECT_EQ(back->Worlds()[0]->Restaurant(0)->Definition(), worlds[0]->restaurants[0]);
}

TEST_F(StoredProgressTest, ADocumentWithoutWorldsFallsBackToAFreshProgress) {
    SerializablePlayerProgressData form;
    std::string error;
    ASSERT_TRUE(SerializablePlayerProgressData::FromJsonText(R"({"x":1})", form, error));
    // Parsing succeeds although "w" is absent and "x" is unknown; the missing list shows up only
    // here, as a null in the form.
    EXPECT_FALSE(form.IsNothingNull());
    EXPECT_TRUE(PlayerProgressData::FromStored(&form, worlds)->Worlds().empty());
    EXPECT_TRUE(PlayerProgressData::FromStored(nullptr, worlds)->Worlds().empty());
    // A missing list is written as null, not as []. This has to run before the reads below, which
    // reuse the same form.
    EXPECT_EQ(form.ToJsonText(), R"({"w":null})");
    EXPECT_FALSE(SerializablePlayerProgressData::FromJsonText(R"({"w":[{"c":"lots"}]})", form, error));
    // The error gives the path to the bad value, with a zero-based index into the world list.
    EXPECT_NE(error.find("w[0].c"), std::string::npos) << error;
    EXPECT_FALSE(SerializablePlayerProgressData::FromJsonText("{\"w\":[", form, error));
}

struct DamagedCase {
    const char* name;
    const char* restaurant;  // the stored restaurant object
    // Expected values after reading, one per level, not what the stored text holds.
    std::vector<int> difficulties;
    std::vector<int> attempts;
    std::pair<int, int> farm;
    RESTAURANT_REWARD reward;
};

class DamagedProgressTest : public StoredProgressTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProgressTest, ReadsWhatItCanWithoutReadingPastAList) {
    // Wraps the case's restaurant as the sole one of a single world, so the damage is confined to
    // that object.
    auto progress = Read(std::string(R"({"w":[{"c":5,"r":[)") + GetParam().restaurant + "],\"w\":0}]}");
    const RestaurantData& record = *progress->Worlds()[0]->Restaurant(0);
    std::vector<int> attempts;
    for (const auto& level : record.Levels()) attempts.push_back(level.Attempts());
    EXPECT_EQ(Difficulties(record), GetParam().difficulties);
    EXPECT_EQ(attempts, GetParam().attempts);
    EXPECT_EQ(record.GetFarmLevel(), GetParam().farm);
    EXPECT_EQ(record.FullRestaurantReward(), GetParam().reward);
}

// Missing levels are padded up to the content's three, with -1 for difficulty and 0 for attempts:
// "a":[4] reads as 4, 0, 0. Difficulties are clamped, so 7 becomes 3 and -4 becomes -1, while an
// unknown reward such as 9 becomes NONE. A farm pair with one entry is dropped whole to -1, -1.
// Surplus levels stay: five stored give five read. Each name becomes part of a test name, so it
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Progress, DamagedProgressTest,
    ::testing::Values(DamagedCase{"ShortAttempts",
                                  R"({"d":[1,0,-1],"a":[4],"f":[1,2],"r":2})",
                                  {1, 0, -1},
                                  {4, 0, 0},
                                  {1, 2},
                                  RESTAURANT_REWARD::GIVEN},
                      DamagedCase{"ShortFarmPair",
                                  R"({"d":[1],"a":[1],"f":[2],"r":0})",
                                  {1, -1, -1},
                                  {1, 0, 0},
                                  {-1, -1},
                                  RESTAURANT_REWARD::NONE},
                      DamagedCase{"NothingStored", R"({})", {-1, -1, -1}, {0, 0, 0}, {-1, -1}, RESTAURANT_REWARD::NONE},
                      DamagedCase{"ValuesOutOfRange",
                                  R"({"d":[7,-4],"a":[0,0],"f":[-1,-1],"r":9})",
                                  {3, -1, -1},
                                  {0, 0, 0},
                                  {-1, -1},
                                  RESTAURANT_REWARD::NONE},
                      DamagedCase{"MoreLevelsThanTheContent",
                                  R"({"d":[3,3,2,1,0],"a":[0,0,0,0,0],"f":[-1,-1],"r":0})",
                                  {3, 3, 2, 1, 0},
                                  {0, 0, 0, 0, 0},
                                  {-1, -1},
                                  RESTAURANT_REWARD::NONE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredProgressTest, RecordsBeyondTheContentAreKeptUnlinked) {
    const std::string text =
        R"({"w":[{"c":1,"r":[{"z":[{"p":{"t":0,"i":[0,0]},"t":[0,0]},{"p":{"t":4,"i":[9]},"t":[]}],"d":[1,0,-1],)"
        R"("a":[0,0,0],"u":0,"f":[-1,-1],"r":0},{"z":[],"d":[2],"a":[1],"u":0,"f":[-1,-1],"r":0}],"w":0},)"
        R"({"c":7,"r":[],"w":1}]})";
    auto progress = Read(text);
    // An ASSERT, because the lines below index the second world.
    ASSERT_EQ(progress->Worlds().size(), 2u);
    EXPECT_EQ(progress->Worlds()[1]->WorldSettings(), nullptr);
    EXPECT_EQ(progress->Worlds()[0]->Restaurant(1)->Definition(), nullptr);
    EXPECT_EQ(progress->Worlds()[0]->Restaurant(0)->Zones().size(), 2u);
    // Surplus zones, restaurants and worlds must be written back unchanged, so loading with
    // smaller content loses no progress. The unlinked restaurant's single level is not padded to
    // three either.
    EXPECT_EQ(progress->Serialize(true).ToJsonText(), text);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored restaurant 1 is beyond the content"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored world 1 is beyond the content"));
}

}  // namespace
