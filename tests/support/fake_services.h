#pragma once
// Scripted stand-ins of the outside services for tests: each answers its set-up as its ServiceScript says
// (ready after N frames, never, with an error, or throwing when started) and records what it was asked.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ad_network_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/notification_service.h"
#include "platform/services/social_network_service.h"
#include "platform/services/store_service.h"
#include "support/service_script.h"

struct RecordedEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// Events are recorded whether or not the dependency check has run or succeeded, so a test can
// catch events sent too early.
class FakeAnalyticsService : public AnalyticsService {
public:
    explicit FakeAnalyticsService(ServiceScript script = ServiceScript::ReadyAfter(1),
                                  bool answerOnWorkerThread = false)
        : script(script), answerOnWorkerThread(answerOnWorkerThread) {}
    ~FakeAnalyticsService() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void RequestInstallationToken(std::function<void(std::optional<std::string>)> answer) override;

    // The events named so, in order.
    std::vector<RecordedEvent> Named(std::string_view name) const;
    // Waits for the worker thread's answer to have been handed over.
    void JoinWorker();

    ServiceScript script;
    // When true, the answer arrives on another thread; call JoinWorker before checking what it
    // changed.
    bool answerOnWorkerThread;
    std::vector<RecordedEvent> events;
    // Counts calls, including those where the script throws.
    int checks = 0;

private:
    std::thread worker;
};

// A purchase has two halves: InitiatePurchase only notes the id, and the test then decides the
// outcome. The listener is not owned and must live as long as answers can reach it.
class FakeStoreService : public StoreService {
public:
    explicit FakeStoreService(ServiceScript script = ServiceScript::ReadyAfter(1)) : script(script) {}

    void Initialize(const std::vector<ProductDefinition>& definitions, StoreListener& listener) override;
    const std::vector<StoreProduct>& Products() const override { return products; }
    void InitiatePurchase(const std::string& productId) override { purchases.push_back(productId); }

    // Answers a started purchase as the store would.
    void Complete(const std::string& productId);
    // Tells the listener that the purchase failed for the given reason; like Complete, it needs
    // the id to be among the products.
    void Fail(const std::string& productId, PurchaseFailureReason reason);

    ServiceScript script;
    std::vector<StoreProduct> products;
    // The definitions of the latest Initialize call, replaced rather than added to.
    std::vector<ProductDefinition> registered;
    std::vector<std::string> purchases;
    // Null until Initialize. The products are empty until then as well, so an early Complete or
    // Fail finds nothing to report.
    StoreListener* listener = nullptr;
    // Filled into the products at set-up, by id.
    std::function<void(StoreProduct&)> describe;
};

// Fetch and Show are answered differently: a fetch waits for the test, while a show answers by
// itself one frame later with showResult.
class FakeAdNetworkService : public AdNetworkService {
public:
    explicit FakeAdNetworkService(ServiceScript script = ServiceScript::ReadyAfter(1)) : script(script) {}

    void Initialize(std::function<void(bool)> done) override;
    bool IsInitialized() const override { return initialized; }
    std::string Version() const override { return "fake-ads"; }
    void Fetch(AdFormat format, const std::string& placement,
               std::function<void(bool loaded, const std::string& error)> done) override;
    bool IsReady(AdFormat, std::string_view placement) const override;
    bool IsCapped(std::string_view placement) const override;
    void Show(AdFormat format, const std::string& placement, std::function<void(const AdShowResult&)> done) override;

    ServiceScript script;
    // Stays false after a failed set-up.
    bool initialized = false;
    // Fetches in order; answered by AnswerFetch.
    struct PendingFetch {
        std::string placement;
        std::function<void(bool, const std::string&)> done;
    };
    // Answered entries are kept, so an index is the fetch's position since the start: the third
    // fetch is index 2 even after the first two were answered.
    std::vector<PendingFetch> fetches;
    void AnswerFetch(size_t index, bool loaded);
    // Grows with each successful AnswerFetch and is not reduced by Show; a test removes a
    // placement itself to make it unready. The ad format is ignored, so a placement is ready for
    // all formats.
    std::vector<std::string> readyPlacements;
    // Filled by the test only.
    std::vector<std::string> cappedPlacements;
    AdShowResult showResult;
    int initializations = 0;
};

// Login state is separate from set-up: AnswerLogin and LogOut change it, and neither looks at
// initialized.
class FakeSocialNetworkService : public SocialNetworkService {
public:
    explicit FakeSocialNetworkService(ServiceScript script = ServiceScript::ReadyAfter(1)) : script(script) {}

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> done) override;
    void LogOut() override { loggedIn = false; }
    void LogAppEvent(const SocialAppEvent& event) override { events.push_back(event); }
    std::string SdkVersion() const override { return "fake-social"; }
    // Gives an empty list while logged out; the friends field itself is kept, so the same friends
    // are back after the next login.
    std::vector<SocialFriend> Friends() const override { return loggedIn ? friends : std::vector<SocialFriend>{}; }

    // Answers the oldest open login dialog.
    void AnswerLogin(SocialLoginResult result, bool logsIn);

    ServiceScript script;
    bool initialized = false;
    bool loggedIn = false;
    int activations = 0;
    int inits = 0;
    // The permissions of every login asked for, kept after the answer, unlike openDialogs.
    std::vector<std::vector<std::string>> loginDialogs;
    // Callbacks still waiting, oldest first; two logins in a row are answered in the order they
    // were opened.
    std::vector<std::function<void(const SocialLoginResult&)>> openDialogs;
    std::vector<SocialAppEvent> events;
    std::vector<SocialFriend> friends;  // shown while logged in
};

// Its default script has 0 frames because GetInstance returns its result directly and has no later
// answer to post.
class FakeAttributionService : public AttributionService {
public:
    explicit FakeAttributionService(ServiceScript script = ServiceScript::ReadyAfter(0)) : script(script) {}
    AttributionHandle* GetInstance(std::string_view key) override;

    ServiceScript script;
    std::vector<std::string> keys;
    // GetInstance hands out its address, so every key shares this one recorder and the handle is
    // valid only while the service lives.
    LocalAttributionService::Recorder recorder;
};

// Records what is scheduled and cancelled, in memory.
class FakeNotificationService : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    int Schedule(const DeviceNotification& notification, std::string_view channelId) override;
    void Cancel(int id) override;
    void CancelAll() override;

    struct Entry {
        int id;
        std::string channel;
        DeviceNotification notification;
    };
    // Scheduled and not cancelled.
    std::vector<Entry> live;
    // Ids in the order they were passed to Cancel, repeats included.
    std::vector<int> cancelled;
    std::vector<NotificationChannel> channels;
    int cancelAlls = 0;
    // Raised by each Schedule and not reset by CancelAll, so ids are not reused: the first is 100,
    // the next 101.
    int nextId = 100;
};
