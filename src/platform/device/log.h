#pragma once
// The game's console log: information, warning and error lines. Sinks let tests and the script
// driver read every line; the console echo can be switched off.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns a token for RemoveSink. Sinks are called under the log's lock: they must not log.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    static void SetConsoleEcho(bool on);
    static bool ConsoleEcho();
};

// Collects every line written while it lives (tests).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear();

private:
    int token = -1;
    struct Store;
    std::unique_ptr<Store> store;
};
