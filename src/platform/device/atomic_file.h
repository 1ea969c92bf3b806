#pragma once
// Whole-file reads and crash-safe replacement of small files (saves, preferences, credentials):
// the new content goes to a temporary file in the same folder and is then renamed over the old
// file, so a crash of the game leaves either the old or the new file, never half of one. Syncing to
// the disk as well (against power cuts) is an option: it costs milliseconds per file.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class AtomicFile {
public:
    struct WriteOptions {
        // Permissions of the new file.
        unsigned mode = 0600;
        // Stops after the temporary file is written and flushed, as if the process died there (tests).
        bool stopBeforeRename = false;
        // Waits for the file and the rename to reach the disk.
        bool syncToDisk = false;
    };

    // The temporary file that Write uses for `path`.
    static std::filesystem::path TemporaryFor(const std::filesystem::path& path);

    // Replaces `path` with `content`; false with an error line on failure (the old file is kept).
    static bool Write(const std::filesystem::path& path, std::string_view content, WriteOptions options);
    static bool Write(const std::filesystem::path& path, std::string_view content) {
        return Write(path, content, WriteOptions{});
    }

    struct Replacement {
        std::filesystem::path path;
        std::string_view content;
    };
    // Replaces each file as Write does, in order, waiting for the disk once for the whole set: every temporary is
    // written and synced before any is renamed, and the folder is synced once after the renames. Returns how many
    // files were replaced, from the first: the first failure stops there with an error line.
    static std::size_t WriteSet(std::span<const Replacement> files, WriteOptions options);

    enum class ReadStatus { Ok, Missing, TooLarge, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        std::string content;
        // Why the read failed, for a log line.
        std::string error;
    };
    // The whole file, refused when it is larger than maxBytes.
    static ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes);
};
