// The device preferences: typed values in memory, optionally backed by a JSON file.
#include "platform/device/preferences.h"

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace fs = std::filesystem;

namespace {

// 16 MiB, the limit given to the read. Any read result other than Ok or Missing sends the file
// aside.
constexpr std::size_t kMaxFileBytes = 16 << 20;

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// The front functions work on the values directly and set the dirty flag; a backend only decides
// what Persist and Reset do with them.
class Backend {
public:
    virtual ~Backend() = default;
    // Writes the values out when they changed since the last time.
    virtual void Persist() {}
    // Between tests and on a restart of the game.
    virtual void Reset() = 0;

    Values values;
    // Set by each change to the values and cleared after a successful write, so saving without
    // changes touches no file.
    bool dirty = false;
};

// Persist stays the inherited no-op, so the dirty flag has no effect on this backend.
class MemoryBackend : public Backend {
public:
    void Reset() override {
        values.clear();
        dirty = false;
    }
};

class FileBackend : public Backend {
public:
    explicit FileBackend(fs::path file) : path(std::move(file)) { Load(); }
    // Destroying or replacing the backend is therefore also a save.
    ~FileBackend() override { Persist(); }

    void Persist() override {
        if (!dirty) return;
        nlohmann::json document = nlohmann::json::object();
        for (auto& [key, value] : values) {
            // Each alternative becomes its own JSON type. A float of 2 is written as 2.0, so
            // loading brings it back as a float and not as an int.
            std::visit([&](auto& v) { document[key] = v; }, value);
        }
        // Texts that are not valid UTF-8 are written with replacement characters, not refused.
        std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        // After a failed write the flag stays set and the next Persist tries again.
        if (AtomicFile::Write(path, text + "\n")) dirty = false;
    }
    // Unlike the memory backend, this keeps the values: a reset only writes pending changes out.
    void Reset() override { Persist(); }

private:
    void Load() {
        auto read = AtomicFile::Read(path, kMaxFileBytes);
        // No file yet is the normal first start: the values stay empty and nothing is logged.
        if (read.status == AtomicFile::ReadStatus::Missing) return;
        if (read.status != AtomicFile::ReadStatus::Ok) {
            KeepAside(read.error);
            return;
        }
        // With exceptions off, bad JSON comes back as a discarded value. That is not an object
        // either, so the test below catches both bad syntax and a valid document of the wrong
        // shape, such as a list.
        auto document = nlohmann::json::parse(read.content, nullptr, false);
        if (!document.is_object()) {
            KeepAside(document.is_discarded() ? "not valid JSON" : "not a JSON object");
            return;
        }
        for (auto& [key, item] : document.items()) {
            if (item.is_string()) {
                values[key] = item.get<std::string>();
            } else if (item.is_number_float()) {
                values[key] = static_cast<float>(item.get<double>());
            } else if (item.is_number_unsigned() && item.get<std::uint64_t>() <= INT_MAX) {
                // The parser stores whole numbers without a minus sign as unsigned. 2147483647
                // still fits here; 2147483648 matches no branch and is dropped.
                values[key] = static_cast<int>(item.get<std::uint64_t>());
            } else if (item.is_number_integer() && !item.is_number_unsigned() && item.get<std::int64_t>() >= INT_MIN &&
                       item.get<std::int64_t>() <= INT_MAX) {
                // Reached by negative whole numbers down to INT_MIN.
                values[key] = static_cast<int>(item.get<std::int64_t>());
            } else {
                // Also the end for booleans, nulls, lists and nested objects. Loading does not set
                // the dirty flag, so the entry stays in the file until some later change causes a
                // rewrite from the values alone.
                Log::Warning("Preferences: the value of \"" + key + "\" in " + path.string() +
                             " is not a whole number, a number or a text; it is dropped");
            }
        }
    }

    // Moving the file leaves its path free, so the next Persist does not replace the damaged
    // content.
    void KeepAside(const std::string& why) {
        std::optional<fs::path> aside = KeptAside::Move(path);
        Log::Warning("Preferences file " + path.string() + " is unreadable (" + why + "); " +
                     (aside ? "kept aside as " + aside->string() : std::string("it could not be moved aside")) +
                     "; starting with empty preferences");
    }

    fs::path path;
};

struct FrontState {
    FrontState() {
        // Made first, so the log outlives this state and its last save at exit can still report.
        Log::ConsoleEcho();
        // A reset before the first use finds no backend and does not open the default file just to
        // reset it.
        engine::ResetRegistry::Register([this] {
            std::lock_guard lock(mutex);
            if (backend) backend->Reset();
        });
    }

    std::mutex mutex;
    std::unique_ptr<Backend> backend;

    // Call with the mutex held. The default file is opened at the first access, which leaves time
    // to choose another backend before it is read.
    Backend& Current() {
        if (!backend) backend = std::make_unique<FileBackend>(Preferences::DefaultFile());
        return *backend;
    }
};

FrontState& State() {
    static FrontState state;
    return state;
}

// The stored type must match exactly, with no conversion: after SetInt of 3, GetFloat with a
// fallback of 1.5 gives 1.5.
template <class T>
T Get(std::string_view key, T fallback) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto& values = state.Current().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Set(std::string_view key, Value value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto& backend = state.Current();
    auto it = backend.values.find(key);
    if (it == backend.values.end()) {
        backend.values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        // Variants compare their type first, so replacing the int 1 with the float 1 counts as a
        // change.
        it->second = std::move(value);
    } else {
        // Storing an equal value leaves the dirty flag alone and costs no write at the next save.
        return;
    }
    backend.dirty = true;
}

// The old backend is destroyed under the lock, so its last write is finished before another caller
// can reach the new one.
void Replace(std::unique_ptr<Backend> next) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The old file backend saves itself as it goes.
    state.backend = std::move(next);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get<int>(key, fallback);
}
void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}
void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: \"" + std::string(key) +
                     "\" was given a value that is not a finite number; ignored");
        return;
    }
    Set(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback));
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Looks at the key alone. It can be true while a getter of another type still returns its
// fallback.
bool Preferences::HasKey(std::string_view key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.Current().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto& backend = state.Current();
    auto it = backend.values.find(key);
    // Deleting an absent key is no change and causes no write.
    if (it == backend.values.end()) return;
    backend.values.erase(it);
    backend.dirty = true;
}

void Preferences::DeleteAll() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto& backend = state.Current();
    if (backend.values.empty()) return;
    backend.values.clear();
    backend.dirty = true;
}

void Preferences::Save() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.Current().Persist();
}

void Preferences::UseInMemory() {
    Replace(std::make_unique<MemoryBackend>());
}

void Preferences::UseFile(const fs::path& path) {
    // Saved before the new file is read, in case both are the same file.
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // If the new backend read the file first, it would hold the old content while the outgoing
        // backend wrote newer values to the same path.
        state.backend.reset();
    }
    Replace(std::make_unique<FileBackend>(path));
}

fs::path Preferences::DefaultFile() {
    return DataDirectory::File("preferences.json");
}
