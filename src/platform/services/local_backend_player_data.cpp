// The per-player data stand-in: a JSON object of key -> text per player file.
#include "platform/services/local_backend_player_data.h"

#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"

namespace {
constexpr std::size_t kMaxPlayerIdLength = 64;
constexpr std::size_t kMaxStoreBytes = 16 << 20;
}  // namespace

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

bool LocalBackendPlayerData::ReadStore(Values& out, std::string& error) const {
    out.clear();
    auto read = AtomicFile::Read(FileOf(playerId), kMaxStoreBytes);
    if (read.status == AtomicFile::ReadStatus::Missing) return true;
    if (read.status != AtomicFile::ReadStatus::Ok) {
        error = "The player's data could not be read: " + read.error;
        return false;
    }
    JsonParseResult parsed = ParseJson(read.content);
    if (!parsed || !parsed.Value().is_object()) {
        error = "The player's data is damaged" + (parsed ? std::string() : ": " + parsed.Error());
        return false;
    }
    for (const auto& [key, value] : parsed.Value().items()) {
        if (!value.is_string()) {
            error = "The player's data is damaged: key '" + key + "' does not hold a text";
            return false;
        }
        out[key] = value.get<std::string>();
    }
    return true;
}

bool LocalBackendPlayerData::WriteStore(const Values& store, std::string& error) const {
    std::filesystem::path file = FileOf(playerId);
    std::string folderError;
    if (!DataDirectory::MakePrivateFolder(file.parent_path(), folderError)) {
        error = "The player's data could not be written: " + folderError;
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : store) document[key] = value;
    if (!AtomicFile::Write(file, WriteJson(document))) {
        error = "The player's data could not be written";
        return false;
    }
    return true;
}
