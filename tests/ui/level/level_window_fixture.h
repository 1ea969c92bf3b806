#pragma once
// A kitchen level of the game's content with the windows of its interface driven through the input dispatcher:
// a lost condition offered as the level offers it (time scale 0, finishLevel cleared), analytics that record
// their events, and an advertising manager whose videos a test makes ready and watched.

#include <memory>
#include <optional>
#include <string>

#include "core/game_controller.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "online/analytics/firebase_manager.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/services/remote_config_service.h"
#include "shop/ads/ads_manager.h"
#include "support/fake_services.h"
#include "ui/level/end_window_fixture.h"

class LevelWindowTest : public EndWindowTest {
protected:
    // Rewarded videos allowed.
    class AdsHost : public PluginUtils::AdsManager::Host {
    public:
        std::optional<PluginUtils::AdsManager::Placements> PlacementIds() override { return std::nullopt; }
        bool FirstRestaurantLevelPassed(int) override { return true; }
        bool HasNoAdsInterstitial() override { return false; }
        bool IsSubscriber() override { return false; }
    };

    void TearDown() override {
        if (ads) ads->SetHost(nullptr);
        EndWindowTest::TearDown();
    }

    NewPlayerData& Record() const { return *controller->PlayerData(); }
    PlayerInventoryData& Inventory() const { return Record().Inventory(); }

    // The level stops on `reason` and opens its continue window, as the level loop does.
    void Offer(LoseReason reason) {
        controller->loseReason = reason;
        Manager().finishLevel = false;
        engine::Time::SetTimeScale(0);
        Interface().EnableExtraChancePanel();
        Frames(1);
    }

    // Analytics that are ready and keep what was sent.
    FakeAnalyticsService& Analytics() {
        auto service = std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1));
        FakeAnalyticsService* fake = service.get();
        auto* firebase =
            engine::Node::Create("Firebase")
                ->AddComponent<FirebaseManager>(std::move(service), std::make_unique<LocalRemoteConfigService>());
        firebase->InitializePlugin();
        Frames(3);
        return *fake;
    }

    // An advertising manager with every placement's video ready and `watched` on showing.
    FakeAdNetworkService& Ads(bool watched) {
        auto network = std::make_unique<FakeAdNetworkService>(ServiceScript::ReadyAfter(1));
        FakeAdNetworkService* fake = network.get();
        ads = engine::Node::Create("Ads")->AddComponent<PluginUtils::AdsManager>(std::move(network));
        ads->SetHost(&adsHost);
        ads->InitializePlugin();
        Frames(2);
        fake->showResult = AdShowResult{true, watched, false, ""};
        return *fake;
    }
    // Answers every fetch as loaded, also those the manager queues after an answer.
    void LoadVideos(FakeAdNetworkService& fake) {
        for (size_t answered = 0; answered < fake.fetches.size(); ++answered) {
            fake.AnswerFetch(answered, true);
            Frames(1);
        }
    }

    PluginUtils::AdsManager* ads = nullptr;
    AdsHost adsHost;
};
