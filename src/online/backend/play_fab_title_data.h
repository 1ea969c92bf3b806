#pragma once
// The backend's title data: texts the designers change without a new build, fetched after every login and when
// the world map opens (at most once in 30 s). The minimum application version is kept for the launch's
// force-update check; the world tuning is kept by world key for the world map; the game event goes to the player
// record; the truck, festival and seasonal definitions are handed on through class-level events that the root
// controller connects. Title data is outside input: a text that does not read is logged and counts as missing.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/remote_level.h"
#include "platform/device/date_time.h"
#include "platform/engine/event.h"
#include "platform/services/backend_service.h"

class PlayFabController;
struct PlayFabFoodFestival;
struct PlayFabFoodTruck;

class PlayFabTitleData {
public:
    // The keys, in the order in which they are asked for and handled.
    static const std::vector<std::string> remoteConfigKeys;  // "World0".."World3"
    static constexpr std::string_view eventKey = "Event";
    static constexpr std::string_view versionKey = "Settings";
    static constexpr std::string_view foodTruckKey = "FoodTruck";
    static constexpr std::string_view foodFestivalKey = "FoodFestival";
    static constexpr std::string_view seasonalEventKey = "Christmas";
    // Game-clock seconds between two requests that check the time.
    static constexpr double timeBetweenRequest = 30;

    // The world tuning was refreshed (the world map applies its own world's again).
    static engine::StaticEvent<> OnTitleDataUpdated;
    // Definitions for the root controller: the food truck, the food festival and the seasonal truck.
    static engine::StaticEvent<const PlayFabFoodTruck&> OnFoodTruckReceived;
    static engine::StaticEvent<const PlayFabFoodFestival&> OnFoodFestivalReceived;
    static engine::StaticEvent<const PlayFabFoodTruck&> OnSeasonalEventReceived;

    // The minimum application version from "Settings"; empty until an answer, a failure or an unsendable
    // request sets it (a failure sets the running version, so the launch stops waiting and never forces).
    std::string playfabGameVersion;

    explicit PlayFabTitleData(PlayFabController& owner);
    ~PlayFabTitleData();
    PlayFabTitleData(const PlayFabTitleData&) = delete;
    PlayFabTitleData& operator=(const PlayFabTitleData&) = delete;

    // Asks for every key while the backend login is current; with `checkTime`, only when 30 s of game clock
    // have passed since the last answer.
    void GetEverything(bool checkTime);
    // Asks for the world keys only; the answer refreshes the world tuning alone.
    void GetLevelsRemoteConfig();
    void UpdateRemoteConfig() { GetLevelsRemoteConfig(); }
    // The tuning received for "World" + index; null for an index past the world keys or nothing received.
    const RemoteLevels* GetRemoteLevels(int worldIndex) const;

    // True when the running version is lower than playfabGameVersion; false for "DEV", while no version is
    // known, and (with a warning) when either is no version number.
    bool CheckVersion() const;
    // The same, with why it could not compare in `error` (empty when it could).
    bool CheckVersion(std::string& error) const;
    // `applicationVersion` is lower than `cloudVersion`, both dotted numbers of two to four parts compared part
    // by part (a missing part counts 0). False for "DEV" and an empty cloud version; false with `error` set
    // when a text is no such number.
    static bool IsOutdated(std::string_view applicationVersion, std::string_view cloudVersion, std::string& error);

    // Full answers received (analytics).
    int Calls() const { return calls; }
    // Game-clock time of the last full answer; the minimum date before one.
    DateTime LastTime() const { return lastTime; }

private:
    void FullAnswer(const BackendService::TitleData& data);
    void WorldTuning(const BackendService::TitleData& data);
    void EventStep(const BackendService::TitleData& data);
    void VersionStep(const BackendService::TitleData& data);
    void FoodTruckStep(const BackendService::TitleData& data);
    void FoodFestivalStep(const BackendService::TitleData& data);
    void SeasonalStep(const BackendService::TitleData& data);
    void Failed(const BackendService::Error& error);

    std::map<std::string, RemoteLevels> dictionary;
    DateTime lastTime = DateTime::MinValue;
    PlayFabController& pfc;
    int calls = 0;
    // Answers that arrive after this reader is gone are dropped.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};
