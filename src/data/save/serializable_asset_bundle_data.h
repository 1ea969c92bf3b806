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

    // The live table; empty for a fresh game (and after a reset).
    static AssetBundleDictionary& Live();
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
