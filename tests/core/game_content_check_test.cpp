// The content check of the start: the game's content passes; a copy of it that lacks what the game needs is
// refused with every reason, also when the loader itself accepts it.
#include "core/game_content_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "platform/device/data_directory.h"
#include "platform/device/log.h"
#include "support/game_content_fixture.h"

namespace fs = std::filesystem;

namespace {

// Copies the game's content into a directory of the test, damages the copy as the case says, loads
// it and compares the problems found with the expected fragments. The check gets both the loaded
// content and the folder. Count and order matter: problem n has to contain fragment n. The damage
// functions of the table use ReadText and Replace to edit files of the copy, so a case depends on
// the exact wording of the content it changes.
std::string ReadText(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// Changes the first match only. When `from` is not found, the ASSERT records a failure and returns
// before anything is written, so a case whose text has changed in the content fails here by name
// instead of testing an undamaged copy. The caller goes on after that, since ASSERT leaves only
// this function.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it again.
    std::ofstream(file, std::ios::trunc) << text;
}

struct ContentCase {
    const char* name;
    std::function<void(const fs::path& copy)> damage;
    std::vector<std::string> problems;  // fragments, one a problem
};
// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.name;
}

class GameContentCheckTest : public ::testing::TestWithParam<ContentCase> {
protected:
    // The copy lives under this directory, so the damage does not touch the folder from which the
    // other cases take theirs.
    DataDirectory::ScopedOverride dir;
    LogCapture log;
};

TEST_P(GameContentCheckTest, NamesEveryReasonTheGameCannotStart) {
    const ContentCase& c = GetParam();
    const fs::path copy = dir.Dir() / "content";
    fs::copy(GameContentFolder(), copy, fs::copy_options::recursive);
    // The damage comes before the load, so that the loader and the check see the same broken
    // folder.
    c.damage(copy);
    ContentDatabase content;
    LoadGameContent(content, copy);
    const std::vector<std::string> problems = GameContentCheck::Problems(content, copy);
    // The sizes are compared first because the loop uses n for both lists, and because one problem
    // too many has to fail as well as one missing.
    ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
    for (size_t n = 0; n < problems.size(); ++n) {
        EXPECT_NE(problems[n].find(c.problems[n]), std::string::npos) << problems[n];
    }
}

// The fragments stand in the order in which the check reports them, since the test compares the
// lists place by place.
const std::vector<std::string> kNothing = {
    "no \"GameSettings\"", "no \"GameIDs\"",         "no \"Customers\"",
    "no \"World0Art\"",    "no \"FoodTruckLevels\"", "no \"SeasonalEvent\"",
    "no \"FoodFestival\"", "there are no worlds",    "the game settings support no language",
};

// The lambda's result becomes part of the test's name, so each case needs its own name, made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Contents, GameContentCheckTest,
    ::testing::Values(
        ContentCase{"TheGamesOwn", [](const fs::path&) {}, {}},
        ContentCase{"AnEmptyFolder",
                    [](const fs::path& copy) {
                        for (const auto& entry : fs::directory_iterator(copy)) {
                            // The table of texts stays; without it the missing file would add a
                            // problem that `kNothing` does not list.
                            if (entry.path().filename() != "Localization.csv") fs::remove_all(entry.path());
                        }
                    },
                    kNothing},
        ContentCase{"NoGameSettings",
                    [](const fs::path& copy) { fs::remove(copy / "settings" / "game_settings.json"); },
                    {"no \"GameSettings\"", "the game settings support no language"}},
        ContentCase{"FirstRestaurantWithoutLevels",
                    [](const fs::path& copy) {
                        // Asia Fusion first, as it was before its kitchen and levels were built.
                        Replace(copy / "worlds" / "world0.json",
                                R"(["DonutCafe", "BurgerJoint", "Pizzeria", "AsiaFusion")",
                                R"(["AsiaFusion", "DonutCafe", "BurgerJoint", "Pizzeria")");
                        // The art follows the restaurants' places.
                        nlohmann::json art = nlohmann::json::parse(ReadText(copy / "worlds" / "world0_art.json"));
                        nlohmann::json& icons = art["assets"][0]["restaurantIcons"];
                        // Taken as a copy, because the insertion below moves the elements and a
                        // reference to place 3 would then show another icon.
                        const nlohmann::json asiaFusion = icons[3];
                        icons.insert(icons.begin(), asiaFusion);
                        // The insertion pushed the old entry from place 3 to 4: icons D, B, P, A
                        // became A, D, B, P, A, and erasing place 4 leaves each icon once.
                        icons.erase(4);
                        std::ofstream(copy / "worlds" / "world0_art.json", std::ios::trunc) << art.dump();
                        // What was built for the restaurant goes before the bare definition is
                        // written. That one has empty `restaurantLevels` and names the scene whose
                        // file is removed here, which gives the two expected problems.
                        fs::remove(copy / "scenes" / "restaurant4.json");
                        fs::remove_all(copy / "restaurants" / "asia_fusion");
                        fs::remove(copy / "tutorial" / "asia_fusion.json");
                        std::ofstream(copy / "worlds" / "asia_fusion.json")
                            << R"({"assets": [{"name": "AsiaFusion", "kind": "RestaurantSO",)"
                               R"( "localizationKey": "Restaurant.AsiaFusion", "sceneName": "Restaurant4",)"
                               R"( "eventSceneName": "Restaurant4Event", "restaurantUnderConstruction": true,)"
                               R"( "keysToUnlock": 72, "dishAmount": 10, "likeAmount": 15, "plannedDishes": ["Fish"],)"
                               R"( "foodIcons": [], "restaurantLevels": [], "zones": [],)"
                               R"( "recommendedIngredientsOrder": [], "recommendedToolsOrder": []}]})";
                    },
                    {"kitchen scene \"Restaurant4\" is not in scenes/", "the first restaurant has no level to play"}},
        ContentCase{"FirstKitchenSceneMissing",
                    [](const fs::path& copy) { fs::remove(copy / "scenes" / "restaurant1.json"); },
                    {"kitchen scene \"Restaurant1\" is not in scenes/"}},
        ContentCase{"AnotherRestaurantsKitchenSceneMissing",
                    [](const fs::path& copy) { fs::remove(copy / "scenes" / "restaurant9.json"); },
                    {"BentoHouse's kitchen scene \"Restaurant9\" is not in scenes/"}},
        ContentCase{"NoLocalization",
                    [](const fs::path& copy) { fs::remove(copy / "Localization.csv"); },
                    {"Localization.csv is missing"}},
        ContentCase{"EmptyLocalization",
                    [](const fs::path& copy) { std::ofstream(copy / "Localization.csv", std::ios::trunc); },
                    {"the localization table has no texts"}},
        ContentCase{"LocalizationWithoutAJapaneseColumn",
                    [](const fs::path& copy) { Replace(copy / "Localization.csv", ",Japanese,", ",Japanse,"); },
                    {"no Japanese column"}},
        ContentCase{"LocalizationWithOnlyAHeaderForGerman",
                    [](const fs::path& copy) {
                        // The German texts keep their column under another name; "German" heads an empty one.
                        Replace(copy / "Localization.csv",
                                "Key,English,French,German,Japanese,Portuguese,Russian,Spanish",
                                "Key,English,French,Deutsch,Japanese,Portuguese,Russian,Spanish,German");
                    },
                    {"German column has no texts"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
