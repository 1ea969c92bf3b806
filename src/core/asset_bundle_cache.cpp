// Bundle folders under the data directory, with every name checked before it becomes a path.
#include "core/asset_bundle_cache.h"

#include <algorithm>

#include "core/asset_bundle.h"
#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/log.h"

namespace {

// Cache names are the storage path with its slashes written "%2F": letters, digits, '.', '_', '-' and '%'.
bool IsPlainCacheName(std::string_view name) {
    // The slash is missing from the allowed characters below, so a cache name is a single path
    // component; "." and ".." have to be refused by themselves because dots are allowed.
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == '%';
    });
}

// Whether `path` lies strictly inside `root`, compared after normalising both.
bool StaysInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    // The comparison works on the text of the paths alone: the disk is not asked, the paths need
    // not exist and symbolic links are not resolved.
    auto base = root.lexically_normal();
    auto full = path.lexically_normal();
    auto b = base.begin();
    auto f = full.begin();
    for (; b != base.end(); ++b, ++f) {
        if (b->empty()) continue;  // a trailing separator
        // Whole components are compared, so "/d/AssetBundlesX" does not count as inside
        // "/d/AssetBundles", which a plain prefix test would accept.
        if (f == full.end() || *b != *f) return false;
    }
    // Something must be left after the root's components; a path equal to the root is therefore
    // not inside it.
    return f != full.end();
}

}  // namespace

std::filesystem::path AssetBundleCache::Root() {
    // Only builds the path; Store creates the folders when the first version is written.
    return DataDirectory::File("AssetBundles");
}

std::optional<std::filesystem::path> AssetBundleCache::FolderOf(std::string_view bundleName) {
    if (!IsPlainBundleName(bundleName)) {
        Log::Warning("Asset bundle cache: '" + std::string(bundleName) + "' is not a plain bundle name; refused.");
        return std::nullopt;
    }
    std::filesystem::path root = Root();
    std::filesystem::path folder = root / std::string(bundleName);
    // A second check on the joined path, independent of the name rule above, before anything is
    // read, written or removed there.
    if (!StaysInside(root, folder)) {
        Log::Warning("Asset bundle cache: '" + std::string(bundleName) + "' leads outside the cache; refused.");
        return std::nullopt;
    }
    return folder;
}

bool AssetBundleCache::FolderExists(std::string_view bundleName) {
    auto folder = FolderOf(bundleName);
    std::error_code ec;
    // With the error_code overload a file system error reads as "no folder" instead of throwing.
    return folder && std::filesystem::is_directory(*folder, ec);
}

// Store, Read and IsVersionCached all get their path here, so they agree on the file name and pass
// the same checks. Cache name "a%2Fworld1" of bundle "world1" becomes
// "world1/a%2Fworld1.<version>.bundle", so two versions of a bundle are two files.
std::optional<std::filesystem::path> AssetBundleCache::EntryOf(std::string_view bundleName, std::string_view cacheName,
                                                               const Hash128& version) {
    auto folder = FolderOf(bundleName);
    if (!folder) return std::nullopt;
    if (!IsPlainCacheName(cacheName)) {
        Log::Warning("Asset bundle cache: the cache name '" + std::string(cacheName) + "' is refused.");
        return std::nullopt;
    }
    std::filesystem::path entry = *folder / (std::string(cacheName) + "." + version.ToString() + ".bundle");
    if (!StaysInside(*folder, entry)) return std::nullopt;
    return entry;
}

bool AssetBundleCache::IsVersionCached(std::string_view bundleName, std::string_view cacheName,
                                       const Hash128& version) {
    auto entry = EntryOf(bundleName, cacheName, version);
    std::error_code ec;
    return entry && std::filesystem::is_regular_file(*entry, ec);
}

bool AssetBundleCache::Store(std::string_view bundleName, std::string_view cacheName, const Hash128& version,
                             std::string_view data) {
    auto entry = EntryOf(bundleName, cacheName, version);
    if (!entry) return false;
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(entry->parent_path(), ec);
    if (ec) {
        Log::Error("Asset bundle cache: cannot make " + entry->parent_path().string() + ": " + ec.message());
        return false;
    }
    return AtomicFile::Write(*entry, data);
}

std::optional<std::string> AssetBundleCache::Read(std::string_view bundleName, std::string_view cacheName,
                                                  const Hash128& version) {
    auto entry = EntryOf(bundleName, cacheName, version);
    if (!entry) return std::nullopt;
    // kMaxBundleBytes, 67,108,864 bytes, is passed along as the limit for the read.
    auto read = AtomicFile::Read(*entry, kMaxBundleBytes);
    if (read.status != AtomicFile::ReadStatus::Ok) return std::nullopt;
    return std::move(read.content);
}

// Removes the whole folder with its versions and cache names, not a single entry.
bool AssetBundleCache::Clear(std::string_view bundleName) {
    auto folder = FolderOf(bundleName);
    if (!folder) return false;
    std::error_code ec;
    std::filesystem::remove_all(*folder, ec);
    if (ec) Log::Warning("Asset bundle cache: cannot clear " + folder->string() + ": " + ec.message());
    // The answer comes from the state of the disk afterwards, so clearing a bundle that was not
    // cached also returns true.
    return !std::filesystem::exists(*folder, ec);
}
