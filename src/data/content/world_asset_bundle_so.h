#pragma once
// A world's art from its asset bundle: the map music, the coin pictures and the upgrade pictures of
// every ingredient and tool by level. Pictures are sprite ids (names of images); "" is none.

#include <string>
#include <vector>

#include "data/content/content_asset.h"

class ContentDatabase;
class UpgradableSO;

// The pictures of one upgradable, indexed by upgrade level.
struct UpgradablesIcons {
    std::vector<std::string> upgradableSprites;
};

// A dish's pictures: its plate tool and each ingredient, by the ingredient's position in the dish.
struct PlateIcons {
    UpgradablesIcons plate;
    std::vector<UpgradablesIcons> ingredients;
};

// A zone's pictures: its dish and each tool, by the tool's position in the zone.
struct ZonesIcons {
    PlateIcons plate;
    std::vector<UpgradablesIcons> tools;
};

struct RestaurantIcons {
    std::vector<ZonesIcons> zones;  // by zone index
};

class WorldAssetBundleSO : public ContentAsset {
public:
    std::string worldBGM;  // music clip id
    std::string worldGenericCoin;
    std::string worldShinyCoin;
    std::string tipCoin;
    std::vector<RestaurantIcons> restaurantIcons;  // by restaurant index

    const std::string& WorldBGM() const { return worldBGM; }
    const std::string& WorldGenericCoin() const { return worldGenericCoin; }
    const std::string& WorldShinyCoin() const { return worldShinyCoin; }
    const std::string& TipCoin() const { return tipCoin; }

    // The upgradable's picture at the level: a group shows its first member; "" when the bundle has
    // no picture there or the item is of another kind.
    std::string GetSprite(const UpgradableSO* upgradable, int level) const;

    // The art of world `world` (from 0): "World<n>Art", the first world's for a world without art of its own; none
    // when the content has neither.
    static WorldAssetBundleSO* OfWorld(const ContentDatabase& content, int world);

    void Read(ContentReader& reader) override;
    // The art of world N is named "WorldNArt": it needs a picture at every upgrade level of every item of the
    // world's open restaurants.
    void Check(ContentChecker& checker) const override;
};
