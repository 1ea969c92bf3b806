#pragma once
// Copies of damaged files the game must start again (saves, preferences, credentials, the notification record,
// the local backend's files), kept beside them before anything writes over them, so that what the player had can
// still be recovered by hand: "<file>.unreadable-<UTC time>[-NNN]", one per damage. A damage never replaces an
// earlier copy; past kMaxKept copies of one file the oldest but the very first go (the first holds what was there
// before the trouble began).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

class KeptAside {
public:
    static constexpr std::size_t kMaxKept = 10;

    // Moves `file` aside. The copy's path, or nothing (with an error line) when there is no file or it could not
    // be moved.
    static std::optional<std::filesystem::path> Move(const std::filesystem::path& file);
    // Copies `file` aside and leaves it where it is (a document still in use whose next write would replace it).
    // Copies are owner-only.
    static std::optional<std::filesystem::path> Copy(const std::filesystem::path& file);
    // The kept copies of `file`, oldest first.
    static std::vector<std::filesystem::path> Of(const std::filesystem::path& file);
};
