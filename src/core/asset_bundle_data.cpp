// The bundle records and their stored form.
#include "core/asset_bundle_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/asset_bundle.h"
#include "core/core_host.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

using nlohmann::ordered_json;

namespace {

struct LiveTable {
    LiveTable() {
        engine::ResetRegistry::Register([this] { table = AssetBundleDictionary{}; });
    }
    AssetBundleDictionary table;
};

LiveTable& Live() {
    static LiveTable live;
    return live;
}

}  // namespace

SerializableAssetBundleData SerializableAssetBundleData::Serialize() {
    SerializableAssetBundleData document;
    document.ab = AssetBundleData::Dictionary();
    return document;
}

void SerializableAssetBundleData::Deserialize() const {
    AssetBundleData::Dictionary() = ab;
}

ordered_json SerializableAssetBundleData::ToJson() const {
    ordered_json records = ordered_json::array();
    for (const AssetBundleDictionary::AssetBundleData& r : ab.dictionary) {
        ordered_json record;
        record["key"] = r.key;
        record["value"] = r.value;
        record["lastTimeUsed"] = ordered_json{{"d", r.lastTimeUsed.ToBinary()}};
        record["downloadTime"] = r.downloadTime;
        records.push_back(std::move(record));
    }
    ordered_json j;
    j["ab"]["dictionary"] = std::move(records);
    return j;
}

std::string SerializableAssetBundleData::ToJsonText() const {
    return WriteJson(ToJson());
}

void SerializableAssetBundleData::Read(JsonReader& reader) {
    ab.dictionary.clear();
    reader.ReadObject("ab", [this](JsonReader& table) {
        table.ReadArray("dictionary", [this](JsonReader& item, size_t index) {
            AssetBundleDictionary::AssetBundleData record;
            int64_t binary = 0;
            item.Read("key", record.key);
            item.Read("value", record.value);
            item.ReadObject("lastTimeUsed", [&binary](JsonReader& date) { date.Read("d", binary); });
            item.Read("downloadTime", record.downloadTime);
            if (!item.Ok()) return;
            if (!IsPlainBundleName(record.key)) {
                Log::Warning("Asset-bundle record " + std::to_string(index) + " dropped: '" + record.key +
                             "' is not a plain bundle name.");
                return;
            }
            if (auto date = DateTime::TryFromBinary(binary)) {
                record.lastTimeUsed = *date;
            } else {
                Log::Warning("Asset-bundle record '" + record.key + "' has no valid last use; it expires now.");
            }
            ab.dictionary.push_back(std::move(record));
        });
    });
}

bool SerializableAssetBundleData::FromJsonText(std::string_view text, SerializableAssetBundleData& out,
                                               std::string& error) {
    SerializableAssetBundleData document;
    error = ReadJsonForm(text, [&document](JsonReader& form) { document.Read(form); });
    if (!error.empty()) return false;
    out = std::move(document);
    return true;
}

AssetBundleDictionary& AssetBundleData::Dictionary() {
    return Live().table;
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
    if (Find(name)) {
        bool sameHash =
            std::any_of(records.begin(), records.end(), [&](const Record& r) { return r.value == hashText; });
        if (sameHash) return;
        RemoveAssetBundle(name);
    }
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
    auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.key == name; });
    if (it != records.end()) records.erase(it);
}
