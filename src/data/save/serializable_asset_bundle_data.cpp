// The bundle records' live table and its stored form.
#include "data/save/serializable_asset_bundle_data.h"

#include <nlohmann/json.hpp>

#include "data/util/bundle_name.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

using nlohmann::ordered_json;

namespace {

// Keeps the one table of bundle records for the running game and converts it to and from its save
// document. Live() hands out the table itself, while Serialize copies it into a document and
// Deserialize replaces it with a document's copy, so later changes to one do not reach the other.
// Reading text fills a document only; the live table changes when Deserialize is called. A
// registered reset empties the table in place, so references from Live() stay usable.
struct LiveTable {
    LiveTable() {
        engine::ResetRegistry::Register([this] { table = AssetBundleDictionary{}; });
    }
    AssetBundleDictionary table;
};

}  // namespace

AssetBundleDictionary& AssetBundleDictionary::Live() {
    static LiveTable live;
    return live.table;
}

SerializableAssetBundleData SerializableAssetBundleData::Serialize() {
    SerializableAssetBundleData document;
    document.ab = AssetBundleDictionary::Live();
    return document;
}

void SerializableAssetBundleData::Deserialize() const {
    AssetBundleDictionary::Live() = ab;
}
ordered_json SerializableAssetBundleData::ToJson() const {
    // An explicit array, so that an empty table is written as [] and not as null.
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
    // Records are appended below, so what the form held before must go first.
    ab.dictionary.clear();
    reader.ReadObject("ab", [this](JsonReader& table) {
        table.ReadArray("dictionary", [this](JsonReader& item, size_t index) {
            AssetBundleDictionary::AssetBundleData record;
            int64_t binary = 0;
            item.Read("key", record.key);
            item.Read("value", record.value);
            item.ReadObject("lastTimeUsed", [&binary](JsonReader& date) { date.Read("d", binary); });
            item.Read("downloadTime", record.downloadTime);
            // A failed field may have left a default in the record, so it is not added.
            if (!item.Ok()) return;
            if (!IsPlainBundleName(record.key)) {
                Log::Warning("Asset-bundle record " + std::to_string(index) + " dropped: '" + record.key +
                             "' is not a plain bundle name.");
                return;
            }
            // A bad date costs only the date: the record stays, with the default last use.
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
    // Parsed into a local form so that out is untouched on failure.
    SerializableAssetBundleData document;
    error = ReadJsonForm(text, [&document](JsonReader& form) { document.Read(form); });
    if (!error.empty()) return false;
    out = std::move(document);
    return true;
}
