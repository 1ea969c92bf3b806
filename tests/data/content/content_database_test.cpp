// Loading and linking of content: every refusal names the file, the field and the rule.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "data/content/content_database.h"
#include "platform/device/data_directory.h"

namespace {

// Exercises a ContentDatabase with two small asset kinds of its own, so that the loading rules can
// be tested apart from the game's content. Register binds the kinds to their JSON names, LoadTexts
// takes pairs of file name and text, and the tests then read the linked assets back through Get,
// All and Count or look for a fragment in ErrorReport. Register must run before a load, because an
// asset's kind is looked up by that name. A refused load has to leave the database empty. The
// folder test at the end goes through LoadFolder and real files instead.
class ToolAsset : public ContentAsset {
public:
    std::vector<int> levelUpCosts;
    std::vector<int> timeAmount;
    void Read(ContentReader& r) override {
        r.Field("levelUpCosts", levelUpCosts);
        r.Field("timeAmount", timeAmount);
    }
    void Check(ContentChecker& c) const override {
        // With n upgrade costs there are n + 1 levels: Pan has 2 costs and 3 times and passes,
        // while costs [1, 2] with a single time fail because 1 < 3. Surplus times are accepted.
        // The 1 is added on the cost side because subtracting it from an empty timeAmount would
        // wrap the unsigned size.
        c.Require(timeAmount.size() >= levelUpCosts.size() + 1, "timeAmount",
                  "needs one entry per level (levelUpCosts + 1)");
    }
};

// Covers the reference forms: required, list, optional, and optional inside a nested record. The
// tests compare these pointers with what Get returns, so they must lead to the database's own
// assets and not to copies.
class DishAsset : public ContentAsset {
public:
    ToolAsset* plateTool = nullptr;
    std::vector<ToolAsset*> tools;
    ToolAsset* extra = nullptr;
    // Holds the position in the list given to Enum, so "OrangeJuice" reads as 1.
    int kind = 0;
    struct Step {
        std::string text;
        float seconds = 0;
        ToolAsset* tool = nullptr;
    };
    std::vector<Step> steps;
    void Read(ContentReader& r) override {
        // The named asset may come from a file that is read later, so code in Read cannot count on
        // the pointer being set yet.
        r.Ref("plateTool", plateTool);
        r.RefList("tools", tools);
        r.OptionalRef("extra", extra);
        r.Enum("type", kind, {"Egg", "OrangeJuice"});
        // Asking first makes the whole list optional; a plain Field that is absent is reported as
        // missing. Within a step that is present, text and seconds are still required.
        if (r.Has("steps")) {
            r.List<Step>("steps", steps, [](ContentReader& s, Step& step) {
                s.Field("text", step.text);
                s.Field("seconds", step.seconds);
                s.OptionalRef("tool", step.tool);
            });
        }
    }
};

void Register(ContentDatabase& db) {
    db.RegisterKind<ToolAsset>("ToolSO");
    db.RegisterKind<DishAsset>("DishSO");
}

// Pan comes first and Plate second, and the tests of load order, references and duplicate names
// rely on those names and that order. Both tools have exactly the smallest number of times that
// Check accepts.
const char* kTools = R"({"assets": [
  {"name": "Pan", "kind": "ToolSO", "levelUpCosts": [10, 20], "timeAmount": [5, 4, 3]},
  {"name": "Plate", "kind": "ToolSO", "levelUpCosts": [], "timeAmount": [1]}
]})";

TEST(ContentDatabaseTest, LinksReferencesAcrossFiles) {
    ContentDatabase db;
    Register(db);
    // dishes.json is given first, so Eggs names Plate and Pan before their file has had its turn.
    // Pan stands twice in "tools" and both entries must survive: a repeated reference is not a
    // duplicate asset.
    ASSERT_TRUE(db.LoadTexts({{"dishes.json", R"({"assets": [
        {"name": "Eggs", "kind": "DishSO", "plateTool": "Plate", "tools": ["Pan", "Pan"], "type": "OrangeJuice",
         "steps": [{"text": "tap", "seconds": 1.5, "tool": "Pan"}, {"text": "b", "seconds": 2}]}]})"},
                              {"tools.json", kTools}}))
        << db.ErrorReport();
    auto* dish = db.Get<DishAsset>("Eggs");
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->plateTool, db.Get<ToolAsset>("Plate"));
    ASSERT_EQ(dish->tools.size(), 2u);
    EXPECT_EQ(dish->tools[1], db.Get<ToolAsset>("Pan"));
    // The JSON has no "extra": an optional reference then stays null and adds no error.
    EXPECT_EQ(dish->extra, nullptr);
    EXPECT_EQ(dish->kind, 1);
    ASSERT_EQ(dish->steps.size(), 2u);
    EXPECT_FLOAT_EQ(dish->steps[0].seconds, 1.5f);
    EXPECT_EQ(dish->steps[0].tool, db.Get<ToolAsset>("Pan"));  // links of records read in place hold
    EXPECT_EQ(dish->steps[1].tool, nullptr);
    EXPECT_EQ(db.All<ToolAsset>().size(), 2u);
}

TEST(ContentDatabaseTest, LinkStepsRunBeforeTheChecksAndMayRefuse) {
    ContentDatabase db;
    Register(db);
    std::vector<std::string> seen;
    // Writes another word than its replacement does, so seen would hold an extra entry if both
    // steps ran.
    db.AddLinkStep("tools", [&](ContentDatabase& d, std::vector<ContentError>&) {
        seen.push_back("first " + std::to_string(d.All<ToolAsset>().size()));
    });
    db.AddLinkStep("tools", [&](ContentDatabase& d, std::vector<ContentError>&) {  // replaces the first
        seen.push_back("tools " + std::to_string(d.All<ToolAsset>().size()));
    });
    // A step refuses by adding an error, not by a return value. One entry is enough to make
    // LoadTexts return false and to empty the database, and its three parts appear in the report
    // joined by colons.
    db.AddLinkStep("refuse", [](ContentDatabase& d, std::vector<ContentError>& errors) {
        if (d.Find("Pan")) errors.push_back({"tools.json", "Pan", "linked twice"});
    });
    EXPECT_FALSE(db.LoadTexts({{"tools.json", kTools}}));
    // The 2 shows that both tools were in place when the step ran, and the single entry that it
    // ran once.
    EXPECT_EQ(seen, std::vector<std::string>{"tools 2"});
    EXPECT_NE(db.ErrorReport().find("tools.json: Pan: linked twice"), std::string::npos);
    EXPECT_EQ(db.Count(), 0u);
}

// All remembers its answers by kind: they must follow the database through a refused load and a reload.
TEST(ContentDatabaseTest, AllListsAKindInLoadOrderThroughARefusalAndAReload) {
    ContentDatabase db;
    Register(db);
    ASSERT_TRUE(db.LoadTexts({{"tools.json", kTools}})) << db.ErrorReport();
    // The second round repeats the questions, so that a remembered answer is compared as well as a
    // fresh one.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(db.All<ToolAsset>(), (std::vector<ToolAsset*>{db.Get<ToolAsset>("Pan"), db.Get<ToolAsset>("Plate")}));
        EXPECT_TRUE(db.All<DishAsset>().empty());
        EXPECT_EQ(db.All<ContentAsset>().size(), 2u);  // a base class answers every asset
    }
    // One cost needs two times and only one is given, so the check refuses. Pan and Plate from the
    // earlier load go as well: a refused load does not fall back to the previous content.
    EXPECT_FALSE(db.LoadTexts({{"tools.json", R"({"assets": [
        {"name": "Bad", "kind": "ToolSO", "levelUpCosts": [1], "timeAmount": [1]}]})"}}));
    EXPECT_TRUE(db.All<ToolAsset>().empty());
    ASSERT_TRUE(db.LoadTexts({{"dishes.json", R"({"assets": [
        {"name": "Eggs", "kind": "DishSO", "plateTool": "Plate", "tools": [], "type": "Egg"}]})"},
                              {"tools.json", kTools}}))
        << db.ErrorReport();
    // Dishes were asked for in the loop above and the answer was empty, so this also shows that an
    // empty answer is not kept across a reload.
    EXPECT_EQ(db.All<DishAsset>(), std::vector<DishAsset*>{db.Get<DishAsset>("Eggs")});
    EXPECT_EQ(db.All<ToolAsset>().size(), 2u);
    EXPECT_EQ(db.All<ContentAsset>().size(), 3u);
}

struct RefusalCase {
    const char* name;
    const char* text;
    const char* expected;  // fragment of "file: field: rule"
};

class ContentRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ContentRefusalTest, RefusesWithFileFieldAndRule) {
    ContentDatabase db;
    Register(db);
    // tools.json is valid by itself, so the zero Count below shows that one broken file takes the
    // good one down with it. It also supplies Pan for the references and for the duplicate name.
    EXPECT_FALSE(db.LoadTexts({{"tools.json", kTools}, {"broken.json", GetParam().text}}));
    // Searches for a fragment, so the report may hold further errors without failing the case.
    EXPECT_NE(db.ErrorReport().find(GetParam().expected), std::string::npos) << db.ErrorReport();
    EXPECT_EQ(db.Count(), 0u);  // nothing half-loaded
}

// Fields are named by their path: "D.steps[0].seconds" is the seconds of D's first step. An error
// about the file as a whole has an empty field, hence the two colons in "broken.json: : not valid
// JSON". 1e308 fits a double but not a float, and 601 is one above the bound, at index 1 of [5,
// 601].
INSTANTIATE_TEST_SUITE_P(
    Content, ContentRefusalTest,
    ::testing::Values(
        RefusalCase{"MalformedJson", "{\"assets\": [", "broken.json: : not valid JSON"},
        RefusalCase{"NoAssetsArray", "{\"things\": []}", "broken.json: assets:"},
        RefusalCase{"UnknownKind", R"({"assets": [{"name": "X", "kind": "Nope"}]})", "X.kind: unknown kind"},
        RefusalCase{"MissingField", R"({"assets": [{"name": "X", "kind": "ToolSO", "levelUpCosts": [1]}]})",
                    "broken.json: X.timeAmount: missing"},
        RefusalCase{"WrongType",
                    R"({"assets": [{"name": "X", "kind": "ToolSO", "levelUpCosts": "1", "timeAmount": [1]}]})",
                    "X.levelUpCosts: must be an array of 32-bit integers"},
        RefusalCase{"MissingReference",
                    R"({"assets": [{"name": "D", "kind": "DishSO", "plateTool": "Nowhere", "tools": [],
                        "type": "Egg"}]})",
                    "D.plateTool: no asset named \"Nowhere\""},
        RefusalCase{"ReferenceOfWrongKind",
                    R"({"assets": [{"name": "D", "kind": "DishSO", "plateTool": "Pan", "tools": ["D"],
                        "type": "Egg"}]})",
                    "D.tools[0]: \"D\" is a DishSO"},
        RefusalCase{"UnknownEnumMember",
                    R"({"assets": [{"name": "D", "kind": "DishSO", "plateTool": "Pan", "tools": [],
                        "type": "Pizza"}]})",
                    "D.type: must be one of: Egg, OrangeJuice"},
        RefusalCase{"NestedRecordField",
                    R"({"assets": [{"name": "D", "kind": "DishSO", "plateTool": "Pan", "tools": [],
                        "type": "Egg", "steps": [{"text": "a"}]}]})",
                    "D.steps[0].seconds: missing"},
        RefusalCase{"DuplicateName", R"({"assets": [{"name": "Pan", "kind": "ToolSO", "levelUpCosts": [],
                        "timeAmount": [1]}]})",
                    "Pan: an asset of this name already exists in tools.json"},
        RefusalCase{"FailedCheck",
                    R"({"assets": [{"name": "Y", "kind": "ToolSO", "levelUpCosts": [1, 2], "timeAmount": [1]}]})",
                    "broken.json: Y.timeAmount: needs one entry per level"},
        RefusalCase{"NumberTooLargeForAFloat",
                    R"({"assets": [{"name": "D", "kind": "DishSO", "plateTool": "Pan", "tools": [],
                        "type": "Egg", "steps": [{"text": "a", "seconds": 1e308}]}]})",
                    "D.steps[0].seconds: must be a finite number from -10000000 to 10000000"},
        RefusalCase{"ListValueAboveItsFieldsBound",
                    R"({"assets": [{"name": "Y", "kind": "ToolSO", "levelUpCosts": [], "timeAmount": [5, 601]}]})",
                    "broken.json: Y.timeAmount[1]: must be at most 600 (seconds), is 601"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A content folder whose files cannot all be read loads nothing and names each file it could not read.
TEST(ContentDatabaseTest, AFolderWithFilesThatAreNotRegularOrTooLargeIsRefused) {
    namespace fs = std::filesystem;
    DataDirectory::ScopedOverride dir;
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before LoadFolder reads it. It is the one good file, and the refusal must cover it too.
    std::ofstream(dir.Dir() / "tools.json") << kTools;
    // A blocking open of a FIFO for reading waits for a writer, and none comes here, so the file
    // type has to be looked at first or the test would hang.
    ASSERT_EQ(::mkfifo((dir.Dir() / "pipe.json").c_str(), 0600), 0);
    // The link's target is an endless device: the type that counts is the target's, and reading to
    // the end would never finish.
    fs::create_symlink("/dev/zero", dir.Dir() / "zero.json");
    // One byte over the limit is the smallest size that must be refused.
    std::ofstream(dir.Dir() / "huge.json") << std::string(ContentDatabase::kMaxContentFileBytes + 1, ' ');

    ContentDatabase db;
    Register(db);
    EXPECT_FALSE(db.LoadFolder(dir.Dir()));
    EXPECT_EQ(db.Count(), 0u);
    const std::string report = db.ErrorReport();
    EXPECT_NE(report.find("pipe.json: : cannot be read: not a regular file"), std::string::npos) << report;
    EXPECT_NE(report.find("zero.json: : cannot be read: not a regular file"), std::string::npos) << report;
    EXPECT_NE(report.find("huge.json: : cannot be read: larger than"), std::string::npos) << report;

    fs::remove(dir.Dir() / "pipe.json");
    // Removes the link itself, not the device it points to.
    fs::remove(dir.Dir() / "zero.json");
    fs::remove(dir.Dir() / "huge.json");
    // The same database is used again, so a refused folder must not block a later load.
    EXPECT_TRUE(db.LoadFolder(dir.Dir())) << db.ErrorReport();
}

}  // namespace
