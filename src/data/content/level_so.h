#pragma once
// A level slot of a restaurant: its three difficulty variants, played in the order of the stars the
// player already holds for it.

#include <vector>

#include "data/content/content_asset.h"

class LevelDifficultySO;
class RestaurantSO;

class LevelSO : public ContentAsset {
public:
    bool plateLevel = false;  // introduces a dish: opened with keys, not by winning the level before
    std::vector<LevelDifficultySO*> levelDifficulty;
    int unlockKeys = 0;                  // the world map overwrites it at run time
    RestaurantSO* restaurant = nullptr;  // set at start-up

    static constexpr int kDifficulties = 3;

    // Start-up linking: the restaurant back-link and every variant's back-link.
    void InitLevelSettings(RestaurantSO* owner);

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;
};
