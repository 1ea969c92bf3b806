// The scripted service stand-ins.
#include "support/fake_services.h"

#include <algorithm>

#include "support/frame_delay.h"

FakeAnalyticsService::~FakeAnalyticsService() {
    JoinWorker();
}

// Does nothing when no worker was started or it was already joined. The destructor needs it
// because destroying a joinable thread ends the program.
void FakeAnalyticsService::JoinWorker() {
    if (worker.joinable()) worker.join();
}

// The check is counted before the script can throw, so failed attempts show in checks too. A
// never-ready script leaves the answer uncalled, and a failing one reports UnavailableMissing.
void FakeAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    ++checks;
    script.ThrowIfScripted();
    if (script.mode == ServiceScript::Mode::NeverReady) return;
    DependencyStatus status = script.mode == ServiceScript::Mode::Failing ? DependencyStatus::UnavailableMissing
                                                                          : DependencyStatus::Available;
    if (answerOnWorkerThread) {
        // Assigning to a thread that is still joinable would end the program, so an earlier answer
        // is waited for first. The script's frame count plays no part on this path.
        JoinWorker();
        worker = std::thread([answer, status] { answer(status); });
        return;
    }
    AfterFrames(script.frames, [answer, status] { answer(status); });
}

void FakeAnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    events.push_back(RecordedEvent{std::string(name), parameters});
}

// Drops the values, so a test cannot observe user properties here.
void FakeAnalyticsService::SetUserProperty(std::string_view, std::string_view) {}

// Answers inside the call itself, whatever the script says.
void FakeAnalyticsService::RequestInstallationToken(std::function<void(std::optional<std::string>)> answer) {
    answer("installation-token-secret");
}

std::vector<RecordedEvent> FakeAnalyticsService::Named(std::string_view name) const {
    std::vector<RecordedEvent> out;
    for (const RecordedEvent& e : events) {
        if (e.name == name) out.push_back(e);
    }
    return out;
}

// Products are rebuilt before the mode is looked at, so Products() is filled as soon as this
// returns, even when the store then fails or stays silent. The store must outlive the posted
// answer, which uses it.
void FakeStoreService::Initialize(const std::vector<ProductDefinition>& definitions, StoreListener& storeListener) {
    script.ThrowIfScripted();
    registered = definitions;
    listener = &storeListener;
    products.clear();
    for (const ProductDefinition& d : definitions) {
        StoreProduct p;
        p.id = d.id;
        p.storeSpecificId = d.id;
        p.type = d.type;
        p.availableToPurchase = true;
        p.localizedPrice = 1.99;
        p.localizedPriceString = "$1.99";
        p.isoCurrencyCode = "EUR";
        // Runs after the defaults are set, so a test can override any of them.
        if (describe) describe(p);
        products.push_back(p);
    }
    if (script.mode == ServiceScript::Mode::NeverReady) return;
    // The outcome is fixed now; changing the script while the answer is pending has no effect on
    // it.
    bool fails = script.mode == ServiceScript::Mode::Failing;
    AfterFrames(script.frames, [this, fails] {
        if (fails) {
            listener->OnInitializeFailed(InitializationFailureReason::AppNotKnown, "unknown app");
        } else {
            listener->OnInitialized(*this);
        }
    });
}

// Looks only at the products, not at the recorded purchases, so it also works for a purchase
// nobody started. An unknown id does nothing.
void FakeStoreService::Complete(const std::string& productId) {
    for (StoreProduct& p : products) {
        if (p.id == productId) listener->ProcessPurchase(p);
    }
}

void FakeStoreService::Fail(const std::string& productId, PurchaseFailureReason reason) {
    for (StoreProduct& p : products) {
        if (p.id == productId) listener->OnPurchaseFailed(p, reason);
    }
}

// A failing script still answers, with false, while a never-ready one does not answer at all. The
// initialized flag is set before done runs, so the callback already sees the new state.
void FakeAdNetworkService::Initialize(std::function<void(bool)> done) {
    ++initializations;
    script.ThrowIfScripted();
    if (script.mode == ServiceScript::Mode::NeverReady) return;
    bool ok = script.mode != ServiceScript::Mode::Failing;
    AfterFrames(script.frames, [this, ok, done] {
        initialized = ok;
        if (done) done(ok);
    });
}

void FakeAdNetworkService::Fetch(AdFormat, const std::string& placement,
                                 std::function<void(bool loaded, const std::string& error)> done) {
    fetches.push_back({placement, std::move(done)});
}

// The callback is moved to a local first because it may call Fetch, which can reallocate the list.
// The entry stays in place, so later indexes do not shift; an index out of range throws. On
// success the placement is listed before done runs, so IsReady is already true inside it.
void FakeAdNetworkService::AnswerFetch(size_t index, bool loaded) {
    auto done = std::move(fetches.at(index).done);
    if (loaded) readyPlacements.push_back(fetches[index].placement);
    if (done) done(loaded, loaded ? "" : "no fill");
}

bool FakeAdNetworkService::IsReady(AdFormat, std::string_view placement) const {
    return std::find(readyPlacements.begin(), readyPlacements.end(), placement) != readyPlacements.end();
}

bool FakeAdNetworkService::IsCapped(std::string_view placement) const {
    return std::find(cappedPlacements.begin(), cappedPlacements.end(), placement) != cappedPlacements.end();
}

// Takes a copy of showResult at the call, so changing it afterwards affects later shows only.
// Readiness and caps are not consulted, and done must not be empty.
void FakeAdNetworkService::Show(AdFormat, const std::string&, std::function<void(const AdShowResult&)> done) {
    AdShowResult result = showResult;
    AfterFrames(1, [done, result] { done(result); });
}

void FakeSocialNetworkService::Init(std::function<void()> onInitComplete) {
    ++inits;
    script.ThrowIfScripted();
    // Every mode other than ReadyAfterFrames ends here without a callback, so a failing set-up
    // looks the same as one that never finishes.
    if (script.mode != ServiceScript::Mode::ReadyAfterFrames) return;
    AfterFrames(script.frames, [this, onInitComplete] {
        initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void FakeSocialNetworkService::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                        std::function<void(const SocialLoginResult&)> done) {
    loginDialogs.push_back(permissions);
    openDialogs.push_back(std::move(done));
}

// Needs an open dialog, since it takes the front of the list. The entry is removed and loggedIn
// updated before the callback runs, so the callback sees the new login state and may open another
// dialog.
void FakeSocialNetworkService::AnswerLogin(SocialLoginResult result, bool logsIn) {
    auto done = std::move(openDialogs.front());
    openDialogs.erase(openDialogs.begin());
    loggedIn = logsIn;
    done(result);
}

// Records the key even when the script throws. There is no waiting: the handle comes back at once
// in ReadyAfterFrames mode, whatever the frame count, and is null in the other modes that do not
// throw.
AttributionHandle* FakeAttributionService::GetInstance(std::string_view key) {
    keys.emplace_back(key);
    script.ThrowIfScripted();
    if (script.mode != ServiceScript::Mode::ReadyAfterFrames) return nullptr;
    return &recorder;
}

int FakeNotificationService::Schedule(const DeviceNotification& notification, std::string_view channelId) {
    int id = nextId++;
    live.push_back(Entry{id, std::string(channelId), notification});
    return id;
}

// The id is recorded even when no live entry has it, so a test can see cancels of unknown ids.
void FakeNotificationService::Cancel(int id) {
    cancelled.push_back(id);
    std::erase_if(live, [id](const Entry& e) { return e.id == id; });
}

// Only counted; the removed ids are not added to cancelled.
void FakeNotificationService::CancelAll() {
    ++cancelAlls;
    live.clear();
}
