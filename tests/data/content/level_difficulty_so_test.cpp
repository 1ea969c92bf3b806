// Remote tuning of difficulty variants: the record's text form, the export and re-apply round trip,
// and records that are refused because they would break a level.
#include "data/content/level_difficulty_so.h"

#include <nlohmann/json.hpp>

#include "data/content/world_settings_so.h"
#include "data/save/remote_level.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

// A tuned variant, Diner.L3.2, is exported as a RemoteLevel, passed through JSON text and applied
// to other variants, either directly or through the world that finds the variant by position.
// SetUp writes the tuning into the content before loading it, so source starts with values that
// target lacks. The refusal tests reuse the same export as a valid base and spoil one key at a
// time. Success is judged by comparing the exported text of variants, which covers the whole
// tuning at once.
class RemoteLevelTest : public GameContentTest {
protected:
    void SetUp() override {
        nlohmann::json content = MiniContent();
        auto& tuned = MiniAsset(content, "Diner.L3.2");
        // The expected record text below repeats these values, so a change here must be made there
        // too. Whole numbers in float fields keep their decimal point in that text: queueTime 3.0
        // is written as 3.0, while maxConcurrentCustomers 3 is written as 3.
        tuned.update({{"levelStartTime", 2.5},
                      {"numberCustomers", 99},
                      {"time", 90.0},
                      {"maxConcurrentCustomers", 3},
                      {"customerMovementSpeed", 2.25},
                      {"customersWaitTime", 18.5},
                      {"increaseTimePercent", 15.0},
                      {"queueTime", 3.0},
                      {"coins", 0},
                      {"dishes", 12},
                      {"likes", 4},
                      {"combos", 7},
                      {"customersCantGo", true},
                      {"noBurn", true},
                      {"noGarbage", true},
                      {"levelCoins", 140},
                      {"levelDish", 14},
                      {"onePlate", 1.0},
                      {"twoPlate", 2.0},
                      {"threePlate", 0.5},
                      {"maxPlates", {2, 2}}});
        LoadTexts(MiniContentFiles(content));
        world = db.Get<WorldSettingsSO>("World0");
        source = db.Get<LevelDifficultySO>("Diner.L3.2");
        target = db.Get<LevelDifficultySO>("Diner.L3.0");
    }
    // Exporting with an empty world list leaves just the tuning to tell two variants apart, which
    // lets the text of Diner.L3.2 equal that of Diner.L3.0 once their tuning matches.
    static std::string Tuning(const LevelDifficultySO& v) {
        RemoteLevel r = v.AsRemoteLevel({});
        return r.ToJsonText();
    }
    WorldSettingsSO* world = nullptr;
    LevelDifficultySO* source = nullptr;
    LevelDifficultySO* target = nullptr;
};

TEST_F(RemoteLevelTest, TheRecordWritesItsKeysInOrder) {
    RemoteLevel record = source->AsRemoteLevel({world});
    EXPECT_EQ(record.ToJsonText(),
              R"({"rs":0,"lvl":0,"df":0,"tl":true,"lst":2.5,"nc":99,"mcc":3,"cms":2.25,"cwt":18.5,"itp":15.0,)"
              R"("qt":3.0,"t":90.0,"c":0,"d":12,"l":4,"co":7,"ccg":true,"nb":true,"ng":true,"lc":140,"ld":14,)"
              R"("op":1.0,"tp":2.0,"thp":0.5,"mp":[2,2],"el":null})");
    EXPECT_EQ(record.ToString(), "Level: 0\nDifficulty: 0\nValueToAdjust: True");
}

TEST_F(RemoteLevelTest, ExportThenApplyMakesEveryTuningFieldEqual) {
    // Without this difference at the start, the equality at the end would hold even if applying
    // the record did nothing.
    ASSERT_NE(Tuning(*source), Tuning(*target));
    RemoteLevel record;
    std::string error;
    // Going through text rather than handing the record over directly also catches a key that is
    // lost in writing or in reading.
    ASSERT_TRUE(RemoteLevel::FromJsonText(source->AsRemoteLevel({world}).ToJsonText(), record, error)) << error;
    EXPECT_TRUE(target->ApplyRemoteLevel(record));
    EXPECT_EQ(Tuning(*source), Tuning(*target));
    EXPECT_EQ(target->level, source->level);  // back-links are never changed
    EXPECT_EQ(target->eventLevel, nullptr);
}

TEST_F(RemoteLevelTest, AWorldRoutesEachRecordToItsVariantAndTheLastOneWins) {
    RemoteLevels levels;
    RemoteLevel first = source->AsRemoteLevel({world});
    // The export gives 0 for all three position keys even though source is Diner.L3.2, so the
    // address has to be set by hand. Positions count from 0: restaurant 0, level 2 and difficulty
    // 1 lead to Diner.L3.1.
    first.rs = 0;
    first.lvl = 2;
    first.df = 1;
    RemoteLevel second = first;
    second.cwt = 44;
    levels.levels = {first, second};
    RemoteLevels parsed;
    std::string error;
    ASSERT_TRUE(RemoteLevels::FromJsonText(levels.ToJsonText(), parsed, error)) << error;
    // The result counts applied records, not changed variants: both records go to Diner.L3.1 and
    // give 2. They are applied in list order, so the wait time ends at 44 and not at the 18.5 of
    // the first.
    EXPECT_EQ(world->ApplyRemoteLevels(parsed), 2);
    EXPECT_FLOAT_EQ(db.Get<LevelDifficultySO>("Diner.L3.1")->customersWaitTime, 44);
}

TEST_F(RemoteLevelTest, TheEventPartIsReadAndWrittenBackInItsKeyOrder) {
    const std::string part = R"({"t":2,"p":true,"w":0,"r":0,"rw":null,"to":[1],"i":[2,0]})";
    std::string text = source->AsRemoteLevel({world}).ToJsonText();
    // The 9 is the length of "el":null with its quotes, so exactly that pair is replaced. The
    // inserted part has no spaces and keeps the writer's key order, because the text is later
    // compared character by character.
    text.replace(text.find("\"el\":null"), 9, "\"el\":" + part);
    RemoteLevel record;
    std::string error;
    ASSERT_TRUE(RemoteLevel::FromJsonText(text, record, error)) << error;
    ASSERT_TRUE(record.el.has_value());
    EXPECT_EQ(record.el->t, 2);
    EXPECT_EQ(record.el->i, (std::vector<int32_t>{2, 0}));
    EXPECT_FALSE(record.el->rw.has_value());
    EXPECT_EQ(record.ToJsonText(), text);
    EXPECT_TRUE(target->ApplyRemoteLevel(record));  // a variant without an event part ignores it
}

// The name becomes the suffix of the generated test, so it must be unique and hold only letters
// and digits, as GoogleTest requires.
struct RefusedCase {
    const char* name;
    const char* edit;  // JSON merged into a valid record for Diner.L3.0
    const char* why;
};

class RefusedRemoteLevelTest : public RemoteLevelTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRemoteLevelTest, KeepsTheAuthoredTuningWithAWarning) {
    std::string before = Tuning(*target);
    auto json = nlohmann::json::parse(source->AsRemoteLevel({world}).ToJsonText());
    json.update({{"rs", 0}, {"lvl", 2}, {"df", 0}});
    // The case's edit is merged last so that it can override the valid address 0/2/0 set just
    // before; in the other order, cases such as "rs": 1 would be overwritten and the record
    // accepted.
    json.update(nlohmann::json::parse(GetParam().edit));
    RemoteLevel record;
    std::string error;
    // Parsing has to succeed even for a null mp or a wait time of 0: these values are refused when
    // the record is applied, not when it is read.
    ASSERT_TRUE(RemoteLevel::FromJson(json, record, error)) << error;
    EXPECT_FALSE(world->ApplyRemoteLevel(record));
    // A refusal is all or nothing. The record with cwt 0 also carries 99 customers and other new
    // values, and none of them may reach the variant.
    EXPECT_EQ(Tuning(*target), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().why)) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Remote, RefusedRemoteLevelTest,
    ::testing::Values(RefusedCase{"RestaurantPastTheWorld", R"({"rs": 1})", "no such restaurant"},
                      RefusedCase{"NegativeRestaurant", R"({"rs": -1})", "no such restaurant"},
                      RefusedCase{"LevelPastTheRestaurant", R"({"lvl": 3})", "no such level"},
                      RefusedCase{"DifficultyPastTheLevel", R"({"df": 3})", "no such difficulty"},
                      RefusedCase{"NoMaxPlates", R"({"mp": null})", "has no maxPlates"},
                      RefusedCase{"MaxPlatesTooShort", R"({"mp": [2]})", "mp has 1 entries for 2 zones"},
                      RefusedCase{"MaxPlatesTooLong", R"({"mp": [2, 1, 1]})", "mp has 3 entries for 2 zones"},
                      RefusedCase{"FifthSeat", R"({"mcc": 5})", "maxConcurrentCustomers 5 is not 1 to 4"},
                      RefusedCase{"NoPatience", R"({"cwt": 0})", "customersWaitTime must be above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteLevelTextTest, RecordsThatDoNotParseAreSkipped) {
    LogCapture log;
    RemoteLevels levels;
    std::string error;
    EXPECT_FALSE(RemoteLevels::FromJsonText("{\"levels\": 3}", levels, error));
    EXPECT_FALSE(RemoteLevels::FromJsonText("not json", levels, error));
    // A broken outer document fails the whole call, but bad entries are dropped one by one and the
    // call still succeeds. Here {"rs": 0} lacks its other keys and 7 is not an object, which gives
    // an empty list and two "skipped" messages.
    ASSERT_TRUE(RemoteLevels::FromJsonText(R"({"levels": [{"rs": 0}, 7]})", levels, error));
    EXPECT_TRUE(levels.levels.empty());
    EXPECT_EQ(log.Count("skipped"), 2);
    RemoteLevel one;
    EXPECT_FALSE(RemoteLevel::FromJsonText(R"({"rs": 0})", one, error));
    // Many keys are absent, but the error names lvl, the first one missing in the record's key
    // order.
    EXPECT_EQ(error, "missing 'lvl'");
}

}  // namespace
