// The game-event reward's stored form: its first-reward amount and its round trip.
#include "data/save/serializable_game_event_reward.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/content/powerups.h"
#include "platform/device/json_io.h"

namespace {

// Pins two properties of the stored reward. GetFirstReward gives the last positive amount in field
// order, or -1 when there is none: 3 powerups win over 50 in g, and 240 in i wins over both.
TEST(SerializableGameEventRewardTest, FirstRewardIsTheLastPositiveItem) {
    SerializableGameEventReward gift;
    EXPECT_EQ(gift.GetFirstReward(), -1);
    gift.g = 50;
    gift.b[static_cast<size_t>(POWERUPS::FREEZE)] = 3;
    EXPECT_EQ(gift.GetFirstReward(), 3);
    gift.i = 240;
    EXPECT_EQ(gift.GetFirstReward(), 240);
}

// Compared as text, since two parsed objects would be equal whatever the order of their keys.
TEST(SerializableGameEventRewardTest, WritesTheShortKeysInFieldOrder) {
    SerializableGameEventReward reward;
    reward.c = 100;
    reward.b[1] = 2;
    reward.k = 4;
    EXPECT_EQ(WriteJson(reward.ToJson()), R"({"c":100,"g":0,"h":0,"b":[0,2,0,0,0,0,0],"k":4,"i":0})");
}

}  // namespace
