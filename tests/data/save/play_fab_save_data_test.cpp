// The cloud save: one write in flight and one buffered, failures, and loading the three documents back.
#include "data/save/play_fab_save_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/save/serializable_progress_data.h"
#include "platform/device/device_info.h"
#include "platform/device/json_io.h"
#include "support/save_manager_fixture.h"

namespace {

using L = LEVEL_DIFFICULTY;

// Runs the cloud save against a scripted backend whose answers a test can hold back, release or
// make fail, and compares what was sent with what the object reports. A save goes from SaveToCloud
// into the backend's Updates() and comes back through OnDataSaved; a load comes back through
// OnDataLoaded, after which GetCloudSave can build a record. The fixture listens to both events
// from SetUp on, so saved and loaded hold the outcomes in the order they were raised.
class PlayFabSaveDataTest : public SaveManagerTest {
protected:
    void SetUp() override {
        SaveManagerTest::SetUp();
        // Besides the outcome, the handler notes how many updates the backend has at that moment.
        // That tells a test whether a buffered write went out before or after the event of the
        // write ahead of it.
        savedSubscription = cloud().OnDataSaved.Add([this](bool ok) {
            saved.push_back(ok);
            sentWhenSavedRaised = backend->Updates().size();
        });
        loadedSubscription = cloud().OnDataLoaded.Add([this](bool exists) { loaded.push_back(exists); });
    }
    PlayFabSaveData& cloud() { return manager->CloudData(); }
    // Reads the live record at the moment of the call, so a sent document can be compared with the
    // progress as it stands then.
    std::string CloudProgressText() { return manager->PlayerData()->progress->Serialize(false).ToJsonText(); }

    std::vector<bool> saved;
    std::vector<bool> loaded;
    size_t sentWhenSavedRaised = 0;
    engine::Subscription savedSubscription;
    engine::Subscription loadedSubscription;
};

TEST_F(PlayFabSaveDataTest, FiveSavesDuringAWriteMakeOneMoreWriteWithTheRecordAsItIsWhenTheAnswerComes) {
    // No answer comes until ReleaseAnswers, so the first write is still in flight while the loop
    // below runs.
    backend->SetAnswerFrames(0);
    cloud().SaveToCloud();
    EXPECT_TRUE(cloud().AwaitingServerResponse());
    for (int i = 0; i < 5; ++i) cloud().SaveToCloud();
    // The five calls each log a line, yet they fold into a single pending save.
    EXPECT_EQ(log.Count("Tried to save but there's an unresolved save call. Buffering this call..."), 5);
    EXPECT_TRUE(cloud().BufferedSave());
    ASSERT_EQ(backend->Updates().size(), 1u);

    // The record changes after the buffered calls and before the answer. The second write must
    // carry these levels, which shows that its text is taken when it is sent and not when it was
    // buffered.
    SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::THREE_STAR, L::UNLOCKED});
    backend->ReleaseAnswers();
    ASSERT_EQ(backend->Updates().size(), 2u);
    EXPECT_EQ(backend->Updates()[1].at("Worlds"), CloudProgressText());
    EXPECT_NE(backend->Updates()[0].at("Worlds"), backend->Updates()[1].at("Worlds"));
    EXPECT_FALSE(cloud().BufferedSave());
    // One answer has come, but the buffered write is now in flight itself, so the flag stays true.
    EXPECT_TRUE(cloud().AwaitingServerResponse());
    EXPECT_EQ(saved, std::vector<bool>{true});

    // Nothing is buffered when this answer comes, so the count of updates stays at two.
    backend->ReleaseAnswers();
    EXPECT_EQ(saved, (std::vector<bool>{true, true}));
    EXPECT_EQ(backend->Updates().size(), 2u);
    EXPECT_FALSE(cloud().AwaitingServerResponse());
    EXPECT_EQ(log.Count("CloudData successfully Saved"), 2);

    // Each write sends the three documents; the player document carries the running version.
    EXPECT_EQ(cloud().LastSavedData(), backend->Updates()[1]);
    JsonParseResult player = ParseJson(backend->Updates()[1].at("Data"));
    ASSERT_TRUE(player);
    EXPECT_EQ(player.Value().value("v", ""), DeviceInfo::ApplicationVersion());
    EXPECT_TRUE(ParseJson(backend->Updates()[1].at("Achievements")));
}

TEST_F(PlayFabSaveDataTest, AFailedWriteStillSendsTheBufferedOneAndReportsTheFailureAfterSendingIt) {
    backend->SetAnswerFrames(0);
    // The failure has a message and a map from a field to its detail texts; the field name and
    // both texts must reach the log.
    backend->FailNextUpdate({"The service is down", {{"Data", {"too large", "try later"}}}});
    cloud().SaveToCloud();
    cloud().SaveToCloud();
    backend->ReleaseAnswers();
    EXPECT_EQ(saved, std::vector<bool>{false});
    // The count was already two when the failure was reported: the buffered write had been sent
    // before the event was raised.
    EXPECT_EQ(sentWhenSavedRaised, 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't save to PlayFab: The service is down"));
    for (const char* line : {"Error Details:", "Data", "too large", "try later"}) EXPECT_TRUE(log.Contains(line));

    backend->ReleaseAnswers();
    EXPECT_EQ(saved, (std::vector<bool>{false, true}));

    // An empty details map takes the other branch of the error log, with a single line in place of
    // the listing.
    backend->FailNextUpdate({"Throttled", {}});
    cloud().SaveToCloud();
    backend->ReleaseAnswers();
    EXPECT_EQ(saved, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.Contains("Error details es null"));
    EXPECT_FALSE(cloud().AwaitingServerResponse());
    // Failed writes count as updates too: the failed one, the buffered one and the throttled one
    // make three.
    EXPECT_EQ(backend->Updates().size(), 3u);
}

// The refusal comes within the call, so no frame has to pass before the event. The in-flight flag
// must be down afterwards, or later saves would buffer behind an answer that is not coming.
TEST_F(PlayFabSaveDataTest, WithoutASignedInPlayerRequestsFailAtOnceAndNothingIsInFlight) {
    backend->SignOut();
    cloud().SaveToCloud();
    EXPECT_EQ(saved, std::vector<bool>{false});
    EXPECT_FALSE(cloud().AwaitingServerResponse());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data couldn't be saved because: Must be logged in"));
    cloud().LoadFromPlayFab();
    EXPECT_EQ(loaded, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data couldn't be loaded because: Must be logged in"));
    EXPECT_TRUE(backend->Updates().empty());
}

// What the backend holds for the player when the cloud copy is loaded.
struct CloudCopy {
    const char* name;
    // Gets both objects, as a case fills the backend either with a real save or with Store.
    void (*prepare)(ScriptedBackendPlayerData& backend, PlayFabSaveData& cloud);
    // The one expected outcome for the event, the serialized copy and the rebuilt record alike.
    bool exists;
    const char* error;  // an error line the load logs; "" for none
};

// GoogleTest finds this by argument-dependent lookup and shows the name in a failure message
// instead of the raw bytes.
void PrintTo(const CloudCopy& copy, std::ostream* os) {
    *os << copy.name;
}

// Puts documents into the backend without going through the cloud save, so that a copy can lack
// one of them or hold a damaged one.
void Store(ScriptedBackendPlayerData& backend, const BackendPlayerData::Values& values) {
    std::string refusal;
    backend.UpdateUserData(values, nullptr, nullptr, refusal);
}

TEST_F(PlayFabSaveDataTest, HeldWritesWaitForALoadThatAnswersAndAFailedLoadIsNoRead) {
    cloud().HoldWritesUntilRead();
    EXPECT_FALSE(cloud().CloudCopyRead());
    cloud().SaveToCloud();
    cloud().SaveToCloud();
    Frames(2);
    EXPECT_TRUE(backend->Updates().empty()) << "nothing reaches a cloud copy before it was read";
    // A held save is reported as failed, not kept silently, so the two calls give two false
    // outcomes although the warning appears once.
    EXPECT_EQ(saved, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Count("Cloud save held"), 1) << "warned once";

    backend->FailNextLoad({"Request timed out", {}});
    cloud().LoadFromPlayFab();
    Frames(1);
    EXPECT_FALSE(cloud().CloudCopyRead());
    cloud().SaveToCloud();
    Frames(1);
    EXPECT_TRUE(backend->Updates().empty()) << "a copy that could not be read may still hold progress";

    // No write has reached the backend so far, so it is the answer itself that lifts the hold,
    // whether or not it brings a copy.
    cloud().LoadFromPlayFab();
    Frames(1);
    EXPECT_TRUE(cloud().CloudCopyRead());
    cloud().SaveToCloud();
    Frames(1);
    EXPECT_EQ(backend->Updates().size(), 1u);
    EXPECT_EQ(saved.back(), true);
    cloud().HoldWritesUntilRead();
    cloud().SaveToCloud();
    Frames(1);
    EXPECT_EQ(backend->Updates().size(), 2u) << "a hold after a read has nothing to wait for";
}

class CloudLoadTest : public PlayFabSaveDataTest, public ::testing::WithParamInterface<CloudCopy> {};

TEST_P(CloudLoadTest, GivesACloudSaveOnlyWhenAllThreeDocumentsAreThereAndReadable) {
    // Comes before prepare because the AllThree case saves the live record. Three stars and two
    // stars give the 5 that is checked after the load.
    SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::TWO_STAR, L::UNLOCKED});
    GetParam().prepare(*backend, cloud());
    // Gives a write made by prepare its frame to be answered before the load starts.
    Frames(1);
    cloud().LoadFromPlayFab();
    Frames(1);

    EXPECT_EQ(loaded, std::vector<bool>{GetParam().exists});
    EXPECT_EQ(cloud().GetSerializedCloudSave().has_value(), GetParam().exists);
    auto first = cloud().GetCloudSave();
    ASSERT_EQ(first != nullptr, GetParam().exists);
    if (first) {
        EXPECT_EQ(Stars(*first), 5);
        auto second = cloud().GetCloudSave();
        // The first record is still held while the second is built, so the addresses cannot match
        // through reuse of freed memory.
        EXPECT_NE(first.get(), second.get()) << "a new record on every call";
        EXPECT_NE(first.get(), manager->PlayerData());
    }
    if (*GetParam().error) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, CloudLoadTest,
    ::testing::Values(CloudCopy{"AllThree",
                                [](ScriptedBackendPlayerData&, PlayFabSaveData& cloud) { cloud.SaveToCloud(); }, true,
                                ""},
                      CloudCopy{"NoAchievements",
                                [](ScriptedBackendPlayerData& backend, PlayFabSaveData&) {
                                    // Both documents are there and the third is absent, which must
                                    // count as no cloud save.
                                    Store(backend, {{"Data", "{}"}, {"Worlds", R"({"w":[]})"}});
                                },
                                false, ""},
                      CloudCopy{"DamagedWorlds",
                                [](ScriptedBackendPlayerData& backend, PlayFabSaveData&) {
                                    // All three documents are present, but "w" is a number where
                                    // the case above has an array.
                                    Store(backend, {{"Data", "{}"}, {"Worlds", R"({"w":3})"}, {"Achievements", "{}"}});
                                },
                                false, "The cloud copy is damaged"},
                      CloudCopy{"BackendError",
                                [](ScriptedBackendPlayerData& backend, PlayFabSaveData& cloud) {
                                    // A full copy is stored first, so the negative outcome can
                                    // come from the failed load alone.
                                    cloud.SaveToCloud();
                                    backend.FailNextLoad({"Request timed out", {}});
                                },
                                false, "Couldn't load from PlayFab: Request timed out"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
