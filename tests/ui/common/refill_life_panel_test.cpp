// The lives windows: buying every missing heart for gems (or being sent to the shop without enough), the
// countdown's text, and the hand-over to the one-heart video.
#include "ui/common/refill_life_panel.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/common/currency_layer_fixture.h"

namespace {

// One refill attempt: the hearts and gems the player starts with, and what is left after the
// button is pressed. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores.
struct RefillCase {
    const char* name;
    int hearts, gems;
    int gemsAfter;
    bool filled;  // hearts full, the window closed
};

class RefillLifeTest : public CurrencyLayerTest, public testing::WithParamInterface<RefillCase> {};

// Each missing heart costs 20 gems and the button buys all of them or none. With 2 of 5 hearts the
// price is 3 * 20 = 60, so 100 gems leave 40. With 3 of 5 it is 40, which 30 gems cannot pay, so
// hearts and gems stay as they were.
TEST_P(RefillLifeTest, TheRefillButtonBuysEveryMissingHeartOrSendsThePlayerToTheShop) {
    const RefillCase& c = GetParam();
    Build();
    Hearts().SetCurrentEnergy(c.hearts, true);
    Inventory().SetGems(c.gems);
    int flown = 0;
    // Counts how often hearts are sent flying: once for the whole refill, not once for each heart
    // bought.
    engine::Subscription fill = RefillLifePanel::OnFillHats.Add([&](engine::Vec3) { ++flown; });
    layer.lives->OpenPanel("Jugar");
    Frames(2);
    EXPECT_EQ(Text("RefillLifePanel/RefillButton/Label"), std::to_string((MaxHearts() - c.hearts) * 20));
    ui.Tap("Canvas/Screen/CurrencyLayer/RefillLifePanel/RefillButton");
    Seconds(0.5);
    EXPECT_EQ(Inventory().Gems(), c.gemsAfter);
    EXPECT_EQ(Hearts().CurrentEnergy(), c.filled ? MaxHearts() : c.hearts);
    EXPECT_EQ(flown, c.filled ? 1 : 0);
    // A refused purchase leaves the lives window open along with the shop, which is also why no
    // Close line is logged in that case.
    EXPECT_EQ(ui.IsShown(layer.lives->GetNode()), !c.filled);
    EXPECT_EQ(Shown("GemShop"), !c.filled) << "too few gems open the shop";
    EXPECT_EQ(log.Contains("ShowOutOfLives Jugar FillHearts"), c.filled);
    EXPECT_EQ(log.Contains("ShowOutOfLives Jugar Close"), c.filled);
    if (c.filled) {
        // The hearts fly in from the window and the bar shows them once they land.
        Seconds(1.5);
        // The last image stands for the last heart, so a full sprite there shows that the bar has
        // caught up with the whole refill.
        EXPECT_EQ(layer.bar->lifeImages.back()->sprite, layer.bar->fullLife);
    }
}

INSTANTIATE_TEST_SUITE_P(Refills, RefillLifeTest,
                         testing::Values(RefillCase{"TwoOfFiveFor60Gems", 2, 100, 40, true},
                                         RefillCase{"ThreeOfFiveWithTooFewGems", 3, 30, 30, false}),
                         [](const testing::TestParamInfo<RefillCase>& info) { return std::string(info.param.name); });

TEST(RefillLifeCountdown, ReadsMinutesAndSecondsAndZeroOnceTheHeartIsDue) {
    // Minutes do not roll over into hours, so 3661 s reads 61:01. Fractions are cut rather than
    // rounded, so 59.9 s reads 00:59, and a time already past reads 00:00 instead of a negative
    // number.
    const std::pair<double, const char*> cases[] = {
        {12 * 60 + 5, "12:05"}, {-0.4, "00:00"}, {-30, "00:00"}, {61 * 60 + 1, "61:01"}, {59.9, "00:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RefillLifePanel::CountdownText(seconds), text) << seconds;
}

TEST_F(CurrencyLayerTest, ClosedWithoutAHeartAndNoVideoTheLivesWindowJustCloses) {
    Build();
    // Zero hearts is the state in which closing could lead on to the one-heart video, so the
    // missing video below is due to the absent advertising manager and not to hearts being left.
    Hearts().SetCurrentEnergy(0, true);
    layer.lives->OpenPanel("Jugar");
    Frames(2);
    EXPECT_TRUE(Shown("RefillLifePanel/AskButton")) << "outside a level friends can be asked";
    ui.Tap("Canvas/Screen/CurrencyLayer/RefillLifePanel/CloseButton");
    Seconds(0.5);
    EXPECT_FALSE(ui.IsShown(layer.lives->GetNode()));
    EXPECT_FALSE(ui.IsShown(layer.video->GetNode())) << "no advertising manager, no video";
    EXPECT_TRUE(log.Contains("ShowOutOfLives Jugar Close"));
}

}  // namespace
