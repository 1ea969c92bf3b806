// Asking friends for hearts from the lives window: the social window opens on its ask tab, with the friends who play
// when the player is logged in to the social network, else a login reminder whose login fills the list.
#include "ui/social/social_panel_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/social/facebook_manager.h"
#include "support/fake_services.h"
#include "ui/common/currency_layer_fixture.h"
#include "ui/common/refill_life_panel.h"
#include "ui/social/fb_friends_ui_controller.h"

namespace {

constexpr const char* kSocial = "SocialPanel";
// The trailing slash is part of the value, because Friends() joins a part by plain appending.
constexpr const char* kFriends = "SocialPanel/AskPanel/Friends/";

struct AskCase {
    const char* name;
    bool loggedIn;
    std::vector<SocialFriend> friends;
    const char* shown;  // the part of the friends list that shows
};

// Deriving from WithParamInterface lets one fixture serve both the TEST_P cases and the plain
// TEST_F tests. A TEST_F body has no parameter, so it must pass its own values to Social instead
// of calling GetParam.
class AskFriendsTest : public CurrencyLayerTest, public testing::WithParamInterface<AskCase> {
protected:
    // Puts a scripted network behind a new FacebookManager. The raw pointer is taken before the
    // unique_ptr is moved into the component, and the login state and friends are set before
    // InitializePlugin, so the manager starts with them in place. The returned reference lets a
    // test answer login dialogs later.
    FakeSocialNetworkService& Social(bool loggedIn, std::vector<SocialFriend> friends) {
        auto network = std::make_unique<FakeSocialNetworkService>(ServiceScript::ReadyAfter(0));
        FakeSocialNetworkService* fake = network.get();
        fake->loggedIn = loggedIn;
        fake->friends = std::move(friends);
        engine::Node::Create("Facebook")->AddComponent<FacebookManager>(std::move(network))->InitializePlugin();
        Frames(2);
        return *fake;
    }
    // Empties the hearts, opens the lives window and taps its ask button. Build has to come first.
    // "Jugar" is the same word that later stands in the logged "ShowOutOfLives" events.
    void AskFromTheLivesWindow() {
        Hearts().SetCurrentEnergy(0, true);
        layer.lives->OpenPanel("Jugar");
        Frames(2);
        ui.Tap("Canvas/Screen/CurrencyLayer/RefillLifePanel/AskButton");
        Seconds(0.5);
    }
    static std::string Friends(const std::string& part) {
        std::string path = kFriends;
        path += part;
        return path;
    }
};

TEST_P(AskFriendsTest, AskOpensTheAskTabWithTheFriendsOrTheLoginReminder) {
    const AskCase& c = GetParam();
    Build();
    Social(c.loggedIn, c.friends);
    AskFromTheLivesWindow();
    EXPECT_FALSE(ui.IsShown(layer.lives->GetNode()));
    ASSERT_TRUE(Shown(kSocial));
    EXPECT_TRUE(Shown(std::string(kSocial) + "/AskPanel"));
    EXPECT_FALSE(Shown(std::string(kSocial) + "/SendPanel"));
    // One of the three parts shows and the other two stay hidden. The std::string makes this a
    // comparison of text, not of two pointers.
    for (const char* part : {"LoginReminder", "List", "NoFriends"}) {
        EXPECT_EQ(Shown(Friends(part)), std::string(part) == c.shown) << part;
    }
    // A logged-out player expects no rows even though that case supplies a friend.
    const size_t listed = c.loggedIn ? c.friends.size() : 0;
    // Rows count from 0 and nodes from 1, so row 0 is "List/Friend1". With two friends, rows 0 and
    // 1 show and rows 2 to 4 must be hidden.
    for (size_t row = 0; row < 5; ++row) {
        const std::string line = Friends("List/Friend" + std::to_string(row + 1));
        ASSERT_EQ(Shown(line), row < listed) << line;
        if (row < listed) {
            EXPECT_EQ(Text(line + "/Name"), c.friends[row].name);
        }
    }
    EXPECT_EQ(layer.lives->fBFriendsUIController->Source(), "RefillLife");
    // Asking closed the lives window by its own action: "Ask", then "Close", and no video window.
    EXPECT_TRUE(log.Contains("ShowOutOfLives Jugar Ask"));
    EXPECT_TRUE(log.Contains("ShowOutOfLives Jugar Close"));
    EXPECT_FALSE(ui.IsShown(layer.video->GetNode()));

    ui.Tap("Canvas/Screen/CurrencyLayer/SocialPanel/SendTab");
    EXPECT_TRUE(Shown(std::string(kSocial) + "/SendPanel"));
    EXPECT_FALSE(Shown(std::string(kSocial) + "/AskPanel"));
    ui.Tap("Canvas/Screen/CurrencyLayer/SocialPanel/CloseButton");
    Seconds(0.5);
    EXPECT_FALSE(Shown(kSocial));
}

// The logged-out case carries Ana on purpose: an empty list there would not tell a missing login
// from a missing friend. Each name becomes part of the test's name, so it must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Logins, AskFriendsTest,
    testing::Values(AskCase{"LoggedOutSeesTheLoginReminder", false, {{"1", "Ana"}}, "LoginReminder"},
                    AskCase{"LoggedInSeesTheFriendsWhoPlay", true, {{"1", "Ana"}, {"2", "Ben"}}, "List"},
                    AskCase{"LoggedInWithNoFriendPlaying", true, {}, "NoFriends"}),
    [](const testing::TestParamInfo<AskCase>& info) { return std::string(info.param.name); });

TEST_F(AskFriendsTest, TheRemindersLoginFillsTheListOnceTheNetworkSaysYes) {
    Build();
    FakeSocialNetworkService& network = Social(false, {{"1", "Ana"}});
    AskFromTheLivesWindow();
    ASSERT_TRUE(Shown(Friends("LoginReminder")));
    ui.Tap("Canvas/Screen/CurrencyLayer/" + Friends("LoginReminder/LoginButton"));
    ASSERT_EQ(network.openDialogs.size(), 1u);
    network.AnswerLogin({true, ""}, false);  // cancelled: still the reminder
    Frames(1);
    EXPECT_TRUE(Shown(Friends("LoginReminder")));
    ui.Tap("Canvas/Screen/CurrencyLayer/" + Friends("LoginReminder/LoginButton"));
    // Still one dialog and not two: the cancelled one left the list when it was answered, and this
    // tap opened a new one.
    ASSERT_EQ(network.openDialogs.size(), 1u);
    network.AnswerLogin({}, true);
    Frames(1);
    EXPECT_FALSE(Shown(Friends("LoginReminder")));
    EXPECT_EQ(Text(Friends("List/Friend1/Name")), "Ana");
}

// In the map's window chain: the step after it runs once, at its next close.
TEST_F(AskFriendsTest, TheWindowIsAChainLinkThatNeverEndsTheChain) {
    Build();
    SocialPanelController& social = *layer.lives->socialPanel;
    int closes = 0;
    social.AddToCloseAction([&closes] { ++closes; });
    EXPECT_FALSE(social.EndFlux());
    EXPECT_TRUE(social.OpenRestaurantAfter());
    social.OpenWindow();
    Frames(1);
    EXPECT_TRUE(Shown(std::string(kSocial) + "/SendPanel")) << "the chain opens the send tab";
    social.OnCloseButton();
    Seconds(0.5);
    // The step is not added again before this second opening, so a count of 2 would mean that the
    // first close had kept it.
    social.OpenWindow();
    Frames(1);
    social.OnCloseButton();
    Seconds(0.5);
    EXPECT_EQ(closes, 1) << "the chain's step runs once";
}

}  // namespace
