// The desktop program's command line and its headless and windowed runs.
#include "platform/render/game_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device/data_directory.h"
#include "platform/device/time_zone.h"
#include "platform/driver/script_driver.h"
#include "platform/engine/random.h"
#include "platform/render/frame_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Tests the desktop runner at three levels. Parameter tables check how arguments become
// RunOptions; the fixture then runs RunGame in this process on a plain red canvas and looks at
// frames, results and screenshots. Where a built program is at hand, further tests start it as a
// child process with its console sent to a file, and judge it by exit code, console text and the
// files it leaves.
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
    // Has to exist before Parse is called, to hear the warnings it logs.
    LogCapture log;
    RunOptions o = RunOptions::Parse(c.args);
    EXPECT_EQ(o.headless, c.headless);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.screenshot.string(), c.screenshot);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    // An empty text means that the case expects no warning, and then nothing at all may be logged.
    if (*c.warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
}

// A refused value leaves the default: -1 frames, size 0 by 0 or no file. An option is not
// swallowed as the missing value of the one before it, so in ShotThenFlag the run still becomes
// headless.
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

// Unlike the plain options above, a malformed value here is an error: its message is kept in the
// options as well as logged, and RunGame can then refuse to run. An absent seed is nullopt, which
// keeps it apart from a seed of 0.
struct ScriptOptionsCase {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    std::string dataDir;
    std::optional<uint64_t> seed;
    const char* error;  // empty: none
};

class ScriptOptionsParse : public ::testing::TestWithParam<ScriptOptionsCase> {};

TEST_P(ScriptOptionsParse, ReadsTheScriptedRunsOptions) {
    const ScriptOptionsCase& c = GetParam();
    LogCapture log;
    RunOptions o = RunOptions::Parse(c.args);
    EXPECT_EQ(o.script.string(), c.script);
    EXPECT_EQ(o.dataDir.string(), c.dataDir);
    EXPECT_EQ(o.seed, c.seed);
    EXPECT_EQ(o.error, c.error);
    // Holds for the MissingContent case too: the flag that follows --content must not be taken for
    // a folder.
    EXPECT_TRUE(o.content.empty());
    if (*c.error) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
}

// The seed is unsigned, so -1 has to be refused rather than wrapped round to a huge number.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ScriptOptionsParse,
    ::testing::Values(
        ScriptOptionsCase{
            "All", {"--headless", "--data-dir", "d", "--script", "s.txt", "--seed", "42"}, "s.txt", "d", 42, ""},
        ScriptOptionsCase{
            "ScriptThenFlag", {"--script", "--headless"}, "", "", std::nullopt, "--script needs a file name"},
        ScriptOptionsCase{"MissingDataDir", {"--data-dir"}, "", "", std::nullopt, "--data-dir needs a folder name"},
        ScriptOptionsCase{
            "MissingContent", {"--content", "--headless"}, "", "", std::nullopt, "--content needs a folder name"},
        ScriptOptionsCase{
            "NegativeSeed", {"--seed", "-1"}, "", "", std::nullopt, "--seed needs a whole number, 0 or more"}),
    [](const ::testing::TestParamInfo<ScriptOptionsCase>& info) { return std::string(info.param.name); });

// Fills the whole canvas with one red image, so that any pixel of a screenshot shows whether the
// scene was drawn.
class GameRunnerTest : public EngineTest {
protected:
    GameRunnerTest() {
        auto* canvas = Node::Create("Canvas")->AddComponent<Canvas>();
        auto* rt = RectTransform::Create("Red", canvas->GetNode());
        // Anchors at opposite corners with no size added make the image follow the canvas at
        // whatever size the run chooses.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->GetNode()->AddComponent<Image>()->color = {1, 0, 0, 1};
    }
    // Each test (run in parallel processes) writes and removes a file of its own.
    std::filesystem::path shot =
        std::filesystem::temp_directory_path() /
        ("cookgame-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()) + ".png");
    // Removing a file that was never written only returns false, so tests without a screenshot
    // need no check here.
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
    // The middle of a 90 by 160 picture, which must be pure opaque red.
    EXPECT_EQ(image->At(45, 80), (Rgba8{255, 0, 0, 255}));
}

TEST_F(GameRunnerTest, AWindowedRunStopsAfterItsFramesAndAFailedScreenshotFailsTheRun) {
    RunOptions o = RunOptions::Parse({"--frames", "2", "--screenshot", "/nonexistent-folder/shot.png"});
    int64_t first = engine.Frame();
    // The folder does not exist, so saving fails and the result is 1, but only after both frames
    // have run.
    EXPECT_EQ(RunGame(engine, o), 1);
    EXPECT_EQ(engine.Frame() - first, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write the image"));
}

TEST_F(GameRunnerTest, AScriptedRunStepsAsTheScriptSaysOnFixedSeedsAndUtc) {
    DataDirectory::ScopedOverride folder;
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the run reads it.
    std::ofstream(folder.Dir() / "run.txt") << "frames 2\nzone\nscreenshot shots/end.png\n";
    std::string zone;
    // Notes the time zone from inside the run, since the runner puts the old zone back before it
    // returns.
    ScriptDriver::RegisterCommand("zone", "", [&](ScriptCall&) {
        zone = TimeZone::Local()->Name();
        return true;
    });
    RunOptions o = RunOptions::Parse(
        {"--headless", "--script", (folder.Dir() / "run.txt").string(), "--seed", "7", "--size", "90x160"});
    std::string zoneBefore = TimeZone::Local()->Name();
    int64_t first = engine.Frame();
    EXPECT_EQ(RunGame(engine, o), 0);
    EXPECT_EQ(engine.Frame() - first, 1 + 2);  // the first scene's frame, then the script's
    EXPECT_FALSE(log.Contains("slowest frame")) << "frame times only when asked for: they differ between runs";
    // Scripted runs use a fixed zone with no offset, whatever the machine is set to.
    EXPECT_EQ(zone, TimeZone::Fixed(TimeSpan::Zero)->Name());
    EXPECT_EQ(TimeZone::Local()->Name(), zoneBefore);
    // The shared generator must give the first number of a fresh source with seed 7, which shows
    // that the run applied the seed and that nothing has drawn from it since.
    EXPECT_EQ(Random::Range(0, 1'000'000), RandomSource(7).Range(0, 1'000'000));
    // The script gave a relative path, and the picture is found beside the script, in a folder
    // that the test did not make.
    auto image = FrameImage::LoadPng(folder.Dir() / "shots" / "end.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 90);
}

TEST_F(GameRunnerTest, AHeadlessScriptedRunAskedForFrameTimesNamesItsSlowestFrame) {
    DataDirectory::ScopedOverride folder;
    std::ofstream(folder.Dir() / "run.txt") << "frames 3\n";
    RunOptions o = RunOptions::Parse(
        {"--headless", "--frame-times", "--script", (folder.Dir() / "run.txt").string(), "--size", "90x160"});
    EXPECT_TRUE(o.frameTimes);
    int64_t first = engine.Frame();
    EXPECT_EQ(RunGame(engine, o), 0);
    // Stops the test if the line is missing; otherwise the loop below could skip every line and
    // pass without checking anything.
    ASSERT_TRUE(log.Contains(LogLevel::Info, "slowest frame: "));
    // The slowest is one of the run's four frames, by the engine's count.
    for (const auto& line : log.Lines()) {
        auto at = line.text.find("(frame ");
        if (line.text.rfind("slowest frame: ", 0) != 0 || at == std::string::npos) continue;
        // The searched text is 7 characters long, so the number starts there; reading stops at the
        // first character that is not a digit.
        int64_t frame = std::stoll(line.text.substr(at + 7));
        EXPECT_GT(frame, first);
        // Four frames in all: one for the first scene and three from the script.
        EXPECT_LE(frame, first + 4);
    }
}

TEST_F(GameRunnerTest, AMalformedScriptOptionStopsTheRunBeforeAnyFrame) {
    int64_t first = engine.Frame();
    // A malformed option gives 2, while a well-formed one naming a script that cannot be read
    // gives 1, as the next run shows.
    EXPECT_EQ(RunGame(engine, RunOptions::Parse({"--headless", "--script", "s.txt", "--seed", "x"})), 2);
    EXPECT_EQ(engine.Frame(), first);
    EXPECT_EQ(RunGame(engine, RunOptions::Parse({"--headless", "--script", "/nonexistent/s.txt"})), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the script /nonexistent/s.txt cannot be read"));
}

#ifdef COOKGAME_EXECUTABLE
// Runs the built program in `workingFolder` (the source folder unless given) with its console (both
// streams) in `console`.
int RunProgram(std::vector<std::string> args, const std::filesystem::path& console,
               std::filesystem::path workingFolder = {}) {
    // By convention the first argument is the program itself, and execv below takes its path from
    // there too.
    args.insert(args.begin(), COOKGAME_EXECUTABLE);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change from here until the
    // child has started.
    for (auto& a : args) argv.push_back(a.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    std::string root = workingFolder.empty()
                           ? std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path().string()
                           : workingFolder.string();
    // Opened before the fork and the change of folder, so a relative path is still taken from the
    // test's own folder. An earlier run's text is cut off.
    int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = ::fork();
    if (pid == 0) {
        // Both streams go to the file. The child leaves through _exit, so that it does not run the
        // test program's exit handlers or write out its buffered output a second time. Code 126
        // means that this preparation failed, 127 that the program could not be started.
        if (::chdir(root.c_str()) != 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out);
    int status = 0;
    // A failed fork, a failed wait and an end by signal all give -1, which no exit code can equal.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that is missing or empty gives an empty string, so a search in the result simply finds
// nothing.
std::string ReadAll(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST(CookgameProgram, RunsAScriptHeadlessAndExitsWithItsResult) {
    DataDirectory::ScopedOverride folder;
    const std::filesystem::path dir = folder.Dir();
    // The game starts at its launch, which shows Play within the watchdog's 12 s.
    std::ofstream(dir / "ok.txt") << "until \"init_flow::ui_ready\" 15\nscreenshot shot.png\n";
    std::ofstream(dir / "bad.txt") << "frames 1\n\nuntil \"Egg tapped\" 0.2\n";
    // Both scripts share one data folder and one console file; the console is overwritten by each
    // run, so it has to be read before the next.
    auto run = [&](const char* script) {
        return RunProgram({"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / script).string()},
                          dir / "console.txt");
    };

    EXPECT_EQ(run("ok.txt"), 0) << ReadAll(dir / "console.txt");
    // The test never makes this folder, so the program must have done so.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
    EXPECT_TRUE(FrameImage::LoadPng(dir / "shot.png"));

    EXPECT_EQ(run("bad.txt"), 1);
    EXPECT_NE(ReadAll(dir / "console.txt").find("[error] script line 3: until: \"Egg tapped\" did not appear"),
              std::string::npos)
        << ReadAll(dir / "console.txt");
}

// The game starts only on its own content, wherever it is started from; any other content stops it before a
// record is made or saved, with the reason on the console and exit code 3.
TEST(CookgameProgram, StartsOnlyOnItsOwnContentAndElseStopsBeforeAnyRecordIsMade) {
    namespace fs = std::filesystem;
    DataDirectory::ScopedOverride folder;
    const fs::path dir = folder.Dir();
    const fs::path gameContent = fs::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "content";
    // The program is started in work, so this unrelated content folder is the one it would pick up
    // if it looked in its working folder.
    fs::create_directories(dir / "work" / "content");
    std::ofstream(dir / "work" / "content" / "settings.json") << R"({"assets": []})";
    fs::create_directories(dir / "empty");
    fs::copy(gameContent, dir / "nosettings", fs::copy_options::recursive);
    // The manifest stays, so the start gets past that check and has to fail on the missing
    // settings.
    fs::remove(dir / "nosettings" / "settings" / "game_settings.json");
    std::ofstream(dir / "launch.txt") << "until \"init_flow::ui_ready\" 15\n";

    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* console;
    };
    const Case cases[] = {
        {"an unrelated content folder where it starts",
         {"--script", (dir / "launch.txt").string()},
         0,
         "init_flow::ui_ready"},
        {"the game's content given",
         {"--content", gameContent.string(), "--script", (dir / "launch.txt").string()},
         0,
         "init_flow::ui_ready"},
        {"an empty folder given", {"--content", (dir / "empty").string()}, 3, "no content.manifest"},
        {"the unrelated folder given", {"--content", (dir / "work" / "content").string()}, 3, "no content.manifest"},
        {"the game's content without its settings",
         {"--content", (dir / "nosettings").string(), "--script", (dir / "launch.txt").string()},
         3,
         "no \"GameSettings\""},
    };
    for (const Case& c : cases) {
        // The loop variable refers into the array, so the difference of addresses is the case's
        // index. Each case gets its own data folder, and saves from one cannot hide a fault in
        // another.
        const fs::path data = dir / (std::string("data-") + std::to_string(&c - cases));
        std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        fs::create_directories(data);
        // Every case starts in work, including those that name their content on the command line.
        EXPECT_EQ(RunProgram(args, dir / "console.txt", dir / "work"), c.exitCode) << c.name << "\n"
                                                                                   << ReadAll(dir / "console.txt");
        EXPECT_NE(ReadAll(dir / "console.txt").find(c.console), std::string::npos) << c.name << "\n"
                                                                                   << ReadAll(dir / "console.txt");
        if (c.exitCode == 3) {
            // The saves folder may be absent or empty. It is asked for first because is_empty
            // throws on a path that does not exist.
            EXPECT_FALSE(fs::exists(data / "saves") && !fs::is_empty(data / "saves")) << c.name << ": nothing saved";
            EXPECT_NE(ReadAll(dir / "console.txt").find("The game does not start"), std::string::npos) << c.name;
        }
    }
}

TEST(CookgameProgram, HelpListsEveryOptionAndRunsNothing) {
    DataDirectory::ScopedOverride folder;
    const std::filesystem::path console = folder.Dir() / "console.txt";
    ASSERT_EQ(RunProgram({"--help"}, console), 0);
    const std::string text = ReadAll(console);
    for (const char* option : {"--headless", "--frames N", "--screenshot FILE", "--size WxH", "--seed N",
                               "--data-dir DIR", "--script FILE", "--content DIR", "--frame-times"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option << " in\n" << text;
    }
    // This text would show that the game had begun to start, so help must be answered before that.
    EXPECT_EQ(text.find("InitDiagnostics"), std::string::npos) << "the game does not start";
}

// Without a script a headless run is a demo that ends: the bot plays the next level and the win is claimed, so a
// second run goes on from the map with the level after it.
TEST(CookgameProgram, AHeadlessRunPlaysTheNextLevelClaimsItAndPrintsTheRecord) {
    DataDirectory::ScopedOverride folder;
    const std::filesystem::path dir = folder.Dir();
    // The order counts: both runs share one data folder, so the second can reach level 2 only if
    // the first saved its win.
    for (const char* level : {"DonutCafe.Level1.D", "DonutCafe.Level2.D"}) {
        SCOPED_TRACE(level);
        const std::filesystem::path console = dir / "console.txt";
        // Neither a script nor a frame limit is given, so the program has to end by itself.
        ASSERT_EQ(RunProgram({"--headless", "--data-dir", (dir / "data").string()}, console), 0) << ReadAll(console);
        const std::string text = ReadAll(console);
        EXPECT_NE(text.find(std::string("Headless player: won and claimed ") + level), std::string::npos) << text;
        // The line break in front requires the record to begin a line of its own.
        EXPECT_NE(text.find("\nprogress: {"), std::string::npos) << "the record is printed";
    }
}

// A script's run is on the frames' clock: the launch's waits, the services' durations and the reports' stamps
// come out the same however busy the machine is, so two runs of one script write the same log, line by line.
TEST(CookgameProgram, TwoRunsOfOneScriptWriteTheSameLog) {
    DataDirectory::ScopedOverride folder;
    const std::filesystem::path dir = folder.Dir();
    // The script sets the clock first, so that times written to the log do not depend on when the
    // test runs.
    std::ofstream(dir / "launch.txt") << "set-time 2024-03-01T09:00:00Z\n"
                                         "until \"init_flow::ui_ready\" 15\n"
                                         "seconds 1\n"
                                         "tap Canvas/PlayButton\n"
                                         "until \"ftue::load_first_level_success\" 20\n"
                                         "seconds 2\n";
    std::vector<std::string> consoles;
    for (int run = 0; run < 2; ++run) {
        // Progress saved by the first run would otherwise change what the second one does and
        // logs.
        std::filesystem::remove_all(dir / "data");  // a new player each time
        // Each run writes to its own file, since the two are compared afterwards.
        const std::filesystem::path console = dir / ("console" + std::to_string(run) + ".txt");
        ASSERT_EQ(
            RunProgram({"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / "launch.txt").string()},
                       console),
            0)
            << ReadAll(console);
        consoles.push_back(ReadAll(console));
    }
    // Two logs that both broke off early could still be equal, so the launch must be seen to have
    // completed.
    ASSERT_NE(consoles[0].find("plugins_init::completed_ok"), std::string::npos) << consoles[0];
    std::istringstream first(consoles[0]), second(consoles[1]);
    std::string a, b;
    for (int line = 1; std::getline(first, a); ++line) {
        // Stopping at the first difference names the line where the runs part; the lines after it
        // would mostly differ as a result.
        ASSERT_TRUE(std::getline(second, b)) << "the second run ends before line " << line << ": " << a;
        ASSERT_EQ(a, b) << "line " << line;
    }
    // The loop ends with the first log, so extra lines at the end of the second are caught only
    // here.
    EXPECT_FALSE(std::getline(second, b)) << "the second run goes on: " << b;
}
#endif

}  // namespace
