#pragma once
// The game's one entry to advertising: whether ads may be shown at all (level progress, the no-ads purchase,
// the subscriber state), rewarded fetches one at a time through a queue, and the requests of interstitials and
// rewarded videos by placement, each ending in exactly one callback. An auxiliary start-up service ("AdMob").

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/util/i_plugin.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/services/ad_network_service.h"

namespace PluginUtils {

class AdsManager : public engine::Component, public IPlugin {
public:
    // The placement identifiers of the advertising content that the manager treats specially.
    struct Placements {
        std::string WinGame;
        std::string LoseGame;
        std::string CloseRetryPanel;
        std::string DoubleDailyReward;
        std::string DoubleDailyQuest;
        std::string RefreshDailyQuest;
        std::string GemRewarded;
    };

    // What the gates read of the root controller and the player record.
    class Host {
    public:
        virtual ~Host() = default;
        // The placements asset of the game settings; nothing when missing.
        virtual std::optional<Placements> PlacementIds() = 0;
        // The level of world 0, restaurant 0 at this index has at least one star.
        virtual bool FirstRestaurantLevelPassed(int levelIndex) = 0;
        virtual bool HasNoAdsInterstitial() = 0;
        virtual bool IsSubscriber() = 0;
    };

    static constexpr int kInterstitialMinLevelIndex = 6;
    static constexpr int kRewardedMinLevelIndex = 2;

    AdsManager();
    explicit AdsManager(std::unique_ptr<AdNetworkService> network);
    ~AdsManager() override;

    // The live instance; null while none exists (then the rewards popup offers no doubling).
    static AdsManager* Instance();
    void SetHost(Host* host) { this->host = host; }
    Host* GetHost() const { return host; }

    // IPlugin.
    void InitializePlugin() override { InitNetwork(); }
    bool IsInitialized() override { return network->IsInitialized(); }
    std::string GetVersion() override { return network->Version(); }
    std::string GetAnalyticString() override { return "AdMob"; }
    void InitNetwork();

    // Gates.
    bool InterstitialsEnabled();
    bool RewardedsEnabled();
    bool ShouldBypassRewardedsEnabled(std::string_view placementId);
    bool ShouldLoadRewardedOnDemand(std::string_view placementId);

    // Interstitials.
    bool IsInterstitialReady();
    void PreloadInterstitial(std::string_view placementId);
    // `onAdFinished` runs exactly once, at once when refused.
    void ShowInterstitial(std::function<void()> onAdFinished, std::string_view source, std::string_view placementId);
    // The scene loader's interstitial request (no callback).
    void ShowInterstitialOnLoad(std::string_view source, std::string_view placementId);

    // Rewarded videos.
    void PreloadRewarded(std::string_view placementId);
    bool IsRewardedPlacementReady(std::string_view placementId) const;
    bool IsRewardedPlacementAvailable(std::string_view placementId) const;
    // Exactly one of the two callbacks runs, once; does not test RewardedsEnabled (callers do).
    void ShowRewarded(std::function<void()> onRewardedComplete, std::function<void()> onRewardedIncomplete,
                      std::string_view placementId);

    // (placement, ready): a placement entered or left the ready set.
    engine::Event<const std::string&, bool> OnRewardedPlacementAvailabilityChanged;
    // (clicked, placement) after a rewarded ad was watched to the reward.
    static engine::StaticEvent<bool, const std::string&> OnRewardedSeen;
    // (clicked, source) after an interstitial that opened has closed.
    static engine::StaticEvent<bool, const std::string&> OnInterstitialSeen;

protected:
    // Becomes the instance and survives scene changes; a later copy destroys itself.
    void Awake() override;
    void OnDestroy() override;

private:
    bool Online() const;
    bool LevelGate(std::string_view key, int fallback);
    void RequestRewardedFetch(const std::string& placementId, bool prioritize);
    void DispatchNextRewardedFetch();
    void CompleteRewardedFetch(const std::string& placementId, bool success);
    void MarkReady(const std::string& placementId);
    void MarkFailed(const std::string& placementId);

    std::unique_ptr<AdNetworkService> network;
    Host* host = nullptr;
    bool networkInitStarted = false;
    std::string _currentInterstitialPlacementId;
    bool _interstitialLoaded = false;
    std::set<std::string, std::less<>> _readyRewardedPlacements;
    std::set<std::string, std::less<>> _failedRewardedPlacements;
    std::deque<std::string> _pendingRewardedFetchPlacements;
    std::set<std::string, std::less<>> _queuedRewardedFetchPlacements;
    bool _rewardedFetchInFlight = false;
    std::string _activeRewardedFetchPlacementId;
    std::shared_ptr<AdsManager*> self;
};

}  // namespace PluginUtils
