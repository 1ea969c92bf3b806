// The shipped localization table: every language the backend knows, every key the screens ask for, a text in
// each language, and the same placeholders in every translation.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "core/localization.h"
#include "data/util/vrel_utils.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

namespace {

// Checks the real content folder rather than a made-up table. The fixture points the engine's
// content root at it, loads it through Localization::Initialize and puts the old root back
// afterwards. The tests then walk the parsed tables, with English as the reference for keys and
// placeholders and Languages() giving the columns to compare. The folder is found two levels above
// the golden directory: a/tests/golden leads to a/content, and a trailing slash would use up one
// of the two steps.
std::filesystem::path ContentDir() {
    return std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "content";
}

// Returns a set, so order and repeats don't count: "{1} of {0}, {0}" gives {0} and {1}, and a
// translation may reorder them freely. Only bare numbers in braces match; a form such as "{0:00}"
// is not seen and so not compared.
std::set<std::string> Placeholders(const std::string& text) {
    // Static because building a regex is slow and this runs twice for each key of each language.
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

class LocalizationContentTest : public EngineTest {
protected:
    // The old root is read in the initializer list, before the body replaces it.
    LocalizationContentTest() : previousRoot(engine::Resources::ContentRoot()) {
        // Has to come before Initialize, which looks for the table under the current content root.
        engine::Resources::SetContentRoot(ContentDir());
        Localization::Initialize();
    }
    // The content root is shared by the whole process, so a test that runs later would otherwise
    // read from this folder.
    ~LocalizationContentTest() override { engine::Resources::SetContentRoot(previousRoot); }

    std::vector<std::string> Languages() const {
        std::vector<std::string> names;
        for (const auto& [name, table] : Localization::Tables()) {
            // The heading of the key column gets a table of its own, which stays empty. Counted as
            // a language, it would fail the comparisons of size and keys.
            if (name != "Key") names.push_back(name);
        }
        return names;
    }

    std::filesystem::path previousRoot;
};

TEST_F(LocalizationContentTest, CoversEveryLanguageTheGameNamesWithEnglishAsTheDefault) {
    ASSERT_TRUE(Localization::IsInitialized());
    // The parser logs this text for a row whose width differs from the header's, so its absence
    // means that no such row was met.
    EXPECT_FALSE(log.Contains("Localization CSV row"));
    EXPECT_EQ(Localization::DefaultLanguage(), "English");
    std::set<std::string> codes;
    for (const std::string& name : Languages()) {
        auto language = SystemLanguageFromName(name);
        ASSERT_TRUE(language.has_value()) << name;
        codes.insert(VrelUtils::LanguageToISO639(*language));
    }
    // An exact comparison: a language added to the table fails here as well as one that is lost,
    // until this list is changed with it.
    EXPECT_EQ(codes, (std::set<std::string>{"en", "fr", "de", "ja", "pt", "ru", "es"}));
}

TEST_F(LocalizationContentTest, EveryKeyHasATextInEveryLanguageWithTheSamePlaceholders) {
    // Reads the stored tables instead of calling GetString, which answers an empty translation
    // with the English text and would hide the gap.
    const auto& english = Localization::Tables().at("English").localizationData;
    for (const std::string& language : Languages()) {
        const auto& table = Localization::Tables().at(language).localizationData;
        // Equal sizes, together with each English key being found below, mean that a translation
        // has no extra keys either.
        EXPECT_EQ(table.size(), english.size()) << language;
        for (const auto& [key, text] : english) {
            auto translated = table.find(key);
            // Must stop the test on failure, since the iterator is dereferenced on the next lines.
            ASSERT_NE(translated, table.end()) << language << " " << key;
            EXPECT_FALSE(translated->second.empty()) << language << " " << key;
            EXPECT_EQ(Placeholders(translated->second), Placeholders(text)) << language << " " << key;
        }
    }
}

// The loading label steps through its text without the last three, two, one and no characters: the three
// that come and go must be dots, or the label spells the word out letter by letter.
TEST_F(LocalizationContentTest, AnimatedLabelsEndInThreeDotsInEveryLanguage) {
    for (const char* key : {"Label.Loading", "Label.Checking"}) {
        for (const std::string& language : Languages()) {
            const std::string text = Localization::GetString(language, key);
            // "Loading..." passes, while "..." alone, a fourth dot or the single ellipsis
            // character fail. A missing key fails too, because the "Key not found" text ends in a
            // bracket.
            EXPECT_TRUE(text.size() > 3 && text.ends_with("...") && !text.ends_with("....")) << language << " " << key;
        }
    }
}

TEST_F(LocalizationContentTest, HoldsEveryKeyTheScreensAskFor) {
    std::vector<std::string> keys = {
        "AssetBundle.ErrorPopUpDescription",
        "AssetBundle.ErrorPopUpTittle",
        "DeleteData.Desc",
        "DeleteData.NoInternet",
        "DeleteData.Title",
        "GlobalDateTimeReset.Connected",
        "GlobalDateTimeReset.NotConnected",
        "Label.Checking",
        "Label.Conflict",
        "Label.ConflictAccept",
        "Label.ConflictAcceptDesc",
        "Label.ConflictDesc",
        "Label.Loading",
        "Label.LogIn",
        "Label.LogOut",
        "Label.World",
        "Mail.Subject",
        "NoInternet.Desc",
        "NoInternet.Title",
        "Notifications.DailyReward",
        "Notifications.DailyRewardText",
        "Notifications.FullLife",
        "Notifications.FullLifeText",
        "Notifications.Minicake",
        "Notifications.MinicakeText",
        "Notifications.Return24h",
        "Notifications.Return24hText",
        "Notifications.WelcomeBack",
        "Notifications.WelcomeBackText",
        "Settings.NotificationSettings",
        "Settings.NotificationTitle",
        "AddCustomers.Description",
        "AddCustomers.Tittle",
        "AddTime.Description",
        "AddTime.Tittle",
        "Bundles.SpecialOfferTitle",
        "Button.Accept",
        "ChristmasEvent.LockDescription",
        "ChristmasEvent.LockTittle",
        "ExtraChance.Quantity",
        "FoodFestival.FinalReward",
        "FoodFestival.NonFinalReward",
        "FoodTruck.Map",
        "GemRewarded.Desc",
        "Label.Buy",
        "Label.Combo",
        "Label.KeepPlaying",
        "Label.Level",
        "Label.Quit",
        "Label.ThisWillUnlock",
        "Label.ThisWillUnlockSoon",
        "Label.UnlocksAt",
        "Label.YouHave",
        "LoseGame.CustomerCantGo",
        "LoseGame.Garbage",
        "LoseGame.NoBurn",
        "Objective.Anger",
        "Objective.Bin",
        "Objective.Burn",
        "Objective.Coins",
        "Objective.Dishes",
        "Objective.Likes",
        "Objective.NumberCustomers",
        "Objective.Time",
        "ProgressChoice.Choose",
        "ProgressChoice.Cloud",
        "ProgressChoice.Local",
        "Tutorial.CongratulationsAndTravel",
        "Tutorial.FirstTime.Burn1",
        "Tutorial.FirstTime.Burn2",
        "Tutorial.FirstTime.Garbage1",
        "Tutorial.LoseGame.30seconds",
        "Tutorial.LoseGame.SecondChance",
        "Tutorial.UnlockRestaurant",
        "Tutorial.WelcomeToWorld",
        "Tutorial.After4_1.Step0",
        "Tutorial.After4_1.Step5",
        "Tutorial.After5_1.Step0",
        "Tutorial.After6_1.Step1",
        "Tutorial.After7_1.Step0",
        "Tutorial.After11_1.Step6",
        "Tutorial.After16_1.Step0",
        "Tutorial.After19_1.Step5",
        "Tutorial.After21_1.Step2",
        "Tutorial.After22_1.Step1",
        "Tutorial.After23_1.Step4",
        "WelcomeBack.Desc",
        "WelcomeBack.PlusDesc",
        "WelcomeBack.PlusTitle",
        "WelcomeBack.Title",
    };
    // These keys are put together from a number, so they are listed by range: chefs 0 to 5 and
    // worlds 0 to 3 count from zero, the tips 1 to 8 from one.
    for (int i = 0; i < 6; ++i) {
        keys.push_back("ExtraChance.PowerUpChef" + std::to_string(i));
        keys.push_back("LosePanel.Chef" + std::to_string(i));
    }
    for (int i = 0; i < 4; ++i) keys.push_back("WorldName." + std::to_string(i));
    for (int i = 1; i <= 8; ++i) keys.push_back("Loading.Tip" + std::to_string(i));
    // Follows the columns of the table, so a new language also needs a key for its own name.
    for (const std::string& language : Languages()) keys.push_back("SystemLanguage." + language);

    const auto& english = Localization::Tables().at("English");
    // Asks English only, as the key comparison between the languages covers the others. EXPECT
    // rather than ASSERT lets one run name all the missing keys.
    for (const std::string& key : keys) EXPECT_TRUE(english[key].has_value()) << key;
}

}  // namespace
