#pragma once
// Reports to the attribution service: connects it with the game's key so installs and sessions are
// attributed, reports each completed store purchase, one named event for purchases above 3, and milestones
// at 10, 25 and 50 rewarded ads. Failures are logged once and the game goes on. An auxiliary start-up
// service ("Tenjin").

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/util/i_plugin.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/services/attribution_service.h"
#include "shop/purchases/iap_manager.h"

class TenjinManager : public engine::Component, public IPlugin {
public:
    TenjinManager();
    explicit TenjinManager(std::unique_ptr<AttributionService> service);
    ~TenjinManager() override;

    static TenjinManager* Instance();

    // The attribution key (the identifiers asset) and the player record's count of rewarded ads seen;
    // installed by the root controller.
    void SetKeySource(std::function<std::string()> source) { key = std::move(source); }
    void SetRewardedsSeenSource(std::function<int()> source) { rewardedsSeen = std::move(source); }

    void InitializePlugin() override;
    bool IsInitialized() override { return baseTenjin != nullptr; }
    std::string GetVersion() override { return "Dozedorir"; }
    std::string GetAnalyticString() override { return "Tenjin"; }

    void TryConnect(std::string_view context);
    void ConnectTenjin();
    void SuscribeToEvents();
    void OnPurchaseRecorded(const IAPManager::PurchaseRecord& record);
    void LogRewardedsSeenEvent(bool clicked, const std::string& placement);

protected:
    void Awake() override;
    void Start() override { TryConnect("start"); }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    std::unique_ptr<AttributionService> service;
    AttributionHandle* baseTenjin = nullptr;
    bool hasLoggedError = false;
    std::function<std::string()> key;
    std::function<int()> rewardedsSeen;
    engine::SubscriptionSet subscriptions;
};
