#pragma once
// Where the game keeps the player's files on this machine: COOKGAME_DATA_DIR when set, else
// $XDG_DATA_HOME/cookgame, else ~/.local/share/cookgame. Made owner-only on first use.

#include <filesystem>
#include <string>

class DataDirectory {
public:
    // The directory, created (0700) when it does not exist yet. Failures are logged; the path is
    // returned anyway so that the file operation that follows fails with its own message.
    static std::filesystem::path Path();
    // A file or folder inside the data directory.
    static std::filesystem::path File(const std::filesystem::path& name);
    // Makes `folder`, a folder inside the data directory, and every folder between them owner-only (0700),
    // creating the missing ones: they hold player data even when the data directory itself was given by the
    // user with wider permissions. Symbolic links are followed but left as they are. False with `error` when a
    // folder cannot be made or `folder` is outside the data directory.
    static bool MakePrivateFolder(const std::filesystem::path& folder, std::string& error);

    // Points the data directory elsewhere while it lives (tests); overrides nest.
    class ScopedOverride {
    public:
        // A new empty directory inside the current data directory.
        ScopedOverride();
        explicit ScopedOverride(std::filesystem::path dir);
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

        const std::filesystem::path& Dir() const { return dir; }

    private:
        std::filesystem::path dir;
        std::filesystem::path previous;
        bool hadPrevious = false;
    };
};
