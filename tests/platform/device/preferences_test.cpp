// The device preferences: typed values, the file that keeps them, and a damaged file.
#include "platform/device/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace fs = std::filesystem;

namespace {

// Checks the typed key-value store behind Preferences, which works either in memory or on a JSON
// file. Tests pick a backend with UseInMemory or UseFile, set values, and choose the file again to
// see what was really stored. Replacing a backend writes its unsaved changes, and so does the
// normal end of the process. A file that cannot be read is moved aside and the store starts empty,
// while a single unusable value costs only its own key.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PreferencesTest : public testing::Test {
protected:
    PreferencesTest() { Preferences::UseInMemory(); }
    // Preferences outlive the fixture, so the backend is switched back here. The body runs before
    // dir is destroyed, so unsaved changes are still written inside the test's own directory.
    ~PreferencesTest() override { Preferences::UseInMemory(); }

    DataDirectory::ScopedOverride dir;
    // Declared after dir because the path is taken from the overridden directory.
    fs::path file = DataDirectory::File("preferences.json");
    LogCapture log;
};

// Fills one of each kind and checks them, including a read with the wrong type.
void FillAndCheck(bool fill) {
    // With fill false the same checks run on values that came from the file alone.
    if (fill) {
        Preferences::SetInt("GDPR", 1);
        // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
        // int literal.
        Preferences::SetInt("LoginType", -2147483647 - 1);
        Preferences::SetFloat("volume", 0.1f);
        Preferences::SetString("UserID", "A1B2C3");
        // Non-ASCII letters, quotes and a line break have to survive the escaping in the file.
        Preferences::SetString("name", "Ñandú \"quoted\"\n");
    }
    EXPECT_EQ(Preferences::GetInt("GDPR"), 1);
    EXPECT_EQ(Preferences::GetInt("LoginType"), -2147483647 - 1);
    // Compared exactly, so a float must come back from the file with the same bits.
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("UserID"), "A1B2C3");
    EXPECT_EQ(Preferences::GetString("name"), "Ñandú \"quoted\"\n");
    // Another type than the stored one, or no value, gives the default.
    EXPECT_EQ(Preferences::GetInt("UserID", 7), 7);
    EXPECT_EQ(Preferences::GetString("GDPR", "none"), "none");
    // A stored integer is not converted: asking for it as a float gives the default, not 1.0.
    EXPECT_EQ(Preferences::GetFloat("GDPR", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetInt("missing", 3), 3);
    EXPECT_TRUE(Preferences::HasKey("volume"));
    EXPECT_FALSE(Preferences::HasKey("missing"));
}

TEST_F(PreferencesTest, RoundTripInMemoryAndEmptiedByTheReset) {
    FillAndCheck(true);
    Preferences::SetInt("GDPR", 5);
    EXPECT_EQ(Preferences::GetInt("GDPR"), 5);
    Preferences::DeleteKey("GDPR");
    EXPECT_FALSE(Preferences::HasKey("GDPR"));
    // NaN is refused and the earlier 0.1 stays.
    Preferences::SetFloat("volume", NAN);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);

    engine::ResetRegistry::ResetAll();
    EXPECT_FALSE(Preferences::HasKey("UserID"));
    // The in-memory backend does not touch the disk.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PreferencesTest, FileKeepsEveryValueAcrossAReload) {
    Preferences::UseFile(file);
    FillAndCheck(true);
    Preferences::Save();
    auto stored = nlohmann::json::parse(ReadText(file));
    EXPECT_EQ(stored["UserID"], "A1B2C3");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));

    // Unsaved changes are written when the backend is replaced.
    Preferences::DeleteKey("UserID");
    Preferences::SetString("UserID", "later");
    // There is no Save after the last change; the switch itself has to write it.
    Preferences::UseInMemory();
    EXPECT_FALSE(Preferences::HasKey("GDPR"));
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetString("UserID"), "later");
    // Puts back the value the shared checks expect.
    Preferences::SetString("UserID", "A1B2C3");
    FillAndCheck(false);

    Preferences::DeleteAll();
    Preferences::Save();
    // Choosing the same file again reloads it, which shows that the deletion reached the disk.
    Preferences::UseFile(file);
    EXPECT_FALSE(Preferences::HasKey("GDPR"));
}

TEST_F(PreferencesTest, UnsavedChangesAreWrittenWhenTheProcessEnds) {
    // The "fast" style forks and runs the statement directly in the child, which therefore shares
    // the fixture's directory.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The child sets a value without Save and ends through std::exit, which runs exit handlers but
    // does not destroy local objects. The parent's memory is unchanged, so the value it reads
    // afterwards can only come from the file.
    EXPECT_EXIT(
        {
            Preferences::UseFile(file);
            Preferences::SetInt("FirstInitializePlugins", 1);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("FirstInitializePlugins"), 1);
}

TEST_F(PreferencesTest, EachDamagedFileIsKeptAsideWithoutReplacingAnEarlierOneAndTheGameStartsEmpty) {
    // Damage is more than broken syntax: "[1, 2, 3]" is valid JSON but not an object. The explicit
    // length keeps the leading NUL byte in the last text.
    const std::string damaged[] = {"", "{\"GDPR\": 1", "[1, 2, 3]", std::string("\0\xff\xfe garbage", 12)};
    for (size_t n = 0; n < std::size(damaged); ++n) {
        log.Clear();
        std::ofstream(file, std::ios::binary) << damaged[n];
        Preferences::UseFile(file);
        EXPECT_FALSE(Preferences::HasKey("GDPR"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "preferences.json.unreadable-"));
        // The damaged file was moved, not copied, which leaves the name free for the next Save.
        EXPECT_FALSE(fs::exists(file));
        // Every damage so far has its own copy, holding what the file held.
        const std::vector<fs::path> kept = KeptAside::Of(file);
        ASSERT_EQ(kept.size(), n + 1);
        // All earlier copies are compared again in each round, so one overwritten or reordered
        // later would be noticed.
        for (size_t k = 0; k <= n; ++k) EXPECT_EQ(ReadText(kept[k]), damaged[k]) << k;

        // After the damage the store must work normally, including saving to the same path and
        // loading from it.
        Preferences::SetInt("GDPR", 1);
        Preferences::Save();
        Preferences::UseFile(file);
        EXPECT_EQ(Preferences::GetInt("GDPR"), 1);
        // Leaves the file backend before the next round puts damaged content in its file.
        Preferences::UseInMemory();
    }
}

TEST_F(PreferencesTest, ValuesOfUnknownKindsAreDroppedOneByOne) {
    // 4294967296 is 2^32 and does not fit a 32-bit integer, so it is dropped rather than cut down.
    // Booleans, arrays and null match none of the stored kinds.
    std::ofstream(file) << R"({"GDPR": 1, "flag": true, "big": 4294967296, "list": [1], "none": null, "UserID": "x"})";
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("GDPR"), 1);
    EXPECT_EQ(Preferences::GetString("UserID"), "x");
    for (const char* key : {"flag", "big", "list", "none"}) {
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
        // Each dropped value gets a warning that names its key in quotes.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
}

}  // namespace
