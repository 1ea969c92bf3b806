// Ad gates, the rewarded fetch queue and the requests that always answer.
#include "shop/ads/ads_manager.h"

#include <algorithm>

#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "shop/shop_analytics.h"

namespace PluginUtils {

// Decides whether ads may be offered, fetches rewarded videos ahead and shows ads with an answer
// for each request. The gates combine a level threshold with what the host reports of purchases
// and subscription, and stay shut until SetHost has been called. Rewarded fetches run one at a
// time: a request joins the queue, the dispatcher sends the front one to the network, and its
// completion updates the ready set, tells the listeners and dispatches the next. Showing a
// rewarded video takes its placement out of the ready set.
engine::StaticEvent<bool, const std::string&> AdsManager::OnRewardedSeen;
engine::StaticEvent<bool, const std::string&> AdsManager::OnInterstitialSeen;

namespace {
engine::InstanceSlot<AdsManager> instance;
}  // namespace

AdsManager::AdsManager() : AdsManager(std::make_unique<LocalAdNetworkService>()) {}

// The manager alone holds a strong reference to self, so network callbacks that keep a weak one
// find it expired once the manager is destroyed. Locking it yields the pointer but does not keep
// the manager alive.
AdsManager::AdsManager(std::unique_ptr<AdNetworkService> network)
    : network(std::move(network)), self(std::make_shared<AdsManager*>(this)) {}

AdsManager::~AdsManager() {
    instance.ClearIf(this);
}

AdsManager* AdsManager::Instance() {
    return instance.Get();
}

void AdsManager::Awake() {
    if (engine::DestroyIfDuplicate(instance, this)) return;
    instance.Set(this);
    if (!GetNode()->Parent()) engine::SceneManager::DontDestroyOnLoad(GetNode());
}

void AdsManager::OnDestroy() {
    instance.ClearIf(this);
}

void AdsManager::InitNetwork() {
    // One set-up and one subscription, however often start-up asks.
    if (networkInitStarted) return;
    // Set before the network is called and left set after a failure, so a second call returns
    // early and does not wipe the queue and sets below while fetches run.
    networkInitStarted = true;
    _currentInterstitialPlacementId.clear();
    _interstitialLoaded = false;
    _readyRewardedPlacements.clear();
    _failedRewardedPlacements.clear();
    _pendingRewardedFetchPlacements.clear();
    _queuedRewardedFetchPlacements.clear();
    _rewardedFetchInFlight = false;
    _activeRewardedFetchPlacementId.clear();
    network->Initialize([](bool ok) {
        if (!ok) Log::Warning("[AdsManager] The ad network did not initialise.");
    });
}

bool AdsManager::Online() const {
    return DeviceInfo::InternetReachability() != Reachability::NotReachable;
}

// Tells whether the player has passed the level that opens this kind of ad. The remote value wins
// over the fallback unless it is negative or does not fit an int: a remote -1 with fallback 6
// tests index 6. The callers check host beforehand, since it is used here without a test.
bool AdsManager::LevelGate(std::string_view key, int fallback) {
    int64_t index = fallback;
    if (ShopAnalytics* analytics = ShopAnalytics::Get()) {
        index = analytics->GetRemoteLong(key, fallback);
        if (index < 0 || index > 2147483647) index = fallback;
    }
    return host->FirstRestaurantLevelPassed(static_cast<int>(index));
}

bool AdsManager::InterstitialsEnabled() {
    if (!host) return false;
    return LevelGate("interstitial_min_level_index", kInterstitialMinLevelIndex) && !host->HasNoAdsInterstitial() &&
           !host->IsSubscriber();
}

bool AdsManager::RewardedsEnabled() {
    if (!host) return false;
    return LevelGate("rewarded_min_level_index", kRewardedMinLevelIndex) && !host->IsSubscriber();
}

bool AdsManager::ShouldBypassRewardedsEnabled(std::string_view placementId) {
    if (placementId.empty() || !host) return false;
    auto ids = host->PlacementIds();
    return ids && !ids->DoubleDailyReward.empty() && placementId == ids->DoubleDailyReward;
}

// PreloadRewarded skips these four placements, so their fetch starts only when ShowRewarded finds
// them not ready. An identifier left empty in the host's data matches nothing.
bool AdsManager::ShouldLoadRewardedOnDemand(std::string_view placementId) {
    if (placementId.empty() || !host) return false;
    auto ids = host->PlacementIds();
    if (!ids) return false;
    for (const std::string* id :
         {&ids->DoubleDailyReward, &ids->DoubleDailyQuest, &ids->RefreshDailyQuest, &ids->GemRewarded}) {
        if (!id->empty() && placementId == *id) return true;
    }
    return false;
}

bool AdsManager::IsInterstitialReady() {
    return InterstitialsEnabled() && network->IsReady(AdFormat::Interstitial, _currentInterstitialPlacementId) &&
           Online();
}

void AdsManager::PreloadInterstitial(std::string_view placementId) {
    if (!InterstitialsEnabled() || !Online()) return;
    if (placementId != _currentInterstitialPlacementId) _interstitialLoaded = false;
    _currentInterstitialPlacementId = std::string(placementId);
    if (network->IsReady(AdFormat::Interstitial, _currentInterstitialPlacementId)) {
        _interstitialLoaded = true;
        return;
    }
    std::weak_ptr<AdsManager*> weak = self;
    std::string placement = _currentInterstitialPlacementId;
    network->Fetch(AdFormat::Interstitial, placement, [weak, placement](bool loaded, const std::string&) {
        auto alive = weak.lock();
        // An answer for a placement replaced in the meantime is dropped: after a preload of one
        // placement and then another, the late result of the first no longer matches the current
        // identifier.
        if (alive && (*alive)->_currentInterstitialPlacementId == placement) (*alive)->_interstitialLoaded = loaded;
    });
}

void AdsManager::ShowInterstitial(std::function<void()> onAdFinished, std::string_view source,
                                  std::string_view placementId) {
    // Captures by reference, which works because it is called only before this method returns. The
    // network callback below may run later, so it takes copies of the callback and of the source
    // text.
    auto finish = [&] {
        if (onAdFinished) onAdFinished();
    };
    if (!InterstitialsEnabled()) {
        Log::Info("Tried to show interstitial but interstitial ads are disabled (subscription or no-ads purchase).");
        finish();
        return;
    }
    if (!Online()) {
        Log::Info("Tried to show interstitial but internet reachability = Not Reachable");
        finish();
        return;
    }
    std::string placement(placementId);
    if (!network->IsReady(AdFormat::Interstitial, placement)) {
        Log::Info("Interstitial not ready placement=" + placement + " source=" + std::string(source));
        finish();
        return;
    }
    std::weak_ptr<AdsManager*> weak = self;
    std::string from(source);
    network->Show(AdFormat::Interstitial, placement, [weak, from, onAdFinished](const AdShowResult& result) {
        // The event needs an ad that opened and a manager that still exists; onAdFinished runs in
        // either case, so a caller waiting to go on is not left hanging.
        if (weak.lock() && result.started) OnInterstitialSeen.Raise(result.clicked, from);
        Log::Info("Interstitial Complete");
        if (onAdFinished) onAdFinished();
    });
}

void AdsManager::ShowInterstitialOnLoad(std::string_view source, std::string_view placementId) {
    ShowInterstitial(nullptr, source, placementId);
}

bool AdsManager::IsRewardedPlacementReady(std::string_view placementId) const {
    return !placementId.empty() && _readyRewardedPlacements.contains(placementId);
}

bool AdsManager::IsRewardedPlacementAvailable(std::string_view placementId) const {
    return !network->IsCapped(placementId) && Online();
}

void AdsManager::PreloadRewarded(std::string_view placementId) {
    if (placementId.empty() || ShouldLoadRewardedOnDemand(placementId)) return;
    if (!RewardedsEnabled() && !ShouldBypassRewardedsEnabled(placementId)) return;
    if (!Online() || IsRewardedPlacementReady(placementId) || network->IsCapped(placementId)) return;
    RequestRewardedFetch(std::string(placementId), false);
}

// Queues a fetch unless the placement is ready, capped or already being fetched. With prioritize
// it goes to the front: in a queue of win, lose, a prioritized request for lose gives lose, win.
// The fetch in flight is not interrupted.
void AdsManager::RequestRewardedFetch(const std::string& placementId, bool prioritize) {
    if (placementId.empty() || _readyRewardedPlacements.contains(placementId) || network->IsCapped(placementId)) {
        return;
    }
    _failedRewardedPlacements.erase(placementId);
    if (_rewardedFetchInFlight && _activeRewardedFetchPlacementId == placementId) return;
    if (!_queuedRewardedFetchPlacements.contains(placementId)) {
        if (prioritize) {
            _pendingRewardedFetchPlacements.push_front(placementId);
        } else {
            _pendingRewardedFetchPlacements.push_back(placementId);
        }
        // The set mirrors the queue for duplicate tests, so both have to change together;
        // DispatchNextRewardedFetch takes an entry out of both.
        _queuedRewardedFetchPlacements.insert(placementId);
        DispatchNextRewardedFetch();
    } else if (prioritize) {
        std::erase(_pendingRewardedFetchPlacements, placementId);
        _pendingRewardedFetchPlacements.push_front(placementId);
    }
}

void AdsManager::DispatchNextRewardedFetch() {
    if (_rewardedFetchInFlight) return;
    while (!_pendingRewardedFetchPlacements.empty()) {
        std::string next = _pendingRewardedFetchPlacements.front();
        _pendingRewardedFetchPlacements.pop_front();
        _queuedRewardedFetchPlacements.erase(next);
        if (next.empty()) continue;
        // Marked before Fetch is called, so that an answer arriving within the call clears the
        // marks instead of having them set after it.
        _rewardedFetchInFlight = true;
        _activeRewardedFetchPlacementId = next;
        if (_readyRewardedPlacements.erase(next) > 0) OnRewardedPlacementAvailabilityChanged.Raise(next, false);
        _failedRewardedPlacements.erase(next);
        std::weak_ptr<AdsManager*> weak = self;
        network->Fetch(AdFormat::Rewarded, next, [weak, next](bool loaded, const std::string&) {
            if (auto alive = weak.lock()) (*alive)->CompleteRewardedFetch(next, loaded);
        });
        return;
    }
}

void AdsManager::CompleteRewardedFetch(const std::string& placementId, bool success) {
    if (success) {
        MarkReady(placementId);
    } else {
        MarkFailed(placementId);
    }
    // Cleared only after the listeners have run: a request one of them makes for another placement
    // is queued while the flag is still up, then sent by the dispatch below, which keeps fetches
    // to one at a time.
    _activeRewardedFetchPlacementId.clear();
    _rewardedFetchInFlight = false;
    DispatchNextRewardedFetch();
}

void AdsManager::MarkReady(const std::string& placementId) {
    _failedRewardedPlacements.erase(placementId);
    if (_readyRewardedPlacements.insert(placementId).second) {
        OnRewardedPlacementAvailabilityChanged.Raise(placementId, true);
    }
}

void AdsManager::MarkFailed(const std::string& placementId) {
    _failedRewardedPlacements.insert(placementId);
    _readyRewardedPlacements.erase(placementId);
    // Raised even if the placement was not in the ready set, so listeners waiting for a fetch also
    // hear that it failed; MarkReady raises only on a real change.
    OnRewardedPlacementAvailabilityChanged.Raise(placementId, false);
}

void AdsManager::ShowRewarded(std::function<void()> onRewardedComplete, std::function<void()> onRewardedIncomplete,
                              std::string_view placementId) {
    auto incomplete = [&] {
        if (onRewardedIncomplete) onRewardedIncomplete();
    };
    if (!Online()) {
        Log::Info("Tried to show rewarded but Internet Reachability = Not Reachable");
        incomplete();
        return;
    }
    std::string placement(placementId);
    if (!IsRewardedPlacementReady(placement)) {
        // Asked for first, so a later request may find it ready.
        RequestRewardedFetch(placement, true);
        Log::Info("Rewarded placement not ready after fetch attempt: " + placement);
        incomplete();
        return;
    }
    // Taken out before Show, so a second request made while the ad plays finds the placement not
    // ready and queues a new fetch.
    _readyRewardedPlacements.erase(placement);
    OnRewardedPlacementAvailabilityChanged.Raise(placement, false);
    std::weak_ptr<AdsManager*> weak = self;
    network->Show(AdFormat::Rewarded, placement,
                  [weak, placement, onRewardedComplete, onRewardedIncomplete](const AdShowResult& result) {
                      // The reward needs both the completed flag and a living manager; any other
                      // outcome ends in the incomplete callback.
                      if (weak.lock() && result.completed) {
                          Log::Info("Rewarded Complete");
                          OnRewardedSeen.Raise(result.clicked, placement);
                          if (onRewardedComplete) onRewardedComplete();
                          return;
                      }
                      Log::Info("Rewarded NOT Complete");
                      if (onRewardedIncomplete) onRewardedIncomplete();
                  });
}

}  // namespace PluginUtils
