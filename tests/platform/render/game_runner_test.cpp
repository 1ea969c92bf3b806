// The desktop program's command line and its headless and windowed runs.
#include "platform/render/game_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/frame_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    bool headless;
    int frames;
    std::string screenshot;
    int width, height;
    const char* warning;  // empty: none
};

class RunOptionsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RunOptionsParse, ReadsTheCommandLine) {
    const ParseCase& c = GetParam();
    LogCapture log;
    RunOptions o = RunOptions::Parse(c.args);
    EXPECT_EQ(o.headless, c.headless);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.screenshot.string(), c.screenshot);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    if (*c.warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RunOptionsParse,
    ::testing::Values(
        ParseCase{"None", {}, false, -1, "", 0, 0, ""},
        ParseCase{"Headless", {"--headless", "--frames", "5", "--screenshot", "a.png"}, true, 5, "a.png", 0, 0, ""},
        ParseCase{"Size", {"--size", "360x640"}, false, -1, "", 360, 640, ""},
        ParseCase{"BadFrames", {"--frames", "many"}, false, -1, "", 0, 0, "--frames needs a whole number"},
        ParseCase{"NegativeFrames", {"--frames", "-3"}, false, -1, "", 0, 0, "--frames needs a whole number"},
        ParseCase{"MissingShot", {"--screenshot"}, false, -1, "", 0, 0, "--screenshot needs a file name"},
        ParseCase{"ShotThenFlag", {"--screenshot", "--headless"}, true, -1, "", 0, 0, "--screenshot needs a file"},
        ParseCase{"BadSize", {"--size", "big"}, false, -1, "", 0, 0, "--size needs WIDTHxHEIGHT"},
        ParseCase{"Unknown", {"--fullscreen"}, false, -1, "", 0, 0, "Unknown argument '--fullscreen'"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

class GameRunnerTest : public EngineTest {
protected:
    GameRunnerTest() {
        auto* canvas = Node::Create("Canvas")->AddComponent<Canvas>();
        auto* rt = RectTransform::Create("Red", canvas->GetNode());
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->GetNode()->AddComponent<Image>()->color = {1, 0, 0, 1};
    }
    std::filesystem::path shot = std::filesystem::temp_directory_path() / "cookgame-runner-shot.png";
    ~GameRunnerTest() override { std::filesystem::remove(shot); }
};

TEST_F(GameRunnerTest, AHeadlessRunStepsItsFramesAndSavesTheScreenshot) {
    RunOptions o =
        RunOptions::Parse({"--headless", "--frames", "3", "--screenshot", shot.string(), "--size", "90x160"});
    int64_t first = engine.Frame();
    EXPECT_EQ(RunGame(engine, o), 0);
    EXPECT_EQ(engine.Frame() - first, 3);
    auto image = FrameImage::LoadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 90);
    EXPECT_EQ(image->At(45, 80), (Rgba8{255, 0, 0, 255}));
}

TEST_F(GameRunnerTest, AWindowedRunStopsAfterItsFramesAndAFailedScreenshotFailsTheRun) {
    RunOptions o = RunOptions::Parse({"--frames", "2", "--screenshot", "/nonexistent-folder/shot.png"});
    int64_t first = engine.Frame();
    EXPECT_EQ(RunGame(engine, o), 1);
    EXPECT_EQ(engine.Frame() - first, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write the image"));
}

}  // namespace
