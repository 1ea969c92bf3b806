#pragma once
// The device cache of downloaded bundles, under the data directory ("AssetBundles/"): one folder per bundle,
// holding the bundle's versions by cache name and version. A bundle name becomes a folder only when it is a
// plain name (letters, digits, '_', '-') and the joined path stays inside the cache; anything else is refused
// with a warning and nothing on the disk is touched.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/hash128.h"

class AssetBundleCache {
public:
    static constexpr size_t kMaxBundleBytes = 64 * 1024 * 1024;

    // The cache's own folder in the data directory.
    static std::filesystem::path Root();
    // The bundle's folder; nothing (with a warning) when the name cannot safely be one.
    static std::optional<std::filesystem::path> FolderOf(std::string_view bundleName);
    static bool FolderExists(std::string_view bundleName);

    // Whether the folder of `bundleName` holds `cacheName` in that version.
    static bool IsVersionCached(std::string_view bundleName, std::string_view cacheName, const Hash128& version);
    // Writes a version into the bundle's folder (made when missing); false with an error line.
    static bool Store(std::string_view bundleName, std::string_view cacheName, const Hash128& version,
                      std::string_view data);
    // The cached bytes; nothing when missing or unreadable.
    static std::optional<std::string> Read(std::string_view bundleName, std::string_view cacheName,
                                           const Hash128& version);
    // Removes every version of the bundle; true when its folder is gone afterwards.
    static bool Clear(std::string_view bundleName);
    // The cache can be written (always on the desktop).
    static bool Ready() { return true; }

private:
    static std::optional<std::filesystem::path> EntryOf(std::string_view bundleName, std::string_view cacheName,
                                                        const Hash128& version);
};
