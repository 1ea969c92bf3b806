#pragma once
// The friends list of the social window. In ask mode it lists the player's friends who play the game, so that
// hearts can be asked of them; while the player is not logged in to the social network it shows a login reminder
// with a login button instead, and fills the list once a login succeeds.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class FBFriendsUIController : public engine::Component {
public:
    engine::Node* friendsList = nullptr;    // the list of friends
    engine::Node* loginReminder = nullptr;  // shown while logged out
    engine::Node* noFriends = nullptr;      // logged in, but no friend plays yet
    std::vector<engine::Text*> rows;        // one name a row; rows past the friends are hidden

    // Fills the list in ask-for-hearts mode for that analytics source.
    void OpenAskPanel(const std::string& source);
    // The reminder's login button.
    void OnLoginButton();

    const std::string& Source() const { return source; }
    bool AskMode() const { return askMode; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string source;
    bool askMode = false;
    engine::Subscription login;
};
