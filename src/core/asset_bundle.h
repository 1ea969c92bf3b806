#pragma once
// What a downloaded bundle holds, and the list of bundles. A bundle is data only: a JSON document with its
// name, the scenes it brings and content files by path, never code. The manifest lists each bundle's name,
// version (the first half of its SHA-256), size and SHA-256; entries whose name could not safely name a cache
// folder, or whose version is not their digest's, are dropped with a warning.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hash128.h"
#include "data/util/bundle_name.h"

class AssetBundle {
public:
    // The bundle of that name read from its document; null, with `error`, when the text is not one (another name,
    // a content path that is not a plain relative path, a malformed document).
    static std::unique_ptr<AssetBundle> Parse(std::string_view text, std::string_view expectedName, std::string& error);

    const std::string& Name() const { return name; }
    const std::vector<std::string>& Scenes() const { return scenes; }
    bool HoldsScene(std::string_view scene) const;
    std::vector<std::string> GetAllAssetNames() const;
    // A content file by its path; nothing when absent or once unloaded with its objects.
    std::optional<std::string> LoadAsset(std::string_view path) const;
    // Marks the bundle unloaded; with unloadAllLoadedObjects its files go too.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return unloaded; }

private:
    std::string name;
    std::vector<std::string> scenes;
    std::map<std::string, std::string, std::less<>> assets;
    bool unloaded = false;
};

class AssetBundleManifest {
public:
    struct Entry {
        std::string name;
        Hash128 version;
        uint64_t size = 0;
        std::string sha256;
    };

    // The manifest document; null, with `error`, when the text is not one. Bad entries are skipped with a warning.
    static std::unique_ptr<AssetBundleManifest> Parse(std::string_view text, std::string& error);

    std::vector<std::string> GetAllAssetBundles() const;
    // All zero for a bundle it does not list.
    Hash128 GetAssetBundleHash(std::string_view name) const;
    const Entry* Find(std::string_view name) const;

private:
    std::vector<Entry> entries;
};
