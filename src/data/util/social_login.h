#pragma once
// The social network's login as the player's records see it: the login event and whether a player is logged in
// now. The social-network manager sits above the data and is this component; it becomes the current one while it
// is the live manager.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class SocialLogin : public engine::Component {
public:
    virtual bool IsUserLogged() const = 0;

    // The login result: true after a completed login, false after a failed or cancelled one and every log-out.
    // Raised only when someone listens.
    static engine::StaticEvent<bool> OnFacebookLogin;

    // The live manager; null while none exists.
    static SocialLogin* Current();
    // Whether the live manager has a logged-in player; false without one.
    static bool LoggedIn();

protected:
    static void SetCurrent(SocialLogin* login);
    static void ClearCurrent(const SocialLogin* login);
};
