// A script line's arguments and what its handler may do.
#include "platform/driver/script_call.h"

#include <charconv>
#include <cmath>

#include "platform/driver/script_driver.h"
#include "platform/driver/script_parser.h"
#include "platform/engine/engine.h"

namespace engine {

namespace {

// The usage's name of an argument ("N" of "frames N"), else its place.
std::string ArgName(std::string_view usage, size_t index) {
    size_t start = 0;
    // Walks the usage word by word: for "TEXT S", index 1 passes over TEXT and returns S. Brackets
    // are stripped, so "[PATH]" gives PATH.
    for (size_t i = 0;; ++i) {
        while (start < usage.size() && usage[start] == ' ') ++start;
        if (start >= usage.size()) break;
        size_t end = usage.find(' ', start);
        if (end == std::string_view::npos) end = usage.size();
        std::string_view word = usage.substr(start, end - start);
        if (word.starts_with('[')) word.remove_prefix(1);
        if (word.ends_with(']')) word.remove_suffix(1);
        bool more = word.ends_with("...");
        if (more) word.remove_suffix(3);
        // A word ending in "..." stands for the remaining arguments, so it also names indexes past
        // its own place.
        if (i == index || more) return std::string(word);
        start = end;
    }
    return "argument " + std::to_string(index + 1);
}

}  // namespace

const std::string& ScriptCall::Arg(size_t index) const {
    // Static, so that the reference handed out for a missing argument stays valid after the call.
    static const std::string kNone;
    return index < args.size() ? args[index] : kNone;
}

Engine& ScriptCall::GetEngine() const {
    return driver.engine;
}

std::optional<int> ScriptCall::Int(size_t index, int min, int max) {
    const std::string& text = Arg(index);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" parses as 12 but stops before the x. A
    // number too large for int comes back with ec set and is refused as well.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && value >= min && value <= max) {
        return value;
    }
    Fail(ArgName(usage, index) + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
         ", not " + ScriptParser::QuoteText(text));
    return std::nullopt;
}

std::optional<double> ScriptCall::Number(size_t index, double min, double max) {
    const std::string& text = Arg(index);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan"; isfinite turns them down.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value) &&
        value >= min && value <= max) {
        return value;
    }
    // to_string writes six decimals; trailing zeros and a bare point are cut, so 1000000.000000
    // reads 1000000.
    auto format = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.ends_with('.')) s.pop_back();
        return s;
    };
    Fail(ArgName(usage, index) + " must be a number from " + format(min) + " to " + format(max) + ", not " +
         ScriptParser::QuoteText(text));
    return std::nullopt;
}

std::optional<bool> ScriptCall::OnOff(size_t index) {
    const std::string& text = Arg(index);
    if (text == "on") return true;
    if (text == "off") return false;
    std::string name = ArgName(usage, index);
    if (name.find('|') != std::string::npos) name = "the argument";  // "on|off" names no argument
    Fail(name + " must be on or off, not " + ScriptParser::QuoteText(text));
    return std::nullopt;
}

void ScriptCall::Print(std::string_view text) {
    driver.Print(text);
}

bool ScriptCall::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Asked before each frame, so a quit during the last of the n frames still returns true.
        if (driver.Quit()) return false;
        driver.Step();
    }
    return true;
}

bool ScriptCall::FramesUntil(const std::function<bool()>& done, double seconds) {
    if (done()) return true;
    // The margin absorbs rounding in the summed frame times, which could otherwise cost an extra
    // frame. done() is asked before the time, so the frame that reaches the end still counts.
    double end = driver.engine.UnscaledTime() + seconds - 1e-9;
    while (!driver.Quit()) {
        driver.Step();
        if (done()) return true;
        if (driver.engine.UnscaledTime() >= end) return false;
    }
    return false;
}

bool ScriptCall::GameQuit() const {
    return driver.Quit();
}

bool ScriptCall::Fail(std::string why) {
    // The first reason is kept, and an empty one becomes "failed", because Failed() goes by the
    // text being non-empty.
    if (failure.empty()) failure = why.empty() ? "failed" : std::move(why);
    return false;
}

}  // namespace engine
