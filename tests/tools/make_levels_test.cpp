// The level generator refuses a table that breaks a level rule, or whose orders miss a goal on some seed, naming
// the row or the level and the rule, and writes nothing; a table that keeps the rules makes the level file and the
// level list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The donut café's table as rows of cells (comment lines and the header untouched).
struct Table {
    std::vector<std::string> lines;
    void Set(int row, int column, const std::string& value) {
        int seen = -1;
        for (std::string& line : lines) {
            if (line.empty() || line[0] == '#' || line.rfind("level,", 0) == 0 || ++seen != row) continue;
            std::vector<std::string> cells;
            std::stringstream in(line);
            for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
            if (line.back() == ',') cells.emplace_back();
            cells[column] = value;
            line.clear();
            for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
            return;
        }
    }
    void DropLastLevel() { lines.resize(lines.size() - 3); }
};

struct TableCase {
    const char* name;
    std::function<void(Table&)> breakIt;
    const char* expected;  // "" for a table that keeps the rules
};

// A folder of this run's own: parallel runs (other build trees, repeated ctest runs) never share one.
class MakeLevelsTest : public ::testing::TestWithParam<TableCase> {
protected:
    void SetUp() override {
        std::string name =
            (fs::temp_directory_path() / ("make_levels_" + std::string(GetParam().name) + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(name.data()), nullptr) << "no temporary folder under " << fs::temp_directory_path();
        folder = name;
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_P(MakeLevelsTest, RefusesATableThatBreaksALevelRule) {
    fs::path content = fs::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "content";
    Table table;
    std::stringstream in(ReadText(content / "design" / "DonutCafe.csv"));
    for (std::string line; std::getline(in, line);) table.lines.push_back(line);
    GetParam().breakIt(table);
    std::ofstream(folder / "table.csv") << [&] {
        std::string text;
        for (const std::string& line : table.lines) text += line + "\n";
        return text;
    }();
    // A copy of the game's content, whose orders the tool plays: the café without its level file.
    fs::copy(content, folder / "content", fs::copy_options::recursive);
    fs::path cafe = folder / "content" / "restaurants" / "donut_cafe";
    fs::remove(cafe / "levels.json");
    std::string command = std::string(COOKGAME_MAKE_LEVELS) + " " + (folder / "table.csv").string() + " " +
                          (cafe / "levels.json").string() + " " + (cafe / "kitchen.json").string() + " 2> " +
                          (folder / "errors.txt").string() + " > /dev/null";
    int status = std::system(command.c_str());
    std::string errors = ReadText(folder / "errors.txt");
    if (std::string(GetParam().expected).empty()) {
        EXPECT_EQ(status, 0) << errors;
        EXPECT_EQ(ReadText(cafe / "levels.json"), ReadText(content / "restaurants" / "donut_cafe" / "levels.json"));
    } else {
        EXPECT_NE(status, 0);
        EXPECT_NE(errors.find(GetParam().expected), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(cafe / "levels.json"));
        EXPECT_EQ(ReadText(cafe / "kitchen.json"), ReadText(content / "restaurants" / "donut_cafe" / "kitchen.json"));
    }
}

// Columns: 2 unlockKeys, 4 ticketLevel, 5 numberCustomers, 9 maxConcurrentCustomers, 13 coins, 14 dishes, 20
// levelCoins, 25 maxPlates. Row 0 is level 1's first difficulty.
INSTANTIATE_TEST_SUITE_P(
    Tables, MakeLevelsTest,
    ::testing::Values(
        TableCase{"KeepsTheRules", [](Table&) {}, ""},
        TableCase{"TooFewLevels", [](Table& t) { t.DropLastLevel(); },
                  "69 rows; a restaurant has 24 to 40 levels of 3 difficulties"},
        TableCase{"FifthSeat", [](Table& t) { t.Set(0, 9, "5"); }, ":4: maxConcurrentCustomers is 1 to 4"},
        TableCase{"NoKeyDifficulty",
                  [](Table& t) {
                      t.Set(0, 4, "no");
                      t.Set(2, 4, "no");
                  },
                  "level 1 has no key difficulty"},
        TableCase{"OrdersWorthLessThanTheGoal", [](Table& t) { t.Set(0, 20, "10"); },
                  ":4: the orders' levelCoins and levelDish must hold the coins and dishes goals"},
        TableCase{"MoreDishesThanCustomersCanOrder",
                  [](Table& t) {
                      t.Set(6, 14, "40");
                      t.Set(6, 21, "40");
                  },
                  ":10: numberCustomers cannot order the dishes goal"},
        TableCase{"CapsBelowTheOrderSize", [](Table& t) { t.Set(3, 25, "1 0"); },
                  ":7: maxPlates hold fewer dishes than the largest order size"},
        TableCase{"GateAboveTheKeysBefore",
                  [](Table& t) {
                      for (int d = 6; d < 9; ++d) t.Set(d, 2, "5");
                  },
                  ":10: unlockKeys 5 is more than the 4 keys of the levels before"},
        // The restaurants before give one key more than the café's first three levels: eight is still one too many.
        TableCase{"GateAboveTheKeysOfTheRestaurantsBefore",
                  [](Table& t) {
                      t.lines[1] += " keysBefore=1";
                      for (int d = 9; d < 12; ++d) t.Set(d, 2, "8");
                  },
                  ":13: unlockKeys 8 is more than the 7 keys of the levels before and of the restaurants before"},
        TableCase{"KindFieldNeitherNumberNorNames", [](Table& t) { t.Set(0, 26, "2x"); },
                  ":4: maxClientDonuts \"2x\" is not valid"},
        // Level 10's first orders add up to their 150 coins on most draws, not on all: a goal of 150 is refused.
        TableCase{"GoalTheOrdersMissOnSomeSeeds", [](Table& t) { t.Set(27, 13, "150"); }, "DonutCafe.Level10.D1: on "},
        TableCase{"NotANumber", [](Table& t) { t.Set(0, 13, "lots"); }, ":4: coins \"lots\" is not valid"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
