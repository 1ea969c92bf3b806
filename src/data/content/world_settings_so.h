#pragma once
// A world of the map: its restaurants in map order. Worlds are named "World0", "World1", ... so
// that the game's world list (index = world number) can be built from the content.

#include <vector>

#include "data/content/content_asset.h"

class ContentDatabase;
class RestaurantSO;
struct RemoteLevel;
struct RemoteLevels;

class WorldSettingsSO : public ContentAsset {
public:
    bool available = false;
    std::vector<RestaurantSO*> restaurants;  // position = restaurant index

    bool Available() const { return available; }
    const std::vector<RestaurantSO*>& Restaurants() const { return restaurants; }

    // Start-up linking of the world's tree: back-links and every item's indexes. Runs once; a later
    // call (the root links the worlds the content load already linked) changes nothing.
    void InitWorldSettings();
    bool IsLinked() const { return linked; }

    // Remote tuning: the record's variant (restaurant rs, slot lvl, difficulty df) applies it. A
    // record naming no variant of this world is refused with a warning. True when applied.
    bool ApplyRemoteLevel(const RemoteLevel& record);
    // Every record in order (a later one for the same variant wins); the count applied.
    int ApplyRemoteLevels(const RemoteLevels& levels);

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    // The keys to open each open restaurant and each dish level are won before it, in the world's order.
    void CheckKeys(ContentChecker& checker) const;

    bool linked = false;
};

// The game's worlds "World0", "World1", ... up to the first missing number.
std::vector<WorldSettingsSO*> GameWorlds(const ContentDatabase& database);
// The world's number in that list, -1 when it is not in it.
int GameWorldIndex(const ContentDatabase& database, const WorldSettingsSO* world);
