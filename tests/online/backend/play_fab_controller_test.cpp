// The backend login: the three roads in their order, the Apple token kept only in the secure store, the 15 s
// limit of real time, late and failed answers, offline, and the session being forgotten.
#include "online/backend/play_fab_controller.h"

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "data/content/game_settings_so.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "online/analytics/init_diagnostics.h"
#include "online/social/facebook_manager.h"
#include "platform/device/data_directory.h"
#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "platform/device/secure_store.h"
#include "platform/engine/time.h"
#include "platform/services/backend_player_data.h"
#include "platform/services/local_backend_player_data.h"
#include "shop/purchases/iap_manager.h"
#include "support/engine_fixture.h"
#include "support/game_content_fixture.h"
#include "support/scripted_backend_service.h"
#include "support/scripted_sign_in.h"

namespace {

using Road = ScriptedBackendService::Road;
using LoginScript = ScriptedBackendService::LoginScript;

// Tests queue a login script, start a login, move time on with Frames or Seconds, and then read
// `logins`, which holds one entry for each result raised. A result that appears without a frame
// passing was raised inside the call itself.
class PlayFabControllerTest : public EngineTest {
protected:
    PlayFabControllerTest() {
        DeviceInfo::SetDeviceIdentifier("0123456789abcdef0123456789abcdef");
        // Subscribed before a controller exists, so results raised inside LogIn itself, as in the
        // offline case, are recorded too.
        results = PlayFabController::onPlayFabLogin.Add([this](bool ok) { logins.push_back(ok); });
    }

    PlayFabController* Create() {
        pfc = engine::Node::Create("PlayFab")->AddComponent<PlayFabController>();
        return pfc;
    }
    // A social network with a logged-in session.
    FakeSocialSessionService* AddSocialSession() {
        auto fake = std::make_unique<FakeSocialSessionService>();
        fake->initialized = true;
        fake->loggedIn = true;
        // Kept before ownership moves to the component, so that a test can later see whether the
        // session was ended.
        social = fake.get();
        engine::Node::Create("Facebook")->AddComponent<FacebookManager>(std::move(fake));
        return social;
    }
    // No log line may carry any of these.
    void ExpectNotLogged(const std::vector<std::string>& secrets) {
        // This is a plain substring search over whole lines, so a test secret must be a text that
        // no ordinary message contains.
        for (const auto& line : log.Lines()) {
            for (const auto& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
    bool HasStage(std::string_view status) {
        // Only entries of the stage "init_flow" count; the same status recorded under another
        // stage is not a match.
        for (const auto& entry : InitDiagnostics::Entries()) {
            if (entry.Stage == "init_flow" && entry.Status == status) return true;
        }
        return false;
    }

    DataDirectory::ScopedOverride dir;
    // Installed as a member, so the scripted backend is in place before the constructor body and
    // before a controller is created.
    ScriptedBackendService& backend = ScriptedBackendService::Install();
    PlayFabController* pfc = nullptr;
    FakeSocialSessionService* social = nullptr;
    engine::Subscription results;
    std::vector<bool> logins;
};

// A starting state and the road it must lead to. The name becomes part of the test's name, so it
// may hold only letters and digits.
struct RoadCase {
    const char* name;
    bool storedAppleToken;
    bool socialSession;
    Road road;
};

class LoginRoadTest : public PlayFabControllerTest, public testing::WithParamInterface<RoadCase> {};

TEST_P(LoginRoadTest, TakesTheFirstRoadThatAppliesAndEndsLoggedIn) {
    const RoadCase& c = GetParam();
    if (c.storedAppleToken) {
        ASSERT_TRUE(SecureStore::Set("AppleIdToken", "stored-apple-token"));
    }
    if (c.socialSession) AddSocialSession();
    Create()->LogIn();
    EXPECT_TRUE(pfc->TriedToLog());
    // LogIn only sends the request. Until the scripted answer arrives on the next frame, an
    // attempt has been made but there is no session and no result.
    EXPECT_FALSE(pfc->IsUserLogged());
    ASSERT_EQ(backend.loginCalls.size(), 1u);
    EXPECT_EQ(backend.loginCalls[0].road, c.road);
    // The device road falls back to the identifier that the fixture's constructor set, so the
    // expected value does not depend on the machine.
    std::string credential = c.road == Road::Apple    ? "stored-apple-token"
                             : c.road == Road::Social ? "social-access-token"
                                                      : DeviceInfo::DeviceIdentifier();
    EXPECT_EQ(backend.loginCalls[0].credential, credential);
    // The default of -1 tells "never written" from a stored 0. Comparing the two conditions checks
    // both directions: the device road must write 0, and the other roads must not.
    EXPECT_EQ(Preferences::GetInt("LoginType", -1) == 0, c.road == Road::Device) << "only the device road writes 0";
    EXPECT_TRUE(logins.empty());

    Frames(1);
    EXPECT_EQ(logins, std::vector<bool>{true});
    EXPECT_TRUE(pfc->IsUserLogged());
    EXPECT_EQ(pfc->PlayfabId(), "PLAYER1");
    EXPECT_EQ(Preferences::GetString("UserID", ""), "PLAYER1");
    // The successful login sends these follow-up requests itself. The comparison also fixes the
    // order of the nine keys.
    ASSERT_EQ(backend.titleDataRequests.size(), 1u);
    EXPECT_EQ(backend.titleDataRequests[0],
              (std::vector<std::string>{"World0", "World1", "World2", "World3", "Event", "Settings", "FoodTruck",
                                        "FoodFestival", "Christmas"}));
    EXPECT_EQ(backend.catalogRequests, 1);
    EXPECT_EQ(SecureStore::Get("AppleIdToken").has_value(), c.storedAppleToken)
        << "the stored token stays for the next start";
    // The cast is to a reference, so a different kind of player data would throw std::bad_cast and
    // fail the test.
    EXPECT_EQ(dynamic_cast<LocalBackendPlayerData&>(BackendPlayerData::Current()).SignedInPlayer(), "PLAYER1")
        << "the cloud save can follow the login";
    ExpectNotLogged({"stored-apple-token", "social-access-token"});
}

// StoredAppleTokenBeforeSocial is the row that proves the order: both sign-ins are available and
// the Apple token wins. The other rows offer one sign-in or none.
INSTANTIATE_TEST_SUITE_P(Roads, LoginRoadTest,
                         testing::Values(RoadCase{"DeviceWhenNothingElse", false, false, Road::Device},
                                         RoadCase{"SocialSession", false, true, Road::Social},
                                         RoadCase{"StoredAppleTokenBeforeSocial", true, true, Road::Apple},
                                         RoadCase{"StoredAppleTokenAlone", true, false, Road::Apple}),
                         [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

TEST_F(PlayFabControllerTest, AnEmptyStoredTokenCountsAsNone) {
    ASSERT_TRUE(SecureStore::Set("AppleIdToken", ""));
    Create()->LogIn();
    ASSERT_EQ(backend.loginCalls.size(), 1u);
    EXPECT_EQ(backend.loginCalls[0].road, Road::Device);
}

TEST_F(PlayFabControllerTest, AppleSignInResultKeepsItsTokenInTheSecureStoreOnlyAfterTheLogin) {
    Create();
    SignInWithAppleResult result = ScriptedSignInWithApple::Authorized("fresh-apple-token");
    pfc->LogInWithApple(result);
    ASSERT_EQ(backend.loginCalls.size(), 1u);
    EXPECT_EQ(backend.loginCalls[0].road, Road::Apple);
    EXPECT_EQ(backend.loginCalls[0].credential, "fresh-apple-token");
    EXPECT_FALSE(SecureStore::Get("AppleIdToken")) << "nothing is kept before the backend accepted it";
    // The result kept by the controller has already lost its token and email when LogInWithApple
    // returns, while the user id stays readable. The token for the pending login must therefore be
    // held apart from these arguments.
    EXPECT_TRUE(pfc->AppleCallbackArgs().identityToken.empty());
    EXPECT_TRUE(pfc->AppleCallbackArgs().email.empty());
    EXPECT_EQ(pfc->AppleCallbackArgs().userId, "apple-user");

    Frames(1);
    EXPECT_EQ(logins, std::vector<bool>{true});
    EXPECT_EQ(SecureStore::Get("AppleIdToken"), "fresh-apple-token");
    // Preferences are a separate store, and the token must not be written there as well.
    EXPECT_FALSE(Preferences::HasKey("AppleIdToken"));

    // The next start takes the Apple road with the kept token.
    pfc->LogOut();
    // The LogOut before this is needed, because LogIn with a live session sends no login. It also
    // shows that LogOut leaves the stored token in place, unlike ForgetStoredSignIn.
    pfc->LogIn();
    ASSERT_EQ(backend.loginCalls.size(), 2u);
    EXPECT_EQ(backend.loginCalls[1].road, Road::Apple);
    EXPECT_EQ(backend.loginCalls[1].credential, "fresh-apple-token");
    ExpectNotLogged({"fresh-apple-token", "player@example.com"});
}

TEST_F(PlayFabControllerTest, ARefusedAppleTokenIsNotKept) {
    // A script has to be queued before the login that uses it. A login with nothing queued
    // succeeds as PLAYER1.
    backend.QueueLogin(LoginScript::Failure("InvalidIdentityToken", "The token is not valid"));
    Create()->LogInWithApple(ScriptedSignInWithApple::Authorized("refused-token"));
    Frames(1);
    EXPECT_EQ(logins, std::vector<bool>{false});
    // The token is stored on success only. A refused one would otherwise send every later start
    // down the Apple road again.
    EXPECT_FALSE(SecureStore::Get("AppleIdToken"));
    ExpectNotLogged({"refused-token"});
}

TEST_F(PlayFabControllerTest, LoginWhileLoggedInSendsNoLoginButTheFollowUpRequestsAgain) {
    Create()->LogIn();
    Frames(1);
    // No frame passes after this call, so the second `true` must be raised inside LogIn and not by
    // an answer from the backend.
    pfc->LogIn();
    EXPECT_EQ(backend.loginCalls.size(), 1u);
    EXPECT_EQ(logins, (std::vector<bool>{true, true})) << "at once";
    EXPECT_EQ(backend.titleDataRequests.size(), 2u);
    EXPECT_EQ(backend.catalogRequests, 2);

    pfc->LogInWithApple(ScriptedSignInWithApple::Authorized("apple"));
    // The Apple entry point follows the same rule: the live session is kept, the new token is not
    // sent, and success is raised a third time.
    EXPECT_EQ(backend.loginCalls.size(), 1u);
    EXPECT_EQ(logins.size(), 3u);
    EXPECT_TRUE(log.Contains("PlayFab LoginWithApple already Logged"));
}

TEST_F(PlayFabControllerTest, GivesUpAfterFifteenSecondsOfRealTimeAndIgnoresALateSuccess) {
    // With a time scale of 0, scaled time stands still. The countdown can only end here if it runs
    // on real time.
    engine::Time::SetTimeScale(0);
    // A held answer stays back until ReleaseHeld, which lets the limit pass first.
    backend.QueueLogin(LoginScript::Held("LATE"));
    Create()->LogIn();
    EXPECT_TRUE(log.Contains("Initiating Login Countdown for 15 seconds"));
    // 14.9 s and then 0.1 s check the limit from both sides: nothing is raised before 15 s, and
    // the failure comes once 15 s are reached.
    Seconds(14.9);
    EXPECT_TRUE(logins.empty());
    Seconds(0.1);
    EXPECT_EQ(logins, std::vector<bool>{false});
    EXPECT_TRUE(pfc->LoginTimedOut());
    EXPECT_TRUE(log.Contains("Login Countdown TIMEOUT, cancelling login operation"));

    backend.ReleaseHeld();
    EXPECT_EQ(logins, std::vector<bool>{false}) << "a late answer raises nothing";
    // A success after the time-out must not leave half a session behind: no logged-in state, no
    // player id, no stored UserID and no follow-up requests.
    EXPECT_FALSE(pfc->IsUserLogged());
    EXPECT_EQ(pfc->PlayfabId(), "NOT_CONNECTED");
    EXPECT_FALSE(Preferences::HasKey("UserID"));
    EXPECT_TRUE(backend.titleDataRequests.empty());
}

TEST_F(PlayFabControllerTest, AnErrorAnswerEndsTheAttemptAndStopsTheCountdown) {
    // The last argument delays the answer by 3 frames, which the Frames(3) below lets pass.
    backend.QueueLogin(LoginScript::Failure("ServiceUnavailable", "Try again later", 3));
    Create()->LogIn();
    Frames(3);
    EXPECT_EQ(logins, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Couldn't Log into PlayFab - Code: ServiceUnavailable - Message: Try again later"));
    EXPECT_EQ(pfc->PlayfabId(), "NOT_CONNECTED");
    EXPECT_TRUE(pfc->TriedToLog());
    // 16 s is beyond the 15 s limit, so a countdown still running after the answer would add a
    // second `false` here.
    Seconds(16);
    EXPECT_EQ(logins, std::vector<bool>{false}) << "no time-out after the answer";

    // A later attempt may succeed.
    pfc->LogIn();
    Frames(1);
    EXPECT_EQ(logins, (std::vector<bool>{false, true}));
}

TEST_F(PlayFabControllerTest, AnErrorAfterTheTimeOutReportsFailureAgain) {
    // The delay is counted in frames: 16 * 60 = 960, which at 60 frames a second is one second
    // after the time-out.
    ScriptedBackendService::LoginScript late = LoginScript::Failure("InternalServerError", "late", 16 * 60);
    backend.QueueLogin(late);
    Create()->LogIn();
    Seconds(15);
    EXPECT_EQ(logins, std::vector<bool>{false});
    // 15 s + 1.5 s = 16.5 s, so the error has arrived. Unlike a late success, a late error is
    // raised again, and listeners must cope with two failures from one attempt.
    Seconds(1.5);
    EXPECT_EQ(logins, (std::vector<bool>{false, false}));
}

TEST_F(PlayFabControllerTest, AFailedLoginOnTheSocialRoadEndsTheSocialSessionToo) {
    AddSocialSession();
    backend.QueueLogin(LoginScript::Failure("InvalidFacebookToken", "expired"));
    Create()->LogIn();
    ASSERT_EQ(backend.loginCalls.size(), 1u);
    EXPECT_EQ(backend.loginCalls[0].road, Road::Social);
    Frames(1);
    EXPECT_EQ(logins, std::vector<bool>{false});
    // A session left logged in would lead the next LogIn to the social road again, with the
    // sign-in the backend has just refused.
    EXPECT_FALSE(social->loggedIn);
    ExpectNotLogged({"social-access-token"});
}

TEST_F(PlayFabControllerTest, OfflineSkipsTheLoginAtOnce) {
    DeviceInfo::SetOffline(true);
    Create()->LogIn();
    // The failure is raised inside LogIn, since no frame has passed.
    EXPECT_EQ(logins, std::vector<bool>{false});
    EXPECT_TRUE(backend.loginCalls.empty());
    // TriedToLog says that a login was attempted, not that a request was sent, so it is true
    // offline as well.
    EXPECT_TRUE(pfc->TriedToLog());
    EXPECT_TRUE(HasStage("playfab_offline_skip"));
    Seconds(16);
    EXPECT_EQ(logins.size(), 1u) << "no countdown was started";
}

TEST_F(PlayFabControllerTest, LogOutAndForgettingTheSignInLeaveNoSessionAndNoToken) {
    ASSERT_TRUE(SecureStore::Set("AppleIdToken", "kept"));
    Create()->LogIn();
    Frames(1);
    ASSERT_TRUE(pfc->IsUserLogged());
    // The call is static but also acts on the live controller: it removes the stored token and
    // ends the session, so the checks below cover both.
    PlayFabController::ForgetStoredSignIn();
    EXPECT_FALSE(SecureStore::Get("AppleIdToken"));
    EXPECT_FALSE(pfc->IsUserLogged());
    EXPECT_FALSE(pfc->TriedToLog());
    EXPECT_EQ(pfc->PlayfabId(), "NOT_CONNECTED");
    EXPECT_FALSE(backend.HasSession());
    EXPECT_EQ(dynamic_cast<LocalBackendPlayerData&>(BackendPlayerData::Current()).SignedInPlayer(), "")
        << "no cloud save without a login";
    ExpectNotLogged({"kept"});

    // The road taken next is the real proof that the token is gone: with "kept" still stored, this
    // login would use the Apple road.
    pfc->LogIn();
    ASSERT_EQ(backend.loginCalls.size(), 2u);
    EXPECT_EQ(backend.loginCalls[1].road, Road::Device);
}

TEST_F(PlayFabControllerTest, SendsTheSettingsLanguageToTheProfileOnlyWhileLoggedIn) {
    Create();
    // A language sent before the login is dropped and not queued. If it were kept for later, the
    // final list would hold "fr" twice.
    pfc->GetPlayerLanguage(SystemLanguage::French);
    Frames(2);
    EXPECT_TRUE(backend.languagesSet.empty());
    pfc->LogIn();
    Frames(1);
    pfc->GetPlayerLanguage(SystemLanguage::French);
    Frames(2);
    EXPECT_EQ(backend.languagesSet, std::vector<std::string>{"fr"});
}

TEST_F(PlayFabControllerTest, ACompletedPurchaseRefreshesTheValueToDate) {
    Create()->LogIn();
    Frames(1);
    std::vector<uint32_t> updates;
    // The lambda refers to `updates`, which is declared first and so is destroyed after the
    // subscription.
    engine::Subscription updated =
        PlayFabController::OnValueToDateUpdated.Add([&](uint32_t cents) { updates.push_back(cents); });
    // The value is in cents: 499 stands for 4.99 USD.
    backend.profile->totalValueToDateInUSD = 499;
    // The event alone makes the controller ask for the profile. The count of 1 right after it also
    // shows that the login had not requested one.
    IAPManager::OnIAPComplete.Raise(StoreProduct{});
    EXPECT_EQ(backend.profileRequests, 1);
    Frames(1);
    EXPECT_EQ(pfc->TotalValueUSD(), 499u);
    EXPECT_EQ(updates, std::vector<uint32_t>{499});
    EXPECT_TRUE(log.Contains("new Value to date: 499"));

    // A delayed refresh waits in real time; an answer without a value or an error changes nothing.
    backend.profile->totalValueToDateInUSD.reset();
    // The profile now carries no value, so this refresh is answered but must neither reset the
    // total nor raise an update.
    pfc->StartRoutine(pfc->GetValueToDateAfter(2));
    Seconds(1.9);
    EXPECT_EQ(backend.profileRequests, 1);
    // 1.9 s + 0.2 s = 2.1 s, just past the delay of 2 s.
    Seconds(0.2);
    EXPECT_EQ(backend.profileRequests, 2);
    backend.profileFailure = BackendService::Error{"ServiceUnavailable", "down", ""};
    pfc->GetValueToDateAfterPurchase();
    Frames(2);
    // Neither the answer without a value nor the failed request replaced the 499 from the
    // purchase, and listeners heard only the first update.
    EXPECT_EQ(pfc->TotalValueUSD(), 499u);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't retrieve profile for value to date: down"));
}

TEST_F(PlayFabControllerTest, InventoryRefreshAndProfileUpdatesNeedTheLogin) {
    Create();
    // Both calls are made without a session. The display name is not sent, and it is not sent
    // later either: the list checked at the end holds one "Chef".
    pfc->GetUserInventory();
    pfc->UpdateDisplayName("Chef");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't get the inventory: Must be logged in"));
    EXPECT_TRUE(backend.displayNames.empty());

    pfc->LogIn();
    Frames(1);
    // The inventory that comes with the login counts as the first call, while the refused request
    // above is not counted. The refresh below therefore makes it 2.
    ASSERT_EQ(pfc->InventoryCalls(), 1);
    BackendService::ItemInstance bought;
    bought.itemId = "gems_small";
    backend.inventory = std::vector<BackendService::ItemInstance>{bought};
    pfc->GetUserInventory();
    Frames(1);
    ASSERT_EQ(pfc->Inventory().size(), 1u);
    EXPECT_EQ(pfc->Inventory()[0].itemId, "gems_small");
    EXPECT_EQ(pfc->InventoryCalls(), 2);
    pfc->UpdateDisplayName("Chef");
    pfc->UpdateAvatarURL("");
    EXPECT_EQ(backend.displayNames, std::vector<std::string>{"Chef"});
    EXPECT_EQ(backend.avatarUrls, std::vector<std::string>{""});
}

TEST_F(PlayFabControllerTest, ASecondControllerDestroysItself) {
    Create();
    engine::Node* second = engine::Node::Create("PlayFab2");
    second->AddComponent<PlayFabController>();
    Frames(1);
    // The first controller stays the shared instance. The frame before this check gives the second
    // one time to run and remove itself.
    EXPECT_EQ(PlayFabController::Instance(), pfc);
}

}  // namespace

namespace {

// What the login answer says of the player's purchases, read against the game settings and the catalogue.
class PlayFabPurchasesTest : public GameContentTest {
protected:
    // The settings are assigned to the GameController before the PlayFab controller is created,
    // because the purchase tiers are read from them.
    void SetUp() override {
        LoadGameFolder();
        GameController* gc = engine::Node::Create("GameController")->AddComponent<GameController>();
        gc->gameSettings = db.Get<GameSettingsSO>("GameSettings");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without its settings.
        ASSERT_NE(gc->gameSettings, nullptr);
        pfc = engine::Node::Create("PlayFab")->AddComponent<PlayFabController>();
    }
    // Logs in again with a login answer carrying `cents` and `items`.
    void LogInWith(uint32_t cents, std::vector<BackendService::ItemInstance> items = {}) {
        // Starts from a complete successful answer and replaces only the value and the items.
        LoginScript script = LoginScript::Player("PAYER");
        script.result.profile->totalValueToDateInUSD = cents;
        script.result.inventory = std::move(items);
        backend.QueueLogin(script);
        // Without the LogOut, a second LogIn would find the session alive, send nothing and leave
        // the queued script unused.
        pfc->LogOut();
        pfc->LogIn();
        Frames(2);
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(pfc->IsUserLogged());
    }

    DataDirectory::ScopedOverride dir;
    ScriptedBackendService& backend = ScriptedBackendService::Install();
    PlayFabController* pfc = nullptr;
};

TEST_F(PlayFabPurchasesTest, SegmentsThePlayerByTheValueToDate) {
    // The shipped tiers are (0, 2000) and (2000, 10000) cents.
    const std::pair<uint32_t, PURCHASER_TYPE> cases[] = {
        {0, PURCHASER_TYPE::RAT},        {1, PURCHASER_TYPE::MINNOW},     {1999, PURCHASER_TYPE::MINNOW},
        {2000, PURCHASER_TYPE::DOLPHIN}, {9999, PURCHASER_TYPE::DOLPHIN}, {10000, PURCHASER_TYPE::WHALE},
        {250000, PURCHASER_TYPE::WHALE},
    };
    // Each tier's upper limit already belongs to the next segment: 1999 is MINNOW and 2000
    // DOLPHIN, 9999 is DOLPHIN and 10000 WHALE. RAT is kept for exactly 0, as a single cent makes
    // a MINNOW.
    for (const auto& [cents, segment] : cases) {
        LogInWith(cents);
        EXPECT_EQ(pfc->GetPurcharserType(), segment) << cents;
    }
    LogInWith(1999);
    // 1999 cents / 100 = 19.99. The float comparison allows for rounding in the last digits.
    EXPECT_FLOAT_EQ(pfc->GetTotalValueUSDFloat(), 19.99f);
}

TEST_F(PlayFabPurchasesTest, RecentPurchasesCountTheRealMoneyOfItemsBoughtInTheWindow) {
    // With the clock fixed at noon on 20 December, a window of 7 days reaches back to 13 December
    // and one of 60 days to 21 October.
    ScopedGameClock clock(DateTime(2026, 12, 20, 12, 0, 0, DateTimeKind::Utc));
    // Only the "RM" price counts as real money: gems_big is worth 20, not 21, and free_gift is
    // worth nothing.
    backend.catalog = std::vector<BackendService::CatalogItem>{
        {"gems_small", {{"RM", 5}}}, {"gems_big", {{"RM", 20}, {"GM", 1}}}, {"free_gift", {{"GM", 10}}}};
    auto item = [](std::string id, std::optional<DateTime> bought, std::optional<int32_t> uses = std::nullopt) {
        BackendService::ItemInstance instance;
        instance.itemId = std::move(id);
        instance.purchaseDate = bought;
        instance.remainingUses = uses;
        return instance;
    };
    // Besides the ordinary items, the list holds one without a purchase date and one missing from
    // the catalogue. Neither may add to a sum or break the count.
    LogInWith(0, {item("gems_small", DateTime(2026, 12, 19, 0, 0, 0, DateTimeKind::Utc)),
                  item("gems_big", DateTime(2026, 12, 18, 0, 0, 0, DateTimeKind::Utc), 2),
                  item("gems_big", DateTime(2026, 11, 1, 0, 0, 0, DateTimeKind::Utc)),
                  item("free_gift", DateTime(2026, 12, 19, 0, 0, 0, DateTimeKind::Utc)),
                  item("gems_small", std::nullopt), item("unknown", DateTime(2026, 12, 19, 0, 0, 0))});
    ASSERT_EQ(pfc->Catalog().size(), 3u);
    EXPECT_EQ(pfc->GetRMOfInventoryItem(pfc->Inventory()[0]), 5);
    // The price is multiplied by the remaining uses: 20 * 2 = 40. An item without a use count,
    // like the first, counts once.
    EXPECT_EQ(pfc->GetRMOfInventoryItem(pfc->Inventory()[1]), 40);
    EXPECT_EQ(pfc->GetRMOfInventoryItem(pfc->Inventory()[3]), 0) << "no real-money price";
    // 5 for gems_small and 40 for the two uses of gems_big give 45. The purchase of 1 November
    // lies outside the window.
    EXPECT_EQ(pfc->GetLastDaysPurchase(7), 45);
    // The longer window adds the November gems_big, which has no use count and so adds 20: 45 + 20
    // = 65.
    EXPECT_EQ(pfc->GetLastDaysPurchase(60), 65);
    EXPECT_EQ(pfc->InventoryCalls(), 1);
}

}  // namespace
