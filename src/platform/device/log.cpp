/*
 * Writes log lines to standard error and hands them to registered sinks, with one mutex over the
 * sink table, the token counter and the echo switch. Info, Warning and Error all go through Write,
 * which holds that mutex from the echo through the last sink. LogCapture is a sink with a
 * lifetime: its constructor registers a callback that appends to its own store, and its destructor
 * takes the callback out again.
 */
#include "platform/device/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool echo = true;
};

// Built on first use, so logging works during static initialisation. A static object whose
// constructor calls the log is destroyed before this state.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        // The precision limits the print to the view's length, because a string_view need not end
        // in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    for (auto& [token, sink] : state.sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Tokens count up from 1 and are not handed out again after a removal.
    int token = state.nextToken++;
    state.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Write calls sinks under the same lock, so once this returns the sink is not running and will
    // not be called again.
    state.sinks.erase(token);
}

void Log::SetConsoleEcho(bool on) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = on;
}

bool Log::ConsoleEcho() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.echo;
}

// Has its own mutex because lines arrive under the log's lock while readers come in without it.
struct LogCapture::Store {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : store(std::make_unique<Store>()) {
    token = Log::AddSink([s = store.get()](LogLevel level, std::string_view text) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Must come before the store is freed, since the callback holds a raw pointer to it.
    Log::RemoveSink(token);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(store->mutex);
    return store->lines;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(store->mutex);
    for (auto& line : store->lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(store->mutex);
    int n = 0;
    for (auto& line : store->lines) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(store->mutex);
    store->lines.clear();
}
