// The backend stand-in: accounts by login key in one local file, title data from the content, no network.
#include "platform/services/local_backend_service.h"

#include <openssl/sha.h>

#include <array>
#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/device_info.h"
#include "platform/device/json_io.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/services/backend_player_data.h"
#include "platform/services/local_backend_player_data.h"

namespace {

// Answers backend requests from one accounts document, whose "accounts" object maps a login's
// account key to a player id and whose "players" object maps that id to the player's record. The
// login methods build the key and share Login, which sets `sessionPlayer` only when its answer is
// delivered; the other requests need that session. File work is done inside the call, on a fresh
// read of the file, and only the answer waits, through Deliver. A missing or foreign session is
// refused at once by returning false, while later failures return true and reach `failed`.
constexpr std::size_t kMaxDeviceIdLength = 128;
// 4 << 20 is 4,194,304 bytes (4 MiB), the read limit for both the accounts file and the title
// data.
constexpr std::size_t kMaxFileBytes = 4 << 20;
// Sixteen hexadecimal digits carry the first 64 bits of the digest and fit the 64 characters that
// IsValidPlayerId allows.
constexpr std::size_t kPlayerIdLength = 16;

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Lower-case hexadecimal SHA-256 of `text`.
std::string Digest(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        // The high half of the byte goes first, so 0x4F becomes "4f". The bytes are unsigned,
        // which keeps the shifted index within 0 to 15.
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0xF]);
    }
    return out;
}

// The same account key always gets the same player id: sixteen upper-case hexadecimal digits.
std::string PlayerIdOf(std::string_view accountKey) {
    std::string id = Digest(accountKey).substr(0, kPlayerIdLength);
    for (char& c : id) {
        // Only the letters change: a digest starting "3fa9" gives an id starting "3FA9".
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return id;
}

BackendService::Error Unreachable() {
    return {"ServiceUnavailable", "The backend cannot be reached: the device is offline", "ServiceUnavailable"};
}

bool Offline() {
    return DeviceInfo::InternetReachability() == Reachability::NotReachable;
}

nlohmann::json EmptyAccounts() {
    // Both members are explicit empty objects, because ReadAccounts accepts a document only when
    // each of them is an object.
    return {{"accounts", nlohmann::json::object()}, {"players", nlohmann::json::object()}};
}

// A damaged accounts file would fail every later login: it is kept aside and the accounts start again (the same
// login keys find the same player ids, and so the same per-player data). Only a file that cannot be moved aside
// is an error.
bool ReadAccounts(nlohmann::json& out, std::string& error) {
    const std::filesystem::path file = LocalBackendService::AccountsFile();
    auto read = AtomicFile::Read(file, kMaxFileBytes);
    if (read.status == AtomicFile::ReadStatus::Missing) {
        out = EmptyAccounts();
        return true;
    }
    std::string damage = read.error;
    if (read.status == AtomicFile::ReadStatus::Ok) {
        JsonParseResult parsed = ParseJson(read.content);
        // Checking both members here lets callers index "accounts" and "players" directly. The
        // entries inside are not checked, so callers must still expect a player record that is
        // absent or not an object.
        if (parsed && parsed.Value().is_object() && parsed.Value().contains("accounts") &&
            parsed.Value()["accounts"].is_object() && parsed.Value().contains("players") &&
            parsed.Value()["players"].is_object()) {
            out = std::move(parsed.Value());
            return true;
        }
        // The document was read but is unusable: either it parsed with the wrong shape, or the
        // parser's own error tells why. When the read itself failed, `damage` keeps the read
        // error.
        damage = parsed ? "not the accounts document" : parsed.Error();
    }
    std::optional<std::filesystem::path> aside = KeptAside::Move(file);
    if (!aside) {
        error = "The local accounts file is damaged (" + damage + ") and could not be kept aside";
        return false;
    }
    Log::Warning("Local backend: the accounts file is damaged (" + damage + "); kept aside as " + aside->string() +
                 "; the accounts start again");
    out = EmptyAccounts();
    return true;
}

bool WriteAccounts(const nlohmann::json& accounts, std::string& error) {
    std::filesystem::path file = LocalBackendService::AccountsFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // A folder error skips the write, and both failures give the same message. The whole document
    // is written each time, so `accounts` must come from ReadAccounts or other players' records
    // would be lost.
    if (ec || !AtomicFile::Write(file, WriteJson(accounts, 2))) {
        error = "The local accounts could not be written";
        return false;
    }
    return true;
}

BackendService::PlayerProfile ProfileOf(const nlohmann::json& player) {
    BackendService::PlayerProfile profile;
    auto value = player.find("totalValueUSD");
    // A missing, negative, fractional or non-numeric total counts as 0. A null record works too,
    // since find() on a value that is not an object returns end().
    profile.totalValueToDateInUSD =
        value != player.end() && value->is_number_unsigned() ? value->get<uint32_t>() : uint32_t{0};
    // Makes the list present but empty, which a caller can tell from a list that was never filled
    // in.
    profile.valuesToDate.emplace();
    return profile;
}

int32_t ProfileVersionOf(const nlohmann::json& player) {
    auto it = player.find("profileVersion");
    // A record without a usable version counts as version 0, so its first language change stores
    // version 1.
    return it != player.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

// The title's key -> text pairs. Values that are not texts are kept as their JSON text, so that the file can
// hold documents as they are; a damaged file reads as a title without data.
std::map<std::string, std::string> ReadTitleData(const std::filesystem::path& file) {
    std::map<std::string, std::string> out;
    auto read = AtomicFile::Read(file, kMaxFileBytes);
    if (read.status == AtomicFile::ReadStatus::Missing) {
        Log::Warning("Local backend: no title data file at " + file.string());
        return out;
    }
    // Unlike the accounts file, an unreadable title file is left where it is: it belongs to the
    // content, and this code only reads it.
    if (read.status != AtomicFile::ReadStatus::Ok) {
        Log::Warning("Local backend: the title data could not be read (" + read.error + "); the title has none");
        return out;
    }
    JsonParseResult parsed = ParseJson(read.content);
    if (!parsed || !parsed.Value().is_object()) {
        Log::Warning("Local backend: the title data is not a JSON object (" +
                     (parsed ? std::string("another value") : parsed.Error()) + "); the title has none");
        return out;
    }
    for (const auto& [key, value] : parsed.Value().items()) {
        // For {"a":"x", "b":{"n":1}, "c":null} the result holds a as x and b as the JSON text of
        // its object; c is left out, as if it were not in the file.
        if (value.is_null()) continue;
        out[key] = value.is_string() ? value.get<std::string>() : WriteJson(value);
    }
    return out;
}

// Runs `work` at the posted-work stage `frames` frames from now, unless the service is gone by then.
void PostAfter(int frames, std::weak_ptr<int> alive, std::function<void()> work) {
    // With no engine there is no frame to wait for, so the work runs inside the call, and a
    // request's callback then runs before the request method returns.
    if (!engine::Engine::Exists()) {
        work();
        return;
    }
    engine::Engine::Current().Post([frames, alive, work = std::move(work)] {
        // Checked on every hop and before `work`, because Login's answer uses the service's
        // `this`. `alive` is a weak pointer, so a waiting answer does not keep the service's token
        // alive.
        if (alive.expired()) return;
        // Each hop costs one frame. With 2, the first run posts again with 1, and the second run
        // does the work.
        if (frames <= 1) {
            work();
        } else {
            PostAfter(frames - 1, alive, work);
        }
    });
}

}  // namespace

// A latency of 0 or less is raised to 1, the next frame.
LocalBackendService::LocalBackendService(std::filesystem::path file, int latency)
    : titleDataFile(std::move(file)), latencyFrames(std::max(1, latency)) {}

LocalBackendService::~LocalBackendService() = default;

std::filesystem::path LocalBackendService::AccountsFile() {
    return DataDirectory::File("backend") / "accounts.json";
}

std::filesystem::path LocalBackendService::DefaultTitleDataFile() {
    return engine::Resources::ContentRoot() / "backend" / "title_data.json";
}

bool LocalBackendService::IsValidDeviceId(std::string_view id) {
    // all_of is true for an empty range, so the empty identifier has to be refused separately.
    if (id.empty() || id.size() > kMaxDeviceIdLength) return false;
    return std::all_of(id.begin(), id.end(), IsIdCharacter);
}

void LocalBackendService::Deliver(std::function<void()> answer) {
    // `life` is passed as a weak pointer. The service holds the lasting reference to it, so
    // destroying the service cancels the answers still waiting.
    PostAfter(latencyFrames, life, std::move(answer));
}

void LocalBackendService::Fail(Failed failed, Error error) {
    // Errors take the same road as results, so a failure arrives with the same delay as a success.
    Deliver([failed = std::move(failed), error = std::move(error)] {
        if (failed) failed(error);
    });
}

void LocalBackendService::LoginWithDeviceId(std::string_view deviceId, std::string_view, LoggedIn done, Failed failed) {
    if (!IsValidDeviceId(deviceId)) {
        Log::Warning(
            "Local backend: a device login was refused: the identifier is not 1 to 128 letters, digits, "
            "'_' or '-'");
        Fail(std::move(failed), {"InvalidParams", "The device identifier is not valid", "InvalidParams"});
        return;
    }
    // The prefix keeps the login roads apart: device "abc" gets the key "device:abc", which cannot
    // equal a "social:" or "apple:" key. PlayerIdOf digests the whole key, prefix included, so
    // changing a prefix would give existing logins new player ids.
    Login("device:" + std::string(deviceId), std::move(done), std::move(failed));
}

void LocalBackendService::LoginWithSocialNetwork(std::string_view accessToken, LoggedIn done, Failed failed) {
    if (accessToken.empty()) {
        Fail(std::move(failed), {"InvalidFacebookToken", "The access token is empty", "InvalidFacebookToken"});
        return;
    }
    // The account follows the exact token text: the same token finds the same player again, and a
    // different token leads to another account.
    Login("social:" + Digest(accessToken), std::move(done), std::move(failed));
}

void LocalBackendService::LoginWithApple(std::string_view identityToken, LoggedIn done, Failed failed) {
    if (identityToken.empty()) {
        Fail(std::move(failed), {"InvalidIdentityToken", "The identity token is empty", "InvalidIdentityToken"});
        return;
    }
    Login("apple:" + Digest(identityToken), std::move(done), std::move(failed));
}

void LocalBackendService::Login(std::string accountKey, LoggedIn done, Failed failed) {
    // FailOffline takes `failed` by reference and moves from it only when it returns true, so the
    // callback is still usable below.
    if (FailOffline(failed)) return;
    nlohmann::json accounts;
    std::string error;
    if (!ReadAccounts(accounts, error)) {
        Log::Warning("Local backend: " + error);
        FailInternal(std::move(failed), std::move(error));
        return;
    }
    LoginResult result;
    auto& keys = accounts["accounts"];
    auto found = keys.find(accountKey);
    // The stored id is used only if it is a text that SignIn will accept. Anything else is treated
    // like an unknown key: the id is derived again, the entry replaced and the login reported as
    // newly created.
    if (found != keys.end() && found->is_string() &&
        LocalBackendPlayerData::IsValidPlayerId(found->get<std::string>())) {
        result.playFabId = found->get<std::string>();
    } else {
        result.playFabId = PlayerIdOf(accountKey);
        result.newlyCreated = true;
        keys[accountKey] = result.playFabId;
    }
    auto& players = accounts["players"];
    // A known account may lack a usable record; it gets a fresh one so that ProfileOf has an
    // object to read.
    if (!players.contains(result.playFabId) || !players[result.playFabId].is_object()) {
        players[result.playFabId] = {{"profileVersion", 0}, {"language", ""}, {"totalValueUSD", 0}};
    }
    // Only a new account is written. A returning login leaves the file alone, and a record filled
    // in above for it serves this answer only.
    if (result.newlyCreated && !WriteAccounts(accounts, error)) {
        FailInternal(std::move(failed), std::move(error));
        return;
    }
    result.profile = ProfileOf(players[result.playFabId]);
    result.inventory.emplace();
    result.entityKey = EntityKey{result.playFabId, std::string(kEntityType)};
    // The session starts here and not when Login is called, so until the answer comes other
    // requests still see the earlier session or none. Capturing `this` relies on the liveness
    // check in PostAfter.
    Deliver([this, result = std::move(result), done = std::move(done)] {
        sessionPlayer = result.playFabId;
        // The cast gives null when another implementation of the player data is current, and that
        // one is left alone. Signing in before `done` lets the callback ask for the player's data
        // straight away.
        if (auto* data = dynamic_cast<LocalBackendPlayerData*>(&BackendPlayerData::Current())) {
            data->SignIn(sessionPlayer);
        }
        if (done) done(result);
    });
}

void LocalBackendService::ForgetSession() {
    // Without a session the player data is not touched, so a sign-in made there directly stays.
    if (sessionPlayer.empty()) return;
    sessionPlayer.clear();
    if (auto* data = dynamic_cast<LocalBackendPlayerData*>(&BackendPlayerData::Current())) data->SignOut();
}

void LocalBackendService::FailInternal(Failed failed, std::string error) {
    Fail(std::move(failed), {"InternalServerError", std::move(error), "InternalServerError"});
}

bool LocalBackendService::FailOffline(Failed& failed) {
    if (!Offline()) return false;
    // `failed` is moved from here, so a caller that gets true must return without using it again.
    Fail(std::move(failed), Unreachable());
    return true;
}

bool LocalBackendService::LoadAccounts(nlohmann::json& accounts, Failed& failed) {
    std::string error;
    if (ReadAccounts(accounts, error)) return true;
    // As in FailOffline, the callback is used up on failure; after false the caller just returns
    // true, since the answer is already on its way.
    FailInternal(std::move(failed), std::move(error));
    return false;
}

bool LocalBackendService::CheckSession(const EntityKey* entity, std::string& refusal) const {
    if (sessionPlayer.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    // Only the session's own player may be addressed. Requests that name no entity pass null and
    // skip this test.
    if (entity && entity->id != sessionPlayer) {
        refusal = "The entity is not the logged-in player";
        return false;
    }
    return true;
}

bool LocalBackendService::GetCatalogItems(CatalogLoaded done, Failed failed, std::string& refusal) {
    // The order matters to the caller: a missing session returns false and calls nobody, while
    // being offline returns true and answers through `failed`. The requests below with callbacks
    // keep this order.
    if (!CheckSession(nullptr, refusal)) return false;
    if (FailOffline(failed)) return true;
    Deliver([done = std::move(done)] {
        if (done) done(std::vector<CatalogItem>{});
    });
    return true;
}

bool LocalBackendService::GetUserInventory(InventoryLoaded done, Failed failed, std::string& refusal) {
    if (!CheckSession(nullptr, refusal)) return false;
    if (FailOffline(failed)) return true;
    Deliver([done = std::move(done)] {
        if (done) done(std::vector<ItemInstance>{});
    });
    return true;
}

bool LocalBackendService::GetPlayerProfile(ProfileLoaded done, Failed failed, std::string& refusal) {
    if (!CheckSession(nullptr, refusal)) return false;
    if (FailOffline(failed)) return true;
    nlohmann::json accounts;
    if (!LoadAccounts(accounts, failed)) return true;
    // Indexing adds a null record when the player has none, but only in this local copy, which is
    // not written back; ProfileOf reads null as a total of 0.
    PlayerProfile profile = ProfileOf(accounts["players"][sessionPlayer]);
    Deliver([done = std::move(done), profile = std::move(profile)] {
        if (done) done(profile);
    });
    return true;
}

bool LocalBackendService::WritePlayerMember(std::string_view member, std::string_view value) {
    nlohmann::json accounts;
    std::string error;
    if (!ReadAccounts(accounts, error)) {
        Log::Warning("Local backend: " + error);
        return false;
    }
    auto& player = accounts["players"][sessionPlayer];
    // A missing record comes back from the indexing as null and must become an object before a
    // member can be set. An existing record keeps its other members.
    if (!player.is_object()) player = nlohmann::json::object();
    player[std::string(member)] = std::string(value);
    if (!WriteAccounts(accounts, error)) {
        Log::Warning("Local backend: " + error);
        return false;
    }
    return true;
}

bool LocalBackendService::UpdateAvatarUrl(std::string_view url, std::string& refusal) {
    if (!CheckSession(nullptr, refusal)) return false;
    // True means only that the session was accepted. There is no callback, so an offline call
    // changes nothing, and a failed write shows only as a warning in the log.
    if (!Offline()) WritePlayerMember("avatarUrl", url);
    return true;
}

bool LocalBackendService::UpdateDisplayName(std::string_view name, std::string& refusal) {
    if (!CheckSession(nullptr, refusal)) return false;
    if (!Offline()) WritePlayerMember("displayName", name);
    return true;
}

bool LocalBackendService::GetTitleData(const std::vector<std::string>& keys, TitleDataLoaded done, Failed failed,
                                       std::string& refusal) {
    if (!CheckSession(nullptr, refusal)) return false;
    if (FailOffline(failed)) return true;
    // The content folder is looked up when asked: the service may exist before the content root is set.
    std::map<std::string, std::string> all =
        ReadTitleData(titleDataFile.empty() ? DefaultTitleDataFile() : titleDataFile);
    std::map<std::string, std::string> answer;
    for (const auto& key : keys) {
        auto it = all.find(key);
        // Keys the title does not have are left out, and a key asked for twice appears once.
        if (it != all.end()) answer.insert(*it);
    }
    Deliver([done = std::move(done), answer = std::move(answer)] {
        if (done) done(answer);
    });
    return true;
}

bool LocalBackendService::GetEntityProfile(const EntityKey& entity, ProfileVersion done, Failed failed,
                                           std::string& refusal) {
    if (!CheckSession(&entity, refusal)) return false;
    if (FailOffline(failed)) return true;
    nlohmann::json accounts;
    if (!LoadAccounts(accounts, failed)) return true;
    int32_t version = ProfileVersionOf(accounts["players"][entity.id]);
    Deliver([done = std::move(done), version] {
        if (done) done(version);
    });
    return true;
}

bool LocalBackendService::SetProfileLanguage(const EntityKey& entity, std::string_view language,
                                             int32_t expectedVersion, ProfileVersion done, Failed failed,
                                             std::string& refusal) {
    if (!CheckSession(&entity, refusal)) return false;
    if (FailOffline(failed)) return true;
    // "en" passes; "EN", "eng" and an empty text do not. The test is on form only, not on whether
    // such a language exists.
    bool letters = language.size() == 2 &&
                   std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!letters) {
        Fail(std::move(failed), {"InvalidParams", "The language is not a two-letter code", "InvalidParams"});
        return true;
    }
    nlohmann::json accounts;
    if (!LoadAccounts(accounts, failed)) return true;
    auto& player = accounts["players"][entity.id];
    if (!player.is_object()) player = nlohmann::json::object();
    int32_t version = ProfileVersionOf(player);
    // Guards against overwriting a change the caller has not seen. With version 3 stored, an
    // expected 2 is refused, while 3 or any negative number goes on and stores 4. A negative
    // number means no check.
    if (expectedVersion >= 0 && expectedVersion != version) {
        Fail(std::move(failed), {"EntityProfileVersionMismatch", "The profile has changed since it was read",
                                 "EntityProfileVersionMismatch"});
        return true;
    }
    player["language"] = std::string(language);
    // Language and version change in the same write, so the file cannot show one without the
    // other.
    player["profileVersion"] = version + 1;
    if (std::string error; !WriteAccounts(accounts, error)) {
        FailInternal(std::move(failed), std::move(error));
        return true;
    }
    Deliver([done = std::move(done), version] {
        // `version` is still the number read before the change; the caller gets the one now
        // stored, to pass as the next expected version.
        if (done) done(version + 1);
    });
    return true;
}
