// The script driver: checking a script, running its lines, and the platform's commands.
#include "platform/driver/script_driver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <sstream>

#include "platform/device/atomic_file.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_info.h"
#include "platform/driver/node_paths.h"
#include "platform/driver/script_parser.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/renderer.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"

namespace engine {

namespace {

// RegisterCommand refuses these names. "dump" is among them because Lookup falls back to a line's
// first word: a game command of that name would catch a mistyped "dump tre" and hide the list of
// second words that Check prints.
constexpr std::array<std::string_view, 14> kPlatformCommands = {
    "frames",   "seconds",    "until",    "tap",           "press",   "key",  "scene", "dump tree",
    "dump log", "screenshot", "set-time", "advance-clock", "offline", "dump",  // "dump" alone is the family's name
};

// Compares whole path components, not characters: /a/b holds /a/b/c.png but not /a/bc.png. Links
// and ".." are taken as they stand, so both paths must be resolved first, as StaysInside does.
bool Within(const std::filesystem::path& root, const std::filesystem::path& path) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

// True when `path`, with every symbolic link on the way followed, is inside `folder`. A link at the end that leads
// nowhere yet is followed too: writing the file would create its target.
bool StaysInside(const std::filesystem::path& folder, std::filesystem::path path) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    // weakly_canonical resolves the part of the path that exists, so a link to a missing target is
    // still a link afterwards. symlink_status looks at the link itself, and the loop goes on with
    // its target, which must pass the same Within test.
    for (int hop = 0; hop < 8; ++hop) {
        path = std::filesystem::weakly_canonical(path, ec);
        if (ec || !Within(root, path)) return false;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return true;
        std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) return false;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return false;  // a chain of links this long is not a screenshot's name
}

// GameCommands enters these with a null handler, so that Check can test a line's argument count
// before the game has registered the command; RunLine refuses the line if the handler is still
// missing.
struct GameCommandSlot {
    const char* name;
    const char* usage;
};
// The game's commands a script may name before any game code has registered them.
constexpr std::array<GameCommandSlot, 3> kGameCommandSlots = {
    {{"level", "W R L D"}, {"dump record", ""}, {"autoplay", "on|off"}}};

// Longest waits a line may ask for.
constexpr int kMaxFrames = 100'000'000;
constexpr double kMaxSeconds = 1'000'000;
constexpr double kSceneLoadSeconds = 10;

std::string LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}

// Keeps an entry of several lines to one line of output: a line feed becomes a backslash and an n,
// and a carriage return is dropped.
std::string OneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Derives the argument limits from the usage's words: "W R L D" gives 4 to 4, "[PATH]" 0 to 1, an
// empty usage 0 to 0. A word such as "TEXT..." sets the upper limit to SIZE_MAX and adds nothing
// to the lower one; the tests against SIZE_MAX keep later words from wrapping it to 0.
ScriptDriver::Command ScriptDriver::MakeCommand(std::string usage, ScriptHandler handler) {
    Command c;
    std::istringstream words(usage);
    std::string word;
    while (words >> word) {
        if (word.ends_with("...")) {
            c.maxArgs = SIZE_MAX;
        } else if (word.starts_with('[')) {
            if (c.maxArgs != SIZE_MAX) ++c.maxArgs;
        } else {
            ++c.minArgs;
            if (c.maxArgs != SIZE_MAX) ++c.maxArgs;
        }
    }
    c.usage = std::move(usage);
    c.handler = std::move(handler);
    return c;
}

// One table serves all drivers. On the first call the slots are filled in, then the same filling
// is registered for later resets, which drop what the game registered and leave the bare slots
// again.
std::map<std::string, ScriptDriver::Command, std::less<>>& ScriptDriver::GameCommands() {
    static std::map<std::string, Command, std::less<>> table;
    static auto fillSlots = [] {
        table.clear();
        for (const auto& slot : kGameCommandSlots) table[slot.name] = MakeCommand(slot.usage, nullptr);
    };
    static int token = (fillSlots(), ResetRegistry::Register(fillSlots));
    (void)token;
    return table;
}

// Words are joined with one space, so a name written with wider gaps is stored in the form Lookup
// builds from a line. Assigning to the entry replaces a slot's or an earlier command's usage and
// limits along with its handler.
void ScriptDriver::RegisterCommand(std::string name, std::string usage, ScriptHandler handler) {
    std::istringstream split(name);
    std::vector<std::string> words;
    for (std::string w; split >> w;) words.push_back(w);
    std::string joined = words.empty() ? "" : words.size() == 1 ? words[0] : words[0] + " " + words[1];
    if (words.empty() || words.size() > 2 || !handler) {
        Log::Warning("Script command \"" + name + "\" left out: it needs a name of one or two words and a handler.");
        return;
    }
    if (std::find(kPlatformCommands.begin(), kPlatformCommands.end(), joined) != kPlatformCommands.end()) {
        Log::Warning("Script command \"" + joined + "\" left out: the driver has a command of that name.");
        return;
    }
    GameCommands()[joined] = MakeCommand(std::move(usage), std::move(handler));
}

bool ScriptDriver::IsRegistered(std::string_view name) {
    auto& table = GameCommands();
    auto it = table.find(name);
    return it != table.end() && it->second.handler;
}

ScriptDriver::ScriptDriver(Engine& e, FrameStep s) : engine(e), step(std::move(s)) {
    // Set before the sink is added, because the sink compares with it. The driver must be made on
    // the thread that runs its scripts, or its own lines would not be recognised.
    mainThread = std::this_thread::get_id();
    logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
        // Another thread may log while Print is running; its line is not the driver's own, hence
        // the thread test next to the flag.
        bool own = printing && std::this_thread::get_id() == mainThread;
        std::lock_guard lock(logMutex);
        logLines.push_back({level, std::string(text), own});
    });
    AddPlatformCommands();
}

ScriptDriver::~ScriptDriver() {
    Log::RemoveSink(logSink);
}

void ScriptDriver::AddPlatformCommands() {
    auto add = [this](std::string name, std::string usage, bool (ScriptDriver::*run)(ScriptCall&)) {
        commands[std::move(name)] =
            MakeCommand(std::move(usage), [this, run](ScriptCall& c) { return (this->*run)(c); });
    };
    add("frames", "N", &ScriptDriver::Frames);
    add("seconds", "S", &ScriptDriver::Seconds);
    add("until", "TEXT S", &ScriptDriver::Until);
    // Both go to Tap; press differs by running a frame between finger down and finger up.
    commands["tap"] = MakeCommand("PATH", [this](ScriptCall& c) { return Tap(c, false); });
    commands["press"] = MakeCommand("PATH", [this](ScriptCall& c) { return Tap(c, true); });
    add("key", "NAME", &ScriptDriver::Key);
    add("scene", "NAME", &ScriptDriver::LoadScene);
    add("dump tree", "[PATH]", &ScriptDriver::DumpTree);
    add("dump log", "", &ScriptDriver::DumpLog);
    add("screenshot", "FILE", &ScriptDriver::Screenshot);
    add("set-time", "ISO8601", &ScriptDriver::SetTime);
    add("advance-clock", "S", &ScriptDriver::AdvanceClock);
    add("offline", "on|off", &ScriptDriver::Offline);
}

std::vector<std::string> ScriptDriver::CommandTable() const {
    std::vector<std::string> out;
    auto entry = [](const std::string& name, const Command& c) {
        return c.usage.empty() ? name : name + " " + c.usage;
    };
    for (auto& [name, c] : commands) out.push_back(entry(name, c));
    for (auto& [name, c] : GameCommands()) {
        out.push_back(entry(name, c) + (c.handler ? "" : " (game command, not registered yet)"));
    }
    return out;
}

// Two words are tried before one, so "dump tree Canvas" finds "dump tree" with nameWords 2 and
// leaves one argument, while "tap Canvas" falls back to "tap". The line must have at least one
// word. When nothing is found, name holds the first word. The pointer leads into a table, where
// registering the command again changes what it points to.
const ScriptDriver::Command* ScriptDriver::Lookup(const ScriptLine& line, std::string& name, size_t& nameWords) const {
    auto& game = GameCommands();
    auto find = [&](const std::string& key) -> const Command* {
        if (auto it = commands.find(key); it != commands.end()) return &it->second;
        if (auto it = game.find(key); it != game.end()) return &it->second;
        return nullptr;
    };
    if (line.words.size() >= 2) {
        name = line.words[0] + " " + line.words[1];
        nameWords = 2;
        if (const Command* c = find(name)) return c;
    }
    name = line.words[0];
    nameWords = 1;
    return find(name);
}

// Checking the whole script first keeps a typing error near the end from showing up after a long
// run. An unregistered slot passes here, so game code run by earlier lines can still register it;
// a game command outside the slots must be registered before Run.
bool ScriptDriver::Check(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        std::string name;
        size_t nameWords = 0;
        const Command* c = Lookup(line, name, nameWords);
        if (!c) {
            // A family such as "dump" is named by its first word; say which second words it takes.
            std::string family = line.words[0] + " ";
            // The space at the end of family keeps a name like "dumper" out. With the slots alone,
            // a lone "dump" fails with "dump needs one of: log, record, tree".
            std::vector<std::string> members;
            for (const auto* table : {&commands, &GameCommands()}) {
                for (auto& [key, command] : *table) {
                    if (key.starts_with(family)) members.push_back(key.substr(family.size()));
                }
            }
            std::sort(members.begin(), members.end());
            std::string list;
            for (const auto& m : members) list += (list.empty() ? "" : ", ") + m;
            FailLine(line.number, list.empty() ? "unknown command " + ScriptParser::QuoteText(line.words[0])
                                               : line.words[0] + " needs one of: " + list);
            return false;
        }
        size_t args = line.words.size() - nameWords;
        if (args < c->minArgs || args > c->maxArgs) {
            FailLine(line.number, c->usage.empty() ? name + " takes no arguments"
                                                   : name + " needs " + c->usage + " (" + std::to_string(args) +
                                                         (args == 1 ? " argument" : " arguments") + " given)");
            return false;
        }
    }
    return true;
}

// Parsing and checking come first, so an error there runs no frame. framesRun, the collected log
// and watchFrom carry over from one run to the next, and after a refused frame a further Run fails
// at its first line.
int ScriptDriver::Run(std::string_view script, const std::filesystem::path& base) {
    failedLine = 0;
    failure.clear();
    baseDirectory = base;
    ParsedScript parsed = ScriptParser::Parse(script);
    if (parsed.errorLine != 0) {
        FailLine(parsed.errorLine, parsed.error);
        return 1;
    }
    if (!Check(parsed.lines)) return 1;
    for (const ScriptLine& line : parsed.lines) {
        if (Quit()) {
            FailLine(line.number, "the game quit before this line");
            return 1;
        }
        if (!RunLine(line)) return 1;
    }
    Print("script finished: " + std::to_string(parsed.lines.size()) + " commands in " + std::to_string(framesRun) +
          " frames");
    return 0;
}

int ScriptDriver::RunFile(const std::filesystem::path& file) {
    // A folder, a device such as /dev/zero or a pipe is refused, and so is a file too large to be a script.
    AtomicFile::ReadResult read = AtomicFile::Read(file, kMaxScriptBytes);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        failedLine = 0;
        failure = "the script " + file.string() + " cannot be read: " + read.error;
        Log::Error(failure);
        return 1;
    }
    return Run(read.content, file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
}

void ScriptDriver::RunFrames(int n) {
    for (int i = 0; i < n && !Quit(); ++i) Step();
}

// Looks the command up again because the game's table may have changed since Check: a command may
// have been registered, replaced, or dropped by a reset.
bool ScriptDriver::RunLine(const ScriptLine& line) {
    std::string name;
    size_t nameWords = 0;
    const Command* c = Lookup(line, name, nameWords);
    // Printed as the driver's own line: the echo of an until line contains the very text it waits
    // for and must not satisfy it.
    Print("script line " + std::to_string(line.number) + ": " + line.text);
    if (!c || !c->handler) {
        FailLine(line.number, name + " is a game command that no game code has registered yet");
        return false;
    }
    // Copies: a handler may register commands again.
    ScriptHandler handler = c->handler;
    std::vector<std::string> args(line.words.begin() + static_cast<std::ptrdiff_t>(nameWords), line.words.end());
    ScriptCall call(*this, name, c->usage, std::move(args), line.number);
    bool worked = false;
    // An exception ends the script like another failing line instead of leaving Run. If the
    // handler had already called Fail, that first reason stands.
    try {
        worked = handler(call);
    } catch (const std::exception& e) {
        call.Fail(std::string("threw ") + e.what());
    } catch (...) {
        call.Fail("threw an exception");
    }
    // A handler that called Fail but returned true still fails its line; one that returns false
    // without a reason is reported as "failed".
    if (worked && !call.Failed()) return true;
    FailLine(line.number, name + ": " + (call.Failed() ? call.Failure() : "failed"));
    return false;
}

void ScriptDriver::FailLine(int line, std::string_view why) {
    failedLine = line;
    failure = std::string(why);
    Log::Error("script line " + std::to_string(line) + ": " + failure);
}

// The flag is up while the line is logged, so that the sink can mark it as own. It is atomic
// because the sink may read it on another thread.
void ScriptDriver::Print(std::string_view text) {
    printing = true;
    Log::Info(text);
    printing = false;
}

bool ScriptDriver::Step() {
    bool goOn = true;
    if (step) {
        goOn = step();
    } else {
        engine.Step(kFrameSeconds);
    }
    // Nothing sets this back, so Quit() holds from then on. The refused frame is counted too.
    if (!goOn) stepRefused = true;
    ++framesRun;
    return goOn;
}

bool ScriptDriver::Quit() const {
    return stepRefused || engine.QuitRequested() || DeviceInfo::QuitRequested();
}

Node* ScriptDriver::FindNode(ScriptCall& call, const std::string& path) {
    Node* node = NodePaths::Find(path);
    if (!node) call.Fail("no node at " + ScriptParser::QuoteText(path));
    return node;
}

// ---- the platform's commands ----

bool ScriptDriver::Frames(ScriptCall& call) {
    auto n = call.Int(0, 0, kMaxFrames);
    if (!n) return false;
    call.Frames(*n);
    return true;  // a game that quits during the frames ends the script at the next line
}

// Goes by the game's real time, not by a frame count. 0.5 s is 30 steps of 1/60 s; the margin of
// 1e-9 keeps a sum that lands just under 0.5 from costing a 31st. With S 0 no frame runs. A quit
// ends the wait without failing this line.
bool ScriptDriver::Seconds(ScriptCall& call) {
    auto s = call.Number(0, 0, kMaxSeconds);
    if (!s) return false;
    double end = engine.UnscaledTime() + *s - 1e-9;
    while (engine.UnscaledTime() < end && call.Frames(1)) {
    }
    return true;
}

bool ScriptDriver::Until(ScriptCall& call) {
    const std::string& text = call.Arg(0);
    if (text.empty()) return call.Fail("TEXT must not be empty");
    auto s = call.Number(1, 0, kMaxSeconds);
    if (!s) return false;
    // Scans from watchFrom, so lines logged before this command count too, unless an earlier until
    // has passed them. A match moves watchFrom behind the found line: two until lines with the
    // same text need two log lines. Without a match watchFrom stays, and the next frame scans the
    // same entries again.
    auto seen = [&] {
        std::lock_guard lock(logMutex);
        for (size_t i = watchFrom; i < logLines.size(); ++i) {
            if (!logLines[i].own && logLines[i].text.find(text) != std::string::npos) {
                watchFrom = i + 1;
                return true;
            }
        }
        return false;
    };
    if (call.FramesUntil(seen, *s)) return true;
    if (Quit()) return call.Fail("the game quit before " + ScriptParser::QuoteText(text) + " appeared");
    return call.Fail(ScriptParser::QuoteText(text) + " did not appear within " + call.Arg(1) + " s");
}

bool ScriptDriver::Tap(ScriptCall& call, bool fullClick) {
    const std::string& path = call.Arg(0);
    Node* node = FindNode(call, path);
    if (!node) return false;
    if (!node->ActiveInHierarchy()) return call.Fail(ScriptParser::QuoteText(path) + " is not active");
    auto point = NodePaths::ScreenPointOf(*node);
    if (!point) return call.Fail(ScriptParser::QuoteText(path) + " is on no canvas and no main camera sees it");
    if (point->x < 0 || point->y < 0 || point->x >= static_cast<float>(Screen::Width()) ||
        point->y >= static_cast<float>(Screen::Height())) {
        return call.Fail(ScriptParser::QuoteText(path) + " is off the screen, at (" +
                         std::to_string(static_cast<int>(point->x)) + ", " +
                         std::to_string(static_cast<int>(point->y)) + ")");
    }
    // The point was taken before a frame runs, and node is not touched again, since the game may
    // remove it during the press. The result of Frames is left aside so that the finger is lifted
    // even when the game quits in between.
    PointerInput::Down(*point);
    if (fullClick) call.Frames(1);
    PointerInput::Up(*point);
    call.Frames(1);
    return true;
}

bool ScriptDriver::Key(ScriptCall& call) {
    std::string name = call.Arg(0);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // Qualified because plain Key names this method inside the class.
    engine::Key key;
    if (name == "escape") {
        key = engine::Key::Escape;
    } else if (name == "p") {
        key = engine::Key::P;
    } else if (name == "space") {
        key = engine::Key::Space;
    } else {
        return call.Fail("NAME must be Escape, P or Space, not " + ScriptParser::QuoteText(call.Arg(0)));
    }
    Keyboard::Press(key);
    // The key is held for one frame, so that the game runs with it down before the release.
    call.Frames(1);
    Keyboard::Release(key);
    return true;
}

bool ScriptDriver::LoadScene(ScriptCall& call) {
    const std::string& name = call.Arg(0);
    if (!SceneManager::IsRegistered(name) && SceneManager::BuildIndexOf(name) < 0) {
        return call.Fail("there is no scene named " + ScriptParser::QuoteText(name));
    }
    bool loaded = false;
    // Subscribed before the load is asked for, so a load that finishes inside LoadScene is
    // noticed; FramesUntil then returns without running a frame. Once set, loaded stays true even
    // if another scene loads afterwards.
    Subscription watch = SceneManager::SceneLoaded.Add([&](Scene& scene) { loaded = loaded || scene.Name() == name; });
    SceneManager::LoadScene(name);
    if (call.FramesUntil([&] { return loaded; }, kSceneLoadSeconds)) return true;
    return call.Fail("the scene " + ScriptParser::QuoteText(name) + " did not become active within " +
                     std::to_string(static_cast<int>(kSceneLoadSeconds)) + " s");
}

bool ScriptDriver::DumpTree(ScriptCall& call) {
    std::vector<std::string> lines;
    if (!call.Args().empty()) {
        Node* node = FindNode(call, call.Arg(0));
        if (!node) return false;
        NodePaths::TreeLines(*node, 0, lines);
    } else {
        for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
            // An empty persistent scene is left out; an empty active scene still gets its heading.
            // Roots start at depth 1 to stand two spaces in under it.
            if (scene->Persistent() && scene->RootCount() == 0) continue;
            lines.push_back("scene " + scene->Name());
            for (int i = 0; i < scene->RootCount(); ++i) NodePaths::TreeLines(*scene->Root(i), 1, lines);
        }
    }
    for (const std::string& line : lines) Print(line);
    return true;
}

bool ScriptDriver::DumpLog(ScriptCall&) {
    std::vector<LogEntry> lines;
    {
        std::lock_guard lock(logMutex);
        // Copied under the lock and printed after it: Print makes the sink lock logMutex and
        // append to logLines, which would deadlock here and disturb a loop over the entries.
        lines = logLines;
    }
    for (const LogEntry& line : lines) {
        if (!line.own) Print(LevelPrefix(line.level) + OneLine(line.text));
    }
    return true;
}

bool ScriptDriver::Screenshot(ScriptCall& call) {
    std::filesystem::path file(call.Arg(0));
    // Script files come from outside the game: they may only write inside their own folder.
    bool inside = !file.empty() && file.is_relative();
    // Refuses ".." anywhere, even where the path would come back inside, as in a/../b.png.
    for (const auto& part : file) inside = inside && part != "..";
    if (!inside) return call.Fail("FILE must be a relative name inside the script's folder, without \"..\"");
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    if (extension != ".png") return call.Fail("FILE must end in .png");
    std::filesystem::path full = baseDirectory / file;
    // Comes before create_directories, which could itself already make folders behind a link.
    if (!StaysInside(baseDirectory, full)) {
        return call.Fail("FILE must stay inside the script's folder; " + file.string() +
                         " leads out of it through a symbolic link");
    }
    std::error_code ec;
    if (full.has_parent_path()) std::filesystem::create_directories(full.parent_path(), ec);
    Renderer* painter = renderer;
    if (!painter) {
        // Made once and kept for later screenshots, with the screen's size at this moment.
        if (!ownRenderer) ownRenderer = Renderer::CreateSoftware(Screen::Width(), Screen::Height());
        painter = ownRenderer.get();
    }
    if (!painter || !painter->Screenshot(full)) return call.Fail("could not write " + full.string());
    return true;
}

bool ScriptDriver::SetTime(ScriptCall& call) {
    // Runs no frame: frame code gets to see the new time once a later line advances the game.
    if (DeviceClock::SetUtcNow(call.Arg(0))) return true;
    return call.Fail("ISO8601 must be a date such as 2024-03-01T12:00:00Z, not " +
                     ScriptParser::QuoteText(call.Arg(0)));
}

bool ScriptDriver::AdvanceClock(ScriptCall& call) {
    // A thousand years either way is more than any timer of the game needs.
    auto s = call.Number(0, -3.2e10, 3.2e10);
    if (!s) return false;
    if (!DeviceClock::IsManual()) return call.Fail("the device clock is the system clock: set-time comes first");
    DeviceClock::Advance(TimeSpan::FromSeconds(*s));
    return true;
}

bool ScriptDriver::Offline(ScriptCall& call) {
    auto on = call.OnOff(0);
    if (!on) return false;
    // Runs no frame either, and the driver does not set the switch back when the script ends.
    DeviceInfo::SetOffline(*on);
    return true;
}

}  // namespace engine
