// The donut café's first lesson in its own kitchen scene: a step on a station leaves only that station pressable
// and advances when the player presses it; the first-burn lesson leaves only the burnt cooker pressable.
#include "tutorial/tutorial_restaurant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/content/level_difficulty_so.h"
#include "data/content/powerups.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_scene.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/driver/node_paths.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "tutorial/tutorial_highlight_element.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/game_interface.h"
#include "ui/level/game_top_bar.h"
#include "ui/level/second_chance_panel.h"

namespace {

class TutorialRestaurantTest : public GameContentTest {
protected:
    void SetUp() override {
        StartOnGameContent();
        EnterRestaurant(0, 0, 0);
        ASSERT_TRUE(test_kitchen::PrepareLevel(*controller, db, db.Get<LevelDifficultySO>("DonutCafe.Level1.D1")));
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
        engine::SceneManager::LoadScene("Restaurant1");
        Frames(1);
        tutorial = GameInterface::Instance.Get()->TutorialRestaurant();
        eggButton = Find("Kitchen/Zones/EggZone/EggButton")->GetComponent<CookerButton>();
        pan = Find("Kitchen/Zones/EggZone/Pans/Pan0")->GetComponent<Cooker>();
        plate = Find("Kitchen/Zones/EggZone/Plate0")->GetComponent<Plate>();
    }

    engine::Node* Find(const char* path) {
        engine::Node* node = engine::SceneManager::ActiveScene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    void Press(const engine::Node* node) {
        auto at = engine::NodePaths::ScreenPointOf(*node);
        ASSERT_TRUE(at);
        engine::PointerInput::Down(*at);
        engine::PointerInput::Up(*at);
        Frames(2);
    }
    // Taps through the chef's lines until the step of that type is on.
    void ReadUntil(RestaurantStepType type) {
        const auto& steps = GameManager::Instance.Get()->CurrentLevel()->tutorial->TutorialSteps();
        for (int i = 0; i < 20 && steps[tutorial->CurrentStep()]->RestaurantStepType() != type; ++i) {
            Frames(30);
            engine::PointerInput::Down({360, 1200});
            engine::PointerInput::Up({360, 1200});
            Frames(2);
        }
        ASSERT_EQ(steps[tutorial->CurrentStep()]->RestaurantStepType(), type);
    }

    // Plays the lesson as a player would until a step of that type is on (to its end for None): taps anywhere
    // for the chef's lines, taps on what a station step points at, waits for the rest. `look` sees each step
    // before it is played.
    void PlayLesson(RestaurantStepType until, const std::function<void(const TutorialRestaurantStepSO&)>& look = {}) {
        const auto& steps = GameManager::Instance.Get()->CurrentLevel()->tutorial->TutorialSteps();
        for (int i = 0; i < 40 && !tutorial->StartLevel(); ++i) {
            int at = tutorial->CurrentStep();
            const TutorialRestaurantStepSO& step = *steps[at];
            if (step.RestaurantStepType() == until) return;
            if (look) look(step);
            if (engine::RectTransform* station = StationOf(step)) {
                TapAt(station->ScreenRect()->Center());
            } else if (IsTapStep(step.RestaurantStepType())) {
                Frames(4);
                TapAt({360, 1200});
            }
            for (int f = 0; f < 900 && tutorial->CurrentStep() == at && !tutorial->StartLevel(); ++f) Frames(1);
            ASSERT_TRUE(tutorial->StartLevel() || tutorial->CurrentStep() != at) << step.AssetName();
        }
        ASSERT_TRUE(until == RestaurantStepType::None ? tutorial->StartLevel()
                                                      : steps[tutorial->CurrentStep()]->RestaurantStepType() == until);
    }
    void TapAt(engine::Vec2 at) {
        engine::PointerInput::Down(at);
        engine::PointerInput::Up(at);
        Frames(2);
    }
    // The station a step unblocks and points at; null for the steps on no station.
    static engine::RectTransform* StationOf(const TutorialRestaurantStepSO& step) {
        switch (step.RestaurantStepType()) {
            case RestaurantStepType::Sell:
            case RestaurantStepType::ClickCookerButton:
            case RestaurantStepType::ClickCooker:
            case RestaurantStepType::ClickIngredientButton:
                return GameManager::Instance.Get()->UnblockKitchenElement(step.KitchenElement(),
                                                                          step.RestaurantStepType());
            default:
                return nullptr;
        }
    }
    static bool IsTapStep(RestaurantStepType type) {
        switch (type) {
            case RestaurantStepType::Click:
            case RestaurantStepType::Combo:
            case RestaurantStepType::Garbage:
            case RestaurantStepType::Objetive:
            case RestaurantStepType::Restriction:
            case RestaurantStepType::Time:
            case RestaurantStepType::CustomerTimeBar:
                return true;
            default:
                return false;
        }
    }

    TutorialRestaurant* tutorial = nullptr;
    CookerButton* eggButton = nullptr;
    Cooker* pan = nullptr;
    Plate* plate = nullptr;
};

TEST_F(TutorialRestaurantTest, StationStepUnblocksItsStationAndAdvancesOnItsPress) {
    Frames(70);  // the lesson starts after a second
    ReadUntil(RestaurantStepType::ClickCookerButton);
    EXPECT_FALSE(eggButton->BlockElement()) << "the step points at the egg button";
    EXPECT_TRUE(pan->BlockElement());
    EXPECT_TRUE(plate->BlockElement());
    int step = tutorial->CurrentStep();
    Press(eggButton->GetNode());
    EXPECT_TRUE(pan->Enable());
    EXPECT_EQ(tutorial->CurrentStep(), step + 1) << "waiting for the pan";
    EXPECT_TRUE(eggButton->BlockElement());
    for (int i = 0; i < 600 && !pan->Cooked(); ++i) Frames(1);
    Frames(2);
    EXPECT_EQ(tutorial->CurrentStep(), step + 2) << "the cooked egg is the next step";
    EXPECT_FALSE(pan->BlockElement());
    Press(pan->GetNode());
    EXPECT_EQ(plate->PlateElements().size(), 1u);
    EXPECT_EQ(tutorial->CurrentStep(), step + 3) << "serving";
    EXPECT_FALSE(plate->BlockElement()) << "the plate holding the egg";
}

// The lesson's combos never run out until its combo step has been read; from then on the window is the scene's.
TEST_F(TutorialRestaurantTest, LeavingTheComboStepGivesTheComboWindowItsLengthBack) {
    Frames(70);
    ComboPanel* combo = GameInterface::Instance.Get()->topBar->ComboHolder();
    ASSERT_NE(combo, nullptr);
    PlayLesson(RestaurantStepType::Combo);
    combo->OnPlateSold(nullptr);
    Seconds(10);
    EXPECT_GT(combo->ComboCounter(), 0) << "endless while the lesson explains it";
    PlayLesson(RestaurantStepType::Objetive);
    combo->OnPlateSold(nullptr);
    Seconds(3.1);  // the scene's window
    EXPECT_EQ(combo->ComboCounter(), 0);
}

// Whatever a step points at, on the stove or in the top bar, the chef's bubble leaves it in view.
TEST_F(TutorialRestaurantTest, TheChefsBubbleNeverCoversWhatItsStepPointsAt) {
    Frames(70);
    GameTopBar* bar = GameInterface::Instance.Get()->topBar;
    auto* bubble = tutorial->chefBubble->GetComponent<engine::RectTransform>();
    int looked = 0;
    PlayLesson(RestaurantStepType::None, [&](const TutorialRestaurantStepSO& step) {
        if (!tutorial->chefBubble->ActiveSelf()) return;
        const engine::RectTransform* target = StationOf(step);
        if (step.RestaurantStepType() == RestaurantStepType::Combo) {
            target = bar->ComboHolder()->GetNode()->GetComponent<engine::RectTransform>();
        } else if (step.RestaurantStepType() == RestaurantStepType::Objetive) {
            target = bar->objetiveImage->GetNode()->GetComponent<engine::RectTransform>();
        }
        if (!target) return;
        engine::Rect a = *bubble->ScreenRect(), b = *target->ScreenRect();
        EXPECT_FALSE(a.Overlaps(b)) << step.AssetName() << " covers its target";
        ++looked;
    });
    // Tap the egg, the pan, the plate, the egg again, the plate again, the combo bar and the goal.
    EXPECT_EQ(looked, 7);
}

TEST_F(TutorialRestaurantTest, FirstBurnLessonLeavesOnlyTheBurntCookerPressable) {
    auto* other = Find("Kitchen/Zones/EggZone/Pans/Pan1")->GetComponent<Cooker>();
    tutorial->GetNode()->SetActive(true);
    tutorial->FirstTimeBurn(pan);
    EXPECT_FALSE(pan->BlockElement());
    EXPECT_TRUE(other->BlockElement());
    EXPECT_TRUE(eggButton->BlockElement());
    EXPECT_TRUE(plate->BlockElement());
}

// Every station step opens the spotlight's last hole over its station, and a step with a hand points there.
TEST_F(TutorialRestaurantTest, EveryStationStepIsSpotlitAndPointedAt) {
    Frames(70);
    int looked = 0;
    PlayLesson(RestaurantStepType::None, [&](const TutorialRestaurantStepSO& step) {
        const engine::RectTransform* station = StationOf(step);
        if (!station) return;
        const engine::Vec2 centre = station->ScreenRect()->Center();
        std::vector<TutorialHighlightElement::ScreenHole> holes = tutorial->tutorialHighlightElement->OpenHoles();
        ASSERT_FALSE(holes.empty()) << step.AssetName();
        EXPECT_NEAR(holes.back().centre.x, centre.x, 2) << step.AssetName();
        EXPECT_NEAR(holes.back().centre.y, centre.y, 2) << step.AssetName();
        EXPECT_EQ(holes.size(), step.CustomerMenuCircle() ? 2u : 1u) << step.AssetName();
        EXPECT_EQ(tutorial->tutorialHand->ActiveSelf(), step.EnableHand()) << step.AssetName();
        if (step.EnableHand()) {
            auto at = engine::NodePaths::ScreenPointOf(*tutorial->tutorialHand);
            ASSERT_TRUE(at);
            EXPECT_LT(std::abs(at->y - centre.y), 80) << step.AssetName();
        }
        ++looked;
    });
    EXPECT_EQ(looked, 6);  // the egg, the pan, the plate, twice
    EXPECT_FALSE(tutorial->GetNode()->ActiveSelf()) << "the runner leaves when the lesson is over";
    EXPECT_TRUE(TutorialHighlightElement::Shown().empty());
}

// Tap steps end on frame ends: the press that ends one never ends the next, which listens only after three frame
// ends.
TEST_F(TutorialRestaurantTest, ThePressThatEndsOneTapStepNeverEndsTheNext) {
    Frames(70);
    ASSERT_EQ(tutorial->CurrentStep(), 0);
    Frames(4);
    engine::PointerInput::Down({360, 1200});
    Frames(1);
    EXPECT_EQ(tutorial->CurrentStep(), 1) << "the press's frame ends the step";
    engine::PointerInput::Up({360, 1200});
    for (int frame = 0; frame < 2; ++frame) {
        engine::PointerInput::Down({360, 1200});
        engine::PointerInput::Up({360, 1200});
        Frames(1);
        EXPECT_EQ(tutorial->CurrentStep(), 1) << "frame " << frame << " after the step began";
    }
    Frames(2);
    TapAt({360, 1200});
    EXPECT_EQ(tutorial->CurrentStep(), 2);
}

struct RefundCase {
    const char* name;
    LoseReason reason;
    bool secondChanceWindow;
    POWERUPS refunded;
};

class FirstLoseRefundTest : public TutorialRestaurantTest, public ::testing::WithParamInterface<RefundCase> {};

// The first-lose lesson gives back the power-up the continue spends, by the reason of the loss, once.
TEST_P(FirstLoseRefundTest, GivesBackTheSpentPowerUp) {
    const RefundCase& c = GetParam();
    controller->loseReason = c.reason;
    PlayerInventoryData& inventory = controller->PlayerData()->Inventory();
    const uint32_t before = inventory.GetPowerup(c.refunded);
    engine::Node* window = engine::Node::Create("ContinueWindow");
    tutorial->GetNode()->SetActive(true);
    tutorial->FirstTimeLose(window, nullptr);
    Frames(4);
    if (c.secondChanceWindow) {
        SecondChancePanel::OnExtraChanceUse.Raise();
    } else {
        ExtraChancePanel::OnExtraChanceUse.Raise();
    }
    Frames(2);
    EXPECT_EQ(inventory.GetPowerup(c.refunded), before + 1);
    ExtraChancePanel::OnExtraChanceUse.Raise();  // a second continue is the player's own
    EXPECT_EQ(inventory.GetPowerup(c.refunded), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Reasons, FirstLoseRefundTest,
                         ::testing::Values(RefundCase{"Time", LoseReason::Time, false, POWERUPS::TIME},
                                           RefundCase{"NoBurn", LoseReason::NoBurn, true, POWERUPS::SECOND_CHANCE},
                                           RefundCase{"Garbage", LoseReason::Garbage, true, POWERUPS::SECOND_CHANCE},
                                           RefundCase{"CustomerCantGo", LoseReason::CustomerCantGo, true,
                                                      POWERUPS::SECOND_CHANCE}),
                         [](const auto& info) { return std::string(info.param.name); });

// A one-time lesson in a running timed level: the clock stands still while the lesson is on screen and runs again
// once it has gone.
class KitchenLessonClockTest : public GameContentTest {
protected:
    void SetUp() override {
        StartOnGameContent();
        EnterRestaurant(0, 0, 4);
        ASSERT_TRUE(test_kitchen::PrepareLevel(*controller, db, db.Get<LevelDifficultySO>("DonutCafe.Level5.D1")));
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
        engine::SceneManager::LoadScene("Restaurant1");
        Frames(1);
    }
};

TEST_F(KitchenLessonClockTest, TheLevelClockStandsStillWhileALessonIsOnScreen) {
    GameManager* manager = GameManager::Instance.Get();
    Seconds(5);  // past the level's start
    const float before = manager->currentTime;
    ASSERT_LT(before, 90);
    TutorialRestaurant* tutorial = GameInterface::Instance.Get()->TutorialRestaurant();
    tutorial->GetNode()->SetActive(true);
    tutorial->FirstTimeGarbage({0, 0});
    Seconds(3);
    EXPECT_NEAR(manager->currentTime, before, 0.05f);
    EXPECT_FALSE(tutorial->tutorialHighlightElement->OpenHoles().empty()) << "the plate and the bin";
    engine::PointerInput::Down({360, 640});
    engine::PointerInput::Up({360, 640});
    Frames(3);
    EXPECT_FALSE(tutorial->GetNode()->ActiveSelf());
    Seconds(2);
    EXPECT_LT(manager->currentTime, before - 1.5f) << "the clock runs again";
}

}  // namespace
