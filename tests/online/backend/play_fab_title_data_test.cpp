// Title data: the minimum version (missing, outdated, fine, unreadable, failed), the version comparison, the
// 30 s throttle of the world map's requests, the world tuning replaced as a whole, and the definitions handed
// on.
#include "online/backend/play_fab_title_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/player/game_clock.h"
#include "data/player/game_event.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/serializable_game_event.h"
#include "online/backend/play_fab_controller.h"
#include "platform/device/data_directory.h"
#include "platform/device/device_info.h"
#include "platform/device/json_io.h"
#include "support/engine_fixture.h"
#include "support/player_record_fixture.h"
#include "support/scripted_backend_service.h"

namespace {

// The title data is reached through its controller, because requests need a login and the login
// sends the first one itself. Tests therefore set backend.titleData before LoggedIn, or change it
// later, ask again and let a frame pass.
class PlayFabTitleDataTest : public EngineTest {
protected:
    // Logs in and lets the login's title-data request be answered.
    PlayFabTitleData& LoggedIn() {
        pfc = engine::Node::Create("PlayFab")->AddComponent<PlayFabController>();
        pfc->LogIn();
        // Two frames are needed: the login is answered first, and only then is the title-data
        // request sent and answered.
        Frames(2);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(pfc->IsUserLogged());
        return pfc->TitleData();
    }

    DataDirectory::ScopedOverride dir;
    // The throttle is measured on this clock, so tests move it with Advance and do not wait.
    ScopedGameClock clock{DateTime(2026, 12, 1, 10, 0, 0, DateTimeKind::Utc)};
    ScriptedBackendService& backend = ScriptedBackendService::Install();
    PlayFabController* pfc = nullptr;
};

// The answer's "Settings" text with the version and verdict it must give. Where no version can be
// read, the expected version is the running one, so the launch is not held up.
struct VersionCase {
    const char* name;
    std::optional<std::string> settings;  // the "Settings" text; none: the key is missing
    std::string expectedVersion;
    bool outdated;
};

class TitleVersionTest : public PlayFabTitleDataTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(TitleVersionTest, TheLoginsAnswerSetsTheVersionTheLaunchWaitsFor) {
    const VersionCase& c = GetParam();
    // Without a value the key is left out altogether, which is a different case from a key with
    // unreadable text.
    if (c.settings) (*backend.titleData)["Settings"] = *c.settings;
    PlayFabTitleData& titleData = LoggedIn();
    EXPECT_EQ(titleData.playfabGameVersion, c.expectedVersion);
    EXPECT_EQ(titleData.CheckVersion(), c.outdated);
    // The answer counts as a full one even when its Settings are missing or broken.
    EXPECT_EQ(titleData.Calls(), 1);
}

// The running version is "1.0.0".
INSTANTIATE_TEST_SUITE_P(Versions, TitleVersionTest,
                         testing::Values(VersionCase{"Missing", std::nullopt, "1.0.0", false},
                                         VersionCase{"Outdated", R"({"version": "1.2.0"})", "1.2.0", true},
                                         VersionCase{"OutdatedInTheLastPart", R"({"version": "1.0.0.1"})", "1.0.0.1",
                                                     true},
                                         VersionCase{"Same", R"({"version": "1.0.0"})", "1.0.0", false},
                                         VersionCase{"Older", R"({"version": "0.9.12"})", "0.9.12", false},
                                         VersionCase{"Unreadable", "{broken", "1.0.0", false},
                                         VersionCase{"NoVersionMember", R"({"v": "2.0"})", "1.0.0", false},
                                         VersionCase{"NotAVersionNumber", R"({"version": "two"})", "two", false}),
                         [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(PlayFabTitleDataTest, TheVersionIsEmptyUntilTheAnswerArrives) {
    // A delay of 0 frames holds the answer back until ReleaseHeld, as the checks before and after
    // it show.
    backend.titleDataFrames = 0;
    (*backend.titleData)["Settings"] = R"({"version": "3.0"})";
    PlayFabTitleData& titleData = LoggedIn();
    EXPECT_EQ(titleData.playfabGameVersion, "");
    EXPECT_FALSE(titleData.CheckVersion()) << "no version known: not outdated";
    backend.ReleaseHeld();
    EXPECT_EQ(titleData.playfabGameVersion, "3.0");
    EXPECT_TRUE(titleData.CheckVersion());
}

TEST_F(PlayFabTitleDataTest, AFailedOrUnsendableRequestLetsTheLaunchGoOnWithTheRunningVersion) {
    backend.titleDataFailure = BackendService::Error{"ServiceUnavailable", "down", "ServiceUnavailable: down"};
    PlayFabTitleData& titleData = LoggedIn();
    EXPECT_EQ(titleData.playfabGameVersion, "1.0.0");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ServiceUnavailable: down"));
    // A failed request is not counted as an answer, although it did set the version.
    EXPECT_EQ(titleData.Calls(), 0);

    // Cleared so that the next check sees the fallback being set again, not the value left by the
    // failed answer.
    titleData.playfabGameVersion.clear();
    // A refused request never gets an answer, so the fallback has to be set inside GetEverything
    // itself; no frame passes before the check.
    backend.titleDataRefusal = "Must be logged in to call this method";
    titleData.GetEverything(false);
    EXPECT_EQ(titleData.playfabGameVersion, "1.0.0") << "at once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Must be logged in to call this method"));
}

TEST_F(PlayFabTitleDataTest, NoRequestWithoutALogin) {
    pfc = engine::Node::Create("PlayFab")->AddComponent<PlayFabController>();
    pfc->TitleData().GetEverything(false);
    EXPECT_TRUE(backend.titleDataRequests.empty());
    // Without a login the call does nothing at all: the version stays empty and does not fall back
    // to the running one.
    EXPECT_EQ(pfc->TitleData().playfabGameVersion, "");
}

TEST_F(PlayFabTitleDataTest, TimeCheckedRequestsWaitThirtySecondsAfterTheLastAnswer) {
    PlayFabTitleData& titleData = LoggedIn();
    ASSERT_EQ(backend.titleDataRequests.size(), 1u);
    // 10 s after the login's answer is inside the 30 s limit, so the checked request below is
    // dropped.
    clock.Advance(TimeSpan::FromSeconds(10));
    titleData.GetEverything(true);
    EXPECT_EQ(backend.titleDataRequests.size(), 1u);
    titleData.GetEverything(false);
    EXPECT_EQ(backend.titleDataRequests.size(), 2u) << "without the check it always asks";
    Frames(1);
    // The unchecked request was answered in the frame before, which restarts the wait. 39 s have
    // passed since the first answer but only 29 s since the last, so the next checked request is
    // still dropped.
    clock.Advance(TimeSpan::FromSeconds(29));
    titleData.GetEverything(true);
    EXPECT_EQ(backend.titleDataRequests.size(), 2u);
    // 29 s + 1 s = 30 s: the limit itself is enough for a request to go out.
    clock.Advance(TimeSpan::FromSeconds(1));
    titleData.GetEverything(true);
    EXPECT_EQ(backend.titleDataRequests.size(), 3u);
}

TEST_F(PlayFabTitleDataTest, WorldTuningIsReplacedAsAWholeOnEveryAnswer) {
    (*backend.titleData)["World2"] = R"({"levels": []})";
    PlayFabTitleData& titleData = LoggedIn();
    EXPECT_NE(titleData.GetRemoteLevels(2), nullptr);
    // World0 was not in the answer, and 4 and -1 lie outside the worlds 0 to 3. All three give
    // null, so callers must check the pointer.
    EXPECT_EQ(titleData.GetRemoteLevels(0), nullptr);
    EXPECT_EQ(titleData.GetRemoteLevels(4), nullptr);
    EXPECT_EQ(titleData.GetRemoteLevels(-1), nullptr);

    // Counted from here on, so the update raised by the login's own answer is not included.
    int updates = 0;
    engine::Subscription updated = PlayFabTitleData::OnTitleDataUpdated.Add([&] { ++updates; });
    backend.titleData->erase("World2");
    titleData.GetLevelsRemoteConfig();
    Frames(1);
    // The tuning of a world that is missing from the new answer is dropped and not kept from the
    // previous one.
    EXPECT_EQ(titleData.GetRemoteLevels(2), nullptr);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(titleData.Calls(), 1) << "the world-key request is no full answer";

    // The answer now has no data at all, which is not the same as data without world keys: that
    // case, above, did clear the tuning.
    backend.titleData.reset();
    titleData.GetEverything(false);
    Frames(1);
    EXPECT_EQ(updates, 1) << "an answer without data leaves the tuning and raises nothing";
    EXPECT_EQ(titleData.playfabGameVersion, "1.0.0");
}

// Two versions and the expected verdict. `error` tells whether a reason must be given; in every
// such row `outdated` is false, so an unreadable version never blocks the player.
struct CompareCase {
    const char* application;
    const char* cloud;
    bool outdated;
    bool error;
};

TEST(PlayFabTitleDataVersions, ComparesDottedNumbersPartByPart) {
    // Parts are compared as numbers: 1.10.0 is newer than 1.4.0 because 10 > 4, though text order
    // would say otherwise. Missing parts rank below present ones, so 1.4 is older than 1.4.0.1.
    // One part or five parts are errors.
    const CompareCase cases[] = {
        {"1.3.9", "1.4.0", true, false}, {"1.4.0", "1.4.0", false, false}, {"1.10.0", "1.4.0", false, false},
        {"1.4", "1.4.0.1", true, false}, {"2.0", "1.99.99", false, false}, {"DEV", "9.0", false, false},
        {"1.0.0", "", false, false},     {"1.0.0", "1", false, true},      {"1.0.0", "1.2.3.4.5", false, true},
        {"1.0.0", "1.x", false, true},   {"1.0.0", "1..2", false, true},   {"v1.0", "2.0", false, true},
        {"1.0.0", "-1.2", false, true},
    };
    for (const CompareCase& c : cases) {
        // A new string for each row, so the reason from an earlier row cannot be taken for this
        // one's.
        std::string error;
        EXPECT_EQ(PlayFabTitleData::IsOutdated(c.application, c.cloud, error), c.outdated)
            << c.application << " vs " << c.cloud;
        EXPECT_EQ(!error.empty(), c.error) << c.application << " vs " << c.cloud << ": " << error;
    }
}

}  // namespace

namespace {

// The definitions the answer hands on: the game event to the player record, the truck tours to listeners.
class TitleDataHandOverTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        // The base SetUp must run first, as `controller` is used right after it. The player record
        // is set before a login, so the event in the answer has somewhere to go.
        PlayerRecordTest::SetUp();
        controller->SetPlayerData(Fresh());
        pfc = engine::Node::Create("PlayFab")->AddComponent<PlayFabController>();
    }
    void Answer() {
        pfc->LogIn();
        Frames(2);
        ASSERT_TRUE(pfc->IsUserLogged());
    }
    // Builds the text through the serializable type itself, so the member names and date format
    // match what the reader expects.
    static std::string EventText(int type, DateTime end) {
        SerializableGameEvent stored;
        stored.t = type;
        stored.e = SerializableDateTime(end);
        // 10, 20, 30 mark this event: the tests recognise it in the player record by these target
        // points.
        stored.p = std::vector<int>{10, 20, 30};
        stored.r = std::vector<SerializableGameEventReward>(3);
        stored.g = std::vector<int>{0, 0, 0};
        return WriteJson(stored.ToJson());
    }

    DataDirectory::ScopedOverride dir;
    ScriptedBackendService& backend = ScriptedBackendService::Install();
    PlayFabController* pfc = nullptr;
};

TEST_F(TitleDataHandOverTest, AValidEventReachesThePlayerRecordAndANoneEventDoesNot) {
    (*backend.titleData)["Event"] = EventText(-1, At(2024, 3, 8));
    Answer();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameEvent no es válido."));
    EXPECT_NE(controller->PlayerData()->GameEvent().TargetPoints(), (std::vector<int>{10, 20, 30}));

    (*backend.titleData)["Event"] = EventText(static_cast<int>(GAME_EVENT::DRINK), At(2024, 3, 8));
    // Asks without the time check, because the login was answered a moment ago and a checked
    // request would be dropped by the 30 s limit.
    pfc->TitleData().GetEverything(false);
    Frames(1);
    EXPECT_TRUE(log.Contains("Evento asignado correctamente."));
    const GameEvent& held = controller->PlayerData()->GameEvent();
    EXPECT_EQ(held.Type(), GAME_EVENT::DRINK);
    EXPECT_EQ(held.EndTime(), At(2024, 3, 8));
    EXPECT_EQ(held.TargetPoints(), (std::vector<int>{10, 20, 30}));

    (*backend.titleData)["Event"] = "{not json";
    pfc->TitleData().GetEverything(false);
    Frames(1);
    // The text cannot be parsed, so the error is logged and the DRINK event from the previous
    // answer stays in the record.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error deserializando el JSON: "));
    EXPECT_EQ(controller->PlayerData()->GameEvent().Type(), GAME_EVENT::DRINK) << "kept";
}

TEST_F(TitleDataHandOverTest, TruckToursAreHandedOnAndUnreadableOnesSkippedWithoutStoppingTheRest) {
    PlayFabFoodTruck tour;
    tour.foodTruckType = 2;
    tour.startDate = SerializableDateTime(At(2024, 12, 20));
    tour.endDate = SerializableDateTime(At(2025, 1, 6));
    tour.finishReward = std::vector<int>(12, 1);
    (*backend.titleData)["Christmas"] = tour.ToJsonText();
    (*backend.titleData)["FoodTruck"] = "[]";
    (*backend.titleData)["Settings"] = R"({"version": "1.1"})";
    std::vector<int32_t> seasonal;
    int trucks = 0;
    // Both listeners are added before Answer, because the login's own request already hands the
    // tours on.
    engine::Subscription a = PlayFabTitleData::OnSeasonalEventReceived.Add(
        [&](const PlayFabFoodTruck& received) { seasonal.push_back(received.foodTruckType); });
    engine::Subscription b = PlayFabTitleData::OnFoodTruckReceived.Add([&](const PlayFabFoodTruck&) { ++trucks; });
    Answer();
    EXPECT_EQ(seasonal, std::vector<int32_t>{2});
    // "[]" is valid JSON but not a tour, so listeners are not called and a line is logged. The
    // absent FoodFestival key is reported by a different message.
    EXPECT_EQ(trucks, 0);
    EXPECT_TRUE(log.Contains("PLAYFABFOODTRUCK null"));
    EXPECT_TRUE(log.Contains("NO ESTA LA KEY: FoodFestival"));
    // The version from the same answer was still read, so neither the unreadable tour nor the
    // missing key stopped the rest.
    EXPECT_EQ(pfc->TitleData().playfabGameVersion, "1.1");
}

}  // namespace
