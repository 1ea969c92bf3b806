// The rating prompt: never for a new player, from the next start once its date is set, never for a player
// back after more than three days.
#include "data/player/player_rate_data.h"

#include <gtest/gtest.h>

#include "support/player_record_fixture.h"

namespace {

class PlayerRateTest : public PlayerRecordTest {};

TEST_F(PlayerRateTest, ShowsFromTheNextStartAfterItsDateUnlessThePlayerWasAway) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    EXPECT_FALSE(record->RateData().ShouldShow());
    EXPECT_EQ(record->RateData().Date(), DateTime::MaxValue);
    record->RateData().DateToNow();
    clock.Advance(TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Rebuild(record->Serialize(true))->RateData().ShouldShow());
    clock.Advance(TimeSpan::FromDays(5));
    EXPECT_FALSE(Rebuild(record->Serialize(true))->RateData().ShouldShow());
    record->RateData().Rated();
    clock.Advance(TimeSpan::FromDays(-5));
    EXPECT_FALSE(Rebuild(record->Serialize(true))->RateData().ShouldShow());
}

}  // namespace
