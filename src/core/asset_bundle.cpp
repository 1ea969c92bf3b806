// Reading bundle documents and the manifest, refusing anything that could reach outside its folder.
#include "core/asset_bundle.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"
#include "platform/device/log.h"

namespace {

// "worlds/world1.json": segments of letters, digits, '_', '-' and '.', none of them "." or "..".
bool IsPlainRelativePath(std::string_view path) {
    // The path is relative, so a leading slash is refused; a trailing one would name a folder
    // instead of a file.
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    // Each pass takes one segment and moves start past its slash. For "a/b.json" (8 characters)
    // the segments are 0 to 1 and 2 to 8; start then becomes 9, which is past the size and ends
    // the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        // An empty segment comes from a doubled slash, as in "a//b". A name that merely contains
        // dots, such as "a..b", passes.
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            // The letters are compared as ranges, so the locale plays no part. Backslash, colon
            // and '%' fall outside the list and refuse the path.
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

// All or nothing: the first wrong part sets `error` and returns null, so a caller does not get a
// half-filled bundle.
std::unique_ptr<AssetBundle> AssetBundle::Parse(std::string_view text, std::string_view expectedName,
                                                std::string& error) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        error = "not a bundle document: " + parsed.Error();
        return nullptr;
    }
    const nlohmann::json& doc = parsed.Value();
    // Each key is tested with contains before it is indexed, because operator[] on a const JSON
    // object has undefined behaviour for a missing key.
    if (!doc.is_object() || !doc.contains("bundle") || !doc["bundle"].is_string() || !doc.contains("scenes") ||
        !doc["scenes"].is_array() || !doc.contains("assets") || !doc["assets"].is_object()) {
        error = "not a bundle document";
        return nullptr;
    }
    auto bundle = std::make_unique<AssetBundle>();
    bundle->name = doc["bundle"].get<std::string>();
    // The name inside the document must equal the one asked for, so a document delivered under the
    // wrong name is not taken for this bundle.
    if (bundle->name != expectedName) {
        error = "the document is the bundle '" + bundle->name + "'";
        return nullptr;
    }
    for (const nlohmann::json& scene : doc["scenes"]) {
        if (!scene.is_string()) {
            error = "a scene name is not a text";
            return nullptr;
        }
        bundle->scenes.push_back(scene.get<std::string>());
    }
    for (const auto& [path, content] : doc["assets"].items()) {
        // One refused path or one content that is not a string rejects the whole document, unlike
        // the manifest, which drops bad entries singly.
        if (!IsPlainRelativePath(path) || !content.is_string()) {
            error = "the content path '" + path + "' is refused";
            return nullptr;
        }
        bundle->assets.emplace(path, content.get<std::string>());
    }
    return bundle;
}

bool AssetBundle::HoldsScene(std::string_view scene) const {
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// The names come out sorted, because the files are kept in a std::map by path.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& [path, content] : assets) names.push_back(path);
    return names;
}

std::optional<std::string> AssetBundle::LoadAsset(std::string_view path) const {
    // The map's std::less<> lets the view be looked up without building a string first. The
    // content is returned as a copy, so it outlives a later Unload.
    auto it = assets.find(path);
    if (it == assets.end()) return std::nullopt;
    return it->second;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // The name and the scene list stay readable in both cases. Without unloadAllLoadedObjects the
    // files can still be loaded too.
    unloaded = true;
    if (unloadAllLoadedObjects) assets.clear();
}

std::unique_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string& error) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        error = "not a manifest: " + parsed.Error();
        return nullptr;
    }
    const nlohmann::json& doc = parsed.Value();
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
        error = "not a manifest";
        return nullptr;
    }
    auto manifest = std::make_unique<AssetBundleManifest>();
    // Entries are judged one by one, so a bad one costs only itself and the manifest may end up
    // empty without being an error.
    for (const nlohmann::json& item : doc["bundles"]) {
        Entry entry;
        // The types are checked before get, which throws on a mismatch. A negative or fractional
        // size fails is_number_unsigned and drops the entry.
        bool ok = item.is_object() && item.contains("name") && item["name"].is_string() && item.contains("version") &&
                  item["version"].is_string() && item.contains("sha256") && item["sha256"].is_string() &&
                  item.contains("size") && item["size"].is_number_unsigned();
        if (ok) {
            entry.name = item["name"].get<std::string>();
            entry.version = Hash128::Parse(item["version"].get<std::string>());
            entry.sha256 = item["sha256"].get<std::string>();
            entry.size = item["size"].get<uint64_t>();
        }
        if (!ok || !IsPlainBundleName(entry.name) || !entry.version.IsValid() || !IsSha256Hex(entry.sha256)) {
            // When a type was wrong the name was not read, so the warning shows "?" in its place.
            Log::Warning("Manifest entry dropped: '" + (ok ? entry.name : std::string("?")) +
                         "' has no plain name, version or SHA-256.");
            continue;
        }
        // Offline a cached bundle is checked against its recorded version, which must therefore be its digest's.
        if (Hash128::FromDigest(entry.sha256) != entry.version) {
            Log::Warning("Manifest entry dropped: the version of '" + entry.name + "' is not its SHA-256's.");
            continue;
        }
        // The first entry of a name wins; Find looks through the entries accepted so far.
        if (manifest->Find(entry.name)) {
            Log::Warning("Manifest entry dropped: '" + entry.name + "' is listed twice.");
            continue;
        }
        manifest->entries.push_back(std::move(entry));
    }
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    return names;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->version : Hash128();
}

const AssetBundleManifest::Entry* AssetBundleManifest::Find(std::string_view name) const {
    // The pointer refers into the vector, which grows only during Parse, so it holds for as long
    // as the manifest lives.
    for (const Entry& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}
