// The desktop stand-in of the backend's per-player data: a file per player, answers a frame later.
#include "platform/services/local_backend_player_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "support/engine_fixture.h"

namespace {

using Values = BackendPlayerData::Values;

// Drives LocalBackendPlayerData as a game would: sign in, send a request, run one frame, look at
// the answer. Update and Get wrap that sequence and expect the request to be accepted, so refusals
// are tested by calling the service directly. The data directory is overridden for each test, and
// its member stands before the service so that it is in place first and goes last.
class LocalBackendPlayerDataTest : public EngineTest {
protected:
    // Sends an update and returns whether it succeeded once answered (nullopt: no answer yet).
    std::optional<bool> Update(const Values& data) {
        // Shared with both callbacks, so a late answer would still find it alive after this
        // function has returned.
        auto result = std::make_shared<std::optional<bool>>();
        std::string refusal;
        EXPECT_TRUE(service.UpdateUserData(
            data, [result] { *result = true; }, [result](const BackendPlayerData::Error&) { *result = false; },
            refusal));
        // Tests whether there is an answer at all, not its value, so an early failure is caught
        // here as well.
        EXPECT_FALSE(*result) << "answered before the next frame";
        Frames(1);
        return *result;
    }
    std::optional<Values> Get(const std::vector<std::string>& keys, std::string* error = nullptr) {
        std::optional<Values> values;
        std::string refusal;
        EXPECT_TRUE(service.GetUserData(
            keys, [&](const Values& v) { values = v; },
            [&](const BackendPlayerData::Error& e) {
                if (error) *error = e.message;
            },
            refusal));
        Frames(1);
        return values;
    }

    DataDirectory::ScopedOverride dir;
    LocalBackendPlayerData service;
};

TEST_F(LocalBackendPlayerDataTest, KeepsEachPlayersPairsInTheirOwnFile) {
    ASSERT_TRUE(service.SignIn("player_A-1"));
    ASSERT_EQ(Update({{"Data", "{\"v\":\"1\"}"}, {"Worlds", "w1"}}), true);
    ASSERT_EQ(Update({{"Worlds", "w2"}}), true);  // other keys stay
    EXPECT_TRUE(std::filesystem::exists(LocalBackendPlayerData::FileOf("player_A-1")));

    // A key that was never stored is left out of the answer; it is neither an error nor an empty
    // value.
    auto values = Get({"Data", "Worlds", "Achievements"});
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (Values{{"Data", "{\"v\":\"1\"}"}, {"Worlds", "w2"}}));

    ASSERT_TRUE(service.SignIn("player_B"));
    values = Get({"Data", "Worlds"});
    ASSERT_TRUE(values);
    EXPECT_TRUE(values->empty());
}

TEST_F(LocalBackendPlayerDataTest, RefusesRequestsWithoutASignedInPlayerAndIdsThatAreNotPlainNames) {
    std::string refusal;
    bool called = false;
    // A refused request returns false, fills in the reason and calls nothing back, not even in
    // later frames.
    EXPECT_FALSE(service.UpdateUserData(
        {{"Data", "x"}}, [&] { called = true; }, nullptr, refusal));
    EXPECT_EQ(refusal, LocalBackendPlayerData::kNotSignedIn);
    Frames(2);
    EXPECT_FALSE(called);

    // Empty, with a path in it, with a space, and 65 characters long: the id becomes part of a
    // file name.
    for (const std::string& id :
         {std::string(), std::string("../x"), std::string("a/b"), std::string("a b"), std::string(65, 'a')}) {
        EXPECT_FALSE(service.SignIn(id)) << id;
    }
    EXPECT_TRUE(service.SignedInPlayer().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sign-in refused"));
}

TEST_F(LocalBackendPlayerDataTest, ADamagedFileIsKeptAsideOnceAndThePlayersDataStartsAgain) {
    ASSERT_TRUE(service.SignIn("tester"));
    auto file = LocalBackendPlayerData::FileOf("tester");
    // Nothing has been saved yet, so the folder may not exist.
    std::filesystem::create_directories(file.parent_path());
    // Three kinds of damage: JSON that breaks off, valid JSON that is not an object, and an object
    // whose value is not a string.
    for (const std::string damaged : {"{\"Data\": 3", "[]", "{\"Data\": 3}"}) {
        std::ofstream(file) << damaged;
        // A new capture for each round, so that the count below starts from zero.
        LogCapture log;
        std::optional<Values> values = Get({"Data"});
        ASSERT_TRUE(values) << damaged << ": a damaged file no longer fails every later load";
        EXPECT_TRUE(values->empty()) << damaged;
        EXPECT_EQ(Update({{"Data", "new"}}), true) << damaged << ": nor every later save";
        EXPECT_EQ(Get({"Data"}), (Values{{"Data", "new"}})) << damaged;
        // One load, one save and another load follow the damage, yet only the first of them finds
        // it.
        EXPECT_EQ(log.Count("the player's data is damaged"), 1) << damaged << ": logged once";

        const std::vector<std::filesystem::path> kept = KeptAside::Of(file);
        ASSERT_FALSE(kept.empty());
        // The last entry is the copy from this round, and it must hold the damaged text byte for
        // byte.
        std::ifstream in(kept.back());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    }
    // One copy per round: a later one does not replace the earlier ones.
    EXPECT_EQ(KeptAside::Of(file).size(), 3u);
}

}  // namespace
