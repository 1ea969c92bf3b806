// Reads the desktop build's settings from overrides, the environment and config.json.
#include "platform/device/app_config.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/log.h"

namespace fs = std::filesystem;

namespace {

// Finds a setting by offering each source's value to the caller in turn: a test override, an
// environment variable, then config.json. The public getters share Lookup and differ in what they
// accept: any text, text that is quoted in the file, or a whole number. One state behind a mutex
// holds the overrides and the parsed file, which is parsed again when its path, time or size
// changes. When no source gives an acceptable value, the caller's fallback is returned. The limit
// below is 1 MiB; a larger config.json is ignored with a warning.
constexpr std::size_t kMaxConfigBytes = 1 << 20;

struct ConfigState {
    std::mutex mutex;
    // std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> overrides;
    // config.json as last read, reread when the file changes.
    fs::path filePath;
    fs::file_time_type fileTime{};
    std::uintmax_t fileSize = 0;
    bool fileKnown = false;
    nlohmann::json file = nlohmann::json::object();
};

ConfigState& State() {
    // Built on first use, so a setting can be asked for even while other files' static objects are
    // being constructed.
    static ConfigState state;
    return state;
}

struct FileValue {
    std::string text;
    bool quoted = false;  // a JSON text, not a number
};

// The value of `key` in config.json as text (numbers as their digits); none when absent.
std::optional<FileValue> FromFile(std::string_view key) {
    // The caller must hold the state's mutex, as Lookup does; this function reads and replaces the
    // cached file without locking.
    auto& state = State();
    fs::path path = DataDirectory::File("config.json");
    std::error_code ec;
    auto time = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;  // no config file is the usual case
    auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    // The path is compared too, because a data directory override can point to another config.json
    // between two calls.
    if (!state.fileKnown || state.filePath != path || state.fileTime != time || state.fileSize != size) {
        // Recorded before the read, so a file that cannot be read or parsed is warned about once
        // and not on each lookup.
        state.filePath = path;
        state.fileTime = time;
        state.fileSize = size;
        state.fileKnown = true;
        // Emptied first, so settings from the earlier file do not linger when the new one is
        // refused.
        state.file = nlohmann::json::object();
        auto read = AtomicFile::Read(path, kMaxConfigBytes);
        if (read.status != AtomicFile::ReadStatus::Ok) {
            Log::Warning("Could not read " + path.string() + ": " + read.error + "; it is ignored");
        } else {
            // The false turns exceptions off: malformed text gives a discarded value, which fails
            // the is_object test below.
            auto parsed = nlohmann::json::parse(read.content, nullptr, false);
            if (parsed.is_object()) {
                state.file = std::move(parsed);
            } else {
                Log::Warning(path.string() + " is not a JSON object; it is ignored");
            }
        }
    }
    auto it = state.file.find(key);
    if (it == state.file.end()) return std::nullopt;
    // Both "1234" and 1234 come back as the text 1234; only the quoted flag tells them apart, for
    // GetText.
    if (it->is_string()) return FileValue{it->get<std::string>(), true};
    if (it->is_number_integer()) return FileValue{it->dump(), false};
    Log::Warning("config.json: \"" + std::string(key) + "\" is neither text nor a whole number; it is ignored");
    return std::nullopt;
}

// Every source in order, each value offered to `accept` until one is taken.
template <class Accept>
bool Lookup(std::string_view key, Accept&& accept, bool textOnly = false) {
    auto& state = State();
    // Held while accept runs, so accept must not ask AppConfig for another setting: the mutex is
    // not recursive and the call would deadlock.
    std::lock_guard lock(state.mutex);
    if (auto it = state.overrides.find(key); it != state.overrides.end()) {
        if (accept(it->second, "the test override")) return true;
    }
    std::string envName = AppConfig::EnvironmentName(key);
    // A variable that is set but empty still counts as a value: GetString takes it, while GetInt
    // refuses it and the search goes on to the file.
    if (const char* env = std::getenv(envName.c_str())) {
        if (accept(std::string_view(env), envName)) return true;
    }
    if (auto value = FromFile(key)) {
        // Only the file needs this test, since overrides and environment variables are text
        // already.
        if (textOnly && !value->quoted) {
            Log::Error("config.json: \"" + std::string(key) +
                       "\" must be a text in double quotes; the number given is refused and the default is used");
            return false;
        }
        if (accept(value->text, "config.json")) return true;
    }
    return false;
}

}  // namespace

std::string AppConfig::EnvironmentName(std::string_view key) {
    std::string name = "COOKGAME_";
    // Starting from '_' keeps a leading capital from getting a second underscore after the prefix.
    char last = '_';
    for (char c : key) {
        auto u = static_cast<unsigned char>(c);
        // An underscore goes in only where a capital follows a small letter or digit, so a run of
        // capitals stays together: "userID" gives COOKGAME_USER_ID and "slot2Name" gives
        // COOKGAME_SLOT2_NAME.
        if (std::isupper(u) &&
            (std::islower(static_cast<unsigned char>(last)) || std::isdigit(static_cast<unsigned char>(last)))) {
            name += '_';
        }
        char mapped = std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
        name += mapped;
        // Keeps the character as written, not its upper-case form, or the test for a small letter
        // would never hold.
        last = c;
    }
    return name;
}

std::string AppConfig::GetString(std::string_view key, std::string_view fallback) {
    std::string result(fallback);
    Lookup(key, [&](std::string_view value, std::string_view) {
        result.assign(value);
        return true;
    });
    return result;
}

std::string AppConfig::GetText(std::string_view key, std::string_view fallback) {
    std::string result(fallback);
    Lookup(
        key,
        [&](std::string_view value, std::string_view) {
            result.assign(value);
            return true;
        },
        true);
    return result;
}

int AppConfig::GetInt(std::string_view key, int fallback) {
    int result = fallback;
    Lookup(key, [&](std::string_view value, std::string_view source) {
        int parsed = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // The number must fill the whole text: "12abc" stops at 'a' and is refused, and so are
        // "+5", " 5" and a value too large for int.
        if (error == std::errc() && end == value.data() + value.size() && !value.empty()) {
            result = parsed;
            return true;
        }
        Log::Warning("Setting \"" + std::string(key) + "\" from " + std::string(source) +
                     " is not a whole number; it is ignored");
        return false;
    });
    return result;
}

AppConfig::ScopedOverride::ScopedOverride(std::string name, std::string value) : key(std::move(name)) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The value being hidden is kept for the destructor. With 1 set outside and 2 inside, the end
    // of the inner override brings back 1 and the end of the outer one erases the key, so
    // overrides of one key must end in reverse order.
    if (auto it = state.overrides.find(key); it != state.overrides.end()) previous = it->second;
    state.overrides[key] = std::move(value);
}

AppConfig::ScopedOverride::~ScopedOverride() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (previous) {
        state.overrides[key] = *previous;
    } else {
        state.overrides.erase(key);
    }
}
