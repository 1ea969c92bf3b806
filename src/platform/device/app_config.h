#pragma once
// Settings of the desktop build (save password, offline switch, ...). A key is looked up as the
// environment variable COOKGAME_<KEY IN UPPER SNAKE CASE>, then in "config.json" of the data
// directory, else the caller's default. Values are never logged: some are secrets.

#include <optional>
#include <string>
#include <string_view>

class AppConfig {
public:
    static std::string GetString(std::string_view key, std::string_view fallback);
    // The same for a key that must be text (a password): a number in config.json is refused with an error line,
    // since taking 1234 as "1234" would silently change what the key means.
    static std::string GetText(std::string_view key, std::string_view fallback);
    // A value that is not a whole number is skipped with a warning.
    static int GetInt(std::string_view key, int fallback);

    // "saveSlot" and "save_slot" both give "COOKGAME_SAVE_SLOT".
    static std::string EnvironmentName(std::string_view key);

    // Sets a key while it lives, before every other source (tests); overrides nest.
    class ScopedOverride {
    public:
        ScopedOverride(std::string key, std::string value);
        ScopedOverride(std::string key, int value) : ScopedOverride(std::move(key), std::to_string(value)) {}
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        std::string key;
        std::optional<std::string> previous;
    };
};
