// The asset-bundle document: the stored form of the bundle manager's live records.
#include "data/save/asset_bundle_document.h"

#include "data/save/serializable_asset_bundle_data.h"

std::string AssetBundleDocument::Write() {
    return SerializableAssetBundleData::Serialize().ToJsonText();
}

bool AssetBundleDocument::Read(std::string_view text, std::string& error) {
    SerializableAssetBundleData document;
    if (!SerializableAssetBundleData::FromJsonText(text, document, error)) return false;
    document.Deserialize();
    return true;
}
