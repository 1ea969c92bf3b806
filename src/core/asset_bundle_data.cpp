// The operations on the bundle records.
#include "core/asset_bundle_data.h"

#include <algorithm>

#include "core/core_host.h"

// Keeps the book on downloaded bundles: which version is held, when it was last used and how long
// it took to fetch. All operations work on the one live table and search it from the front by
// exact key, except the text search, which matches parts of a key. Only the records change here;
// the cached files are the cache's business, so callers must keep the two in step.
AssetBundleDictionary& AssetBundleData::Dictionary() {
    return AssetBundleDictionary::Live();
}

AssetBundleData::Record* AssetBundleData::Find(std::string_view name) {
    for (Record& r : Dictionary().dictionary) {
        if (r.key == name) return &r;
    }
    return nullptr;
}

void AssetBundleData::AddAssetBundle(const std::string& name, const Hash128& hash, DateTime lastTimeUsed,
                                     float downloadTime) {
    auto& records = Dictionary().dictionary;
    std::string hashText = hash.ToString();
    // A new name skips the hash test and is appended directly.
    if (Find(name)) {
        bool sameHash =
            std::any_of(records.begin(), records.end(), [&](const Record& r) { return r.value == hashText; });
        if (sameHash) return;
        RemoveAssetBundle(name);
    }
    // The hash is stored as text, which GetAssetBundleHash parses back.
    records.push_back(Record{name, hashText, lastTimeUsed, downloadTime});
}

bool AssetBundleData::IsAssetBundleInCache(std::string_view name) {
    return Find(name) != nullptr;
}

Hash128 AssetBundleData::GetAssetBundleHash(std::string_view name) {
    const Record* r = Find(name);
    return r ? Hash128::Parse(r->value) : Hash128();
}

float AssetBundleData::GetAssetBundleDownloadTime(std::string_view name) {
    const Record* r = Find(name);
    return r ? r->downloadTime : 0.0f;
}

void AssetBundleData::UpdateLastTimeUsed(std::string_view name, DateTime time) {
    if (Record* r = Find(name)) r->lastTimeUsed = time;
}

std::vector<std::string> AssetBundleData::GetAllAssetExpired(int seconds) {
    // With the game clock at 12:00:00 and 3600 seconds the limit is 11:00:00, and a record used at
    // exactly 11:00:00 is already expired.
    DateTime limit = CoreHost::GameTime().AddSeconds(-static_cast<double>(seconds));
    std::vector<std::string> names;
    for (const Record& r : Dictionary().dictionary) {
        if (r.lastTimeUsed <= limit) names.push_back(r.key);
    }
    return names;
}

std::vector<std::string> AssetBundleData::GetAllAssetBundlesContains(std::string_view text) {
    std::vector<std::string> names;
    for (const Record& r : Dictionary().dictionary) {
        if (r.key.find(text) != std::string::npos) names.push_back(r.key);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void AssetBundleData::RemoveAssetBundle(std::string_view name) {
    auto& records = Dictionary().dictionary;
    // An unknown name leaves the table as it is; otherwise the order of the remaining records is
    // kept.
    auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.key == name; });
    if (it != records.end()) records.erase(it);
}
