// Where the desktop build's settings come from, in which order, and that values stay out of the log.
#include "platform/device/app_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/data_directory.h"
#include "platform/device/log.h"
#include "platform/device/scoped_env.h"

namespace {

// Checks how AppConfig finds a setting: a scoped override comes first, then an environment
// variable, then config.json in the data directory, then the caller's default. A source whose
// value cannot be used is passed over, so the search goes on to the next one. The fixture gives
// each test its own data directory and captures the log, which lets the tests also check that
// warnings name the source but never print the value.
class AppConfigTest : public testing::Test {
protected:
    void WriteConfig(const std::string& text) { std::ofstream(DataDirectory::File("config.json")) << text; }

    DataDirectory::ScopedOverride dir;
    LogCapture log;
};

TEST(AppConfigNames, EnvironmentNameIsUpperSnakeCase) {
    // An underscore goes in where a capital follows a small letter or a digit, so "level2Time"
    // becomes LEVEL2_TIME, while a run of capitals stays whole, as in URLSCHEME. Dots and dashes
    // turn into underscores.
    const std::pair<const char*, const char*> cases[] = {
        {"save_password", "COOKGAME_SAVE_PASSWORD"},
        {"saveSlot", "COOKGAME_SAVE_SLOT"},
        {"offline", "COOKGAME_OFFLINE"},
        {"level2Time", "COOKGAME_LEVEL2_TIME"},
        {"URLScheme", "COOKGAME_URLSCHEME"},
        {"store.link-form", "COOKGAME_STORE_LINK_FORM"},
    };
    for (auto& [key, name] : cases) EXPECT_EQ(AppConfig::EnvironmentName(key), name) << key;
}

TEST_F(AppConfigTest, OverrideThenEnvironmentThenFileThenDefault) {
    // No config.json exists yet, so only the default is left.
    EXPECT_EQ(AppConfig::GetString("store_link", "default"), "default");
    WriteConfig(R"({"store_link": "from file", "retries": 4})");
    EXPECT_EQ(AppConfig::GetString("store_link", "default"), "from file");
    EXPECT_EQ(AppConfig::GetInt("retries", 1), 4);
    {
        ScopedEnv env("COOKGAME_STORE_LINK", "from env");
        EXPECT_EQ(AppConfig::GetString("store_link", "default"), "from env");
        {
            AppConfig::ScopedOverride outer("store_link", "outer");
            // The latest override wins. Both end with this block, and the environment value shows
            // through again.
            AppConfig::ScopedOverride inner("store_link", "inner");
            EXPECT_EQ(AppConfig::GetString("store_link", "default"), "inner");
        }
        EXPECT_EQ(AppConfig::GetString("store_link", "default"), "from env");
    }
    // A changed file is read again.
    WriteConfig(R"({"store_link": "edited file with a longer text"})");
    EXPECT_EQ(AppConfig::GetString("store_link", "default"), "edited file with a longer text");
}

TEST_F(AppConfigTest, ANonNumberIsSkippedWithAWarningThatHidesTheValue) {
    WriteConfig(R"({"retries": 9})");
    ScopedEnv env("COOKGAME_RETRIES", "seven-secret");
    // The variable is set but is not a number, so the file's 9 is used and not the default 1.
    EXPECT_EQ(AppConfig::GetInt("retries", 1), 9);
    {
        AppConfig::ScopedOverride bad("retries", "12abc");
        // Trailing letters spoil the whole value; it is not read as 12. Override and environment
        // are both skipped here.
        EXPECT_EQ(AppConfig::GetInt("retries", 1), 9);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "COOKGAME_RETRIES"));
    EXPECT_FALSE(log.Contains("seven-secret"));
    EXPECT_FALSE(log.Contains("12abc"));
}

TEST_F(AppConfigTest, ADamagedFileIsIgnoredWithAWarning) {
    // The last two are valid JSON, but their top level is not an object.
    const char* damaged[] = {"{not json", "[1, 2]", "\"a text\""};
    for (const char* text : damaged) {
        // Cleared so that the warning found below belongs to this text and not to an earlier one.
        log.Clear();
        WriteConfig(text);
        EXPECT_EQ(AppConfig::GetString("store_link", "default"), "default") << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "config.json")) << text;
    }
}

TEST_F(AppConfigTest, AKeyThatMustBeTextRefusesANumberFromTheFileWithoutShowingIt) {
    WriteConfig(R"({"save_password": 918273})");
    // GetText is strict about the JSON type: unquoted digits give the default and an error, while
    // GetString below accepts the same entry.
    EXPECT_EQ(AppConfig::GetText("save_password", "default"), "default");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "config.json: \"save_password\" must be a text in double quotes"));
    EXPECT_FALSE(log.Contains("918273"));
    EXPECT_EQ(AppConfig::GetString("save_password", "default"), "918273") << "other keys take digits as text";

    WriteConfig(R"({"save_password": "918273"})");
    EXPECT_EQ(AppConfig::GetText("save_password", "default"), "918273");
    ScopedEnv env("COOKGAME_SAVE_PASSWORD", "4321");
    EXPECT_EQ(AppConfig::GetText("save_password", "default"), "4321") << "the environment holds only texts";
}

}  // namespace
