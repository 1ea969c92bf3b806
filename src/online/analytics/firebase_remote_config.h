#pragma once
// The game's side of remote configuration: registers the built-in default of every remote key, fetches fresh
// values at every start and activates them. Readers ask FirebaseManager for the active value of their key and
// use a fallback of their own while analytics is not ready.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/remote_config_service.h"

class FirebaseRemoteConfig {
public:
    // The two defaults that come from the content: the starter pack's hours and the first level's tuning.
    struct ContentDefaults {
        int64_t starterPackHours = 0;
        // One remote-level record as JSON text.
        std::string level1;
    };

    // Starts the fetch, then registers the defaults. `service` must outlive this object.
    FirebaseRemoteConfig(RemoteConfigService& service, ContentDefaults content);
    ~FirebaseRemoteConfig();
    FirebaseRemoteConfig(const FirebaseRemoteConfig&) = delete;
    FirebaseRemoteConfig& operator=(const FirebaseRemoteConfig&) = delete;

    // Every remote key with its default, in registration order.
    static std::vector<std::pair<std::string, RemoteConfigValue>> Defaults(const ContentDefaults& content);

private:
    void OnFetchDone(RemoteConfigService::FetchOutcome outcome);

    RemoteConfigService& service;
    std::shared_ptr<FirebaseRemoteConfig*> self;
};
