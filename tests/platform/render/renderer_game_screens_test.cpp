// The game's own screens drawn by a renderer that redraws only what changed, by one that leaves the pictures of
// covered calls to its library's pool (as a window's does), and by one that draws every frame whole, side by side
// in every frame: a level of the donut cafe from its scene change through the first lesson
// and a busy kitchen, and the world map from the change to it through its restaurant window opening and closing.
// Each frame's pixels must be the same to the last bit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/content/level_difficulty_so.h"
#include "kitchen/scene/kitchen_scene.h"
#include "kitchen/stations/cookers/cooker.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/frame_image.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/camera.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/pointer_input.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

// Software renderers drawing each frame of the engine, then a check of the frame's pixels.
class TwinRenderers {
public:
    TwinRenderers(engine::Engine& e, int width, int height) : engine(e) {
        auto library = std::make_shared<engine::SpriteLibrary>();
        library->LoadDefault();
        retained = engine::Renderer::CreateSoftware(width, height, library);
        whole = engine::Renderer::CreateSoftware(width, height, library);
        whole->SetRetainFrames(false);
        auto own = std::make_shared<engine::SpriteLibrary>();
        own->LoadDefault();
        pooled = engine::Renderer::CreateSoftware(width, height, own);
        pooled->SetBackgroundPictures(true);
        retained->AttachTo(engine);
        whole->AttachTo(engine);
        pooled->AttachTo(engine);
        ticker = engine.AddTicker(engine::Engine::Stage::Render, [this] { Check(); });
    }
    ~TwinRenderers() {
        engine.RemoveTicker(ticker);
        retained->Detach();
        whole->Detach();
        pooled->Detach();
    }

    int frames = 0;
    int partial = 0;     // frames the retained renderer drew only in part
    int mismatched = 0;  // frames of a renderer whose pixels differ
    std::string firstMismatch;

private:
    void Check() {
        ++frames;
        if (!retained->LastFrame().fullRedraw) ++partial;
        engine::FrameImage b = whole->ReadFrame();
        Compare(retained->ReadFrame(), b, "retained");
        Compare(pooled->ReadFrame(), b, "pooled");
    }
    void Compare(const engine::FrameImage& a, const engine::FrameImage& b, const std::string& name) {
        engine::FrameImage::Difference d = engine::FrameImage::Compare(a, b, 0);
        if (d.pixelsOver == 0) return;
        if (++mismatched > 1) return;
        std::filesystem::path dir = std::filesystem::temp_directory_path();
        std::string stem = name + "_frame_" + std::to_string(frames);
        a.SavePng(dir / (stem + "." + name + ".png"));
        b.SavePng(dir / (stem + ".whole.png"));
        firstMismatch = name + " frame " + std::to_string(frames) + ": " + std::to_string(d.pixelsOver) +
                        " pixels differ by up to " + std::to_string(d.largest) + " (" + (dir / stem).string() + ".*)";
    }

    engine::Engine& engine;
    std::unique_ptr<engine::Renderer> retained;
    std::unique_ptr<engine::Renderer> whole;
    std::unique_ptr<engine::Renderer> pooled;
    int ticker = 0;
};

void ExpectSameFrames(const TwinRenderers& twins) {
    EXPECT_EQ(twins.mismatched, 0) << twins.firstMismatch;
    EXPECT_GT(twins.partial, twins.frames / 2) << "most frames redraw only what changed";
}

class KitchenFramesTest : public GameContentTest {
protected:
    void SetUp() override {
        StartOnGameContent();
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
        EnterRestaurant(0, 0, 0);
        ASSERT_TRUE(test_kitchen::PrepareLevel(*controller, db, db.Get<LevelDifficultySO>("DonutCafe.Level1.D2")));
    }
    void Tap(const std::string& path) {
        engine::Node* node = engine::SceneManager::ActiveScene().Find(path);
        ASSERT_NE(node, nullptr) << path;
        auto* area = node->GetComponent<engine::HitArea2D>();
        ASSERT_NE(area, nullptr) << path;
        engine::Vec2 at = engine::Camera::Main()->WorldToScreenPoint(node->TransformPoint(area->offset)).XY();
        engine::PointerInput::Down(at);
        Frames(1);
        engine::PointerInput::Up(at);
        Frames(1);
    }
};

TEST_F(KitchenFramesTest, AFirstLevelDrawsEveryFrameAsAWholeRedraw) {
    TwinRenderers twins(engine, 360, 640);
    engine::SceneManager::LoadScene("Restaurant1");
    Seconds(6);  // the lesson's chef and spotlight, customers walking in
    for (int round = 0; round < 6; ++round) {
        Tap("Kitchen/Zones/EggZone/EggButton");
        Seconds(2);
        Tap("Kitchen/Zones/EggZone/Pans/Pan0");
        Seconds(1);
    }
    ExpectSameFrames(twins);
}

TEST_F(WorldMapTest, TheMapAndItsRestaurantWindowDrawEveryFrameAsAWholeRedraw) {
    TwinRenderers twins(engine, 360, 640);
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::UNLOCKED});  // the change, then the window opening
    Seconds(1);
    ui.Tap("Canvas/WorldInterface/RestaurantPanel/CloseButton");
    Seconds(2);
    ExpectSameFrames(twins);
}

}  // namespace
