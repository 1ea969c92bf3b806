#pragma once
// The records of the downloaded bundles: one per bundle with its version (hash text), the game clock of its last
// download or load and the real seconds its download took. The live table is what the bundle manager reads and
// writes; the asset-bundle document (the fourth local save document) is its stored form:
//   {"ab": {"dictionary": [{"key": name, "value": hash, "lastTimeUsed": {"d": binary date}, "downloadTime": s}]}}
// A stored record whose name could not safely name a cache folder is dropped with a warning when read.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/hash128.h"
#include "platform/device/date_time.h"

class JsonReader;

class AssetBundleDictionary {
public:
    struct AssetBundleData {
        std::string key;    // bundle name, lower case
        std::string value;  // the bundle's hash as text
        DateTime lastTimeUsed;
        float downloadTime = 0;
    };

    std::vector<AssetBundleData> dictionary;
};

// The asset-bundle save document.
struct SerializableAssetBundleData {
    AssetBundleDictionary ab;

    // The document of the live table.
    static SerializableAssetBundleData Serialize();
    // Makes the document's table the live table.
    void Deserialize() const;

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    void Read(JsonReader& reader);
    // False, with `error`, when the text is not the document.
    static bool FromJsonText(std::string_view text, SerializableAssetBundleData& out, std::string& error);
};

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
