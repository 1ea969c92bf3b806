#pragma once
// Economy figures kept with the content for the designers (gems per level, social rewards); no game code
// reads them yet.

#include <vector>

#include "data/content/content_asset.h"

class GameEconomySO : public ContentAsset {
public:
    const std::vector<int>& GemRewardForLevel() const { return gemRewardForLevel; }
    int FacebookLoginReward() const { return facebookLoginReward; }
    int FacebookFanPageReward() const { return facebookFanPageReward; }

    void Read(ContentReader& reader) override;

private:
    std::vector<int> gemRewardForLevel;
    int facebookLoginReward = 0;
    int facebookFanPageReward = 0;
};
