// The designers' economy figures.
#include "data/content/game_economy_so.h"

#include "data/content/content_reader.h"

// Fills the gem and social reward figures from the content, each under a key equal to its member's
// name.
void GameEconomySO::Read(ContentReader& reader) {
    reader.Field("gemRewardForLevel", gemRewardForLevel);
    reader.Field("facebookLoginReward", facebookLoginReward);
    reader.Field("facebookFanPageReward", facebookFanPageReward);
}
