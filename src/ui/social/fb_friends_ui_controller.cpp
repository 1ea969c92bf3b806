// The friends list in ask-for-hearts mode, or the login reminder.
#include "ui/social/fb_friends_ui_controller.h"

#include "online/social/facebook_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"
#include "ui/level/level_window.h"

// Shows one of three views, login reminder, friends list or empty notice, according to the login
// state and the number of friends. OpenAskPanel stores the source before it refreshes, because
// Refresh logs it and a later login passes it on. While enabled, the controller refreshes again on
// the login event.
void FBFriendsUIController::OpenAskPanel(const std::string& askSource) {
    source = askSource;
    askMode = true;
    GetNode()->SetActive(true);
    Refresh();
}

void FBFriendsUIController::OnLoginButton() {
    FacebookManager* social = FacebookManager::Instance();
    if (!social) {
        Log::Warning("FBFriendsUIController: no social network to log in to");
        return;
    }
    social->LogIn(source.empty() ? "Friends" : source);
}

void FBFriendsUIController::OnEnable() {
    login = FacebookManager::OnFacebookLogin.Add([this](bool) { Refresh(); });
}

void FBFriendsUIController::OnDisable() {
    login.Reset();
}

void FBFriendsUIController::Refresh() {
    FacebookManager* social = FacebookManager::Instance();
    const bool logged = social && social->IsUserLogged();
    // Logged out, the list is empty, so the loop below also hides every row.
    const std::vector<SocialFriend> shown = logged ? social->Friends() : std::vector<SocialFriend>{};
    LevelWindow::Show(loginReminder, !logged);
    LevelWindow::Show(friendsList, logged && !shown.empty());
    LevelWindow::Show(noFriends, logged && shown.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const bool used = i < shown.size();
        // The text's parent is the whole line, so its pictures go too. With 2 friends and 5 rows,
        // rows 0 and 1 show.
        rows[i]->GetNode()->Parent()->SetActive(used);
        rows[i]->text = used ? shown[i].name : std::string();
    }
    if (!logged) {
        Log::Info("FBFriendsUIController: login reminder shown for " + source);
    } else {
        Log::Info("FBFriendsUIController: " + std::to_string(shown.size()) + " friends shown for " + source);
    }
}
