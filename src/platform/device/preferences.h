#pragma once
// The device's key-value store for small player flags ("GDPR", "UserID", tutorial flags, ...).
// A static front over one backend: a JSON file in the data directory on the desktop, or memory
// (tests). The file is written atomically on Save, when the backend is replaced and when the
// process ends; a damaged file is kept aside (KeptAside, one copy per damage) and the game starts
// with none.
// Asking for a key with a value of another type gives the default, as on the devices.

#include <filesystem>
#include <string>
#include <string_view>

class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    // Values that are not finite are refused with a warning (the file could not hold them).
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file backend when something changed; nothing for the memory backend.
    static void Save();

    // An empty store in memory; the reset registry empties it between tests.
    static void UseInMemory();
    // The store kept in `path`, read now. The backend in use before is saved first.
    static void UseFile(const std::filesystem::path& path);
    // "preferences.json" in the data directory: the desktop's backend, used until one is chosen.
    static std::filesystem::path DefaultFile();
};
