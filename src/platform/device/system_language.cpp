// Names of the device languages.
#include "platform/device/system_language.h"

#include <array>

namespace {

// Translates between language values and their names through one table, where a name's position is
// its enum value. The order must therefore match SystemLanguage exactly, with "Unknown" last,
// since it also answers for values outside the table. The way back searches the same table,
// ignoring case: "basque" gives value 2.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};

char Lower(char c) {
    // Folds ASCII letters only, so the result does not depend on the C locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // One unsigned comparison is enough: a negative value would become a huge index.
    auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The whole name must match; "Unknown" is found like the others rather than giving
        // nullopt.
        if (SameIgnoringCase(kNames[i], name)) return static_cast<SystemLanguage>(i);
    }
    return std::nullopt;
}
