// The asset-bundle document, kept whole.
#include "data/save/asset_bundle_document.h"

#include "platform/device/json_io.h"
#include "platform/engine/reset_registry.h"

namespace {

constexpr std::string_view kNoRecords = R"({"ab":{"dictionary":[]}})";

struct Records {
    Records() {
        engine::ResetRegistry::Register([this] { document = std::string(kNoRecords); });
    }
    std::string document{kNoRecords};
};

Records& Current() {
    static Records records;
    return records;
}

}  // namespace

std::string AssetBundleDocument::Write() {
    return Current().document;
}

bool AssetBundleDocument::Read(std::string_view text, std::string& error) {
    error = ReadJsonForm(text, [](JsonReader& form) {
        if (form.Has("ab")) form.ReadObject("ab", [](JsonReader&) {});
    });
    if (!error.empty()) return false;
    Current().document = std::string(text);
    return true;
}
