// The desktop backend stand-in: accounts by login key kept in a local file (tokens never written), the session
// that signs the per-player data in, offline failures, refusals without a session, and the title data file.
#include "platform/services/local_backend_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/device/data_directory.h"
#include "platform/device/device_info.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/services/local_backend_player_data.h"
#include "support/engine_fixture.h"
#include "support/game_content_fixture.h"

namespace {

// Drives LocalBackendService through logins, title data, profile and inventory requests, with a
// data directory that lasts for one test. A login comes first wherever a session is needed: it
// opens the session in the service and signs the same player in on the LocalBackendPlayerData that
// the constructor installs. Accepted requests answer through a callback some frames later, so the
// tests step frames before they look, while a request without a session is turned down by its
// return value. A second service object over the same directory plays the next start of the
// program.
class LocalBackendServiceTest : public EngineTest {
protected:
    // Has to be in place before a login, because the tests cast BackendPlayerData::Current() to
    // this type to see which player is signed in.
    LocalBackendServiceTest() { BackendPlayerData::Use(std::make_unique<LocalBackendPlayerData>()); }

    // Both members empty means that no callback has run yet, which is how Login tells an early
    // answer from a late one.
    struct Answer {
        std::optional<BackendService::LoginResult> result;
        std::optional<BackendService::Error> error;
    };
    // Runs a login on `service` and lets it be answered.
    template <typename Send>
    Answer Login(Send send) {
        // The callbacks write into this local by reference, so they have to run before Login
        // returns.
        Answer answer;
        send([&](const BackendService::LoginResult& r) { answer.result = r; },
             [&](const BackendService::Error& e) { answer.error = e; });
        // A callback that runs inside the call would reach a caller that has not finished its own
        // step, so even a correct answer counts as a failure here.
        EXPECT_FALSE(answer.result || answer.error) << "answered inside the call";
        Frames(2);
        return answer;
    }
    Answer DeviceLogin(LocalBackendService& on, const std::string& id) {
        return Login([&](auto done, auto failed) { on.LoginWithDeviceId(id, "Desktop", done, failed); });
    }
    // Reads the file afresh on every call, so the result shows what the service has written up to
    // that moment.
    std::string AccountsText() {
        std::ifstream in(LocalBackendService::AccountsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path WriteTitleData(const std::string& text) {
        std::filesystem::path file = dir.Dir() / "title_data.json";
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a service gets the path.
        std::ofstream(file) << text;
        return file;
    }

    // Declared before the service, so the directory is redirected before the service is built and
    // restored only after it is destroyed.
    DataDirectory::ScopedOverride dir;
    LocalBackendService service;
};

// The first login with a device id creates the account and later ones find it, which newlyCreated
// tells apart. The player id is 16 characters long and doubles as the id of the entity key.
TEST_F(LocalBackendServiceTest, TheSameDeviceFindsTheSameAccountAcrossStarts) {
    Answer first = DeviceLogin(service, "device-one");
    ASSERT_TRUE(first.result);
    EXPECT_TRUE(first.result->newlyCreated);
    EXPECT_EQ(first.result->playFabId.size(), 16u);
    ASSERT_TRUE(first.result->entityKey);
    EXPECT_EQ(first.result->entityKey->id, first.result->playFabId);
    ASSERT_TRUE(first.result->profile);
    EXPECT_EQ(first.result->profile->totalValueToDateInUSD, 0u);
    EXPECT_EQ(service.SessionPlayer(), first.result->playFabId);
    EXPECT_EQ(dynamic_cast<LocalBackendPlayerData&>(BackendPlayerData::Current()).SignedInPlayer(),
              first.result->playFabId);

    // This object shares nothing with the first but the data directory, so finding the same player
    // id shows that the account is found across service objects.
    LocalBackendService restarted;
    Answer again = DeviceLogin(restarted, "device-one");
    ASSERT_TRUE(again.result);
    EXPECT_FALSE(again.result->newlyCreated);
    EXPECT_EQ(again.result->playFabId, first.result->playFabId);

    Answer other = DeviceLogin(restarted, "device-two");
    ASSERT_TRUE(other.result);
    EXPECT_NE(other.result->playFabId, first.result->playFabId);

    // Forgetting the session has to clear both places a login filled: the service's own session
    // player and the one signed in on the player data.
    restarted.ForgetSession();
    EXPECT_EQ(restarted.SessionPlayer(), "");
    EXPECT_EQ(dynamic_cast<LocalBackendPlayerData&>(BackendPlayerData::Current()).SignedInPlayer(), "");
}

TEST_F(LocalBackendServiceTest, TokenAccountsAreFoundByTheirTokenWhichIsNeverWritten) {
    Answer social = Login([&](auto d, auto f) { service.LoginWithSocialNetwork("social-secret-token", d, f); });
    Answer apple = Login([&](auto d, auto f) { service.LoginWithApple("apple-secret-token", d, f); });
    Answer appleAgain = Login([&](auto d, auto f) { service.LoginWithApple("apple-secret-token", d, f); });
    ASSERT_TRUE(social.result && apple.result && appleAgain.result);
    EXPECT_NE(social.result->playFabId, apple.result->playFabId);
    EXPECT_EQ(appleAgain.result->playFabId, apple.result->playFabId);
    // Both tokens end in the same words, so one search covers the social and the Apple login, here
    // in the file and below in each captured log line.
    std::string stored = AccountsText();
    EXPECT_EQ(stored.find("secret-token"), std::string::npos);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos);
}

// A refused login is answered through the failure callback with a code of its own kind, also a
// frame or more later, since these cases run through the same Login helper.
TEST_F(LocalBackendServiceTest, BadCredentialsAndOfflineAreAnsweredAsErrors) {
    struct Case {
        const char* name;
        std::function<void(BackendService::LoggedIn, BackendService::Failed)> send;
        const char* code;
    };
    const Case cases[] = {
        {"empty token", [&](auto d, auto f) { service.LoginWithApple("", d, f); }, "InvalidIdentityToken"},
        {"empty social", [&](auto d, auto f) { service.LoginWithSocialNetwork("", d, f); }, "InvalidFacebookToken"},
        {"bad device id", [&](auto d, auto f) { service.LoginWithDeviceId("../x", "Desktop", d, f); }, "InvalidParams"},
    };
    for (const Case& c : cases) {
        Answer answer = Login(c.send);
        ASSERT_TRUE(answer.error) << c.name;
        EXPECT_EQ(answer.error->code, c.code) << c.name;
    }
    DeviceInfo::SetOffline(true);
    // The same device id logs in without trouble in the other tests, so the error here comes from
    // being offline.
    Answer offline = DeviceLogin(service, "device-one");
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->code, "ServiceUnavailable");
    // Neither the refused logins nor the offline one may leave a session behind.
    EXPECT_EQ(service.SessionPlayer(), "");
}

TEST_F(LocalBackendServiceTest, ADamagedAccountsFileIsKeptAsideOnceAndTheSameDeviceFindsItsPlayerAgain) {
    Answer before = DeviceLogin(service, "device-one");
    ASSERT_TRUE(before.result);
    // Opening the stream truncates the file, so the account written by the first login is gone
    // from it.
    std::ofstream(LocalBackendService::AccountsFile()) << "{damaged";
    // Hides the fixture's log, so that only warnings from here on are counted.
    LogCapture log;
    Answer after = DeviceLogin(service, "device-one");
    ASSERT_TRUE(after.result) << "a damaged file no longer fails every later login";
    EXPECT_EQ(after.result->playFabId, before.result->playFabId) << "and the player's cloud data is not orphaned";
    // By now the file has been written anew, so this login reads a good one and must not add a
    // second warning.
    ASSERT_TRUE(DeviceLogin(service, "device-one").result);
    EXPECT_EQ(log.Count("the accounts file is damaged"), 1) << "logged once";

    const std::vector<std::filesystem::path> kept = KeptAside::Of(LocalBackendService::AccountsFile());
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{damaged");
    // The player id is back in the live file, while the damaged text survives only in the copy set
    // aside.
    EXPECT_NE(AccountsText().find(before.result->playFabId), std::string::npos);
}

// A refusal is the false return value plus a reason in the last argument. Neither callback may run
// for it, not even after later frames.
TEST_F(LocalBackendServiceTest, RequestsWithoutASessionAreRefusedAtOnce) {
    std::string refusal;
    bool answered = false;
    EXPECT_FALSE(service.GetTitleData(
        {"Settings"}, [&](const BackendService::TitleData&) { answered = true; },
        [&](const BackendService::Error&) { answered = true; }, refusal));
    EXPECT_EQ(refusal, BackendService::kNotLoggedIn);
    // Cleared so that the next check cannot pass on the text left by the first refusal.
    refusal.clear();
    EXPECT_FALSE(service.GetCatalogItems(nullptr, nullptr, refusal));
    EXPECT_EQ(refusal, BackendService::kNotLoggedIn);
    Frames(2);
    EXPECT_FALSE(answered);
}

TEST_F(LocalBackendServiceTest, TitleDataAnswersTheAskedKeysItHasWithDocumentsAsTheirText) {
    LocalBackendService withFile(
        WriteTitleData(R"({"Settings": {"version": "1.2.0"}, "World0": "", "Event": "text", "Other": 1})"));
    ASSERT_TRUE(DeviceLogin(withFile, "device-one").result);
    // Holds no value until the callback runs, which keeps "not answered" apart from "answered with
    // no entries".
    BackendService::TitleData data;
    std::string refusal;
    ASSERT_TRUE(withFile.GetTitleData(
        {"Settings", "World0", "Event", "FoodTruck"}, [&](const BackendService::TitleData& d) { data = d; }, nullptr,
        refusal));
    Frames(2);
    ASSERT_TRUE(data);
    // Settings is an object in the file and comes back as compact JSON text without the spaces,
    // while Event is a string and comes back without quotes. FoodTruck was asked for but is not in
    // the file, and Other is in the file but was not asked for, so both are left out.
    EXPECT_EQ(*data, (std::map<std::string, std::string>{
                         {"Settings", R"({"version":"1.2.0"})"}, {"World0", ""}, {"Event", "text"}}));
}

// The text is a list that is never closed. The request still succeeds with an empty map and a
// warning is logged, so a caller needs no failure path for a file that cannot be read.
TEST_F(LocalBackendServiceTest, ADamagedTitleDataFileIsATitleWithoutData) {
    LocalBackendService withFile(WriteTitleData("[1, 2"));
    ASSERT_TRUE(DeviceLogin(withFile, "device-one").result);
    BackendService::TitleData data;
    std::string refusal;
    ASSERT_TRUE(withFile.GetTitleData(
        {"Settings"}, [&](const BackendService::TitleData& d) { data = d; }, nullptr, refusal));
    Frames(2);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "title data"));
}

// Ties the content folder to the program: when the application version changes, the Settings entry
// of the title data file has to contain the new one or this test fails.
TEST_F(LocalBackendServiceTest, TheShippedTitleDataNamesTheRunningVersion) {
    LocalBackendService shipped(GameContentFolder() / "backend" / "title_data.json");
    ASSERT_TRUE(DeviceLogin(shipped, "device-one").result);
    BackendService::TitleData data;
    std::string refusal;
    ASSERT_TRUE(shipped.GetTitleData(
        {"Settings"}, [&](const BackendService::TitleData& d) { data = d; }, nullptr, refusal));
    Frames(2);
    ASSERT_TRUE(data && data->count("Settings"));
    EXPECT_NE(data->at("Settings").find(DeviceInfo::ApplicationVersion()), std::string::npos);
}

TEST_F(LocalBackendServiceTest, TheProfileKeepsTheNameAndTheValueToDateOfTheSessionPlayer) {
    Answer login = DeviceLogin(service, "device-one");
    ASSERT_TRUE(login.result);
    std::string refusal;
    EXPECT_TRUE(service.UpdateDisplayName("Guest_0123", refusal));
    EXPECT_TRUE(service.UpdateAvatarUrl("", refusal));
    // The name is looked for in the file with no frames stepped in between, so the update has to
    // write it before it returns.
    EXPECT_NE(AccountsText().find("Guest_0123"), std::string::npos);
    std::optional<BackendService::PlayerProfile> profile;
    ASSERT_TRUE(service.GetPlayerProfile([&](const std::optional<BackendService::PlayerProfile>& p) { profile = p; },
                                         nullptr, refusal));
    Frames(2);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->totalValueToDateInUSD, 0u);
    std::optional<std::vector<BackendService::ItemInstance>> items;
    ASSERT_TRUE(service.GetUserInventory(
        [&](const std::optional<std::vector<BackendService::ItemInstance>>& i) { items = i; }, nullptr, refusal));
    Frames(2);
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->empty());

    service.ForgetSession();
    // The same call succeeded above, so the refusal depends on the session alone and not on the
    // name.
    EXPECT_FALSE(service.UpdateDisplayName("Other", refusal));
    EXPECT_EQ(refusal, BackendService::kNotLoggedIn);
}

// The version works as a lock against stale writes. If the read gives 0, setting "fr" with 0 is
// accepted and gives 1, and setting "de" with 0 again is refused because the profile has moved on.
TEST_F(LocalBackendServiceTest, TheProfileLanguageNeedsTheCurrentVersion) {
    Answer login = DeviceLogin(service, "device-one");
    ASSERT_TRUE(login.result && login.result->entityKey);
    const BackendService::EntityKey& entity = *login.result->entityKey;
    std::optional<int32_t> version;
    std::optional<BackendService::Error> error;
    // Shared by the read and the write, as both answer with the profile's version.
    auto done = [&](std::optional<int32_t> v) { version = v; };
    auto failed = [&](const BackendService::Error& e) { error = e; };
    std::string refusal;
    ASSERT_TRUE(service.GetEntityProfile(entity, done, failed, refusal));
    Frames(2);
    ASSERT_TRUE(version);
    int32_t read = *version;
    ASSERT_TRUE(service.SetProfileLanguage(entity, "fr", read, done, failed, refusal));
    Frames(2);
    EXPECT_EQ(version, read + 1);
    // The call itself is accepted and returns true. The stale version only shows later, through
    // the failure callback.
    ASSERT_TRUE(service.SetProfileLanguage(entity, "de", read, done, failed, refusal));
    Frames(2);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, "EntityProfileVersionMismatch");
    // An entity other than the signed-in player's is turned down at once by the return value, with
    // no frames needed.
    EXPECT_FALSE(service.GetEntityProfile({"SOMEONE", "title_player_account"}, done, failed, refusal));
}

}  // namespace
