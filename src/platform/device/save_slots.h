#pragma once
// The local save facility: text documents in named slots under "saves/" of the data directory,
// encrypted and authenticated (AES-256-GCM) with a key derived from the save password
// (AppConfig "save_password"). The key is derived once per process and cached, on a worker when asked
// ahead (PrepareKeyInBackground) so that a launch does not wait for it. Every write
// replaces the slot atomically, so a crash during a save leaves the previous document readable, and
// waits for the disk (AppConfig "save_sync_to_disk", 1 unless set to 0) against power cuts.
//
// File layout: "CGSAVE" magic (6 bytes), format version (1 byte), salt (16 bytes), nonce
// (12 bytes), ciphertext, tag (16 bytes); the header is authenticated with the document.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

class SaveSlots {
public:
    struct LoadResult {
        bool ok = false;
        // The document when ok.
        std::string text;
        // Why the slot could not be read when not ok.
        std::string error;

        explicit operator bool() const { return ok; }
    };

    // False with an error line when the name is refused or the write fails.
    static bool Save(std::string_view slot, std::string_view text);
    struct Document {
        std::string_view slot;
        std::string_view text;
    };
    // Saves each document as Save does, in order, waiting for the disk once for the set (AtomicFile::WriteSet):
    // each slot is still replaced whole or not at all. Returns how many were saved, from the first; the first
    // refused name or failed write stops there with an error line.
    static std::size_t SaveSet(std::span<const Document> documents);
    // A missing, damaged or wrongly keyed slot is a failure with its reason, never a crash.
    static LoadResult Load(std::string_view slot);
    static bool Exists(std::string_view slot);
    // True when the slot is gone afterwards.
    static bool Delete(std::string_view slot);
    // Renames the slot's file to "<slot>.unreadable-<UTC time>" next to it (KeptAside), so that a
    // first save over an unreadable document does not destroy it. False when there is nothing to move.
    static bool KeepAside(std::string_view slot);
    // The same as a copy, the slot staying in place: a document read only in part, whose next save
    // would replace what could not be read. False when there is nothing to copy.
    static bool KeepCopy(std::string_view slot);

    // Letters, digits, '_', '-' and '.', at most 100 characters, not "." or "..".
    static bool IsValidSlotName(std::string_view slot);
    // The folder of the slots, created when missing.
    static std::filesystem::path Folder();

    // Whether a Save waits for the disk: yes unless "save_sync_to_disk" is 0.
    static bool SyncsToDisk();

    // Stops every Save after the temporary file is written, as if the game died there (tests;
    // cleared by the reset registry).
    static void SetCrashBeforeRename(bool crash);
    // Derives and caches the key of the current password and installation salt, so that a
    // following Save does no derivation. False when the key could not be made.
    static bool PrepareKey();
    // The same on a worker thread, which the next Save, Load or PrepareKey waits for; returns at once. False when
    // there is no salt to derive it for.
    static bool PrepareKeyInBackground();
};
