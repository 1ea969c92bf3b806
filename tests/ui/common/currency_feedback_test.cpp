// The flying currency on real time: its two events per flight, the stagger of a pool, a restart in mid-flight and
// the labelled flight.
#include "ui/common/currency_feedback.h"

#include <gtest/gtest.h>

#include "platform/engine/node.h"
#include "platform/ui/text.h"
#include "ui/common/currency_layer_fixture.h"

namespace {

class CurrencyFeedbackTest : public CurrencyLayerTest {
protected:
    // Counts both events of `flight` from now on.
    void Count(CurrencyFeedback& flight) {
        listeners += flight.OnFirstArrive.Add([this] { arrivedAt.push_back(engine::Time::FrameCount()); });
        listeners += flight.OnAnimationFinished.Add([this] { finishedAt.push_back(engine::Time::FrameCount()); });
    }
    std::vector<int64_t> arrivedAt, finishedAt;
    engine::SubscriptionSet listeners;
};

struct FlightCase {
    const char* name;
    bool gems;  // the pool of ten gems, else the single key
    int icons;
};

class CurrencyFlightTest : public CurrencyFeedbackTest, public testing::WithParamInterface<FlightCase> {};

// The scatter takes 0.6 s and the flight 0.6 s stretched by the stagger: 0.025 of a flight per icon after the first.
TEST_P(CurrencyFlightTest, TheFirstIconReportsItsArrivalOnceAndTheLastOneTheEnd) {
    const FlightCase& c = GetParam();
    Build();
    CurrencyFeedback& flight = c.gems ? *layer.gems : *layer.keys;
    Count(flight);
    flight.ShowCoinsFrom({0, 0, 0});
    ASSERT_EQ(flight.PoolCount(), c.icons) << "the pool is taken when the effect first shows";
    const double scatter = flight.animGoRandomPositionTime;
    const double flying = flight.animGoTopBarTime * (1 + CurrencyFeedback::kIconStagger * (c.icons - 1));
    const double arrival = scatter + CurrencyFeedback::kFirstArriveShare * flight.animGoTopBarTime;
    // A few frames pass between the phases, so each moment is looked at a little before and after.
    Seconds(arrival - 0.02);
    EXPECT_TRUE(arrivedAt.empty());
    Seconds(0.15);
    EXPECT_EQ(arrivedAt.size(), 1u);
    // The last icon lands a frame after its flight; with one icon that is right after the arrival.
    const double untilEnd = scatter + flying + 0.07 - (arrival + 0.13);
    if (untilEnd > 0.06) {
        Seconds(untilEnd - 0.05);
        EXPECT_TRUE(finishedAt.empty());
        EXPECT_TRUE(ui.IsShown(flight.GetNode()));
    }
    Seconds(0.15);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_EQ(arrivedAt.size(), 1u) << "once a flight";
    EXPECT_FALSE(flight.GetNode()->ActiveSelf());
    EXPECT_FALSE(flight.Flying());

    // The arrival's handlers are dropped with it: the next flight reports its end only.
    flight.ShowCoinsFrom({0, 0, 0});
    Seconds(scatter + flying + 0.2);
    EXPECT_EQ(arrivedAt.size(), 1u);
    EXPECT_EQ(finishedAt.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Pools, CurrencyFlightTest,
                         testing::Values(FlightCase{"TenGems", true, 10}, FlightCase{"OneKey", false, 1}),
                         [](const testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

TEST_F(CurrencyFeedbackTest, ASecondShowRestartsTheFlightAndKeepsItsHandlers) {
    Build();
    CurrencyFeedback& flight = *layer.coins;
    Count(flight);
    flight.ShowCoinsFrom({0, 0, 0});
    Seconds(0.4);
    flight.ShowCoinsTo({100, -300, 0});
    Seconds(flight.animGoRandomPositionTime + 0.3);
    EXPECT_TRUE(arrivedAt.empty()) << "the restart began again with its scatter";
    Seconds(1.2);
    EXPECT_EQ(arrivedAt.size(), 1u);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(CurrencyFeedbackTest, TheLabelledFlightShowsThePlusAmountGrowingAndHidesIt) {
    Build();
    CurrencyFeedback& flight = *layer.coins;
    flight.ShowCoinsFrom({0, 0, 0}, 250);
    Frames(2);
    ASSERT_TRUE(ui.IsShown(flight.amountText->GetNode()));
    EXPECT_EQ(flight.amountText->text, "+250");
    const float early = flight.amountText->GetNode()->LocalScale().x;
    Seconds(0.3);
    EXPECT_GT(flight.amountText->GetNode()->LocalScale().x, early);
    Seconds(1.6);
    EXPECT_FALSE(flight.amountText->GetNode()->ActiveSelf());
}

}  // namespace
