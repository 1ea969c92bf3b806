// The world map's lessons on the real map and its panels, played by pressing where the spotlight opens its hole,
// and the one-time rewards of plate levels shown in the map's reward popup.
#include "tutorial/tutorial_lessons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_controller.h"
#include "data/content/powerups.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/player_inventory_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "support/scripted_in_app_review_service.h"
#include "tutorial/tutorial_highlight_element.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_wiring.h"
#include "ui/worldmap/level_selector.h"
#include "ui/worldmap/new_restaurant_panel.h"
#include "ui/worldmap/restaurant_completed_panel.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_map_fixture.h"
#include "ui/worldmap/world_menu_controller.h"

namespace {

using D = LEVEL_DIFFICULTY;

// Lessons are followed through the log. A step counts as reached once its "<lesson> - Step <n>"
// line is written, and the test then answers it with a press at the spotlight's hole, so nothing
// here depends on knowing which control a step points at.
class MapLessonTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // The wiring comes after the base set-up and before a test arrives on the map, because the
        // arrival is what starts the lessons.
        tutorial_wiring::Install(&db);
        Localization::Parse("Tutorial.After4_1.Step0,Open the tools\nTutorial.After11_1.Step2,No burn\n");
    }
    // The first restaurant's first `won` levels at one star, the next one open and untouched.
    static std::vector<D> UpTo(int won, D state = D::ONE_STAR) {
        // UpTo(3) gives four entries, three at `state` and then UNLOCKED, so the arrival finds the
        // player just before the fourth level.
        std::vector<D> levels(static_cast<size_t>(won), state);
        levels.push_back(D::UNLOCKED);
        return levels;
    }
    // Frames until the log holds the line (at most `seconds`).
    bool Until(const std::string& line, double seconds = 5) {
        // Seconds become frames at 60 a second, so 5 allows 300 frames and 0.1 allows 6. The log
        // is checked before the first frame, so a line written earlier in the test counts at once;
        // a line that is logged twice cannot be told apart this way.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !log.Contains(LogLevel::Info, line); ++i) Frames(1);
        return log.Contains(LogLevel::Info, line);
    }
    // Presses the centre of the last open hole, as a player who follows the spotlight.
    bool TapHole() {
        Seconds(1);  // the delayed targets are set
        for (TutorialHighlightElement* spotlight : TutorialHighlightElement::Shown()) {
            std::vector<TutorialHighlightElement::ScreenHole> holes = spotlight->OpenHoles();
            // A spotlight can be on screen with no hole open yet. It is passed over, and the first
            // one that has a hole takes the press.
            if (holes.empty()) continue;
            // A step may open several holes; the last one is taken as the one over the control to
            // press.
            ui.TapAt(holes.back().centre);
            Frames(1);
            return true;
        }
        // No press was made. The caller turns this into a failure that names the step.
        return false;
    }
    // Plays the lesson's steps that take a press, in order.
    void PlaySteps(const std::string& lesson, const std::vector<int>& pressed) {
        // The step's line has to appear before the press, otherwise the press could land on the
        // hole of the step before. A failed ASSERT leaves just this helper, and the calling test
        // goes on to its next check.
        for (int step : pressed) {
            const std::string line = lesson + " - Step " + std::to_string(step);
            ASSERT_TRUE(Until(line)) << line;
            ASSERT_TRUE(TapHole()) << "no hole at " << line;
        }
    }
    PlayerInventoryData& Inventory() { return controller->PlayerData()->Inventory(); }
};

// The tools lesson from the two kitchens it meets: the plate tool first when it is new, else the first tool only.
struct ToolsCase {
    const char* name;
    // Level of zone 0's plate tool on arrival; this decides which way the lesson goes.
    int plateToolLevel;
    std::vector<int> pressed;  // steps that take a press
    std::vector<int> skipped;  // steps that never show
    // Levels expected in zone 0 once the lesson is over.
    int plateToolAfter, firstToolAfter;
};

class ToolsLessonTest : public MapLessonTest, public testing::WithParamInterface<ToolsCase> {};

// With the plate tool at 0 the lesson takes presses on steps 0 to 5 and raises it to 1. With the
// plate tool already at 1, steps 1 and 2 are left out and its level stays 1. Both ways end with
// the first tool at 1.
TEST_P(ToolsLessonTest, WalksThroughTheToolsTabAndUpgradesByTheHoles) {
    const ToolsCase& c = GetParam();
    EnterRestaurant(0, 0, 0);
    // Tool level and coins are set before the arrival, since the lesson picks its steps from the
    // state it finds on the map.
    Progress().CurrentRestaurantData()->SetZonePlateToolLevel(0, c.plateToolLevel);
    // Plenty of coins, so that the price of an upgrade does not hold the lesson up.
    Progress().CurrentWorldData()->SetCoins(100000);
    ArriveOnMap(UpTo(3));
    PlaySteps("TutorialAfter3_1", c.pressed);
    // Step 6 takes no press here. Its line shows that the last press was handled, and from then on
    // the absence of the skipped steps means something.
    ASSERT_TRUE(Until("TutorialAfter3_1 - Step 6"));
    for (int step : c.skipped) {
        EXPECT_FALSE(log.Contains(LogLevel::Info, "TutorialAfter3_1 - Step " + std::to_string(step))) << step;
    }
    RestaurantData* kitchen = Progress().CurrentRestaurantData();
    EXPECT_EQ(kitchen->GetZonePlateToolLevel(0), c.plateToolAfter);
    EXPECT_EQ(kitchen->GetZoneToolLevel(0, 0), c.firstToolAfter);
    // The default of 0 makes an unset key fail, so 1 proves that the lesson was recorded as done.
    EXPECT_EQ(Preferences::GetInt("After3_1", 0), 1);
    EXPECT_FALSE(WorldMenuController::InterruptAutoOpen) << "the lesson has ended";
    EXPECT_TRUE(IsShown(Levels("Grid"))) << "the last press went back to the levels";
}

// The case's name becomes the end of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kitchens, ToolsLessonTest,
                         testing::Values(ToolsCase{"NewKitchen", 0, {0, 1, 2, 3, 4, 5}, {}, 1, 1},
                                         ToolsCase{"PlateToolUpgraded", 1, {0, 3, 4, 5}, {1, 2}, 1, 1}),
                         [](const testing::TestParamInfo<ToolsCase>& info) { return std::string(info.param.name); });

// The pack is claimed by the press of step 3, the store is closed by its own button, and the press
// of step 6 turns the boost on. The inventory is read between these presses to tie the gift to the
// right one.
TEST_F(MapLessonTest, TheNoBurnLessonGivesOnePackInTheStoreAndSwitchesTheBoostOn) {
    ArriveOnMap(UpTo(11));
    PlaySteps("TutorialAfter11_1", {2});
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::NO_BURN), 0u) << "the toggle's press was not a click";
    PlaySteps("TutorialAfter11_1", {3});
    ASSERT_TRUE(Until("TutorialAfter11_1 - Step 4"));
    // The pack's size is read instead of fixed, so the test holds for whatever amount is given.
    // The later comparison with `given` shows that switching the boost on spends nothing.
    const uint32_t given = Inventory().GetPowerup(POWERUPS::NO_BURN);
    EXPECT_GT(given, 0u) << "the free pack";
    EXPECT_EQ(Preferences::GetInt("GivenNoBurn", 0), 1);
    // This press goes to the store's close button by its path and not through a hole; the lesson
    // picks up again at step 6.
    ui.Tap("Canvas/WorldInterface/BoostStore/Page/Panel/CloseButton");
    PlaySteps("TutorialAfter11_1", {6});
    ASSERT_TRUE(Until("TutorialAfter11_1 - Step 7"));
    EXPECT_TRUE(controller->enableNoBurn) << "the last press switched the boost on";
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::NO_BURN), given);
    EXPECT_EQ(Preferences::GetInt("After11_1", 0), 1);
}

TEST_F(MapLessonTest, TheNoBurnLessonAfterItsClaimOnlyShowsTheToggleAndGivesNothingAgain) {
    // The mark and the pack must both be there before the arrival, because the lesson chooses
    // between claiming and showing the toggle from them.
    Preferences::SetInt("GivenNoBurn", 1);
    Inventory().AddPowerup(static_cast<int>(POWERUPS::NO_BURN), 1);
    ArriveOnMap(UpTo(11));
    PlaySteps("TutorialAfter11_1", {6});
    ASSERT_TRUE(Until("TutorialAfter11_1 - Step 7"));
    // Step 3 is the claiming step. By step 7 the lesson is past it, so its missing line shows that
    // it was left out.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "TutorialAfter11_1 - Step 3"));
    // Still the one pack added above: nothing was given and nothing spent.
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::NO_BURN), 1u);
    EXPECT_TRUE(controller->enableNoBurn);
}

TEST_F(MapLessonTest, ACompletedWorldPointsAtTheWorldSelectionButton) {
    // The travel lesson needs a next world that is available.
    db.Get<WorldSettingsSO>("World1")->available = true;
    EnterRestaurant(0, 0, 0);
    Progress().CurrentRestaurantData()->ApplyLevelChanges(std::vector<D>(24, D::THREE_STAR));
    // Every key of the world is won: the last restaurant's gate and one key per level of it make all of them.
    Progress().UpdateKeysInWorld(0, db.Get<WorldSettingsSO>("World0")->Restaurants());
    RestaurantSO* last = db.Get<RestaurantSO>("AsiaFusion");
    // This reads the keys just counted, so it has to follow UpdateKeysInWorld. If 72 keys were won
    // and the restaurant had 24 levels, the gate would become 48, and 48 + 24 makes 72 again.
    last->keysToUnlock = Progress().GetKeys(0) - static_cast<int>(last->restaurantLevels.size());
    loader->LoadScene("World1");
    RunChange();
    ASSERT_TRUE(Until("TutorialManager: travel lesson"));
    EXPECT_TRUE(Progress().World(0)->CompletedWorld());
    engine::Node* world = ui.Find("Canvas/WorldInterface/SafeArea/TopBar/WorldButton");
    ASSERT_NE(world, nullptr);
    int travels = 0;
    // Declared after the counter it captures by reference, so it is destroyed first and cannot
    // write to a dead variable.
    engine::Subscription counted = world->GetComponent<engine::Button>()->onClick.Add([&] { ++travels; });
    Seconds(1);
    // This press must not reach the button while the one through the hole must, which takes the
    // count from 0 to 1. Without it, a map left open to presses would pass too.
    ui.TapAt({40, 40});
    Frames(1);
    EXPECT_EQ(travels, 0) << "the map is held while the lesson waits";
    ASSERT_TRUE(TapHole());
    EXPECT_EQ(travels, 1);
}

TEST_F(MapLessonTest, TheCompletedRestaurantsRewardLeadsToTheNextRestaurantsUnlockButton) {
    EnterRestaurant(0, 0, 0);
    Progress().CurrentRestaurantData()->ApplyLevelChanges(std::vector<D>(24, D::THREE_STAR));
    // GIVING is a reward earned but not yet claimed. It makes the completed window open on the
    // next arrival.
    Progress().CurrentRestaurantData()->SetFullRestaurantReward(RESTAURANT_REWARD::GIVING);
    loader->LoadScene("World1");
    RunChange();
    Seconds(1);
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantCompletedPanel"));
    // The claim is what starts the unlock lesson, so its first step is awaited after this press.
    ui.Tap("Canvas/WorldInterface/RestaurantCompletedPanel/Panel/ClaimButton");
    ASSERT_TRUE(Until("TutorialUnlockRestaurant - Step 0"));
    auto* screen = ui.Find("Canvas/WorldInterface")->GetComponent<WorldInterface>();
    // The button is asked from the panel itself, so the count below belongs to the very button the
    // lesson should point at.
    engine::Button* unlock = screen->GetNewRestaurantPanel()->GetUnlockButton();
    ASSERT_NE(unlock, nullptr);
    int unlocks = 0;
    engine::Subscription counted = unlock->onClick.Add([&] { ++unlocks; });
    ASSERT_TRUE(TapHole());
    EXPECT_EQ(unlocks, 1) << "the press on the hole clicked the unlock button";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Termina step del tutorial"));
    // Finishing a restaurant that is not the last one must lead to the next restaurant and not to
    // another world.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "TutorialManager: travel lesson")) << "not the world's last restaurant";
}

// A world's last restaurant finished: its window's claim opens the next world and, when that world is available,
// points at the world-selection button; the last available world gets no travel lesson.
struct WorldEndCase {
    const char* name;
    bool nextWorldAvailable;
    // World records expected after the claim: 2 when it opens the next world, 1 when there is none
    // to open.
    size_t worldRecords;
};

class WorldEndClaimTest : public MapLessonTest, public testing::WithParamInterface<WorldEndCase> {};

// The whole first world is won, with the last restaurant's reward left unclaimed, so the claim in
// its window is the event that ends the world.
TEST_P(WorldEndClaimTest, TheCompletedWindowsClaimStartsTheTravelLessonOnlyTowardsAnAvailableWorld) {
    const WorldEndCase& c = GetParam();
    // The first world is the last available one unless the second is.
    for (size_t w = 1; w < controller->worldSettings.size(); ++w) {
        // The loop begins at 1 and leaves the first world's setting alone. The second world
        // follows the case, later ones are made unavailable, and empty entries are skipped.
        if (controller->worldSettings[w]) controller->worldSettings[w]->available = w == 1 && c.nextWorldAvailable;
    }
    // A lesson leaves such a mark when it is done. Setting it beforehand keeps the first-level
    // lesson from taking the map.
    Preferences::SetInt("After1_1", 1);
    const std::vector<RestaurantSO*>& restaurants = controller->worldSettings[0]->restaurants;
    for (size_t r = 0; r < restaurants.size(); ++r) {
        // This makes restaurant r the current one, and the two calls below write to whichever is
        // current.
        EnterRestaurant(0, static_cast<int>(r), 0);
        Progress().CurrentRestaurantData()->ApplyLevelChanges(
            std::vector<D>(restaurants[r]->restaurantLevels.size(), D::THREE_STAR));
        // With three restaurants, 0 and 1 would get GIVEN and 2 would get GIVING, so a single
        // window is left waiting on the map.
        Progress().CurrentRestaurantData()->SetFullRestaurantReward(
            r + 1 < restaurants.size() ? RESTAURANT_REWARD::GIVEN : RESTAURANT_REWARD::GIVING);
    }
    // Keys are counted from the stars set in the loop, so this comes after it and before the map
    // is loaded.
    Progress().UpdateKeysInWorld(restaurants);
    loader->LoadScene("World1");
    RunChange();
    Seconds(1);
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantCompletedPanel"));
    engine::Node* world = ui.Find("Canvas/WorldInterface/SafeArea/TopBar/WorldButton");
    ASSERT_NE(world, nullptr);
    int travels = 0;
    engine::Subscription counted = world->GetComponent<engine::Button>()->onClick.Add([&] { ++travels; });
    ui.Tap("Canvas/WorldInterface/RestaurantCompletedPanel/Panel/ClaimButton");
    EXPECT_EQ(Progress().Worlds().size(), c.worldRecords);
    if (!c.nextWorldAvailable) {
        // Two seconds are given so that a lesson starting late would still be caught.
        Seconds(2);
        EXPECT_FALSE(log.Contains(LogLevel::Info, "TutorialManager: travel lesson"));
        // The world is not marked as completed while there is no available world to go to, even
        // with its restaurants finished.
        EXPECT_FALSE(Progress().World(0)->CompletedWorld());
        return;
    }
    // The log is read without waiting. A lesson that started some time after the claim would fail
    // here, where Until would let it pass.
    ASSERT_TRUE(log.Contains(LogLevel::Info, "TutorialManager: travel lesson")) << "started by the claim itself";
    EXPECT_TRUE(Progress().World(0)->CompletedWorld());
    Seconds(1);
    ASSERT_TRUE(TapHole());
    EXPECT_EQ(travels, 1) << "the hole is over the world-selection button";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldEndClaimTest,
                         testing::Values(WorldEndCase{"NextWorldAvailable", true, 2},
                                         WorldEndCase{"LastAvailableWorld", false, 1}),
                         [](const testing::TestParamInfo<WorldEndCase>& info) { return std::string(info.param.name); });

// The daily reward's lesson on the arrival before the sixth level ends in the store's review request, against the
// store's scripted answers: asked once, recorded on the device whatever the store answers.
struct ReviewCase {
    const char* name;
    ScriptedInAppReviewService::Step request;
    ScriptedInAppReviewService::Step launch;
    // Expected calls to launch the review flow. A launch that fails still counts as one.
    int launches;
};

class ReviewRequestTest : public MapLessonTest, public testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewRequestTest, IsAskedOnceBeforeTheSixthLevelAndRecordedWhenTheStoreHasAnswered) {
    const ReviewCase& c = GetParam();
    // The scripted store must be in place, with its answers set, before the arrival that asks for
    // the review.
    ScriptedInAppReviewService& store = ScriptedInAppReviewService::Install();
    store.request = c.request;
    store.launch = c.launch;
    ArriveOnMap(UpTo(6));
    ASSERT_TRUE(Until("TutorialRateMe - Step 0"));
    // These marks are checked at step 0, before waiting for step 1, so they do not depend on the
    // store's answer.
    EXPECT_EQ(Preferences::GetInt("After6_1", 0), 1);
    EXPECT_EQ(Preferences::GetInt("ReviewRequested", 0), 1);
    EXPECT_EQ(Preferences::GetString("lastVersionRated", ""), DeviceInfo::ApplicationVersion());
    EXPECT_FALSE(WorldMenuController::InterruptAutoOpen) << "the map is the player's while the store answers";
    ASSERT_TRUE(Until("TutorialRateMe - Step 1", 2));
    EXPECT_EQ(store.requests, 1);
    EXPECT_EQ(store.launches, c.launches);
    // This mark is checked after step 1, when the store has answered or failed.
    EXPECT_EQ(Preferences::GetInt("After13_1", 0), 1);

    // A second arrival with the same progress: the recorded request must keep the store from being
    // asked again.
    loader->LoadScene("World1");
    RunChange();
    Seconds(2);
    EXPECT_EQ(store.requests, 1) << "asked once on this device";
}

// A review needs a request and then a launch. TicketRefused and StoreUnreachable fail at the
// request, so their scripted launch is not reached and 0 launches are expected. FlowFails gets
// past the request and fails in the launch, which still counts as 1.
INSTANTIATE_TEST_SUITE_P(StoreAnswers, ReviewRequestTest,
                         testing::Values(ReviewCase{"FlowShown", ScriptedInAppReviewService::Step::After(2),
                                                    ScriptedInAppReviewService::Step::After(3), 1},
                                         ReviewCase{"TicketRefused", ScriptedInAppReviewService::Step::Failing(),
                                                    ScriptedInAppReviewService::Step::After(1), 0},
                                         ReviewCase{"StoreUnreachable", ScriptedInAppReviewService::Step::Throwing(),
                                                    ScriptedInAppReviewService::Step::After(1), 0},
                                         ReviewCase{"FlowFails", ScriptedInAppReviewService::Step::After(1),
                                                    ScriptedInAppReviewService::Step::Throwing(), 1}),
                         [](const testing::TestParamInfo<ReviewCase>& info) { return std::string(info.param.name); });

// The old version stored here differs from the running one, so the comparison passes only if the
// arrival writes it anew.
TEST_F(MapLessonTest, OnceTheReviewWasAskedEachArrivalRecordsTheVersionThePlayerRuns) {
    Preferences::SetInt("ReviewRequested", 1);
    Preferences::SetString("lastVersionRated", "0.0.1");
    ArriveOnMap(UpTo(1));
    EXPECT_EQ(Preferences::GetString("lastVersionRated", ""), DeviceInfo::ApplicationVersion());
}

// The one-time plate-level rewards.
class PlateRewardTest : public MapLessonTest {
protected:
    // Null when the map has no runner; the tests check for it before raising unlock events.
    TutorialManager* Runner() {
        engine::Node* node = ui.Find("Canvas/TutorialManager");
        return node ? node->GetComponent<TutorialManager>() : nullptr;
    }
    // Counts whole lines that match exactly, each match adding 1. Until can tell just whether a
    // line exists, not how many there are.
    int Granted() const {
        int n = 0;
        for (const LogCapture::Line& line : log.Lines())
            n += line.text == "TutorialManager: granted Tutorial.PlateLevelReward";
        return n;
    }
    // The six seconds let the claim play out, so that the next popup is free to come.
    void Claim() {
        ui.Tap("Canvas/WorldInterface/CurrencyLayer/GlobalReward/ClaimButton");
        Seconds(6);
    }
};

// The keys end in the level's index from zero, so _2, _12 and _19 are levels 3, 13 and 20. The
// first two unlock events deal with levels 3 and 13; level 20 has to wait until the popup of level
// 13 is claimed.
TEST_F(PlateRewardTest, TwoUnrewardedPlateLevelsAreRewardedOneAfterTheOtherInLevelOrder) {
    Preferences::SetInt("After1_1", 1);
    std::vector<D> levels(20, D::THREE_STAR);
    ArriveOnMap(levels);  // plate levels 13 and 20 are open, neither rewarded
    ASSERT_NE(Runner(), nullptr);
    Progress().CallUnlockLevelEvent();
    // Either sign will do: the log line within 6 frames, or the reward already recorded.
    ASSERT_TRUE(Until("TutorialManager: plate level reward for PlateLevelGlobalReward_0_0_2", 0.1) ||
                Preferences::GetInt("PlateLevelGlobalReward_0_0_2", 0) == 1);
    EXPECT_EQ(Preferences::GetInt("PlateLevelGlobalReward_0_0_2", 0), 1) << "the first one's lesson rewards it";
    Progress().CallUnlockLevelEvent();
    ASSERT_TRUE(Until("TutorialManager: granted Tutorial.PlateLevelReward"));
    EXPECT_EQ(Preferences::GetInt("PlateLevelGlobalReward_0_0_12", 0), 1) << "recorded with the grant";
    EXPECT_EQ(Preferences::GetInt("PlateLevelGlobalReward_0_0_19", 0), 0);
    // Raised while the popup is still unclaimed, so it must not bring a second grant.
    Progress().CallUnlockLevelEvent();
    Frames(2);
    EXPECT_EQ(Granted(), 1) << "one popup at a time";
    Claim();
    // The test raises no event between the claim and this line, so level 20's reward comes up
    // without a new one.
    ASSERT_TRUE(Until("TutorialManager: plate level reward for PlateLevelGlobalReward_0_0_19"));
    // The grant's line is already in the log from level 13, so Until would return at once. The
    // count is polled instead, for at most 180 frames, or 3 seconds.
    for (int i = 0; i < 180 && Granted() < 2; ++i) Frames(1);
    EXPECT_EQ(Granted(), 2);
    Claim();
    Progress().CallUnlockLevelEvent();
    Seconds(3);
    EXPECT_EQ(Granted(), 2) << "a rewarded plate level never shows its popup again";
}

TEST_F(PlateRewardTest, ThePopupWaitsForTheUnlockAndItsDelayInRealTimeWhileTheGameStandsStill) {
    Preferences::SetInt("After1_1", 1);
    ArriveOnMap(std::vector<D>(12, D::THREE_STAR));
    ASSERT_NE(Runner(), nullptr);
    // With the game's time stopped, a delay measured in scaled time would never end, so a popup
    // that still comes shows that real time is used.
    engine::Time::SetTimeScale(0);
    // Index 12 is level 13. The popup is due after 1.2 + 1 = 2.2 seconds: the check at 2.1 finds
    // none and the one at 2.3 finds it.
    LevelSelector::OnUnlockLevels.Raise(1.2f, 12);
    Seconds(2.1);
    EXPECT_EQ(Granted(), 0);
    Seconds(0.2);
    EXPECT_EQ(Granted(), 1) << "1.2 s of unlock and 1 s of delay";
    engine::Time::SetTimeScale(1);
    LevelSelector::OnUnlockLevels.Raise(1.2f, 3);  // not a plate level
    // Longer than the 2.2 seconds a reward would need, so an unchanged count means that none was
    // due.
    Seconds(3);
    EXPECT_EQ(Granted(), 1);
}

}  // namespace
