// The folder check: the game's own tree keeps to the one-way stack, and a tree with an include pointing up fails
// and names it.
#include "folder_stack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Puts the scanner and the link parser to two kinds of input: the real source folder, where
// nothing may point up the stack, and small samples with known answers. The samples are strings of
// CMake text for links and, for includes, a tiny tree that the fixture writes under the temporary
// folder and each test completes with its own file. A scan returns one report of violations, stale
// pending entries and a matrix of folder pairs, which Describe turns into the failure text.
TEST(FolderStackTest, GameSourcesIncludeOnlyDownTheStack) {
    folder_stack::Report report = folder_stack::Scan(COOKGAME_SOURCE_DIR, folder_stack::PendingUpwardIncludes());
    EXPECT_FALSE(report.matrix.empty()) << "nothing scanned under " << COOKGAME_SOURCE_DIR;
    EXPECT_TRUE(report.violations.empty()) << folder_stack::Describe(report);
    EXPECT_TRUE(report.stale.empty()) << folder_stack::Describe(report);
    // The scan above lets pending entries through, so this line is what keeps a new upward include
    // from being hidden by listing it.
    EXPECT_TRUE(folder_stack::PendingUpwardIncludes().empty()) << "no upward include is let through any more";
}

TEST(FolderStackTest, GameLibrariesLinkOnlyDownTheStack) {
    std::ifstream in(fs::path(COOKGAME_SOURCE_DIR) / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty, and empty text has no upward links, so
    // the list must be seen before the next check means anything.
    ASSERT_NE(text.str().find("cookgame_library(tutorial"), std::string::npos) << "no game library list read";
    EXPECT_EQ(folder_stack::UpwardLinks(text.str()), std::vector<std::string>{});
    // Each library names what its code uses, so the link order is the stack's and not an accident.
    const folder_stack::Report report = folder_stack::Scan(COOKGAME_SOURCE_DIR);
    const auto declared = folder_stack::DeclaredLinks(text.str());
    // Works one way only: an include needs a link, while a link that no include uses passes. A
    // folder with no declaration fails once for each folder it includes.
    for (const auto& [folder, used] : report.uses) {
        const auto found = declared.find(folder);
        for (const std::string& below : used) {
            EXPECT_TRUE(found != declared.end() && found->second.count(below))
                << folder << " includes " << below << " but does not link it in src/CMakeLists.txt";
        }
    }

    struct LinkCase {
        const char* cmake;
        std::vector<std::string> upward;
    };
    // The lists are compared in order, so core -> kitchen has to come before core -> ui. A
    // commented line and a target such as tools_tests add nothing.
    const LinkCase cases[] = {
        {"cookgame_library(core core online data)\n", {}},
        {"cookgame_library(core core kitchen ui)\n", {"core -> kitchen", "core -> ui"}},
        {"  target_link_libraries(online PUBLIC cookgame::core)  # a call back up\n", {"online -> core"}},
        {"target_link_libraries(debug PRIVATE tutorial data)\n", {}},
        {"# target_link_libraries(data PUBLIC kitchen)\n", {}},
        {"target_link_libraries(tools_tests PRIVATE folder_stack ui)\n", {}},
    };
    for (const LinkCase& c : cases) EXPECT_EQ(folder_stack::UpwardLinks(c.cmake), c.upward) << c.cmake;
}

struct IncludeCase {
    const char* name;
    const char* file;
    const char* line;
    bool upward;
};

class FolderStackFixtureTest : public ::testing::TestWithParam<IncludeCase> {
protected:
    void SetUp() override {
        // A parameterized test's name holds a slash, as in FlagsOnlyUpwardIncludes/SystemInclude,
        // so its root lies one level deeper; create_directories below makes the levels between.
        root = fs::temp_directory_path() /
               ("folder_stack_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "kitchen");
        fs::create_directories(root / "data");
        fs::create_directories(root / "shop");
        std::ofstream(root / "kitchen" / "stove.h") << "#pragma once\n";
        std::ofstream(root / "data" / "dish.h") << "#pragma once\n#include <vector>\n#include \"data/dish.h\"\n";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_P(FolderStackFixtureTest, FlagsOnlyUpwardIncludes) {
    const IncludeCase& c = GetParam();
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file) << "// fixture\n" << c.line << "\n";
    folder_stack::Report report = folder_stack::Scan(root);
    if (!c.upward) {
        EXPECT_TRUE(report.violations.empty()) << folder_stack::Describe(report);
        return;
    }
    ASSERT_EQ(report.violations.size(), 1u) << folder_stack::Describe(report);
    const folder_stack::Violation& v = report.violations.front();
    EXPECT_EQ(v.file, c.file);
    EXPECT_EQ(v.line, 2);
    EXPECT_NE(std::string(c.line).find(v.included), std::string::npos);
    const std::string text = folder_stack::Describe(report);
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_NE(text.find(" UP"), std::string::npos) << "the matrix marks the pair:\n" << text;
}

// The folder in the quoted path decides, not whether the header exists: online/tracker.h is never
// written, yet including it from shop counts as upward.
INSTANTIATE_TEST_SUITE_P(
    Includes, FolderStackFixtureTest,
    ::testing::Values(IncludeCase{"DataIncludesKitchen", "data/plate.cpp", "#include \"kitchen/stove.h\"", true},
                      IncludeCase{"IndentedDirective", "data/plate.cpp", "  #  include \"kitchen/stove.h\"", true},
                      IncludeCase{"ShopIncludesOnline", "shop/till.cpp", "#include \"online/tracker.h\"", true},
                      IncludeCase{"KitchenIncludesData", "kitchen/stove.cpp", "#include \"data/dish.h\"", false},
                      IncludeCase{"OnlineIncludesShop", "online/tracker.cpp", "#include \"shop/till.h\"", false},
                      IncludeCase{"OutsideTheStack", "data/plate.cpp", "#include \"support/fake.h\"", false},
                      IncludeCase{"SystemInclude", "data/plate.cpp", "#include <kitchen/stove.h>", false},
                      IncludeCase{"CommentedOut", "data/plate.cpp", "// #include \"kitchen/stove.h\"", false}),
    [](const ::testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

// The first entry matches the include in plate.cpp and excuses it; the second names a file that is
// not there and comes back as stale. An excused include still counts in the matrix, as 1 UP.
TEST_F(FolderStackFixtureTest, APendingIncludeIsNoViolationAndAGoneOneIsStale) {
    std::ofstream(root / "data" / "plate.cpp") << "#include \"kitchen/stove.h\"\n";
    const std::vector<std::string> pending = {"data/plate.cpp : kitchen/stove.h", "data/gone.cpp : kitchen/stove.h"};
    folder_stack::Report report = folder_stack::Scan(root, pending);
    EXPECT_TRUE(report.violations.empty()) << folder_stack::Describe(report);
    EXPECT_EQ(report.stale, std::vector<std::string>{"data/gone.cpp : kitchen/stove.h"});
    EXPECT_NE(report.matrix.find("data      -> kitchen   1 UP"), std::string::npos) << report.matrix;
}

}  // namespace
