// The demo scene: every picture it names exists, its buttons count taps (and log them), its timer runs round.
#include "platform/render/demo_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "support/ui_driver.h"

using namespace engine;

namespace {

// Loads the demo scene into an engine with a software renderer, then checks the drawn picture
// counts, the tap counter and the timer through the user interface driver.
TEST_F(EngineTest, TheDemoSceneDrawsOnlyKnownPicturesAndCountsTaps) {
    std::filesystem::path previous = Resources::ContentRoot();
    // The content root is shared state, so it is changed only while the renderer is created and
    // put back straight after.
    Resources::SetContentRoot(std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "content");
    auto renderer = Renderer::CreateSoftware(360, 640);
    Resources::SetContentRoot(previous);
    renderer->AttachTo(engine);
    RegisterDemoScene();
    SceneManager::LoadScene(std::string(kDemoScene));
    Frames(2);
    EXPECT_EQ(engine.targetFrameRate, 60);
    EXPECT_GE(renderer->LastFrame().images, 8);
    EXPECT_EQ(renderer->LastFrame().sprites, 2);
    EXPECT_EQ(renderer->LastFrame().radialFills, 1);

    UiDriver ui(engine);
    ui.Tap("Canvas/Panel/Egg");
    ui.Tap("Canvas/Panel/Egg");
    EXPECT_EQ(ui.TextOf("Canvas/Panel/Status"), "Egg tapped 2");

    float before = ui.Find("Canvas/Panel/TimerFill")->GetComponent<Image>()->FillAmount();
    Seconds(1);
    float after = ui.Find("Canvas/Panel/TimerFill")->GetComponent<Image>()->FillAmount();
    // One second takes about a quarter off the fill, so a full round lasts about four seconds.
    EXPECT_NEAR(before - after, 0.25f, 0.02f);
    // One line per tap and nothing else: a stray warning or error would break the count. The
    // second line, at index 1, carries the count 2.
    ASSERT_EQ(log.Lines().size(), 2u) << log.Lines().front().text;
    EXPECT_EQ(log.Lines()[1].text, "Egg tapped 2");
}

}  // namespace
