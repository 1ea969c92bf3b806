// The string tables: parsing the table text, the lookups and their fallbacks, and loading the resource.
#include "core/localization.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/data_directory.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

namespace {

// Feeds short tables to Localization::Parse and checks what the two lookup forms return.
// GetString(key) follows the player's language, set through SetLanguage, and tidies the text;
// GetString(language, key) returns it as stored. The tables are static state, so a test parses its
// own before looking anything up. The rows of this shared table each carry a special case, such as
// a comma inside quotes, an empty translation, a row one column short, a line break written as
// backslash and n, or a key that comes twice.
const char* kTable =
    "Key,English,Spanish\r\n"
    "Label.Hello,\"Hello, chef\",\"Hola, chef\"\r\n"
    "Label.OnlyEnglish,Only English,\r\n"
    "Label.Short,Short\r\n"
    "Label.Quoted,He said \"yes\",Dijo \"sí\"\r\n"
    "Label.Lines,One\\nTwo,Uno\\nDos\r\n"
    "Label.Quote,\",\"\r\n"
    "Label.EmptyEverywhere,,\r\n"
    "Label.Hello,Second English,Segundo\r\n";

class LocalizationTest : public EngineTest {
protected:
    void SetLanguage(SystemLanguage language) {
        // The source is called at lookup time, after this method has returned, so the language is
        // captured by value.
        Localization::SetLanguageSource([language] { return language; });
    }
};

struct LookupCase {
    SystemLanguage language;
    const char* key;
    const char* expected;
};

TEST_F(LocalizationTest, LookupsInThePlayersLanguageWithTheirFallbacks) {
    Localization::Parse(kTable);
    // An empty cell and an absent one differ. Label.OnlyEnglish has an empty Spanish cell and
    // falls back to English, while the row of Label.Short ends before the Spanish column and
    // reports the key as not found. German has no table at all, so the default language answers
    // and Label.Short gives "Short". The closing quote of Label.Quoted is dropped in this form.
    const LookupCase cases[] = {
        {SystemLanguage::English, "Label.Hello", "Hello, chef"},
        {SystemLanguage::Spanish, "Label.Hello", "Hola, chef"},
        {SystemLanguage::Spanish, "Label.OnlyEnglish", "Only English"},
        {SystemLanguage::Spanish, "Label.Short", "Key not found (Label.Short)"},
        {SystemLanguage::German, "Label.Short", "Short"},
        {SystemLanguage::English, "Label.Missing", "Key not found (Label.Missing)"},
        {SystemLanguage::German, "Label.Missing", "Key not found (Label.Missing)"},
        {SystemLanguage::English, "Label.Quoted", "He said \"yes"},
        {SystemLanguage::Spanish, "Label.Lines", "Uno\nDos"},
        {SystemLanguage::English, "Label.Quote", ""},
        {SystemLanguage::English, "Label.EmptyEverywhere", ""},
        {SystemLanguage::Spanish, "Label.EmptyEverywhere", ""},
    };
    for (const LookupCase& c : cases) {
        SetLanguage(c.language);
        EXPECT_EQ(Localization::GetString(c.key), c.expected) << SystemLanguageName(c.language) << " " << c.key;
    }
}

TEST_F(LocalizationTest, TheNamedLanguageFormKeepsTheTextAsStored) {
    Localization::Parse(kTable + std::string("Label.OneQuote,\",x\r\n"));
    EXPECT_EQ(Localization::GetString("English", "Label.Quoted"), "He said \"yes\"");
    // Backslash and n stay two characters here; the form without a language turns them into a line
    // break.
    EXPECT_EQ(Localization::GetString("Spanish", "Label.Lines"), "Uno\\nDos");
    // This form puts spaces inside the brackets of its message, the other one does not.
    EXPECT_EQ(Localization::GetString("Spanish", "Label.Short"), "Key not found ( Label.Short )");
    EXPECT_EQ(Localization::GetString("Spanish", "Label.OnlyEnglish"), "Only English");
    EXPECT_EQ(Localization::GetString("Klingon", "Label.Hello"), "Hello, chef");
    SetLanguage(SystemLanguage::English);
    EXPECT_EQ(Localization::GetString("Label.OneQuote"), "") << "a lone quote is an empty cell";
}

TEST_F(LocalizationTest, TheFirstTextOfAKeyWinsAndRepeatedColumnsFeedOneTable) {
    // The cells for Label.A arrive as first, second, third, fourth, all for the English table, and
    // only the first is kept.
    Localization::Parse("Key,English,English\nLabel.A,first,second\nLabel.A,third,fourth\n");
    EXPECT_EQ(Localization::GetString("English", "Label.A"), "first");
    EXPECT_EQ(Localization::Tables().size(), 2u) << "the key column gets an empty table too";
    EXPECT_EQ(Localization::Tables().at("Key").Count(), 0u);
}

TEST_F(LocalizationTest, RowsOfAnotherWidthAreWarnedAboutAndUsedAsFarAsTheyGo) {
    // The row without a key and the blank line are dropped without a warning but still counted:
    // header 1, orphan 2, blank 3, so Label.Open is row 4. Its unclosed quote takes the comma with
    // it, which leaves one column and no usable key.
    Localization::Parse(
        "Key,English,Spanish\n"
        ",orphan,huérfano\n"
        "\n"
        "Label.Open,\"never closed,x\n"
        "Label.Wide,Wide,Ancho,Extra\n");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Localization CSV row 4 has 1 columns but header has 3. Extra/missing values will be "
                             "ignored."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization CSV row 5 has 4 columns but header has 3."));
    EXPECT_EQ(log.Count("Localization CSV row"), 2);
    EXPECT_EQ(Localization::GetString("Spanish", "Label.Wide"), "Ancho");
    EXPECT_EQ(Localization::GetString("English", "Label.Open"), "Key not found ( Label.Open )");
    EXPECT_EQ(Localization::Tables().at("English").Count(), 1u);
}

TEST_F(LocalizationTest, AnEmptyTextIsInitializedWithNoTables) {
    // Needs the fixture to start the test without tables. Parsing an empty text then counts as
    // initialized, which sets "loaded but empty" apart from "never loaded".
    EXPECT_FALSE(Localization::IsInitialized());
    Localization::Parse("");
    EXPECT_TRUE(Localization::IsInitialized());
    EXPECT_TRUE(Localization::Tables().empty());
    EXPECT_EQ(Localization::GetString("Label.Any"), "Key not found (Label.Any)");
}

struct IncompleteTableCase {
    const char* name;
    const char* text;
    const char* warning;  // null: the table is whole and loads quietly
};

class IncompleteTableTest : public LocalizationTest, public ::testing::WithParamInterface<IncompleteTableCase> {};

TEST_P(IncompleteTableTest, WarnsOnceWhenTheDefaultLanguageCannotBeShown) {
    Localization::Parse(GetParam().text);
    EXPECT_TRUE(Localization::IsInitialized());
    if (GetParam().warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning));
        // Counts by a prefix that the row warnings, starting with "Localization CSV row", don't
        // share. The table cut in its last row can thus log a width warning as well and still
        // count one here.
        EXPECT_EQ(log.Count("Localization table"), 1);
    } else {
        EXPECT_EQ(log.Count("Localization table"), 0);
    }
}

// Only English, the default, is checked for gaps: in "Whole" the Spanish text of Label.A is empty
// and nothing is logged. The names become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tables, IncompleteTableTest,
    ::testing::Values(
        IncompleteTableCase{"Empty", "", "Localization table is empty: every text shows its key."},
        IncompleteTableCase{"OnlyLineBreaks", "\r\n\n", "Localization table is empty"},
        IncompleteTableCase{"HeaderOnly", "Key,English,Spanish\n", "Localization table has no keys"},
        IncompleteTableCase{"NoEnglishColumn", "Key,Spanish\nLabel.A,a\n", "Localization table has no English column"},
        IncompleteTableCase{"CutInTheLastRow", "Key,English,Spanish\nLabel.A,a,b\nLabel.B",
                            "Localization table: 1 keys have no English text (the first is Label.B); the file may be "
                            "cut short."},
        IncompleteTableCase{"EnglishCellsLeftEmpty", "Key,English,Spanish\nLabel.A,,a\nLabel.B,,b\n",
                            "2 keys have no English text (the first is Label.A)"},
        IncompleteTableCase{"Whole", "Key,English,Spanish\nLabel.A,a,\nLabel.B,b,b\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, InitializeReadsTheResourceWithTheFirstSupportedLanguageAsDefault) {
    DataDirectory::ScopedOverride dir;
    auto previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(dir.Dir());
    Localization::SetSupportedLanguagesSource([] {
        return std::vector<SystemLanguage>{SystemLanguage::Spanish, SystemLanguage::English};
    });

    Localization::Initialize();
    EXPECT_FALSE(Localization::IsInitialized()) << "no resource yet";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization"));

    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Initialize reads it.
    std::ofstream(dir.Dir() / "Localization.csv") << kTable;
    Localization::Initialize();
    EXPECT_TRUE(Localization::IsInitialized());
    // The first entry of the supported list wins, even though the table has an English column
    // before the Spanish one.
    EXPECT_EQ(Localization::DefaultLanguage(), "Spanish");
    SetLanguage(SystemLanguage::German);
    EXPECT_EQ(Localization::GetString("Label.Hello"), "Hola, chef");
    // Reached even when a check fails, because the test uses EXPECT throughout; an ASSERT above
    // would return and leave the root changed.
    engine::Resources::SetContentRoot(previousRoot);
}

}  // namespace
