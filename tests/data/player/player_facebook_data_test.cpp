// The social record's one-time rewards and the fan-page countdown, which starts on a login and runs once
// level 5 of the second restaurant is unlocked.
#include "data/player/player_facebook_data.h"

#include <gtest/gtest.h>

#include "kitchen/level/game_manager.h"
#include "online/social/facebook_manager.h"
#include "support/player_record_fixture.h"

namespace {

class LoggedInNetwork : public SocialNetworkService {
public:
    bool IsInitialized() const override { return true; }
    // The callback runs before this returns, so whatever waits for initialization continues within
    // the same call.
    void Init(std::function<void()> onInitComplete) override { onInitComplete(); }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return true; }
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const SocialLoginResult&)>) override {}
    void LogOut() override {}
    void LogAppEvent(const SocialAppEvent&) override {}
    std::string SdkVersion() const override { return "test"; }
};

class PlayerFacebookTest : public PlayerRecordTest {};

TEST_F(PlayerFacebookTest, ALoginStartsTheCountdownThatFinishedLevelsRunDown) {
    engine::Node::Create("Facebook")->AddComponent<FacebookManager>(std::make_unique<LoggedInNetwork>());
    std::unique_ptr<NewPlayerData> record = Fresh();
    PlayerFacebookData& social = record->FacebookData();
    // Raised directly on the event, because the network above never calls back from its login
    // method.
    FacebookManager::OnFacebookLogin.Raise(true);
    EXPECT_EQ(social.LevelsToShowFanPage(), 14);
    social.DecreaseLevelsToShowFanPage();
    EXPECT_EQ(social.LevelsToShowFanPage(), 14);  // the level is still locked
    // The numbers are zero-based: world 0, restaurant 1, level 5. Until this level is open, the
    // call above leaves the count at 14.
    UnlockLevels(*record, 0, 1, 5);
    for (int level = 0; level < 14; ++level) social.DecreaseLevelsToShowFanPage();
    // The fifteenth call, after fourteen have taken 14 down to 0, shows that the count stops at 0.
    social.DecreaseLevelsToShowFanPage();
    EXPECT_EQ(social.LevelsToShowFanPage(), 0);
    EXPECT_TRUE(social.ShouldShowFanPage());
    social.ReceiveFacebookFanReward();
    EXPECT_FALSE(social.ShouldShowFanPage());
    // A login after the fan reward does not set the countdown back to 14.
    FacebookManager::OnFacebookLogin.Raise(true);
    EXPECT_EQ(social.LevelsToShowFanPage(), 0);
}

TEST_F(PlayerFacebookTest, EveryWonOrLostLevelRunsTheCountdownDown) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    PlayerFacebookData& social = record->FacebookData();
    // Set directly, so no login is needed here: one win and one loss take 3 to 1, and two more
    // wins stop at 0.
    social.SetLevelsToShowFanPage(3);
    UnlockLevels(*record, 0, 1, 5);
    GameManager::OnGameWin.Raise();
    GameManager::OnGameLose.Raise();
    EXPECT_EQ(social.LevelsToShowFanPage(), 1);
    GameManager::OnGameWin.Raise();
    GameManager::OnGameWin.Raise();
    EXPECT_EQ(social.LevelsToShowFanPage(), 0);
}

TEST_F(PlayerFacebookTest, EachRewardPaysItsGemsEvenWhenAskedTwice) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    PlayerFacebookData& social = record->FacebookData();
    EXPECT_TRUE(social.CanReceiveFacebookLoginReward());
    social.ReceiveFacebookLoginReward();
    EXPECT_FALSE(social.CanReceiveFacebookLoginReward());
    social.ReceiveFacebookLoginReward();
    social.ReceiveFacebookFanReward();
    // Checked once after all three calls, so 105 is the starting balance plus whatever the two
    // login requests and the fan request paid.
    EXPECT_EQ(record->Inventory().Gems(), 105);
}

TEST_F(PlayerFacebookTest, AFriendListOfAnEarlierLocalDayIsEmptiedWhenLoaded) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    record->FacebookData().FbIds().Add("a");
    // Adding the same id again is kept as a second entry, hence the size of 2 below.
    record->FacebookData().FbIds().Add("a");
    EXPECT_EQ(record->FacebookData().FbIds().Ids().size(), 2u);
    EXPECT_TRUE(record->FacebookData().FbIds().Contains("a"));
    // 23:59 local is still today.
    clock.SetNow(At(2024, 3, 1, 21, 59));
    EXPECT_EQ(Rebuild(record->Serialize(true))->FacebookData().FbIds().Ids().size(), 2u);
    // Local time runs two hours ahead of UTC, so 22:00 UTC is midnight and the list now belongs to
    // yesterday. Both loads start from the same unchanged record, and the later one also stamps
    // the list with the new day.
    clock.SetNow(At(2024, 3, 1, 22, 0));
    std::unique_ptr<NewPlayerData> tomorrow = Rebuild(record->Serialize(true));
    EXPECT_TRUE(tomorrow->FacebookData().FbIds().Ids().empty());
    EXPECT_EQ(tomorrow->FacebookData().FbIds().LastDate(), GameClock::TodayLocal());
}

}  // namespace
