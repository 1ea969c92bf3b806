#pragma once
// Runs a script of commands against the game, so that whole flows can be played and checked from outside the
// code (`cookgame --headless --script FILE`). Each frame is a fixed 1/60 s step; commands advance frames, press
// nodes found by their name paths through the input dispatcher, press keys, load scenes, set the device clock
// and the offline switch, wait for log lines, and print the node tree, the log and screenshots. Every line the
// driver prints is one log line. The first failing line ends the script with "script line N: why".
//
// Game commands (`level`, `dump record`, `autoplay`, and any others) are registered by game code at start-up;
// until they are, a line that uses one fails naming the command. docs/SCRIPTING.md lists every command.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/device/log.h"
#include "platform/driver/script_call.h"

namespace engine {

class Engine;
class Renderer;
class Node;
struct ScriptLine;

class ScriptDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Runs one frame of the game; false when the program must end (its window closed). Without one the driver
    // steps the engine by kFrameSeconds.
    using FrameStep = std::function<bool()>;

    explicit ScriptDriver(Engine& engine, FrameStep step = nullptr);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // The renderer screenshots draw with (the run's own); without one the driver makes a software renderer of
    // the screen's size when the first screenshot is asked for.
    void SetRenderer(Renderer* output) { renderer = output; }

    // Adds a game command; call after the Engine exists (the engine's reset clears the table). The name is one
    // word or two ("dump record"); the usage names the arguments ("W R L D", "on|off", "[PATH]" for an optional
    // one, "TEXT..." for any number more) and fixes how many a line may give. A built-in name is refused with a
    // warning; registering a game command again replaces it.
    static void RegisterCommand(std::string name, std::string usage, ScriptHandler handler);
    static bool IsRegistered(std::string_view name);

    // Runs the script to its end (0) or to its first failing line (1, after the error line). Relative file
    // names in it (screenshots) are taken inside baseDirectory.
    int Run(std::string_view script, const std::filesystem::path& baseDirectory = ".");
    // Scripts larger than this are refused unread.
    static constexpr std::size_t kMaxScriptBytes = 1u << 20;
    // The same from a file (a regular file of at most kMaxScriptBytes); relative file names are taken inside the
    // script's folder.
    int RunFile(const std::filesystem::path& file);
    // Runs frames outside any line (the program runs the game's first frame, which activates the first scene,
    // before line 1); stops early when the game quits.
    void RunFrames(int n);

    // The line that failed (0: none) and why.
    int FailedLine() const { return failedLine; }
    const std::string& Failure() const { return failure; }
    int64_t FramesRun() const { return framesRun; }
    // "name usage" of every command: the platform's, then the game's (marked when not registered yet).
    std::vector<std::string> CommandTable() const;

private:
    friend class ScriptCall;

    struct Command {
        std::string usage;
        ScriptHandler handler;  // null: a game command nobody has registered yet
        size_t minArgs = 0;
        size_t maxArgs = 0;
    };
    struct LogEntry {
        LogLevel level;
        std::string text;
        bool own;  // printed by the driver
    };

    static Command MakeCommand(std::string usage, ScriptHandler handler);
    static std::map<std::string, Command, std::less<>>& GameCommands();
    void AddPlatformCommands();
    // The command a line names and how many of its words the name takes; null when there is none.
    const Command* Lookup(const ScriptLine& line, std::string& name, size_t& nameWords) const;
    // Checks every line's command and argument count before anything runs; false after the error line.
    bool Check(const std::vector<ScriptLine>& lines);
    bool RunLine(const ScriptLine& line);
    void FailLine(int line, std::string_view why);

    void Print(std::string_view text);
    bool Step();
    bool Quit() const;
    Node* FindNode(ScriptCall& call, const std::string& path);

    bool Frames(ScriptCall& call);
    bool Seconds(ScriptCall& call);
    bool Until(ScriptCall& call);
    bool Tap(ScriptCall& call, bool fullClick);
    bool Key(ScriptCall& call);
    bool LoadScene(ScriptCall& call);
    bool DumpTree(ScriptCall& call);
    bool DumpLog(ScriptCall& call);
    bool Screenshot(ScriptCall& call);
    bool SetTime(ScriptCall& call);
    bool AdvanceClock(ScriptCall& call);
    bool Offline(ScriptCall& call);

    Engine& engine;
    FrameStep step;
    Renderer* renderer = nullptr;
    std::unique_ptr<Renderer> ownRenderer;
    std::map<std::string, Command, std::less<>> commands;
    std::filesystem::path baseDirectory;

    // Every log line since the driver was made; `until` looks from watchFrom on.
    mutable std::mutex logMutex;
    std::vector<LogEntry> logLines;
    size_t watchFrom = 0;
    int logSink = 0;
    std::thread::id mainThread;
    std::atomic<bool> printing = false;

    bool stepRefused = false;
    int64_t framesRun = 0;
    int failedLine = 0;
    std::string failure;
};

}  // namespace engine
