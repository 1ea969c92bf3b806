// Title data: the full request after login, the world-key request of the world map, and the version check.
#include "online/backend/play_fab_title_data.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "data/player/game_clock.h"
#include "data/player/game_event.h"
#include "data/player/new_player_data.h"
#include "data/player/root_records.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/serializable_game_event.h"
#include "online/backend/play_fab_controller.h"
#include "platform/device/device_info.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"

// Requests title data from the backend and turns the answer into state and events. A full request
// needs a login, and its answer passes through one step after another: world tuning first, then
// the game event, the version, and the truck, festival and seasonal definitions. The world-only
// request shares just the tuning step. Each step looks up its own text and gives up by itself, so
// one unreadable text does not stop the steps after it. The version kept here is later compared
// with the running one, and falls back to the running one when none can be had.
const std::vector<std::string> PlayFabTitleData::remoteConfigKeys = {"World0", "World1", "World2", "World3"};
engine::StaticEvent<> PlayFabTitleData::OnTitleDataUpdated;
engine::StaticEvent<const PlayFabFoodTruck&> PlayFabTitleData::OnFoodTruckReceived;
engine::StaticEvent<const PlayFabFoodFestival&> PlayFabTitleData::OnFoodFestivalReceived;
engine::StaticEvent<const PlayFabFoodTruck&> PlayFabTitleData::OnSeasonalEventReceived;

namespace {

// These bound the parts a version may have; the maximum is also the length to which shorter
// versions are padded, so that two parsed versions have equal length.
constexpr size_t kMinVersionParts = 2;
constexpr size_t kMaxVersionParts = 4;

// The text of `key`; nothing when the answer has no data, lacks the key or holds an empty text.
const std::string* Text(const BackendService::TitleData& data, std::string_view key) {
    // The result points into the caller's map, so it may be used only while that answer is alive.
    if (!data) return nullptr;
    auto it = data->find(std::string(key));
    if (it == data->end() || it->second.empty()) return nullptr;
    return &it->second;
}

// Splits at the dots and pads with zeros: "1.2" becomes {1, 2, 0, 0}. Nothing is returned for an
// empty part ("1..2", "1.2."), a part that is not wholly digits ("1.2b"), or a count of parts
// outside the limits.
std::optional<std::vector<int64_t>> ParseVersion(std::string_view text) {
    std::vector<int64_t> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Nine digits at most keep the number far inside int64_t, so a longer part is refused
        // before it is converted.
        if (part.empty() || part.size() > 9) return std::nullopt;
        int64_t value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops quietly at the first character it cannot use, so the end pointer must
        // be compared too; otherwise "2b" would pass as 2.
        if (ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < kMinVersionParts || parts.size() > kMaxVersionParts) return std::nullopt;
    parts.resize(kMaxVersionParts, 0);
    return parts;
}

// For logging only. Values go in as JSON strings, so a value that is itself JSON shows up escaped,
// not nested.
std::string DataAsJson(const std::map<std::string, std::string>& data) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data) j[key] = value;
    return WriteJson(j);
}

}  // namespace

// Only binds the reference and calls nothing on the owner, which must outlive this object.
PlayFabTitleData::PlayFabTitleData(PlayFabController& owner) : pfc(owner) {}

PlayFabTitleData::~PlayFabTitleData() = default;

void PlayFabTitleData::GetEverything(bool checkTime) {
    if (!pfc.IsUserLogged()) return;
    // The time counts from the last full answer, not from the last request, so a failed request
    // does not hold back the next one. With an answer 20 s ago a checked call returns here; at 30
    // s it goes out.
    if (checkTime && (GameClock::Now() - lastTime).TotalSeconds() < timeBetweenRequest) return;
    std::vector<std::string> keys = remoteConfigKeys;
    for (std::string_view key : {eventKey, versionKey, foodTruckKey, foodFestivalKey, seasonalEventKey}) {
        keys.emplace_back(key);
    }
    // The callbacks hold a raw `this`, and the weak pointer expires with this object, so each
    // callback must test it before touching any member.
    std::weak_ptr<int> alive = life;
    std::string refusal;
    bool sent = pfc.Backend().GetTitleData(
        keys,
        [this, alive](const BackendService::TitleData& data) {
            if (!alive.expired()) FullAnswer(data);
        },
        [this, alive](const BackendService::Error& error) {
            if (!alive.expired()) Failed(error);
        },
        refusal);
    if (!sent) {
        Log::Error("Couldn't get the title data: " + refusal);
        // No callback will come to set a version, so the running one is put in; compared with
        // itself it is never outdated.
        playfabGameVersion = DeviceInfo::ApplicationVersion();
    }
}

// Does not look at the login or the time, and its answer changes neither the call count nor the
// time that GetEverything checks.
void PlayFabTitleData::GetLevelsRemoteConfig() {
    std::weak_ptr<int> alive = life;
    std::string refusal;
    bool sent = pfc.Backend().GetTitleData(
        remoteConfigKeys,
        [this, alive](const BackendService::TitleData& data) {
            if (!alive.expired()) WorldTuning(data);
        },
        [this, alive](const BackendService::Error& error) {
            if (!alive.expired()) Failed(error);
        },
        refusal);
    if (!sent) Log::Error("Couldn't get the world tuning: " + refusal);
}

// The fuller report is logged when there is one, else the short message.
void PlayFabTitleData::Failed(const BackendService::Error& error) {
    Log::Error("Couldn't get the title data: " + (error.report.empty() ? error.message : error.report));
    playfabGameVersion = DeviceInfo::ApplicationVersion();
}

void PlayFabTitleData::FullAnswer(const BackendService::TitleData& data) {
    ++calls;
    lastTime = GameClock::Now();
    // Runs first and raises its event at once, so a listener that reads the version at that moment
    // still sees the one from before this answer.
    WorldTuning(data);
    EventStep(data);
    VersionStep(data);
    FoodTruckStep(data);
    FoodFestivalStep(data);
    SeasonalStep(data);
}

void PlayFabTitleData::WorldTuning(const BackendService::TitleData& data) {
    // An answer without data keeps the earlier tuning and raises nothing.
    if (!data) return;
    // The map is rebuilt from this answer, so a world whose text is now missing or unreadable
    // loses its earlier tuning. Pointers handed out by GetRemoteLevels end here too.
    dictionary.clear();
    for (const auto& key : remoteConfigKeys) {
        const std::string* text = Text(data, key);
        if (!text) continue;
        RemoteLevels levels;
        std::string error;
        if (!RemoteLevels::FromJsonText(*text, levels, error)) {
            Log::Error("Title data '" + key + "' does not read as world tuning: " + error);
            continue;
        }
        dictionary[key] = std::move(levels);
    }
    // Raised even when no world could be read, since the clearing above is a change as well.
    OnTitleDataUpdated.Raise();
}

void PlayFabTitleData::EventStep(const BackendService::TitleData& data) {
    Log::Info("GetEventCallback llamado.");
    if (!data) {
        Log::Warning("No se recibieron datos de PlayFab.");
        return;
    }
    Log::Info("Datos recibidos de PlayFab: " + DataAsJson(*data));
    const std::string* text = Text(data, eventKey);
    if (!text) {
        Log::Warning("Clave no encontrada en TitleData: " + std::string(eventKey));
        return;
    }
    Log::Info("EVENT JSON encontrado: " + *text);
    SerializableGameEvent stored;
    // ReadJsonForm reports a failure as text; an empty string means the form was read.
    std::string error = ReadJsonForm(*text, [&stored](JsonReader& form) { stored.Read(form); });
    if (!error.empty()) {
        Log::Error("Error deserializando el JSON: " + error);
        return;
    }
    // Checked before the conversion, so that GameEvent is built only from a form that has passed
    // this test.
    if (!stored.NothingIsNull()) {
        Log::Warning("SerializableGameEvent es nulo o inválido.");
        return;
    }
    GameEvent definition(stored);
    // The converted event is checked again, and type NONE is refused, so the player's record keeps
    // what it had.
    if (!definition.NothingIsNull() || definition.Type() == GAME_EVENT::NONE) {
        Log::Warning("GameEvent no es válido.");
        return;
    }
    NewPlayerData* record = RootRecords::Player();
    // The event is dropped and not kept for later; only another full answer can bring it again.
    if (!record) {
        Log::Warning("The game event arrived before the player record exists; it is not applied");
        return;
    }
    record->SetEventFromPlayFab(definition);
    Log::Info("Evento asignado correctamente.");
}

// Only a version that was read returns early. A missing key, an unreadable text and an empty
// version all reach the fallback at the end. The version's format is not checked here: a text such
// as "abc" is stored, and IsOutdated reports it later.
void PlayFabTitleData::VersionStep(const BackendService::TitleData& data) {
    if (const std::string* text = Text(data, versionKey)) {
        std::string version;
        std::string error = ReadJsonForm(*text, [&version](JsonReader& form) { form.Read("version", version); });
        if (error.empty() && version.empty()) error = "it holds no version";
        if (error.empty()) {
            playfabGameVersion = version;
            Log::Info("CLOUDVERSION assign: " + playfabGameVersion);
            return;
        }
        Log::Error("Title data '" + std::string(versionKey) + "' does not read: " + error);
    }
    Log::Info("NO ESTA LA KEY: " + std::string(versionKey));
    playfabGameVersion = DeviceInfo::ApplicationVersion();
}

void PlayFabTitleData::FoodTruckStep(const BackendService::TitleData& data) {
    const std::string* text = Text(data, foodTruckKey);
    if (!text) {
        Log::Info("NO ESTA LA KEY: " + std::string(foodTruckKey));
        return;
    }
    Log::Info(*text);
    PlayFabFoodTruck truck;
    std::string error;
    if (!PlayFabFoodTruck::FromJsonText(*text, truck, error)) {
        Log::Error("Title data '" + std::string(foodTruckKey) + "' does not read: " + error);
        Log::Info("PLAYFABFOODTRUCK null");
        return;
    }
    // The event passes a reference to a local, so a listener that needs the definition after this
    // step must copy it.
    OnFoodTruckReceived.Raise(truck);
}

void PlayFabTitleData::FoodFestivalStep(const BackendService::TitleData& data) {
    const std::string* text = Text(data, foodFestivalKey);
    if (!text) {
        Log::Info("NO ESTA LA KEY: " + std::string(foodFestivalKey));
        return;
    }
    Log::Info(*text);
    PlayFabFoodFestival festival;
    std::string error;
    if (!PlayFabFoodFestival::FromJsonText(*text, festival, error)) {
        Log::Error("Title data '" + std::string(foodFestivalKey) + "' does not read: " + error);
        Log::Info("PLAYFABFOODFESTIVAL null");
        return;
    }
    // As with the truck, the festival lives only until this step returns.
    OnFoodFestivalReceived.Raise(festival);
}

void PlayFabTitleData::SeasonalStep(const BackendService::TitleData& data) {
    const std::string* text = Text(data, seasonalEventKey);
    if (!text) {
        Log::Info("NO ESTA LA KEY: " + std::string(seasonalEventKey));
        return;
    }
    Log::Info(*text);
    // The seasonal definition has the same form as the food truck; only the key and the event tell
    // them apart.
    PlayFabFoodTruck seasonal;
    std::string error;
    if (!PlayFabFoodTruck::FromJsonText(*text, seasonal, error)) {
        Log::Error("Title data '" + std::string(seasonalEventKey) + "' does not read: " + error);
        Log::Info("PLAYFAB SEASONAL null");
        return;
    }
    Log::Info("PLAYFAB SEASONAL");
    OnSeasonalEventReceived.Raise(seasonal);
}

// The index is a position in remoteConfigKeys, so the order of that list must match the world
// numbers. The pointer is good only until the next tuning answer, so fetch it again after
// OnTitleDataUpdated.
const RemoteLevels* PlayFabTitleData::GetRemoteLevels(int worldIndex) const {
    if (worldIndex < 0 || worldIndex >= static_cast<int>(remoteConfigKeys.size())) return nullptr;
    auto it = dictionary.find(remoteConfigKeys[static_cast<size_t>(worldIndex)]);
    return it == dictionary.end() ? nullptr : &it->second;
}

bool PlayFabTitleData::CheckVersion() const {
    std::string error;
    bool outdated = CheckVersion(error);
    if (!error.empty()) Log::Warning("The version check could not compare: " + error);
    return outdated;
}

bool PlayFabTitleData::CheckVersion(std::string& error) const {
    error.clear();
    std::string application = DeviceInfo::ApplicationVersion();
    // Returns before the log line below, so a "DEV" build logs nothing here.
    if (application == "DEV") return false;
    if (!playfabGameVersion.empty()) Log::Info("CLOUDVERSION check: " + playfabGameVersion);
    return IsOutdated(application, playfabGameVersion, error);
}

bool PlayFabTitleData::IsOutdated(std::string_view applicationVersion, std::string_view cloudVersion,
                                  std::string& error) {
    error.clear();
    // Tested here as well because this static method can be called directly, without CheckVersion.
    if (applicationVersion == "DEV" || cloudVersion.empty()) return false;
    auto application = ParseVersion(applicationVersion);
    auto cloud = ParseVersion(cloudVersion);
    if (!application || !cloud) {
        // Names the application's text if that one failed to parse, even when both did; otherwise
        // the cloud's.
        error = "'" + std::string(application ? cloudVersion : applicationVersion) +
                "' is not a version number of two to four parts";
        return false;
    }
    // Compares the vectors number by number from the left, so "1.9" is lower than "1.10", which a
    // comparison of the texts would get wrong. "2.4" against "2.4.1" is {2, 4, 0, 0} < {2, 4, 1,
    // 0}, hence outdated; "2.4" against "2.4.0" is equal, hence not.
    return *application < *cloud;
}
