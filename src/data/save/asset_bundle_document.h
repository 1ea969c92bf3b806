#pragma once
// The asset-bundle document of the local save: the records of the downloaded bundles. Until the bundle manager
// keeps its records here, the document last loaded is kept as it was and written back, so that a save never
// empties it.

#include <string>
#include <string_view>

class AssetBundleDocument {
public:
    // The document of the current records.
    static std::string Write();
    // Makes the document's records current; false, with `error`, when the text is not the document.
    static bool Read(std::string_view text, std::string& error);
};
