#pragma once
// The bundle manager's operations on the live table of downloaded-bundle records (their stored form is
// data/save/serializable_asset_bundle_data.h).

#include <string>
#include <string_view>
#include <vector>

#include "core/hash128.h"
#include "data/save/serializable_asset_bundle_data.h"
#include "platform/device/date_time.h"

// The live table and its operations (keys compared exactly, first match in table order).
class AssetBundleData {
public:
    using Record = AssetBundleDictionary::AssetBundleData;

    // The live table; empty for a fresh game (and after a reset).
    static AssetBundleDictionary& Dictionary();

    // Nothing changes when a record of the name exists and any record holds the same hash text; a record of the
    // name with another hash is removed; the new record goes at the end.
    static void AddAssetBundle(const std::string& name, const Hash128& hash, DateTime lastTimeUsed, float downloadTime);
    static bool IsAssetBundleInCache(std::string_view name);
    // All zero without a record.
    static Hash128 GetAssetBundleHash(std::string_view name);
    static float GetAssetBundleDownloadTime(std::string_view name);
    static void UpdateLastTimeUsed(std::string_view name, DateTime time);
    // Names, in table order, of the records last used `seconds` or more before the game clock.
    static std::vector<std::string> GetAllAssetExpired(int seconds);
    // Names that contain the text, sorted.
    static std::vector<std::string> GetAllAssetBundlesContains(std::string_view text);
    static void RemoveAssetBundle(std::string_view name);

private:
    static Record* Find(std::string_view name);
};
