// The per-player data stand-in: a JSON object of key -> text per player file.
#include "platform/services/local_backend_player_data.h"

#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/json_io.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"

namespace {
// Serves reads and updates of the signed-in player's pairs straight from disk, with nothing cached
// between calls. SignIn picks the player, and with it the file that ReadStore and WriteStore use.
// With nobody signed in, a request returns false and fills `refusal`; otherwise it returns true
// and one of its callbacks gets the outcome through Deliver, even when the file work failed.
constexpr std::size_t kMaxPlayerIdLength = 64;
constexpr std::size_t kMaxStoreBytes = 16 << 20;
}  // namespace

// FileOf turns the id into a file name, so '.', '/' and '\' are left out: "../x" fails at its
// first character and cannot name a path outside the players folder.
bool LocalBackendPlayerData::IsValidPlayerId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPlayerIdLength) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path LocalBackendPlayerData::FileOf(std::string_view id) {
    return DataDirectory::File("backend") / "players" / (std::string(id) + ".json");
}

bool LocalBackendPlayerData::SignIn(std::string_view id) {
    // A refused id leaves an earlier sign-in as it was.
    if (!IsValidPlayerId(id)) {
        Log::Warning("Backend sign-in refused: the player id is not 1 to 64 letters, digits, '_' or '-'");
        return false;
    }
    playerId = std::string(id);
    return true;
}

void LocalBackendPlayerData::SignOut() {
    playerId.clear();
}

bool LocalBackendPlayerData::UpdateUserData(const Values& data, Updated done, Failed failed, std::string& refusal) {
    if (playerId.empty()) {
        refusal = std::string(kNotSignedIn);
        return false;
    }
    Values store;
    std::string error;
    bool ok = ReadStore(store, error);
    if (ok) {
        // Merges into what is stored: {a:1, b:2} updated with {b:3, c:4} becomes {a:1, b:3, c:4}.
        // Keys not named in `data` keep their text.
        for (const auto& [key, value] : data) store[key] = value;
        ok = WriteStore(store, error);
    }
    if (ok) {
        Deliver([done = std::move(done)] {
            if (done) done();
        });
    } else {
        Deliver([failed = std::move(failed), error] {
            if (failed) failed(Error{error, {}});
        });
    }
    return true;
}

bool LocalBackendPlayerData::GetUserData(const std::vector<std::string>& keys, Loaded done, Failed failed,
                                         std::string& refusal) {
    if (playerId.empty()) {
        refusal = std::string(kNotSignedIn);
        return false;
    }
    Values store;
    std::string error;
    if (!ReadStore(store, error)) {
        Deliver([failed = std::move(failed), error] {
            if (failed) failed(Error{error, {}});
        });
        return true;
    }
    Values answer;
    for (const auto& key : keys) {
        auto it = store.find(key);
        // A key that is not stored is left out of the answer, not reported as an error.
        if (it != store.end()) answer.insert(*it);
    }
    Deliver([done = std::move(done), answer = std::move(answer)] {
        if (done) done(answer);
    });
    return true;
}

void LocalBackendPlayerData::Deliver(std::function<void()> answer) {
    engine::Engine::Current().Post(std::move(answer));
}

// A damaged file would fail every later cloud save and load: it is kept aside and the player's data starts again.
// Only a file that cannot be moved aside is an error (and is never written over).
bool LocalBackendPlayerData::ReadStore(Values& out, std::string& error) const {
    out.clear();
    const std::filesystem::path file = FileOf(playerId);
    auto read = AtomicFile::Read(file, kMaxStoreBytes);
    // A player who has saved nothing yet has no file; that is a success with an empty store.
    if (read.status == AtomicFile::ReadStatus::Missing) return true;
    std::string damage = read.error;
    if (read.status == AtomicFile::ReadStatus::Ok) {
        JsonParseResult parsed = ParseJson(read.content);
        // Empty `damage` means the document is usable; otherwise it holds the reason that goes
        // into the warning or the error.
        damage = !parsed ? parsed.Error() : parsed.Value().is_object() ? std::string() : "not an object";
        if (damage.empty()) {
            for (const auto& [key, value] : parsed.Value().items()) {
                if (!value.is_string()) {
                    // One value that is not a text condemns the whole file, not just its own key.
                    damage = "key '" + key + "' does not hold a text";
                    break;
                }
                out[key] = value.get<std::string>();
            }
        }
        if (damage.empty()) return true;
        // Drops the pairs copied before the bad one was met, so the caller gets an empty store and
        // not half of one.
        out.clear();
    }
    std::optional<std::filesystem::path> aside = KeptAside::Move(file);
    if (!aside) {
        error = "The player's data is damaged (" + damage + ") and could not be kept aside";
        return false;
    }
    Log::Warning("Local backend: the player's data is damaged (" + damage + "); kept aside as " + aside->string() +
                 "; it starts again");
    return true;
}

bool LocalBackendPlayerData::WriteStore(const Values& store, std::string& error) const {
    std::filesystem::path file = FileOf(playerId);
    std::error_code ec;
    // A folder that already exists is not an error here, so this can run before every write.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "The player's data could not be written: " + ec.message();
        return false;
    }
    // Starting from an explicit object makes an empty store "{}"; a default json value would be
    // written as null, which ReadStore takes for damage.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : store) document[key] = value;
    if (!AtomicFile::Write(file, WriteJson(document))) {
        error = "The player's data could not be written";
        return false;
    }
    return true;
}
