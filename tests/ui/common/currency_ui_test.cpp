// The currency bar on real time at time scale 0: its one-shot skips, its hearts, the countdown that brings hearts
// back, the plus-lives button and the lost-heart marker's feedback.
#include "ui/common/currency_ui.h"

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/drawn_picture.h"
#include "ui/common/currency_layer_fixture.h"
#include "ui/common/refill_life_panel.h"

namespace {

// Drives the currency bar of a freshly built layer and compares what it draws with the player's
// record. Most tests change the record, let frames or real seconds pass, and then read the
// counters, hearts or windows back; the game clock moves only when a test sets it. The counter
// cases arm a one-shot skip before granting currency and later call UpdateValues as the landing
// icon would. The lost-heart tests must set the controller's marker before the layer is built,
// because the bar picks it up and clears it in its first frames.
struct SkipCase {
    const char* name;
    bool gems;   // the gem counter, else the coin counter
    bool skip;   // armed before the grants
    int grants;  // grants of 100 each, each raising its change event
    // How far the counter has risen above its starting value once the change events are handled
    // but before the landing.
    int shownAfterEvents;
};

class CurrencySkipTest : public CurrencyLayerTest, public testing::WithParamInterface<SkipCase> {};

// A skip swallows one change event, not an amount. With two gem grants of 100 after one skip, the
// first event is ignored and the second refreshes to the full balance, so the counter shows 200
// more, not 100. With a single armed coin grant it shows 0 more until UpdateValues runs.
TEST_P(CurrencySkipTest, AnArmedSkipSwallowsOneRefreshAndTheLandingCountsUp) {
    const SkipCase& c = GetParam();
    Build();
    CurrencyUI& bar = *layer.bar;
    const std::string counter = c.gems ? "GemBanner/Amount" : "CoinBanner/Amount";
    // Expectations are relative to this, so the player's starting balance does not matter.
    const int before = c.gems ? Inventory().Gems() : Inventory().Coins().Value();
    if (c.skip) c.gems ? bar.DontUpdateNextGems() : bar.DontUpdateNextCoins();
    for (int i = 0; i < c.grants; ++i) c.gems ? Inventory().AddGems(100) : Inventory().AddCoins(100);
    EXPECT_TRUE(c.gems ? bar.UpdatesNextGems() : bar.UpdatesNextCoins()) << "the skip re-arms itself";
    // One whole count-up plus a small margin, so the text is read at rest.
    Seconds(bar.totalAnimTime + 0.1);
    EXPECT_EQ(Bar(counter), std::to_string(before + c.shownAfterEvents));

    // The landing of the first flying icon.
    bar.UpdateValues();
    Seconds(bar.totalAnimTime / 2);
    const int halfway = std::stoi(Bar(counter));
    // The bounds are inclusive because in two of the three cases the counter already stands at its
    // final value, and the landing has nothing left to count.
    EXPECT_GE(halfway, before + c.shownAfterEvents);
    EXPECT_LE(halfway, before + 100 * c.grants);
    Seconds(bar.totalAnimTime / 2 + 0.1);
    EXPECT_EQ(Bar(counter), std::to_string(before + 100 * c.grants));
}

INSTANTIATE_TEST_SUITE_P(Grants, CurrencySkipTest,
                         testing::Values(SkipCase{"ArmedCoinsWaitForTheLanding", false, true, 1, 0},
                                         SkipCase{"TwoGemGrantsAfterOneSkipCountTheSecond", true, true, 2, 200},
                                         SkipCase{"UnarmedGemsCountAtOnce", true, false, 1, 100}),
                         [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

struct HeartsCase {
    const char* name;
    // The maximum comes from the game's settings, so full hearts are written as -1 and resolved
    // when the test runs.
    int hearts;  // -1: the maximum
    bool plus, timer;
    int padding;
    // Measured from where the timer stood just after the layer was built, not from a fixed
    // position.
    float timerShift;
};

class CurrencyHeartsTest : public CurrencyLayerTest, public testing::WithParamInterface<HeartsCase> {};

TEST_P(CurrencyHeartsTest, TheHeartsBannerFollowsTheCount) {
    const HeartsCase& c = GetParam();
    Build();
    const int hearts = c.hearts < 0 ? MaxHearts() : c.hearts;
    // Read before the hearts change, since the bar may move the timer when it redraws.
    const float timerX = layer.bar->livesTimer->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    Hearts().SetCurrentEnergy(hearts, true);
    Frames(4);
    for (int i = 0; i < MaxHearts(); ++i) {
        // Hearts fill from index 0: with 3 hearts, images 0 to 2 are full and the rest empty.
        EXPECT_EQ(layer.bar->lifeImages[i]->sprite, i < hearts ? layer.bar->fullLife : layer.bar->emptyLife) << i;
    }
    EXPECT_EQ(ui.IsShown(layer.bar->plusLivesButton), c.plus);
    EXPECT_EQ(ui.IsShown(layer.bar->livesTimer), c.timer);
    // With no hearts left the plus button appears, and the banner's right padding grows from 20 to
    // 40 while the timer shifts by 55. With hearts left both stay as built.
    EXPECT_EQ(layer.bar->livesBanner->padding.right, c.padding);
    EXPECT_FLOAT_EQ(layer.bar->livesTimer->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
                    timerX + c.timerShift);
    if (!c.timer) {
        EXPECT_EQ(Bar("EnergyBanner/LivesTimer/Text"), "MAX");
    }
    EXPECT_EQ(layer.bar->CountdownRunning(), c.timer);
}

INSTANTIATE_TEST_SUITE_P(Counts, CurrencyHeartsTest,
                         testing::Values(HeartsCase{"FullReadsMax", -1, false, false, 20, 0},
                                         HeartsCase{"SomeLeftCountDown", 3, false, true, 20, 0},
                                         HeartsCase{"NoneLeftOffersThePlusButton", 0, true, true, 40, 55}),
                         [](const testing::TestParamInfo<HeartsCase>& info) { return std::string(info.param.name); });

// The countdown is what brings hearts back while the bar shows: across the refill moment, and one a frame after a
// long absence.
TEST_F(CurrencyLayerTest, TheCountdownAddsAHeartWhenTheNextHeartIsDueAndClosesTheLivesWindowWhenFull) {
    Build();
    const double period = controller->gameSettings->HeartRecoveryTime();
    Hearts().SetCurrentEnergy(MaxHearts() - 1, true);  // the next heart is due a period from now
    // Opened so that its closing by itself can be seen once the hearts are full.
    layer.lives->OpenPanel("TopBar");
    // Two seconds before the heart is due. The text must read exactly that, and no heart may come
    // early.
    clock.SetNow(kNoon.AddSeconds(period - 2));
    Frames(5);
    EXPECT_EQ(Hearts().CurrentEnergy(), MaxHearts() - 1);
    EXPECT_EQ(Bar("EnergyBanner/LivesTimer/Text"), "0 m : 2 s");
    clock.SetNow(kNoon.AddSeconds(period + 0.5));
    Frames(2);
    EXPECT_EQ(Hearts().CurrentEnergy(), MaxHearts());
    EXPECT_EQ(Bar("EnergyBanner/LivesTimer/Text"), "MAX");
    Seconds(0.5);
    EXPECT_FALSE(layer.bar->CountdownRunning());
    EXPECT_FALSE(ui.IsShown(layer.lives->GetNode())) << "full hearts close the lives window";

    // Three hearts are missing and three and a half periods go by, so all three are due at once.
    // They must still arrive one by one, so three frames do not fill the row, as the stopped
    // countdown has to start again first; six more do.
    Hearts().SetCurrentEnergy(MaxHearts() - 3, true);
    clock.Advance(TimeSpan::FromSeconds(period * 3.5));
    Frames(3);
    EXPECT_LT(Hearts().CurrentEnergy(), MaxHearts()) << "at most one heart a frame";
    Frames(6);
    EXPECT_EQ(Hearts().CurrentEnergy(), MaxHearts());
}

TEST_F(CurrencyLayerTest, ThePlusLivesButtonOpensTheLivesWindowOnlyBelowFullHearts) {
    Build();
    // A direct call bypasses the hidden button, so this checks the method's own guard against full
    // hearts.
    layer.bar->PlusLivesButton("Jugar");
    Frames(2);
    EXPECT_FALSE(ui.IsShown(layer.lives->GetNode())) << "hearts are full";
    // The plus button shows with no hearts left, so the tap below has something to hit.
    Hearts().SetCurrentEnergy(0, true);
    Frames(2);
    ui.Tap(layer.bar->plusLivesButton);
    Frames(2);
    ASSERT_TRUE(ui.IsShown(layer.lives->GetNode()));
    // The button passes its own source; the one from the refused call must not linger.
    EXPECT_EQ(layer.lives->Source(), "TopBar");
}

// Each counter of the bar shows a picture of what it counts, the festival map's finished plates too.
TEST_F(CurrencyLayerTest, EachCountersIconIsAPictureOfWhatItCounts) {
    Build();
    // Brings up the festival map's banner in place of the coins. The coin icon is still looked up
    // and checked below.
    layer.bar->DisableCoinBanner();
    layer.bar->EnableFoodFestivalPlatesBanner();
    Frames(1);
    ASSERT_TRUE(Shown("BackParent/CurrencyBar/FoodFestivalPlatesBanner"));
    for (const char* counter : {"CoinBanner", "GemBanner", "KeysBanner", "FoodFestivalPlatesBanner"}) {
        const engine::Node* icon =
            ui.Find("Canvas/Screen/CurrencyLayer/BackParent/CurrencyBar/" + std::string(counter) + "/Icon");
        ASSERT_NE(icon, nullptr) << counter;
        const std::string& sprite = icon->GetComponent<engine::Image>()->sprite;
        // The picture is judged by the number of colours it draws: a plain shape stays at or below
        // the threshold.
        EXPECT_GT(ColoursDrawn(sprite), kPictureColours) << counter << ": " << sprite << " draws a bare shape";
    }
}

// Counts the feedbacks a screen is told about.
class FeedbackCount : public RewardFeedbackTracker {
public:
    // Only counts. The dispatcher it is handed is left as it is.
    void NotifyAdditionalRewardFeedbackStarted(engine::InputDispatcher*) override { ++started; }
    void NotifyAdditionalRewardFeedbackFinished() override { ++finished; }
    int started = 0, finished = 0;
};

struct LostHatCase {
    const char* name;
    bool sceneShows;   // the loader's scene-shown event comes
    // Also sets when the test looks: 0.1 s before this moment nothing may be reported, 0.1 s after
    // it exactly one end. For the marker's clip that is 0.9 s and 1.1 s.
    double endsAfter;  // real seconds to the end of the feedback
};

class CurrencyLostHatTest : public CurrencyLayerTest, public testing::WithParamInterface<LostHatCase> {};

// After a lost level the map shows the marker; the marker's end and the fail-safe report the end once between them.
TEST_P(CurrencyLostHatTest, TheLostHeartFeedbackEndsOnceAndGivesTheInputBack) {
    const LostHatCase& c = GetParam();
    // Must be set before the layer is built. The bar clears it once the feedback has started, so
    // the same loss is not shown again.
    controller->lastGameHatLost = 1;
    Hearts().SetCurrentEnergy(MaxHearts() - 1, false);
    FeedbackCount screen;
    // The layer is put together here instead of through Build(), because Build() runs a frame at
    // once, and the bar has to know its screen before the feedback starts.
    engine::Node* screenNode = ui.Find("Canvas")->AddChild("Screen");
    screenNode->AddComponent<engine::RectTransform>()->SetSizeDelta({720, 1280});
    layer = BuildCurrencyLayer(screenNode, screenNode);
    layer.bar->worldInterface = &screen;
    Frames(2);
    EXPECT_EQ(screen.started, 1);
    EXPECT_FALSE(dispatcher->Enabled());
    EXPECT_EQ(controller->lastGameHatLost, 0);
    EXPECT_TRUE(ui.IsShown(layer.bar->lostHat));
    if (c.sceneShows) SceneLoader::OnLoadSceneHide.Raise();
    Seconds(c.endsAfter - 0.1);
    EXPECT_EQ(screen.finished, 0);
    Seconds(0.2);
    EXPECT_EQ(screen.finished, 1);
    if (!c.sceneShows) SceneLoader::OnLoadSceneHide.Raise();  // too late: the marker plays, nothing more reports
    // Waits past the fail-safe, so that in either case a second report would have had time to
    // come.
    Seconds(CurrencyUI::kHatFeedbackFailSafe + 1);
    EXPECT_EQ(screen.finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, CurrencyLostHatTest,
                         testing::Values(LostHatCase{"WithTheMarkersClip", true, 1.0},
                                         LostHatCase{"ByTheFailSafe", false, CurrencyUI::kHatFeedbackFailSafe}),
                         [](const testing::TestParamInfo<LostHatCase>& info) { return std::string(info.param.name); });

// No scene-shown event is raised here, so the fail-safe is what ends the feedback. With no screen
// to notify, the bar has to enable the dispatcher again itself, or the input would stay off.
TEST_F(CurrencyLayerTest, WithoutAScreenToTellTheBarGivesTheInputBackItself) {
    controller->lastGameHatLost = 1;
    Build();
    EXPECT_FALSE(dispatcher->Enabled());
    Seconds(CurrencyUI::kHatFeedbackFailSafe + 0.1);
    EXPECT_TRUE(dispatcher->Enabled());
}

}  // namespace
