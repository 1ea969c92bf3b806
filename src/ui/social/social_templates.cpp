// The social window's template.
#include "ui/social/social_templates.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/common/interface_kit.h"
#include "ui/social/fb_friends_ui_controller.h"
#include "ui/social/social_panel_controller.h"

namespace SocialTemplates {
using namespace InterfaceKit;

namespace {
// Builds the social window from code: the dialog, two tab buttons, a content node for each tab
// and, in the ask tab, the friends list. BuildSocialWindow creates the controller first, because
// the button callbacks capture it, and then fills in its panel pointers. The pieces of the friends
// list are handed to their own controller, which later decides what is visible.
constexpr int kFriendRows = 5;

// A tab's content fills the panel under the tab buttons.
engine::Node* Tab(engine::Node* window, const std::string& name, const std::string& messageKey) {
    engine::Node* tab = window->AddChild(name);
    Place(tab, {0.5f, 0.5f}, {0, -60}, {520, 560});
    Label(tab, "Message", messageKey, {0, 200}, {480, 60}, 28, kInk);
    return tab;
}

FBFriendsUIController* FriendsList(engine::Node* tab) {
    engine::Node* node = tab->AddChild("Friends");
    Place(node, {0.5f, 0.5f}, {0, -40}, {500, 420});
    auto* friends = node->AddComponent<FBFriendsUIController>();
    friends->loginReminder = node->AddChild("LoginReminder");
    Place(friends->loginReminder, {0.5f, 0.5f}, {0, 0}, {500, 420});
    AddPicture(friends->loginReminder, "Picture", "UI/Icon/Heart", {0, 110}, {110, 110});
    Label(friends->loginReminder, "Text", "Social.LoginReminder", {0, -10}, {460, 100}, 26, kInk);
    // The callback keeps a bare pointer to the controller, which sits on an ancestor node of this
    // button.
    ChoiceButton(friends->loginReminder, "LoginButton", "Blue", "UI/Icon/Play", "Social.Login", {0, -140},
                 [friends] { friends->OnLoginButton(); }, {320, 90});
    friends->friendsList = node->AddChild("List");
    Place(friends->friendsList, {0.5f, 0.5f}, {0, 0}, {500, 420});
    for (int row = 0; row < kFriendRows; ++row) {
        engine::Node* line = friends->friendsList->AddChild("Friend" + std::to_string(row + 1));
        // Lines are 84 apart and 76 high, which leaves a gap of 8. The five centres are at 170,
        // 86, 2, -82 and -166, inside the 420 high list, whose edges are at 210 and -210.
        Place(line, {0.5f, 0.5f}, {0, 170 - row * 84.0f}, {460, 76});
        AddPicture(line, "Back", "UI/Panel/Header", {0, 0}, {460, 76});
        AddPicture(line, "Heart", "UI/Icon/Heart", {-190, 0}, {52, 52});
        engine::Node* name = line->AddChild("Name");
        Place(name, {0.5f, 0.5f}, {30, 0}, {360, 60});
        // The name has to be a direct child of its line, because Refresh shows or hides a row
        // through the text's parent.
        friends->rows.push_back(AddText(name, 28, engine::TextAnchor::MiddleLeft));
        line->SetActive(false);
    }
    // List and empty notice start hidden and the reminder stays active, which matches the
    // logged-out view until the first Refresh.
    friends->friendsList->SetActive(false);
    friends->noFriends = Label(node, "NoFriends", "Social.NoFriends", {0, 0}, {460, 100}, 26, kInk)->GetNode();
    friends->noFriends->SetActive(false);
    return friends;
}
}  // namespace

SocialPanelController* BuildSocialWindow(engine::Node* layer) {
    engine::Node* window = Dialog(layer, "SocialPanel", "Social.Title", {560, 760}, WindowAnimations());
    auto* social = window->AddComponent<SocialPanelController>();
    // Tab labels a size smaller than a choice's, so that every language's word fits beside its icon.
    for (engine::Node* tab : {ChoiceButton(window, "SendTab", "Green", "UI/Icon/Heart", "Social.SendTab", {-128, 255},
                                           [social] { social->SendTabButton(); }, {250, 80}),
                              ChoiceButton(window, "AskTab", "Blue", "UI/Icon/Heart", "Social.AskTab", {128, 255},
                                           [social] { social->AskTabButton(); }, {250, 80})}) {
        tab->Find("Label")->GetComponent<engine::Text>()->fontSize = 24;
    }
    social->sendPanel = Tab(window, "SendPanel", "Social.SendMessage");
    social->askPanel = Tab(window, "AskPanel", "Social.AskMessage");
    // Needs askPanel from the line above, as the list is built inside that tab and is shown and
    // hidden with it.
    social->friends = FriendsList(social->askPanel);
    engine::Node* close =
        WindowButton(window, "CloseButton", "Red", "UI/Icon/Close", {245, 345}, [social] { social->OnCloseButton(); });
    close->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 72});
    return social;
}
}  // namespace SocialTemplates
