#pragma once
// One script line being run, as a command's handler sees it: its arguments, readers that check them, the
// driver's output, and the frames it may advance. A handler returns true when its line worked; a line fails
// with Fail(why), which the driver reports as "script line N: why" and which ends the script.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class ScriptDriver;

class ScriptCall {
public:
    const std::string& Command() const { return command; }
    // The words after the command's name.
    const std::vector<std::string>& Args() const { return args; }
    // "" past the end.
    const std::string& Arg(size_t index) const;
    int Line() const { return line; }
    Engine& GetEngine() const;

    // Argument readers: the value, or nullopt after failing the line with a message naming the argument.
    std::optional<int> Int(size_t index, int min, int max);
    std::optional<double> Number(size_t index, double min, double max);
    std::optional<bool> OnOff(size_t index);

    // One line of the driver's output, written as a log line (`until` does not watch these).
    void Print(std::string_view text);
    // Runs n frames; false when the game quit before they had all run.
    bool Frames(int n);
    // Runs frames until done() holds (asked once before the first frame, then after each one), at most
    // `seconds` of the game's real time; false on the time running out or the game quitting.
    bool FramesUntil(const std::function<bool()>& done, double seconds);
    // The game has quit (the window closed, or the game or the device asked to).
    bool GameQuit() const;

    // Fails the line; returns false so that a handler can end with `return call.Fail(...)`.
    bool Fail(std::string why);
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }

private:
    friend class ScriptDriver;
    ScriptCall(ScriptDriver& driver, std::string command, std::string usage, std::vector<std::string> args, int line)
        : driver(driver), command(std::move(command)), usage(std::move(usage)), args(std::move(args)), line(line) {}

    ScriptDriver& driver;
    std::string command;
    std::string usage;
    std::vector<std::string> args;
    int line;
    std::string failure;
};

// A command's code: true when the line worked.
using ScriptHandler = std::function<bool(ScriptCall&)>;

}  // namespace engine
