// The kitchens' lessons played as a player follows them, by their spotlights' holes: at every step the chef's
// bubble leaves in view the zone its lesson keeps clear (the tea the wok lesson's level serves, the ice cream the
// pizzeria's second lesson teaches).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_scene.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "tutorial/tutorial_highlight_element.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/game_interface.h"

namespace {

// Plays the tutorial lessons listed at the end, one run per LessonCase, and checks at each step
// that the chef's bubble doesn't overlap the pictures of one kitchen zone. SetUp loads the game
// content, enters the restaurant, prepares the level and opens the kitchen scene, in that order,
// then takes the lesson from the interface. The test alternates between comparing screen
// rectangles and calling TapTheHole, which presses where a player would, until the lesson reports
// that the level may start. World and restaurant are indices from 0, while the scene names count
// on across worlds.
struct LessonCase {
    const char* name;
    const char* level;  // the level that holds the lesson
    int world, restaurant;
    const char* scene;
    const char* keptClear;  // the zone the bubble must leave uncovered
};

// GoogleTest finds this by its name and signature and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const LessonCase& c, std::ostream* os) {
    *os << c.name;
}

// Where a kitchen picture is drawn on the screen.
std::optional<engine::Rect> PictureOnScreen(const engine::Node& node) {
    auto* sprite = node.GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = engine::Camera::Main();
    if (!sprite || !camera) return std::nullopt;
    // The pivot is a share of the size, so the corners are offsets from the node's origin: a 2 x 1
    // sprite with its pivot at 0.5, 0.5 runs from (-1, -0.5) to (1, 0.5).
    const engine::Vec2 low = {-sprite->pivot.x * sprite->size.x, -sprite->pivot.y * sprite->size.y};
    const engine::Vec2 high = {low.x + sprite->size.x, low.y + sprite->size.y};
    const engine::Vec3 a = camera->WorldToScreenPoint(node.TransformPoint(low));
    const engine::Vec3 b = camera->WorldToScreenPoint(node.TransformPoint(high));
    // A mirrored node can swap the two corners, so the lower one is picked per axis and the size
    // is made positive.
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

class RestaurantLessonTest : public GameContentTest, public testing::WithParamInterface<LessonCase> {
protected:
    void SetUp() override {
        // The content root is shared by the whole process; it is kept here so that TearDown can
        // put it back for the tests that follow.
        previousContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
        LoadGameFolder();
        StartPlayer();
        auto* level = db.Get<LevelDifficultySO>(GetParam().level);
        ASSERT_NE(level, nullptr);
        EnterRestaurant(GetParam().world, GetParam().restaurant, 6);
        ASSERT_TRUE(test_kitchen::PrepareLevel(*controller, db, level));
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
        engine::SceneManager::LoadScene(GetParam().scene);
        // The scene gets one frame to come up before its GameInterface is asked for the lesson.
        Frames(1);
        tutorial = GameInterface::Instance.Get()->TutorialRestaurant();
        ASSERT_NE(tutorial, nullptr);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, which is why the old root
        // is saved before anything there can fail.
        engine::Resources::SetContentRoot(previousContentRoot);
        EngineTest::TearDown();
    }
    // Presses where the spotlight on top asks: its last open hole, or its middle for a chef's line.
    void TapTheHole() {
        // Only the first overlay that offers a point is pressed, once per call; one with neither a
        // hole nor a screen area is passed over.
        for (TutorialHighlightElement* overlay : TutorialHighlightElement::Shown()) {
            std::vector<TutorialHighlightElement::ScreenHole> holes = overlay->OpenHoles();
            std::optional<engine::Vec2> at;
            if (!holes.empty()) {
                at = holes.back().centre;
            } else if (auto* rect = overlay->GetNode()->GetComponent<engine::RectTransform>()) {
                if (std::optional<engine::Rect> area = rect->ScreenRect()) at = area->Center();
            }
            if (!at) continue;
            engine::PointerInput::Down(*at);
            // The press and the release fall in separate frames, so the game sees the button held
            // for a frame.
            Frames(1);
            engine::PointerInput::Up(*at);
            Frames(1);
            return;
        }
    }

    std::filesystem::path previousContentRoot;
    TutorialRestaurant* tutorial = nullptr;
};

TEST_P(RestaurantLessonTest, TheChefsBubbleNeverHidesTheZoneItKeepsClear) {
    engine::Node* bar = engine::SceneManager::ActiveScene().Find(std::string("Kitchen/Zones/") + GetParam().keptClear);
    ASSERT_NE(bar, nullptr);
    auto* bubble = tutorial->chefBubble->GetComponent<engine::RectTransform>();
    Frames(70);  // the lesson's first step
    int looked = 0;
    // The cap of 40 steps ends a lesson that never finishes; the check on StartLevel after the
    // loop then reports it.
    for (int i = 0; i < 40 && !tutorial->StartLevel(); ++i) {
        const int step = tutorial->CurrentStep();
        Frames(4);  // a step listens from its third frame end
        // A step with its bubble hidden can't cover anything, so it is neither checked nor
        // counted.
        if (tutorial->chefBubble->ActiveInHierarchy()) {
            const engine::Rect covered = *bubble->ScreenRect();
            // Passing false leaves out inactive pictures, which the player doesn't see.
            for (engine::SpriteRenderer* picture : bar->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
                std::optional<engine::Rect> drawn = PictureOnScreen(*picture->GetNode());
                if (!drawn) continue;
                EXPECT_FALSE(covered.Overlaps(*drawn)) << "step " << step << " covers " << picture->GetNode()->Path();
            }
            ++looked;
        }
        TapTheHole();
        // Waits up to 900 frames for the step to change, and leaves early once it does or the
        // lesson ends.
        for (int f = 0; f < 900 && tutorial->CurrentStep() == step && !tutorial->StartLevel(); ++f) Frames(1);
        // Fatal, so a stuck lesson stops here and names its step instead of being pressed again
        // and again.
        ASSERT_TRUE(tutorial->StartLevel() || tutorial->CurrentStep() != step) << "stuck at step " << step;
    }
    EXPECT_TRUE(tutorial->StartLevel()) << "the lesson played to its end";
    // At least four steps must have shown the bubble; otherwise the overlap check could pass
    // without having compared much.
    EXPECT_GT(looked, 3);
}

// The last argument turns each case's name into the test's suffix, as in ".../AsiaFusionWok".
// GoogleTest wants these unique and made of letters, digits and underscores, so a new case needs
// such a name.
INSTANTIATE_TEST_SUITE_P(
    Lessons, RestaurantLessonTest,
    testing::Values(LessonCase{"AsiaFusionWok", "AsiaFusion.Level7.D1", 0, 3, "Restaurant4", "TeaZone"},
                    LessonCase{"PizzeriaIceCream", "Pizzeria.Level7.D1", 0, 2, "Restaurant3", "IcecreamZone"},
                    LessonCase{"TaqueriaEnchilada", "Taqueria.Level7.D1", 1, 1, "Restaurant6", "EnchiladaZone"},
                    LessonCase{"CantinaChile", "Cantina.Level7.D1", 1, 0, "Restaurant5", "WaterZone"},
                    LessonCase{"SushiBarRamen", "SushiBar.Level7.D1", 2, 0, "Restaurant8", "TeaZone"},
                    LessonCase{"AcarajeStandXinxim", "AcarajeStand.Level7.D1", 3, 2, "Restaurant13", "JuiceZone"}),
    [](const testing::TestParamInfo<LessonCase>& info) { return std::string(info.param.name); });

}  // namespace
