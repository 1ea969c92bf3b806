#pragma once
// The asset-bundle document of the local save: the bundle manager's records of the downloaded bundles, written
// from its live table and read back into it.

#include <string>
#include <string_view>

class AssetBundleDocument {
public:
    // The document of the current records.
    static std::string Write();
    // Makes the document's records the live table; false, with `error` (the table unchanged), when the text is not
    // the document.
    static bool Read(std::string_view text, std::string& error);
};
