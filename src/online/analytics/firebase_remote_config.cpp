// Remote keys and defaults, and the fetch at start.
#include "online/analytics/firebase_remote_config.h"

#include "platform/device/log.h"

// Starts a fetch of remote values on construction, registers the built-in defaults, and activates
// the fetched values once the service reports success. The result arrives later through
// OnFetchDone, which may find this object already gone; the shared pointer in self exists to
// detect that. Reads do not pass through here but go to the service directly.
FirebaseRemoteConfig::FirebaseRemoteConfig(RemoteConfigService& service, ContentDefaults content)
    : service(service), self(std::make_shared<FirebaseRemoteConfig*>(this)) {
    Log::Info("Fetching data...");
    // The callback holds only a weak pointer. Once the destructor has released self, lock gives
    // null and a late answer is ignored.
    std::weak_ptr<FirebaseRemoteConfig*> weak = self;
    // A zero cache expiration: every start fetches fresh values.
    service.FetchAsync(TimeSpan::Zero, [weak](RemoteConfigService::FetchOutcome outcome) {
        if (auto alive = weak.lock()) (*alive)->OnFetchDone(outcome);
    });
    service.SetDefaults(Defaults(content));
}

FirebaseRemoteConfig::~FirebaseRemoteConfig() = default;

std::vector<std::pair<std::string, RemoteConfigValue>> FirebaseRemoteConfig::Defaults(const ContentDefaults& content) {
    // Number literals carry their exact type: int64_t{6} and not a plain int 6, 180.0 and not 180.
    // Keep a default's type in line with the read used for its key, such as GetLong for
    // "StarterPack".
    return {
        {"StarterPack", content.starterPackHours},
        {"Level1", content.level1},
        {"ftue_autonext_level2", false},
        {"interstitial_enabled", true},
        {"interstitial_min_level_index", int64_t{6}},
        {"interstitial_min_interval_seconds", 180.0},
        {"interstitial_min_session_seconds", 0.0},
        {"interstitial_max_per_session", int64_t{0}},
        {"interstitial_rewarded_cooldown_seconds", 60.0},
        {"rewarded_min_level_index", int64_t{2}},
        {"interstitial_win_game_enabled", true},
        {"interstitial_win_game_chance", 1.0},
        {"interstitial_win_game_cooldown_seconds", 120.0},
        {"interstitial_lose_game_enabled", true},
        {"interstitial_lose_game_chance", 1.0},
        {"interstitial_lose_game_cooldown_seconds", 120.0},
        {"interstitial_close_retry_panel_enabled", true},
        {"interstitial_close_retry_panel_chance", 1.0},
        {"interstitial_close_retry_panel_cooldown_seconds", 120.0},
    };
}

void FirebaseRemoteConfig::OnFetchDone(RemoteConfigService::FetchOutcome outcome) {
    // The outcome is only logged; what happens next depends on the service's own fetch status
    // below.
    switch (outcome) {
        case RemoteConfigService::FetchOutcome::Canceled:
            Log::Info("Fetch canceled.");
            break;
        case RemoteConfigService::FetchOutcome::Faulted:
            Log::Info("Fetch encountered an error.");
            break;
        case RemoteConfigService::FetchOutcome::Completed:
            Log::Info("Fetch completed successfully!");
            break;
    }
    Log::Info("VREL FetchComplete");
    RemoteConfigService::FetchInfo info = service.Info();
    switch (info.status) {
        case RemoteConfigService::LastFetchStatus::Success:
            // Fetched values take effect only through this call. After a failed or pending fetch
            // it is skipped, so reads keep the values active before, or the defaults.
            service.Activate();
            Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() + ").");
            break;
        case RemoteConfigService::LastFetchStatus::Failure:
            // Throttling means the service refuses fetches until the given time. No retry is
            // scheduled here; the next fetch comes with the next construction.
            if (info.failure == RemoteConfigService::FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until " + info.throttledEnd.ToString());
            } else if (info.failure == RemoteConfigService::FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
            }
            break;
        case RemoteConfigService::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
}
