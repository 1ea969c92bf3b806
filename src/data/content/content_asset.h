#pragma once
// Base of every read-only content definition (the game's "...SO" assets). An asset has a name (its
// id in the content files), a kind, and the file it came from; it reads its fields from a
// ContentReader and checks its own constraints once everything is linked.

#include <string>

class ContentReader;
class ContentChecker;

class ContentAsset {
public:
    virtual ~ContentAsset() = default;

    // The asset's name, unique across all content ("Egg", "Restaurant1Settings").
    const std::string& AssetName() const { return assetName; }
    const std::string& Kind() const { return kind; }
    const std::string& File() const { return file; }

    // Reads the fields of the asset; references are resolved after every asset exists.
    virtual void Read(ContentReader& reader) = 0;
    // Checks the rules the asset must follow once links are resolved.
    virtual void Check(ContentChecker& /*checker*/) const {}

private:
    friend class ContentDatabase;
    std::string assetName;
    std::string kind;
    std::string file;
};
