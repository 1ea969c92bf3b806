#pragma once
// The device's credential store (the sign-in identity token): a JSON file of its own in the data
// directory, owner-only (0600), replaced atomically on every change, never the plain preferences.
// Values are never logged. A damaged file is kept aside (KeptAside, one owner-only copy per damage)
// and reads as empty.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SecureStore {
public:
    // False with an error line when the store could not be written.
    static bool Set(std::string_view key, std::string_view value);
    static std::optional<std::string> Get(std::string_view key);
    static bool Delete(std::string_view key);
    static bool DeleteAll();

    // "secure_store.json" in the data directory.
    static std::filesystem::path File();
};
