#pragma once
// Tests of the root controller in its start scene: the game's content, the persistent objects built from it with
// scripted analytics (ready one frame after it is started, on the main thread), social network, attribution,
// advertising and cloud storage (empty, answering on the main thread), a backend session and analytics reports that
// record what the root asks of them, and a real clock that follows the engine's manual clock.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics_reports.h"
#include "core/backend_session.h"
#include "core/game_controller.h"
#include "core/persistent_root.h"
#include "data/content/bundle_in_app.h"
#include "data/content/in_app.h"
#include "data/util/real_clock.h"
#include "platform/engine/resources.h"
#include "platform/services/remote_config_service.h"
#include "support/fake_cloud_storage.h"
#include "support/fake_services.h"
#include "support/game_content_fixture.h"

// The backend client as the root sees it: logged in or not, a total purchase value, and the log-outs asked for.
class ScriptedBackendSession : public BackendSession {
public:
    ScriptedBackendSession() { BackendSession::Set(this); }
    ~ScriptedBackendSession() override {
        if (BackendSession::Get() == this) BackendSession::Set(nullptr);
    }
    bool IsUserLogged() override { return loggedIn; }
    int TotalValueUSD() override { return totalValueCents; }
    void LogOut() override {
        ++logOuts;
        loggedIn = false;
    }
    void RefreshInventory() override { ++inventoryRefreshes; }

    bool loggedIn = false;
    int totalValueCents = 0;
    int logOuts = 0;
    int inventoryRefreshes = 0;
};

// The analytics catalogue as the root sees it: each report as a line, "win", "lost" or "purchase <item> <source>".
class RecordingReports : public AnalyticsReports {
public:
    RecordingReports() { AnalyticsReports::Set(this); }
    ~RecordingReports() override {
        if (AnalyticsReports::Get() == this) AnalyticsReports::Set(nullptr);
    }
    void LogGameWin() override {
        lines.push_back("win");
        if (onWin) onWin();
    }
    void LogGameLost() override { lines.push_back("lost"); }
    void LogPurchase(const InApp& pack, BUY_SOURCE source, bool reduced) override {
        lines.push_back("purchase " + pack.Name() + " " + std::to_string(static_cast<int>(source)) +
                        (reduced ? " reduced" : ""));
    }
    void LogPurchase(const BundleInApp& bundle, BUY_SOURCE source) override {
        lines.push_back("purchase " + bundle.Name() + " " + std::to_string(static_cast<int>(source)));
    }

    std::vector<std::string> lines;
    std::function<void()> onWin;
};

class RootTest : public GameContentTest {
protected:
    RootTest() : previousContentRoot(engine::Resources::ContentRoot()) {
        RealClock::SetSource([this] { return engine.UnscaledTime(); });
        // The localization tables and the other texts come from the game's content, wherever the tests run.
        engine::Resources::SetContentRoot(GameContentFolder());
    }
    ~RootTest() override {
        engine::Resources::SetContentRoot(previousContentRoot);
        RealClock::UseSteadyClock();
    }

    // The persistent objects over the game's content, in the scene, after their first frame (the wiring ran).
    // `before` changes the controller before it wakes.
    GameController& StartRoot(std::function<void(GameController&)> before = nullptr) {
        LoadGameFolder();
        PersistentRootServices services;
        auto fakeAnalytics = std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1));
        analytics = fakeAnalytics.get();
        services.analytics = std::move(fakeAnalytics);
        services.remoteConfig = std::make_unique<LocalRemoteConfigService>();
        services.socialNetwork = std::make_unique<FakeSocialNetworkService>();
        services.adNetwork = std::make_unique<FakeAdNetworkService>();
        auto fakeAttribution = std::make_unique<FakeAttributionService>();
        attribution = fakeAttribution.get();
        services.attribution = std::move(fakeAttribution);
        auto fakeStorage = std::make_unique<FakeCloudStorage>();
        storage = fakeStorage.get();
        services.storage = std::move(fakeStorage);
        std::unique_ptr<engine::Node> tree = BuildPersistentRoot(db, std::move(services));
        GameController* made = tree->GetComponent<GameController>();
        if (before) before(*made);
        root = engine::Instantiate(std::move(tree));
        controller = GameController::Instance.Get();
        Frames(1);
        return *made;
    }
    NewPlayerData& Record() { return *controller->PlayerData(); }

    FakeAnalyticsService* analytics = nullptr;
    FakeCloudStorage* storage = nullptr;
    FakeAttributionService* attribution = nullptr;
    engine::Node* root = nullptr;

private:
    std::filesystem::path previousContentRoot;
};
