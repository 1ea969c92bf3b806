/*
 * Defines the login event and the slot for the live manager, which derived classes fill and empty.
 */
#include "data/util/social_login.h"

engine::StaticEvent<bool> SocialLogin::OnFacebookLogin;

namespace {
engine::InstanceSlot<SocialLogin> current;
}  // namespace

SocialLogin* SocialLogin::Current() {
    return current.Get();
}

// Asks the manager on each call and stores no login state, so the answer is as current as the
// manager's.
bool SocialLogin::LoggedIn() {
    const SocialLogin* login = current.Get();
    return login && login->IsUserLogged();
}

void SocialLogin::SetCurrent(SocialLogin* login) {
    current.Set(login);
}

void SocialLogin::ClearCurrent(const SocialLogin* login) {
    current.ClearIf(login);
}
