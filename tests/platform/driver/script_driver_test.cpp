// The script driver: which lines fail and how they are reported, waiting for log lines, taps and presses through
// the input dispatcher, tree dumps, screenshots, the device clock, and the game's own commands.
#include "platform/driver/script_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device/data_directory.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_info.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/render/demo_scene.h"
#include "platform/render/frame_image.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

using namespace engine;

namespace {

// Runs small scripts against an engine with a UI canvas and checks them by exit code, failed line,
// failure text, frame count and captured log. Run hands script text to the driver, and RunFile is
// used where the file itself is under test. A script is first checked as a whole, then its lines
// run in order until one fails or the script ends. Commands act on state outside the driver, such
// as the device clock, the scene and the registered game commands, so tests prepare that state
// before the run.
class ScriptDriverTest : public UiTest {
protected:
    // Files a script writes land under the folder passed here. The result is 0 when the script got
    // to its end and 1 when a line failed.
    int Run(const std::string& script) { return driver.Run(script, folder.Dir()); }
    // What the driver printed after the echo of line `line`, up to the next echo.
    std::vector<std::string> PrintedBy(int line) const {
        std::vector<std::string> out;
        bool inside = false;
        std::string echo = "script line " + std::to_string(line) + ": ";
        for (const auto& l : log.Lines()) {
            // A log line that starts with "script " either opens the wanted section or closes it,
            // and is not collected itself. Line numbers start over with each Run, so read the
            // output before running another script.
            if (l.text.starts_with("script ")) {
                inside = l.text.starts_with(echo);
                continue;
            }
            if (inside) out.push_back(l.text);
        }
        return out;
    }

    // Declared before the driver, so the folder exists when the driver is built and outlasts it on
    // the way down.
    DataDirectory::ScopedOverride folder;
    ScriptDriver driver{engine};
};

struct FailCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    const char* script;
    // Counted from 1, with blank and comment lines included.
    int line;
    const char* message;  // how the failure begins
};

// The fixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ScriptDriverFailures : public ScriptDriverTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScriptDriverFailures, StopAtTheLineAndSayWhy) {
    const FailCase& c = GetParam();
    EXPECT_EQ(Run(c.script), 1);
    EXPECT_EQ(driver.FailedLine(), c.line);
    // A prefix is enough, which keeps numeric limits such as the largest frame count out of the
    // table.
    EXPECT_TRUE(driver.Failure().starts_with(c.message)) << driver.Failure();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "script line " + std::to_string(c.line) + ": " + driver.Failure()));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptDriverFailures,
    ::testing::Values(
        // Found before anything runs.
        FailCase{"UnknownCommand", "frames 1\n\nwarp 9", 3, "unknown command \"warp\""},
        FailCase{"UnclosedQuote", "# a\ntap \"Canvas/Panel", 2, "the quote opened at column 5 is not closed"},
        FailCase{"TooFewArguments", "until \"Ready\"", 1, "until needs TEXT S (1 argument given)"},
        FailCase{"TooManyArguments", "frames 1 2", 1, "frames needs N (2 arguments given)"},
        FailCase{"ArgumentsToAnArgumentlessCommand", "dump log all", 1, "dump log takes no arguments"},
        FailCase{"FamilyWithoutItsSecondWord", "dump", 1, "dump needs one of: log, record, tree"},
        // Found when the line runs.
        FailCase{"NotANumber", "frames ten", 1, "frames: N must be a whole number from 0 to"},
        FailCase{"NegativeSeconds", "seconds -1", 1, "seconds: S must be a number from 0 to"},
        FailCase{"UnknownKey", "key Enter", 1, "key: NAME must be Escape, P or Space, not \"Enter\""},
        FailCase{"NoSuchNode", "frames 1\ntap Canvas/Nothing", 2, "tap: no node at \"Canvas/Nothing\""},
        FailCase{"NoSuchScene", "scene Nowhere", 1, "scene: there is no scene named \"Nowhere\""},
        FailCase{"ShotOutsideItsFolder", "screenshot ../up.png", 1,
                 "screenshot: FILE must be a relative name inside the script's folder"},
        FailCase{"ShotThatIsNoPng", "screenshot shot.bmp", 1, "screenshot: FILE must end in .png"},
        FailCase{"BadDate", "set-time yesterday", 1, "set-time: ISO8601 must be a date"},
        FailCase{"ClockAdvancedBeforeItIsSet", "advance-clock 60", 1,
                 "advance-clock: the device clock is the system clock: set-time comes first"},
        FailCase{"OfflineNeedsOnOrOff", "offline yes", 1, "offline: the argument must be on or off, not \"yes\""},
        FailCase{"UnregisteredGameCommand", "frames 1\nlevel 1 1 2 0", 2,
                 "level is a game command that no game code has registered yet"},
        FailCase{"UnregisteredTwoWordGameCommand", "dump record", 1, "dump record is a game command"}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptDriverTest, CheckingTheScriptComesBeforeAnyFrame) {
    int64_t before = engine.Frame();
    EXPECT_EQ(Run("frames 10\nfrmes 10"), 1);
    EXPECT_EQ(engine.Frame(), before);
}

TEST_F(ScriptDriverTest, ADemoButtonPressIsSeenThroughTheLog) {
    // The scene command looks scenes up by name, so the demo must be registered before the script
    // runs.
    RegisterDemoScene();
    int code =
        Run("scene Demo\n"
            "press Canvas/Panel/Egg\n"
            "until \"Egg tapped 1\" 1\n"
            "tap Canvas/Panel/Egg\n"
            "until \"Egg tapped 2\" 0.1\n"
            "dump tree Canvas/Panel/Status\n"
            "until \"Egg tapped\" 0.1\n");
    // The last line finds no new tap: the driver's own output (the dumped status text) does not count.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(driver.FailedLine(), 7);
    // The dump starts at the named node, which is why Status has no indent.
    EXPECT_EQ(PrintedBy(6), std::vector<std::string>{"Status \"Egg tapped 2\""});
}

TEST_F(ScriptDriverTest, UntilGivesUpAfterItsSecondsOfFrames) {
    EXPECT_EQ(Run("frames 1\n# wait for nothing\nuntil \"never written\" 0.5\nframes 1"), 1);
    EXPECT_EQ(driver.FailedLine(), 3);
    EXPECT_EQ(driver.Failure(), "until: \"never written\" did not appear within 0.5 s");
    EXPECT_EQ(driver.FramesRun(), 1 + 30);
}

TEST_F(ScriptDriverTest, UntilSeesLinesWrittenSinceThePreviousMatchOnly) {
    // Written before the script starts and still found by the first until, whose limit of 0
    // seconds leaves no frame to wait in.
    Log::Info("Ready 1");
    EXPECT_EQ(Run("until \"Ready\" 0\nuntil \"Ready\" 0.1"), 1);
    EXPECT_EQ(driver.FailedLine(), 2);
    // The first until cost no frame. The second starts behind the match and waits out its 0.1 s,
    // which is 6 frames.
    EXPECT_EQ(driver.FramesRun(), 6);
}

// Notes the frames its pointer events and keys arrive in.
class FrameNotes : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::vector<std::string> notes;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

protected:
    // Pointer events arrive through the handlers above, but keys have to be polled. The key-down
    // test holds only in the frame the key goes down, so one press gives one note.
    void Update() override {
        if (Keyboard::GetKeyDown(Key::Escape)) Note("escape");
    }

private:
    // The stamp is the engine's frame number, so a note such as "down@12" can be compared with
    // engine.Frame().
    void Note(const char* what) { notes.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount())); }
};

TEST_F(ScriptDriverTest, TapIsOneFrameAndPressAClickOverTwoThroughTheDispatcher) {
    // The space in the name makes the script quote the path.
    auto* notes = AddImage(CanvasNode(), "Play Button", {360, 640}, {200, 100})->GetNode()->AddComponent<FrameNotes>();
    Frames(1);
    // Expected frames are offsets from this number, so it is read just before the run.
    int64_t f = engine.Frame();
    ASSERT_EQ(Run("tap \"Canvas/Play Button\"\npress \"Canvas/Play Button\"\nkey escape"), 0) << driver.Failure();
    auto at = [](const char* what, int64_t frame) { return std::string(what) + "@" + std::to_string(frame); };
    // The tap puts down, up and click into frame f + 1. The press goes down in f + 2 and comes up
    // with its click in f + 3, and the key takes f + 4. The order inside a frame matters too: the
    // click follows the up.
    EXPECT_EQ(notes->notes,
              (std::vector<std::string>{at("down", f + 1), at("up", f + 1), at("click", f + 1), at("down", f + 2),
                                        at("up", f + 3), at("click", f + 3), at("escape", f + 4)}));

    // A cover over the button takes the press, as it would a player's; with input switched off nothing arrives.
    notes->notes.clear();
    // Added after the button and as large as the screen, so it lies on top and takes the hit
    // although it handles no events. The script still returns 0: a press that reaches another node
    // is not a failure.
    AddImage(CanvasNode(), "Cover", {360, 640}, {720, 1280});
    ASSERT_EQ(Run("press \"Canvas/Play Button\""), 0);
    dispatcher->SetEnabled(false);
    ASSERT_EQ(Run("tap \"Canvas/Play Button\""), 0);
    EXPECT_TRUE(notes->notes.empty());
}

TEST_F(ScriptDriverTest, InactiveNodesCannotBeTapped) {
    AddButton(CanvasNode(), "Hidden", {360, 640}, {200, 100})->GetNode()->SetActive(false);
    EXPECT_EQ(Run("tap Canvas/Hidden"), 1);
    // The path lookup does find switched-off nodes, so this message differs from the one for a
    // path with no node.
    EXPECT_EQ(driver.Failure(), "tap: \"Canvas/Hidden\" is not active");
}

TEST_F(ScriptDriverTest, DumpTreePrintsNamesTextsAndSwitchedOffNodes) {
    Node* menu = AddRect(CanvasNode(), "Menu", {360, 640}, {400, 400})->GetNode();
    Node* title = AddRect(menu, "Title", {200, 350}, {300, 60})->GetNode();
    // The dump drops the markup tags and escapes the quotes, so the text prints as "Pick a
    // \"dish\"".
    title->AddComponent<Text>()->text = "<b>Pick a \"dish\"</b>";
    Node* list = AddRect(menu, "List", {200, 150}, {300, 200})->GetNode();
    list->SetActive(false);
    AddRect(list, "Eggs", {150, 150}, {100, 50});
    ASSERT_EQ(Run("dump tree Canvas/Menu\ndump tree"), 0) << driver.Failure();
    // Only the node that is itself switched off gets the mark. Its child Eggs is listed without
    // one, though it is inactive through its parent.
    EXPECT_EQ(PrintedBy(1),
              (std::vector<std::string>{"Menu", "  Title \"Pick a \\\"dish\\\"\"", "  List [inactive]", "    Eggs"}));
    std::vector<std::string> all = PrintedBy(2);
    // Guards the indexing below. The scene may hold more nodes than the three lines checked.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0], "scene " + SceneManager::ActiveScene().Name());
    // Without a path the dump opens with the scene's name, and each node sits one level deeper
    // than in a dump from a node.
    EXPECT_EQ(all[1], "  Canvas");
    EXPECT_EQ(all[2], "    Menu");
}

TEST_F(ScriptDriverTest, DumpLogRepeatsTheGamesLinesButNotItsOwn) {
    // Logged before the run starts, yet part of the dump. The echo of "frames 1" is left out as
    // the driver's own.
    Log::Warning("Low on eggs");
    ASSERT_EQ(Run("frames 1\ndump log"), 0);
    EXPECT_EQ(PrintedBy(2), std::vector<std::string>{"[warning] Low on eggs"});
}

TEST_F(ScriptDriverTest, ScreenshotWritesAPngOfTheScreen) {
    AddImage(CanvasNode(), "Red", {360, 640}, {720, 1280})->color = {1, 0, 0, 1};
    // Nothing here creates the "shots" folder; the driver makes it while saving.
    ASSERT_EQ(Run("frames 1\nscreenshot shots/red.png"), 0) << driver.Failure();
    auto image = FrameImage::LoadPng(folder.Dir() / "shots" / "red.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), Screen::Width());
    EXPECT_EQ(image->Height(), Screen::Height());
    EXPECT_EQ(image->At(Screen::Width() / 2, Screen::Height() / 2), (Rgba8{255, 0, 0, 255}));
}

TEST_F(ScriptDriverTest, AShotCannotLeaveTheFolderThroughASymbolicLink) {
    namespace fs = std::filesystem;
    // A folder beside the script's, not inside it.
    const fs::path elsewhere = folder.Dir().parent_path() / (folder.Dir().filename().string() + "-elsewhere");
    fs::create_directory(elsewhere);
    // "out/x.png" reads like a name inside the folder but resolves to a place outside it, so
    // checking the text of the name alone would let it through.
    fs::create_directory_symlink(elsewhere, folder.Dir() / "out");
    // The link's target does not exist yet. Writing through the link would create it in the other
    // folder.
    fs::create_symlink(elsewhere / "target.png", folder.Dir() / "shot.png");
    for (const char* name : {"out/x.png", "out/deeper/x.png", "shot.png"}) {
        EXPECT_EQ(Run(std::string("frames 1\nscreenshot ") + name), 1) << name;
        EXPECT_TRUE(driver.Failure().starts_with("screenshot: FILE must stay inside the script's folder"))
            << driver.Failure();
    }
    // Neither a picture nor the "deeper" folder was made, so the refusal comes before anything is
    // created on disk.
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // This folder lies beside the script's own, so it is removed by hand.
    fs::remove_all(elsewhere);
    // A missing subfolder that is no link is still allowed and gets created.
    EXPECT_EQ(Run("screenshot inside/x.png"), 0) << driver.Failure();
}

struct UnreadableScriptCase {
    const char* name;
    // A function rather than a path, because the test's folder does not exist yet when the table
    // is built.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
    // Looked for anywhere in the failure text, not only at its start.
    const char* reason;
};

class UnreadableScripts : public ScriptDriverTest, public ::testing::WithParamInterface<UnreadableScriptCase> {};

TEST_P(UnreadableScripts, AreRefusedBeforeAnyFrame) {
    int64_t before = engine.Frame();
    EXPECT_EQ(driver.RunFile(GetParam().make(folder.Dir())), 1);
    EXPECT_EQ(driver.FailedLine(), 0);
    EXPECT_NE(driver.Failure().find(GetParam().reason), std::string::npos) << driver.Failure();
    EXPECT_TRUE(log.Contains(LogLevel::Error, driver.Failure()));
    EXPECT_EQ(engine.Frame(), before);
}

// The kind of file has to be checked before reading, since reading /dev/zero to its end would
// never finish.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableScripts,
    ::testing::Values(
        UnreadableScriptCase{"AFolder", [](const auto& dir) { return dir; }, "not a regular file"},
        UnreadableScriptCase{"ADeviceThatNeverEnds", [](const auto&) { return std::filesystem::path("/dev/zero"); },
                             "not a regular file"},
        UnreadableScriptCase{"TooLarge",
                             [](const auto& dir) {
                                 // One byte over the limit and made of blank lines only, so
                                 // nothing but the size can be the reason. The temporary stream
                                 // closes at the end of this statement, before the driver opens
                                 // the file.
                                 std::ofstream(dir / "huge.txt")
                                     << std::string(ScriptDriver::kMaxScriptBytes + 1, '\n');
                                 return dir / "huge.txt";
                             },
                             "larger than"},
        UnreadableScriptCase{"Missing", [](const auto& dir) { return dir / "none.txt"; }, "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptDriverTest, AScriptFileMayStartWithAByteOrderMark) {
    // The mark is skipped, or the first word would not be a known command. It stays in a literal
    // of its own because a hex escape takes in every hex digit that follows, and "frames" begins
    // with one.
    std::ofstream(folder.Dir() / "bom.txt") << "\xEF\xBB\xBF"
                                            << "frames 2\n";
    int64_t before = engine.Frame();
    EXPECT_EQ(driver.RunFile(folder.Dir() / "bom.txt"), 0) << driver.Failure();
    EXPECT_EQ(engine.Frame(), before + 2);
}

TEST_F(ScriptDriverTest, SetTimeAdvanceClockAndOfflineReachTheDevice) {
    ScopedDeviceClock restore("2000-01-01T00:00:00Z");
    // Starts from the system clock, on which advance-clock is refused, so the script has to call
    // set-time first.
    DeviceClock::UseSystemClock();
    ASSERT_EQ(Run("set-time 2024-03-01T23:59:30Z\nadvance-clock 90\nadvance-clock -30.5\noffline on"), 0)
        << driver.Failure();
    EXPECT_TRUE(DeviceClock::IsManual());
    // 23:59:30 plus 90 s is 00:01:00 on 2 March, and 30.5 s back from there is 00:00:29.500. The
    // clock may move backwards and by fractions.
    EXPECT_EQ(DeviceClock::UtcNow().ToIso8601(), DateTime(2024, 3, 2, 0, 0, 29, 500, DateTimeKind::Utc).ToIso8601());
    EXPECT_TRUE(DeviceInfo::IsOffline());
    ASSERT_EQ(Run("offline off"), 0);
    EXPECT_FALSE(DeviceInfo::IsOffline());
}

TEST_F(ScriptDriverTest, RegisteredGameCommandsGetTheirArguments) {
    std::vector<std::string> levelArgs;
    // The usage text does two jobs: its four words fix the argument count, and they name the
    // arguments in error messages.
    ScriptDriver::RegisterCommand("level", "W R L D", [&](ScriptCall& call) {
        levelArgs = call.Args();
        // Arguments count from 0, so index 3 is D, allowed from 0 to 2. The test on the next line
        // asks whether a value was read, not whether it is nonzero: D is 0 in the good run and the
        // two frames still happen.
        auto difficulty = call.Int(3, 0, 2);
        return difficulty && call.Frames(2);
    });
    // A name may have two words, and an empty usage means no arguments.
    ScriptDriver::RegisterCommand("dump record", "", [](ScriptCall& call) {
        call.Print("{\"player\":1}");
        return true;
    });
    ScriptDriver::RegisterCommand("frames", "N", [](ScriptCall&) { return true; });  // refused: the driver's own
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"frames\" left out"));
    EXPECT_TRUE(ScriptDriver::IsRegistered("level"));
    EXPECT_FALSE(ScriptDriver::IsRegistered("autoplay"));

    int64_t before = engine.Frame();
    ASSERT_EQ(Run("level 1 \"2\" 3 0\ndump record"), 0) << driver.Failure();
    // The quotes around 2 are gone; the command sees plain words.
    EXPECT_EQ(levelArgs, (std::vector<std::string>{"1", "2", "3", "0"}));
    EXPECT_EQ(engine.Frame() - before, 2);
    EXPECT_EQ(PrintedBy(2), std::vector<std::string>{"{\"player\":1}"});

    // Their usage fixes the count, and their readers name the argument.
    EXPECT_EQ(Run("level 1 2"), 1);
    EXPECT_EQ(driver.Failure(), "level needs W R L D (2 arguments given)");
    EXPECT_EQ(Run("frames 1\nlevel 1 2 3 7"), 1);
    EXPECT_EQ(driver.FailedLine(), 2);
    // The 7 passes the count check made before the run and is refused only when the command reads
    // it, so "frames 1" has already run.
    EXPECT_EQ(driver.Failure(), "level: D must be a whole number from 0 to 2, not \"7\"");
}

TEST_F(ScriptDriverTest, AGameThatQuitsEndsTheScript) {
    ScriptDriver::RegisterCommand("quit", "", [](ScriptCall& call) {
        call.GetEngine().Quit();
        return true;
    });
    EXPECT_EQ(Run("frames 1\nquit"), 0);  // quitting on the last line is the script's end
    EXPECT_EQ(Run("# again\nframes 1"), 1);
    EXPECT_EQ(driver.FailedLine(), 2);
    EXPECT_EQ(driver.Failure(), "the game quit before this line");
}

TEST_F(ScriptDriverTest, EveryCommandIsDocumented) {
    std::stringstream doc;
    // A document that cannot be opened leaves the text empty, and then each lookup below fails
    // instead of passing unnoticed.
    doc << std::ifstream(std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "docs" /
                         "SCRIPTING.md")
               .rdbuf();
    for (std::string entry : driver.CommandTable()) {
        // Entries without the suffix stay whole, because a failed find gives npos and substr then
        // takes everything.
        entry = entry.substr(0, entry.find(" (game command"));
        // The line breaks on both sides demand a heading that is exactly the command and its
        // usage, so a changed usage needs a changed heading.
        EXPECT_NE(doc.str().find("\n### " + entry + "\n"), std::string::npos) << entry;
    }
}

}  // namespace
