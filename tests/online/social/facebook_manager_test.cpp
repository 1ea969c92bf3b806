// The social network manager: start-up, one login at a time, deferred logins, results by event, log-out and
// the fan page.
#include "online/social/facebook_manager.h"

#include <gtest/gtest.h>

#include "online/analytics/firebase_manager.h"
#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "support/engine_fixture.h"
#include "support/fake_services.h"

namespace {

class FacebookManagerTest : public EngineTest {
protected:
    // The raw pointer is taken before the move because the component then owns the fake. The
    // handler is added after the component exists, so `results` holds no answer from its creation.
    FakeSocialNetworkService* Create(ServiceScript script = ServiceScript::ReadyAfter(1)) {
        auto fake = std::make_unique<FakeSocialNetworkService>(script);
        network = fake.get();
        facebook = engine::Node::Create("Facebook")->AddComponent<FacebookManager>(std::move(fake));
        login = FacebookManager::OnFacebookLogin.Add([this](bool ok) { results.push_back(ok); });
        return network;
    }
    // This service never becomes ready, so an event found in it was sent without waiting for
    // analytics to start. The tests add it before they create the manager.
    FakeAnalyticsService* AddAnalytics() {
        auto fake = std::make_unique<FakeAnalyticsService>(ServiceScript::NeverReady());
        FakeAnalyticsService* raw = fake.get();
        engine::Node::Create("Firebase")
            ->AddComponent<FirebaseManager>(std::move(fake), std::make_unique<LocalRemoteConfigService>());
        return raw;
    }

    // Not owned, and null until Create runs. It stays null in the desktop test, which must not
    // touch it.
    FakeSocialNetworkService* network = nullptr;
    FacebookManager* facebook = nullptr;
    // The event is static while its handler captures this fixture, so the handle is kept beside
    // the data the handler writes to.
    engine::Subscription login;
    std::vector<bool> results;
};

TEST_F(FacebookManagerTest, StartsItsLibraryOnCreationAndReportsReadyWhenItIs) {
    Create(ServiceScript::ReadyAfter(2));
    EXPECT_EQ(FacebookManager::Instance(), facebook);
    EXPECT_EQ(network->inits, 1);
    EXPECT_FALSE(facebook->IsInitialized());
    // Two frames match ReadyAfter(2); right after creation the library has been started but is not
    // yet ready.
    Frames(2);
    EXPECT_TRUE(facebook->IsInitialized());
    EXPECT_EQ(network->activations, 1);
    EXPECT_EQ(facebook->GetAnalyticString(), "Facebook");
    EXPECT_FALSE(facebook->IsUserLogged());
}

TEST_F(FacebookManagerTest, OneLoginDialogAtATimeAndItsAnswerComesByEvent) {
    FakeAnalyticsService* analytics = AddAnalytics();
    Create();
    Frames(1);
    facebook->LogIn("Splash");
    facebook->LogIn("Settings");
    // The second LogIn arrives while the first dialog is open and is dropped: one dialog, and one
    // analytics event that carries the first caller's "Splash".
    ASSERT_EQ(network->loginDialogs.size(), 1u);
    EXPECT_EQ(network->loginDialogs[0], (std::vector<std::string>{"public_profile", "email"}));
    ASSERT_EQ(analytics->Named("SignInFacebook").size(), 1u) << "sent whatever the analytics status";
    EXPECT_EQ(std::get<std::string>(analytics->Named("SignInFacebook")[0].parameters[0].value), "Splash");

    // Each answer closes the pending login, which lets the next LogIn through. The first two
    // answers, one with its flag set and one with an error text, both report false; only the error
    // text is checked in the log.
    network->AnswerLogin({true, ""}, false);
    EXPECT_EQ(results, std::vector<bool>{false});
    facebook->LogIn("Settings");
    network->AnswerLogin({false, "boom"}, false);
    EXPECT_TRUE(log.Contains("Login Error: boom"));
    facebook->LogIn("Settings");
    network->AnswerLogin({false, ""}, true);
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    // A successful login stores 1 and log-out puts back 0.
    EXPECT_EQ(Preferences::GetInt("LoginType"), 1);
    EXPECT_EQ(network->events.back().name, "fb_mobile_complete_registration");

    facebook->LogOut();
    // Log-out uses the same event and value as a failed login, so a listener cannot tell them
    // apart by the event alone.
    EXPECT_EQ(results.back(), false);
    EXPECT_EQ(Preferences::GetInt("LoginType"), 0);
}

TEST_F(FacebookManagerTest, ALoginAskedDuringStartUpWaitsAndOnlyTheLastOneRuns) {
    FakeAnalyticsService* analytics = AddAnalytics();
    Create(ServiceScript::ReadyAfter(3));
    // Before start-up ends, a request is only remembered, and a later one replaces it. After three
    // frames one dialog opens, and the sole analytics event says "Settings", so the replaced
    // "Splash" request leaves no trace there.
    facebook->LogIn("Splash");
    facebook->LogIn("Settings");
    EXPECT_TRUE(network->loginDialogs.empty());
    Frames(3);
    ASSERT_EQ(network->loginDialogs.size(), 1u);
    ASSERT_EQ(analytics->Named("SignInFacebook").size(), 1u);
    EXPECT_EQ(std::get<std::string>(analytics->Named("SignInFacebook")[0].parameters[0].value), "Settings");
}

TEST_F(FacebookManagerTest, TheDesktopNetworkStaysLoggedOut) {
    // Built by hand because Create would inject the fake; without a service argument the manager
    // picks its own.
    facebook = engine::Node::Create("Facebook")->AddComponent<FacebookManager>();
    login = FacebookManager::OnFacebookLogin.Add([this](bool ok) { results.push_back(ok); });
    Frames(1);
    EXPECT_TRUE(facebook->IsInitialized());
    facebook->LogIn("Splash");
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(facebook->IsUserLogged());
}

TEST_F(FacebookManagerTest, GemSpendingGoesOutAsSpentCreditsNamingTheBoostOrTheGems) {
    Create();
    // The order matters: event i is compared with entry i of this list.
    const std::vector<std::pair<POWERUPS, std::string>> products{{POWERUPS::TIME, "ThirtySeconds"},
                                                                 {POWERUPS::CUSTOMERS, "ThreeClients"},
                                                                 {POWERUPS::MULTIPLY_COINS, "DoubleCoins"},
                                                                 {POWERUPS::INSTANT_COOK, "Instacook"},
                                                                 {POWERUPS::NO_BURN, "NoBurn"},
                                                                 {POWERUPS::FREEZE, "Freeze"},
                                                                 {POWERUPS::SECOND_CHANCE, "SecondChance"}};
    // No frame has run since Create, so these events go out without waiting for start-up to
    // finish.
    for (const auto& [boost, product] : products) facebook->LogBuyPowerUp(boost);
    facebook->LogSpendtGems(12);
    ASSERT_EQ(network->events.size(), products.size() + 1);
    for (size_t i = 0; i < products.size(); ++i) {
        EXPECT_EQ(network->events[i].name, "fb_mobile_spent_credits");
        EXPECT_EQ(network->events[i].parameters, (std::map<std::string, std::string>{{"product", products[i].second}}));
    }
    EXPECT_EQ(network->events.back().name, "fb_mobile_spent_credits");
    // The amount travels as the text "12" under its own key, with no "product" entry.
    EXPECT_EQ(network->events.back().parameters, (std::map<std::string, std::string>{{"gem_qty", "12"}}));
}

TEST_F(FacebookManagerTest, TheFanPageOpensAtThePrefixAndPageId) {
    Create();
    // The id comes from a function, so the manager can be given its source without knowing the id
    // itself.
    facebook->SetPageIdSource([] { return std::string("1234"); });
    facebook->OpenFacebookPage();
    ASSERT_FALSE(DeviceInfo::OpenedURLs().empty());
    EXPECT_EQ(DeviceInfo::OpenedURLs().back(), "https://www.facebook.com/1234/");
}

}  // namespace
