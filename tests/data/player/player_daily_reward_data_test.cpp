// The daily login record keeps seven claim counts whatever length a stored document brings.
#include "data/player/player_daily_reward_data.h"

#include <gtest/gtest.h>

#include "data/save/serializable_player_data.h"

namespace {

TEST(PlayerDailyRewardTest, StoredClaimsArePaddedOrCutToSevenDays) {
    for (std::vector<int> claims : {std::vector<int>{}, std::vector<int>{4, 5}, std::vector<int>(12, 1)}) {
        SerializablePlayerDailyRewardData stored;
        stored.c = claims;
        PlayerDailyRewardData record(stored);
        ASSERT_EQ(record.ClaimedRewardsPerDay().size(), 7u);
        for (size_t day = 0; day < 7; ++day) {
            EXPECT_EQ(record.ClaimedRewardsPerDay()[day], day < claims.size() ? claims[day] : 0);
        }
    }
}

}  // namespace
