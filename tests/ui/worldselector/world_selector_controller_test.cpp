// The world carousel: its arithmetic (swipes, wrapping arrows, snap positions, card scales), the scene as the map's
// world button opens it with the cards' stars and locks, the travel to an unlocked world, the quit offer and the
// check of the world-selection lesson with the record kept for the world the player travelled from.
#include "ui/worldselector/world_selector_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/pop_up_manager.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/player_progress_data.h"
#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/rect_transform.h"
#include "ui/worldmap/world_map_fixture.h"
#include "ui/worldselector/world_selector.h"
#include "ui/worldselector/world_selector_scene.h"

namespace {

// --- Arithmetic ---

struct Swipe {
    // One drag over a row of cards: the card selected before it, the distance dragged and the card
    // expected afterwards.
    int selected;
    // Positive when the pointer moved left, which brings in the next card.
    float diff;  // press x - release x
    int cards;
    int expected;
};

TEST(WorldCarouselArithmetic, SwipesPastTheThresholdMoveOneCardAndStopAtTheEnds) {
    constexpr float threshold = 36;
    // The threshold itself does not count: 36 and -36 stay on card 1, while 40 goes to 2 and -40
    // to 0. However long the drag, it moves one card at most and stops at the ends, so 200 on card
    // 4 of 5 stays on 4, and a single card cannot move.
    for (const Swipe& s : {Swipe{1, 10, 5, 1}, Swipe{1, 36, 5, 1}, Swipe{1, -36, 5, 1}, Swipe{1, 40, 5, 2},
                           Swipe{1, -40, 5, 0}, Swipe{0, -200, 5, 0}, Swipe{4, 200, 5, 4}, Swipe{0, 50, 1, 0}}) {
        EXPECT_EQ(WorldSelectorController::IndexAfterSwipe(s.selected, s.diff, threshold, s.cards), s.expected)
            << s.selected << " " << s.diff;
    }
}

TEST(WorldCarouselArithmetic, ArrowsWrapAroundTheRow) {
    EXPECT_EQ(WorldSelectorController::NextIndex(3, 5), 4);
    EXPECT_EQ(WorldSelectorController::NextIndex(4, 5), 0);
    EXPECT_EQ(WorldSelectorController::PreviousIndex(1, 5), 0);
    EXPECT_EQ(WorldSelectorController::PreviousIndex(0, 5), 4);
    // An empty row gives 0, which a plain remainder by the number of cards could not.
    EXPECT_EQ(WorldSelectorController::NextIndex(0, 0), 0);
}

TEST(WorldCarouselArithmetic, TheSnapFollowsItsCurveClampedAndEndsCentred) {
    const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The target is the shift that brings a card to the centre: 360 - 600 = -240.
    EXPECT_FLOAT_EQ(WorldSelectorController::SnapTarget(360, 600), -240);
    EXPECT_FLOAT_EQ(WorldSelectorController::SnapPosition(0, -240, ease, 0), 0);
    // The ease curve is at 0.5 halfway through, so the row has covered half of the way, -120.
    EXPECT_FLOAT_EQ(WorldSelectorController::SnapPosition(0, -240, ease, 0.5f), -120);
    EXPECT_FLOAT_EQ(WorldSelectorController::SnapPosition(0, -240, ease, 1), -240);
    // A curve that overshoots never carries the row past its target.
    const engine::AnimationCurve overshoot = engine::AnimationCurve::Linear(0, -0.5f, 1, 1.5f);
    // The curve starts at -0.5 and ends at 1.5. Unclamped, the row would begin at 120, on the
    // wrong side, and finish at -360, beyond the target.
    EXPECT_FLOAT_EQ(WorldSelectorController::SnapPosition(0, -240, overshoot, 0), 0);
    EXPECT_FLOAT_EQ(WorldSelectorController::SnapPosition(0, -240, overshoot, 1), -240);
}

TEST(WorldCarouselArithmetic, CardsShrinkWithTheirDistanceFromTheCentre) {
    struct Case {
        float d;
        float scale;
    };
    // The scale falls evenly from 1 at the centre to 0.75 at a distance of 360. At 180 it is
    // halfway, 0.875, and at 900 it stays at 0.75 instead of shrinking further.
    for (const Case& c : {Case{0, 1}, Case{180, 0.875f}, Case{360, 0.75f}, Case{900, 0.75f}}) {
        EXPECT_FLOAT_EQ(WorldSelector::ScaleFor(c.d, 360, 0.75f, 1), c.scale) << c.d;
    }
}

// --- The scene ---

class WorldSelectorSceneTest : public WorldMapTest {
protected:
    // The base fixture goes first, since its controller and texts are used here. The carousel's
    // texts are appended to the fixture's own, so that one parse covers both.
    void SetUp() override {
        WorldMapTest::SetUp();
        std::string texts = kTexts;
        texts += "WorldName.0,Sunny City\nWorldName.1,Mexico\nWorldName.2,Japan\nWorldName.3,Brazil\n";
        texts += "Label.Quit,Quit\nLabel.ConflictAccept,Are you sure?\nWorldSelector.ComingSoon,Coming soon\n";
        Localization::Parse(texts);
        // Registration has to come before the instantiation by path on the next line.
        PopUpManager::RegisterTemplates();
        popups = engine::Resources::Instantiate(PopUpManager::kTemplatePath)->GetComponent<PopUpManager>();
        engine::SceneManager::SetBuildList({"Assets/Scenes/InitScene.unity", "Assets/Scenes/WorldSelector.unity",
                                            "Assets/Scenes/World1.unity", "Assets/Scenes/Restaurant1.unity"});
    }
    void TearDown() override {
        // The tests open the second world on the settings themselves, so the first world is made
        // the one available again, before the base tears down the controller this goes through.
        for (WorldSettingsSO* world : controller->worldSettings)
            world->available = world == controller->worldSettings[0];
        WorldMapTest::TearDown();
    }

    // The player holds the first two worlds, the second one untouched; the selection opens from the first.
    void OpenWithTwoWorlds() {
        // Makes the second world available before the progress moves into it.
        controller->worldSettings[1]->available = true;
        EnterRestaurant(0, 0, 0);
        // These come to 3 + 2 + 0 = 5 stars, the number the star text and the bar are checked
        // against.
        Progress().CurrentRestaurantData()->ApplyLevelChanges(
            {LEVEL_DIFFICULTY::THREE_STAR, LEVEL_DIFFICULTY::TWO_STAR, LEVEL_DIFFICULTY::UNLOCKED});
        // Passing through world 1 unlocks it without playing anything there; going back to world 0
        // makes that the world the selection opens from.
        Progress().SetCurrentWorldIndex(1, true);
        Progress().SetCurrentWorldIndex(0, false);
        Open();
    }
    // The sixty frames let the row come to rest before a test looks at it. A fatal assertion
    // leaves just this helper and not the test that called it, which is why the tests check the
    // carousel pointer again.
    void Open() {
        loader->LoadScene(WorldSelectorScene::kSceneName);
        RunChange();
        Frames(60);
        engine::Node* root = ui.Find("Canvas/WorldSelectorController");
        ASSERT_NE(root, nullptr);
        carousel = root->GetComponent<WorldSelectorController>();
    }
    const std::vector<WorldSelector*>& Cards() const { return carousel->WorldSelectors(); }
    // Distance of a card from the horizontal centre, 360, on either side; below 1 counts as
    // centred.
    float Offset(int card) const { return std::fabs(Cards()[card]->GetNode()->Position().x - 360); }
    // Path of a card, or of a node within it, in the row. The names count worlds from one while
    // the indices count from zero: World2 is card 1.
    static std::string Card(const std::string& name) { return "Canvas/WorldSelectorController/Worlds/" + name; }

    PopUpManager* popups = nullptr;
    // Null until Open has found the scene's root.
    WorldSelectorController* carousel = nullptr;
};

TEST_F(WorldSelectorSceneTest, ShowsEveryWorldThenTheComingSoonCardWithStarsAndLocks) {
    OpenWithTwoWorlds();
    ASSERT_NE(carousel, nullptr);
    const int worlds = static_cast<int>(controller->worldSettings.size());
    // The coming-soon card stands after the worlds, hence one card more than there are worlds.
    ASSERT_EQ(static_cast<int>(Cards().size()), worlds + 1);
    EXPECT_TRUE(Cards()[0]->Unlocked());
    EXPECT_TRUE(Cards()[1]->Unlocked());
    EXPECT_FALSE(Cards()[2]->Unlocked());
    EXPECT_FALSE(Cards().back()->Unlocked());
    // This card carries a marker in place of a world's index, so it cannot be taken for a world to
    // travel to.
    EXPECT_EQ(Cards().back()->myWorldIndex, WorldSelector::kComingSoon);

    EXPECT_EQ(ui.TextOf(Card("World1/Name")), "Sunny City");
    EXPECT_EQ(ui.TextOf(Card("ComingSoon/Name")), "Coming soon");
    // Three stars a level, worked out from the card's own level count so that the test keeps up
    // with the content.
    const std::string possible = std::to_string(Cards()[0]->levelsInWorld * 3);
    EXPECT_EQ(ui.TextOf(Card("World1/Progress/Stars")), "5/" + possible);
    EXPECT_TRUE(IsShown(Card("World1/Progress")));
    // A locked world shows no progress at all, rather than an empty bar.
    EXPECT_FALSE(IsShown(Card("World3/Progress")));

    // The current world's card rests centred and largest, the previous arrow hidden on the first card.
    EXPECT_EQ(carousel->SelectedWorld(), 0);
    EXPECT_LT(Offset(0), 1);
    // Both ends of the scale rule in the scene: the centred card has the full scale and its
    // neighbour has less.
    EXPECT_FLOAT_EQ(Cards()[0]->GetCurrentScale(), carousel->maxScale);
    EXPECT_LT(Cards()[1]->GetCurrentScale(), carousel->maxScale);
    EXPECT_FALSE(IsShown("Canvas/WorldSelectorController/PreviousButton"));
    EXPECT_TRUE(IsShown("Canvas/WorldSelectorController/NextButton"));
}

TEST_F(WorldSelectorSceneTest, EachStarBarFillsItsShareOfThePossibleStarsAndAWorldWithoutLevelsDrawsEmpty) {
    // The second world is left without levels (this test's copy of the content): "0/0", which must not read as
    // complete.
    for (RestaurantSO* restaurant : controller->worldSettings[1]->restaurants) restaurant->restaurantLevels.clear();
    // The scene is registered again with the changed content before it opens; the assertion on the
    // level count below confirms that the cards were built from it.
    WorldSelectorScene::Register(db);
    OpenWithTwoWorlds();
    ASSERT_NE(carousel, nullptr);
    ASSERT_EQ(Cards()[1]->levelsInWorld, 0);
    struct Case {
        std::string card;
        float share;
    };
    // The first world's share is its 5 stars over three per level. For the second, dividing 0 by 0
    // would give no usable width, so an empty bar is expected.
    for (const Case& c :
         {Case{"World1", 5.0f / static_cast<float>(Cards()[0]->levelsInWorld * 3)}, Case{"World2", 0.0f}}) {
        auto* bar = ui.Find(Card(c.card + "/Progress/Bar"))->GetComponent<engine::RectTransform>();
        auto* fill = ui.Find(Card(c.card + "/Progress/Bar/Fill"))->GetComponent<engine::RectTransform>();
        ASSERT_NE(fill, nullptr) << c.card;
        // Compared with the bar's own width, so the check does not depend on the layout's size.
        EXPECT_NEAR(fill->Width(), bar->Width() * c.share, 0.01f) << c.card;
    }
    EXPECT_EQ(ui.TextOf(Card("World2/Progress/Stars")), "0/0");
}

TEST_F(WorldSelectorSceneTest, ArrowsAndSwipesMoveTheRowWhichComesToRestCentred) {
    OpenWithTwoWorlds();
    ASSERT_NE(carousel, nullptr);
    ui.Tap("Canvas/WorldSelectorController/NextButton");
    Frames(60);
    EXPECT_EQ(carousel->SelectedWorld(), 1);
    EXPECT_LT(Offset(1), 1);

    // A short swipe snaps back, a long one moves one card.
    ui.Drag(Cards()[1]->GetNode(), {-20, 0});
    Frames(60);
    EXPECT_EQ(carousel->SelectedWorld(), 1);
    EXPECT_LT(Offset(1), 1);
    ui.Drag(Cards()[1]->GetNode(), {-120, 0});
    Frames(60);
    EXPECT_EQ(carousel->SelectedWorld(), 2);
    ui.Drag(Cards()[2]->GetNode(), {120, 0});
    Frames(60);
    EXPECT_EQ(carousel->SelectedWorld(), 1);

    // To the coming-soon card, where the next arrow hides; the arrows themselves wrap.
    const int last = static_cast<int>(Cards().size()) - 1;
    // Tapping until the last card is reached, rather than a fixed number of times, works for any
    // number of worlds.
    while (carousel->SelectedWorld() != last) {
        ui.Tap("Canvas/WorldSelectorController/NextButton");
        Frames(60);
    }
    EXPECT_FALSE(IsShown("Canvas/WorldSelectorController/NextButton"));
    // The arrow is hidden on the last card, so its handler is called directly to reach the wrap
    // from the last card to the first.
    carousel->OnNextWorld();
    Frames(60);
    EXPECT_EQ(carousel->SelectedWorld(), 0);

    // Scrolling off: neither drags nor arrows move it.
    carousel->DisableScroll();
    // The same drag length moved a card earlier in this test, so staying on card 0 comes from the
    // disabled scrolling.
    ui.Drag(Cards()[0]->GetNode(), {-120, 0});
    ui.Tap("Canvas/WorldSelectorController/NextButton");
    Frames(60);
    EXPECT_EQ(carousel->SelectedWorld(), 0);
}

TEST_F(WorldSelectorSceneTest, ALockedCardRefusesAndAnUnlockedOneTravelsToItsWorld) {
    OpenWithTwoWorlds();
    ASSERT_NE(carousel, nullptr);
    // Two steps bring the third world's card, the first locked one, to the centre before it is
    // tapped.
    carousel->OnNextWorld();
    carousel->OnNextWorld();
    Frames(60);
    ui.Tap(Card("World3"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, WorldSelector::kNotUnlocked));
    // The refusal is logged and no scene change begins; the current world is left as it was.
    EXPECT_FALSE(loader->ChangingScene());

    carousel->OnPreviousWorld();
    Frames(60);
    ui.Tap(Card("World2"));
    EXPECT_EQ(Progress().CurrentWorldIndex(), 1);
    // Travelling also picks the restaurant: the last one unlocked in the world the player goes to.
    EXPECT_EQ(Progress().CurrentRestaurantIndex(), Progress().GetLastRestaurantUnlockedInWorld(1));
    // The change has begun but is not run to its end here, so the carousel is still there to be
    // asked for its departure world.
    EXPECT_TRUE(loader->ChangingScene());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "WorldSelector: travelling to world 2"));
    // The lesson's record stays with the world the player left from.
    EXPECT_EQ(carousel->DepartureWorld(), 0);
    // The map reads this flag on arrival, and then opens no restaurant by itself.
    EXPECT_TRUE(controller->ComingFromWorldSelector);
}

TEST_F(WorldSelectorSceneTest, TheBackKeyOffersToQuit) {
    OpenWithTwoWorlds();
    ASSERT_NE(carousel, nullptr);
    engine::Keyboard::Press(engine::Key::Escape);
    Frames(1);
    engine::Keyboard::Release(engine::Key::Escape);
    Frames(2);
    ASSERT_EQ(popups->CurrentActiveWindow(), popups->popUp);
    // The prompt alone must not quit; the request comes with the tap on its accept button.
    EXPECT_FALSE(DeviceInfo::QuitRequested());
    ui.Tap(popups->acceptButton->GetNode());
    EXPECT_TRUE(DeviceInfo::QuitRequested());
}

// The lesson is offered when the next world is unlocked and untouched, unless it was done for this departure.
struct Lesson {
    const char* name;
    // The record of the lesson, kept for the world the selection was opened from.
    bool doneForThisWorld;
    // True when a restaurant of the next world already has level data, even without a star.
    bool nextWorldPlayed;
    bool shown;
};

class WorldSelectLessonTest : public WorldSelectorSceneTest, public testing::WithParamInterface<Lesson> {};

TEST_P(WorldSelectLessonTest, FollowsTheRecordOfTheWorldTheSelectionWasOpenedFrom) {
    const Lesson& c = GetParam();
    // The record is stored in the preferences, so one left by another test is removed before the
    // case sets its own.
    Preferences::DeleteKey(WorldSelectorController::TutorialKey(0));
    if (c.doneForThisWorld) WorldSelectorController::MarkWorldSelectTutorialDone(0);
    controller->worldSettings[1]->available = true;
    EnterRestaurant(0, 0, 0);
    if (c.nextWorldPlayed) {
        EnterRestaurant(1, 0, 0);
        // A single unlocked level is enough for the world to count as played. World 0 is then made
        // current again, so that the selection still departs from there.
        Progress().CurrentRestaurantData()->ApplyLevelChanges({LEVEL_DIFFICULTY::UNLOCKED});
        Progress().SetCurrentWorldIndex(0, false);
    } else {
        // Here the next world is made current and left again without any level data, so it stays
        // untouched.
        Progress().SetCurrentWorldIndex(1, true);
        Progress().SetCurrentWorldIndex(0, false);
    }
    Open();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(IsShown("Canvas/WorldSelectTutorial"), c.shown);
}

// Each of the two reasons to hide the lesson is set alone, so either one has to be enough; with
// neither, the lesson shows.
INSTANTIATE_TEST_SUITE_P(Check, WorldSelectLessonTest,
                         testing::Values(Lesson{"NextWorldNew", false, false, true},
                                         Lesson{"DoneForThisDeparture", true, false, false},
                                         Lesson{"NextWorldAlreadyPlayed", false, true, false}),
                         [](const testing::TestParamInfo<Lesson>& info) { return std::string(info.param.name); });

TEST_F(WorldSelectorSceneTest, TheLessonRecordWrittenForADepartureIsTheOneItsCheckReads) {
    Preferences::DeleteKey(WorldSelectorController::TutorialKey(0));
    OpenWithTwoWorlds();
    ASSERT_NE(carousel, nullptr);
    // The lesson shows at first, so the record for world 0 is not there yet.
    ASSERT_TRUE(IsShown("Canvas/WorldSelectTutorial"));
    // The lesson's travel makes world 1 current before it writes its record; the departure stays world 0.
    carousel->OnNextWorld();
    Frames(60);
    // Selecting the card makes world 1 current, so from here on the current world and the
    // departure differ.
    Cards()[1]->OnWorldSelected();
    WorldSelectorController::MarkWorldSelectTutorialDone(carousel->DepartureWorld());
    // The record lands under world 0, the key the lesson's check reads when the selection opens
    // from there. Writing it for the current world would fill the key of world 1 instead, and the
    // lesson would be offered again from world 0.
    EXPECT_EQ(Preferences::GetInt(WorldSelectorController::TutorialKey(0)), 1);
    EXPECT_EQ(Preferences::GetInt(WorldSelectorController::TutorialKey(1)), 0);
}

}  // namespace
