// Attribution connect, purchases and rewarded milestones.
#include "online/attribution/tenjin_manager.h"

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "shop/ads/ads_manager.h"

namespace {
// Connects to the attribution service and passes purchases and ad milestones on through the handle
// it returns. Start, InitializePlugin and resuming go through TryConnect, which obtains baseTenjin
// if it is still missing, so a failed attempt is repeated at the next of these moments. Purchases
// retry as well; ad milestones are skipped while there is no handle.
engine::InstanceSlot<TenjinManager> instance;
}  // namespace

TenjinManager::TenjinManager() : TenjinManager(std::make_unique<LocalAttributionService>()) {}

TenjinManager::TenjinManager(std::unique_ptr<AttributionService> service) : service(std::move(service)) {}

TenjinManager::~TenjinManager() {
    instance.ClearIf(this);
}

TenjinManager* TenjinManager::Instance() {
    return instance.Get();
}

void TenjinManager::Awake() {
    if (engine::DestroyIfDuplicate(instance, this)) return;
    instance.Set(this);
    if (!GetNode()->Parent()) engine::SceneManager::DontDestroyOnLoad(GetNode());
}

void TenjinManager::OnDestroy() {
    subscriptions.Reset();
    instance.ClearIf(this);
}

void TenjinManager::OnApplicationPause(bool paused) {
    if (!paused) TryConnect("resume");
}

void TenjinManager::InitializePlugin() {
    TryConnect("plugin_init");
    // Subscribes even if the connection failed, because OnPurchaseRecorded can still establish it.
    SuscribeToEvents();
}

void TenjinManager::ConnectTenjin() {
    baseTenjin = service->GetInstance(key ? key() : "");
    if (baseTenjin) baseTenjin->Connect();
}

void TenjinManager::TryConnect(std::string_view context) {
    try {
        if (!baseTenjin) ConnectTenjin();
        if (baseTenjin) {
            // Repeated on each call that has a handle, also one obtained earlier. Clearing the
            // flag lets a later run of failures be logged again.
            baseTenjin->OptIn();
            hasLoggedError = false;
            return;
        }
        if (hasLoggedError) return;
        Log::Warning("[TenjinManager] Connection skipped, Tenjin instance is null (" + std::string(context) + ").");
        hasLoggedError = true;
    } catch (const std::exception& e) {
        if (!hasLoggedError) {
            Log::Error("[TenjinManager] Failed to initialize Tenjin (" + std::string(context) + "): " + e.what());
            hasLoggedError = true;
        }
    }
}

void TenjinManager::SuscribeToEvents() {
    // Dropping the old subscriptions first keeps a second call from delivering each purchase
    // twice.
    subscriptions.Reset();
    subscriptions += IAPManager::OnPurchaseRecorded.Add(
        [this](const IAPManager::PurchaseRecord& record) { OnPurchaseRecorded(record); });
    subscriptions += PluginUtils::AdsManager::OnRewardedSeen.Add(
        [this](bool clicked, const std::string& placement) { LogRewardedsSeenEvent(clicked, placement); });
}

void TenjinManager::OnPurchaseRecorded(const IAPManager::PurchaseRecord& record) {
    if (!baseTenjin) TryConnect("purchase");
    if (!baseTenjin) {
        Log::Warning("[TenjinManager] Purchase not sent: the tracker is not connected.");
        return;
    }
    if (record.Store() == IAPManager::PurchaseStore::Android) {
        AttributionTransaction t;
        t.productId = record.ProductId();
        t.currencyCode = record.CurrencyCode();
        t.quantity = record.Quantity();
        t.unitPrice = record.UnitPrice();
        t.receipt = record.Receipt();
        t.signature = record.Signature();
        baseTenjin->Transaction(t);
    }
    // Applies to any store, unlike the transaction above. The unit price alone counts: 3.00 sends
    // nothing, and neither do two units at 2.00.
    if (record.UnitPrice() > 3.0) baseTenjin->SendEvent("PurchaseOver3");
}

void TenjinManager::LogRewardedsSeenEvent(bool, const std::string&) {
    if (!baseTenjin || !rewardedsSeen) return;
    int seen = rewardedsSeen();
    // Matched exactly against the count at this moment, so 25 sends "RewardedSeen25" while a step
    // from 9 to 11 sends nothing.
    if (seen == 10 || seen == 25 || seen == 50) baseTenjin->SendEvent("RewardedSeen" + std::to_string(seen));
}
