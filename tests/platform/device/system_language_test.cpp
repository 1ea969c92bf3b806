// Device languages: the stored numbers and the names.
#include "platform/device/system_language.h"

#include <gtest/gtest.h>

namespace {

// Pins the numbers and names of the device languages and checks that both directions of the name
// lookup agree. Because the numbers are stored, inserting or reordering enumerators would change
// what a stored number means. Numbers outside the enumeration, on either side, are named
// "Unknown".
TEST(SystemLanguageTest, NumbersAndNamesAreFixed) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::Afrikaans), 0);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::SerboCroatian), 31);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Spanish), 34);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Vietnamese), "Vietnamese");
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(-1)), "Unknown");
}

TEST(SystemLanguageTest, NamesReadBack) {
    // Runs from 0 to 42 inclusive, so "Unknown" too must read back as a language.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(SystemLanguageFromName(SystemLanguageName(language)), language) << i;
    }
    // Upper and lower case make no difference when a name is read.
    EXPECT_EQ(SystemLanguageFromName("chinesesimplified"), SystemLanguage::ChineseSimplified);
    // An unrecognised or empty name gives no value, which is distinct from the language Unknown.
    EXPECT_FALSE(SystemLanguageFromName("Klingon").has_value());
    EXPECT_FALSE(SystemLanguageFromName("").has_value());
}

}  // namespace
