#pragma once
// The string tables: one comma-separated text resource ("Localization") with a key column and one column per
// language, loaded once, and GetString, which every screen uses to turn a dotted key into the player's
// language with fixed fallbacks. The player's language is asked for at every lookup, so a change of language
// needs no reload.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/util/language_change.h"
#include "platform/device/system_language.h"
#include "platform/engine/event.h"

class Localization {
public:
    // One language's texts by key. An empty text is a stored value, distinct from an absent key.
    class LocalizationData {
    public:
        // The text stored for the key, or nothing.
        std::optional<std::string> operator[](std::string_view key) const;
        // Stores the pair unless the key is present already (the first text wins); true when it was stored.
        bool AddItem(const std::string& key, const std::string& value);
        size_t Count() const { return localizationData.size(); }

        std::map<std::string, std::string, std::less<>> localizationData;
    };

    // Reads the resource "Localization" (Localization.csv in the content folder) and parses it; the default
    // language is the first of the supported languages. Called once by the root controller.
    static void Initialize();
    // Builds the tables from a whole text and marks them initialized (also for an empty text).
    static void Parse(std::string_view text);
    static bool IsInitialized();

    // The key's text in the player's language, else in the default language, else "Key not found (key)";
    // a trailing double quote is dropped and "\n" becomes a line break.
    static std::string GetString(std::string_view key);
    // The same for a named language, with "Key not found ( key )" and no post-processing (analytics uses it
    // with "English").
    static std::string GetString(std::string_view language, std::string_view key);

    static const std::string& DefaultLanguage();
    // The tables by language name (sorted), for the debug panel and tests.
    static const std::map<std::string, LocalizationData, std::less<>>& Tables();

    // Where the player's language comes from: the settings of the player record (installed by the root
    // controller). Without a source the default language is used.
    static void SetLanguageSource(std::function<SystemLanguage()> source);
    // The supported languages in order (the game settings); without a source, English only.
    static void SetSupportedLanguagesSource(std::function<std::vector<SystemLanguage>()> source);

    // Raised by the settings window when the player picks another language; self-localizing texts listen.
    static inline engine::StaticEvent<SystemLanguage>& onLanguageChanged = LanguageChange::onLanguageChanged;
};
