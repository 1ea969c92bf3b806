// The desktop ad network: never any ad, but pretend rewarded videos when asked for.
#include "platform/services/ad_network_service.h"

#include <memory>
#include <optional>

#include "platform/device/app_config.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/reset_registry.h"

namespace {
LocalAdNetworkService::Videos FromSetting() {
    const std::string value = AppConfig::GetString("desktopVideos", "");
    // Matching is exact; any other text, or no setting, means no videos.
    if (value == "watched") return LocalAdNetworkService::Videos::Watched;
    if (value == "abandoned") return LocalAdNetworkService::Videos::Abandoned;
    return LocalAdNetworkService::Videos::None;
}

std::optional<LocalAdNetworkService::Videos>& Chosen() {
    static std::optional<LocalAdNetworkService::Videos> chosen;
    // Being static, the registration happens once, on the first call. The reset empties the
    // choice, so the next CurrentVideos reads the setting again.
    static const int reset = engine::ResetRegistry::Register([] { chosen.reset(); });
    (void)reset;
    return chosen;
}
}  // namespace

void LocalAdNetworkService::SetVideos(Videos videos) {
    Chosen() = videos;
}

LocalAdNetworkService::Videos LocalAdNetworkService::CurrentVideos() {
    // The setting is read on first need and then kept, so a later change to it shows only after a
    // reset. A value from SetVideos takes precedence.
    if (!Chosen()) Chosen() = FromSetting();
    return *Chosen();
}

bool LocalAdNetworkService::IsReady(AdFormat format, std::string_view placement) const {
    // Switching to None hides fetched videos without forgetting them: they are ready again once
    // another mode is chosen.
    return format == AdFormat::Rewarded && CurrentVideos() != Videos::None && readyVideos.contains(placement);
}

LocalAdNetworkService::LocalAdNetworkService() : alive(std::make_shared<bool>(true)) {}

LocalAdNetworkService::~LocalAdNetworkService() = default;

// Answers are posted to the engine, so a caller's `done` runs after the call has returned. Without
// an engine the answer runs at once, inside the call.
void LocalAdNetworkService::Deliver(std::function<void()> answer) {
    if (!engine::Engine::Exists()) {
        answer();
        return;
    }
    // The posted answer holds only a weak reference. Once the service is destroyed the lock fails
    // and the answer is dropped, so the captured `this` is not used after its end.
    std::weak_ptr<bool> weak = alive;
    engine::Engine::Current().Post([weak, answer = std::move(answer)] {
        if (weak.lock()) answer();
    });
}

void LocalAdNetworkService::Initialize(std::function<void(bool)> done) {
    Deliver([this, done = std::move(done)] {
        initialized = true;
        if (done) done(true);
    });
}

void LocalAdNetworkService::Fetch(AdFormat format, const std::string& placement,
                                  std::function<void(bool loaded, const std::string& error)> done) {
    // Decided at the time of the call; changing the mode before the answer arrives does not alter
    // this fetch.
    const bool pretend = format == AdFormat::Rewarded && CurrentVideos() != Videos::None;
    Deliver([this, pretend, placement, done = std::move(done)] {
        // The placement becomes ready only when the answer runs. As a set, it holds one video per
        // placement, however many fetches were made.
        if (pretend) readyVideos.insert(placement);
        if (done) done(pretend, pretend ? "" : "not available");
    });
}

void LocalAdNetworkService::Show(AdFormat format, const std::string& placement,
                                 std::function<void(const AdShowResult&)> done) {
    const Videos videos = format == AdFormat::Rewarded ? CurrentVideos() : Videos::None;
    // The video is used up here, not in the answer, so a second Show before the first answer ends
    // in "not available". With None the erase is skipped and the video stays.
    const bool ready = videos != Videos::None && readyVideos.erase(placement) > 0;
    Deliver([placement, videos, ready, done = std::move(done)] {
        AdShowResult result;
        if (ready) {
            result.started = true;
            // An abandoned video has started but not completed, so it earns no reward.
            result.completed = videos == Videos::Watched;
            Log::Info("Desktop video " + placement + (result.completed ? " watched" : " abandoned"));
        } else {
            result.error = "not available";
        }
        if (done) done(result);
    });
}
