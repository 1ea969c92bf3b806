// The social-network rewards and the fan-page countdown.
#include "data/player/player_facebook_data.h"

#include <string>

#include "data/player/level_events.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/save/serializable_player_data.h"
#include "data/util/social_login.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"

// Tracks two one-time gem rewards and a countdown that delays the fan-page prompt. A login event
// starts the countdown, each won or lost level lowers it once the required level is unlocked, and
// ShouldShowFanPage tests for 0. The rewards are paid through the inventory, which raises its own
// gem events before OnFacebookDataChanged follows.
PlayerFacebookData::PlayerFacebookData(const PlayerProgressData* progress, PlayerInventoryData* inventory)
    : fbIds(std::make_unique<FBIds>()), _progress(progress), _inventory(inventory) {
    Listen();
}

// A missing friend record is replaced by an empty one, so fbIds is never null when FbIds() and
// Serialize dereference it.
PlayerFacebookData::PlayerFacebookData(const SerializablePlayerFacebookData& stored, const PlayerProgressData* progress,
                                       PlayerInventoryData* inventory)
    : fbReward(VrelUtils::IntToBool(stored.r)),
      fbIds(stored.i ? std::make_unique<FBIds>(*stored.i) : std::make_unique<FBIds>()),
      fbFanReward(VrelUtils::IntToBool(stored.f)),
      levelsToShowFanPage(stored.l),
      _progress(progress),
      _inventory(inventory) {
    Listen();
}

void PlayerFacebookData::Listen() {
    // The handlers capture this, so the object must stay at one address while they are subscribed.
    loginSubscription = SocialLogin::OnFacebookLogin.Add([this](bool loggedIn) { OnFacebookLogin(loggedIn); });
    levelResults += LevelEvents::OnGameLose.Add([this] { DecreaseLevelsToShowFanPage(); });
    levelResults += LevelEvents::OnGameWin.Add([this] { DecreaseLevelsToShowFanPage(); });
}

SerializablePlayerFacebookData PlayerFacebookData::Serialize(bool local) const {
    SerializablePlayerFacebookData form;
    form.r = VrelUtils::BoolToInt(fbReward);
    form.i = fbIds->Serialize(local);
    form.f = VrelUtils::BoolToInt(fbFanReward);
    form.l = levelsToShowFanPage;
    return form;
}

void PlayerFacebookData::ReceiveFacebookLoginReward() {
    // Set before AddGems, whose events may lead to a save: a handler that serializes then sees the
    // reward as taken along with its gems.
    fbReward = true;
    if (_inventory) _inventory->AddGems(kLoginRewardGems);
    OnFacebookDataChanged.Raise(false);
}

void PlayerFacebookData::ReceiveFacebookFanReward() {
    fbFanReward = true;
    if (_inventory) _inventory->AddGems(kFanPageRewardGems);
    OnFacebookDataChanged.Raise(false);
}

bool PlayerFacebookData::FanPageLevelUnlocked() const {
    // Without a progress tree the level counts as locked, which stops both the countdown and the
    // prompt.
    return _progress && _progress->DidUnlockLevel(0, 1, 5);
}

bool PlayerFacebookData::ShouldShowFanPage() const {
    bool logged = SocialLogin::LoggedIn();
    bool unlocked = FanPageLevelUnlocked();
    Log::Info(std::string("QUIBEX: IsUserLogged: ") + (logged ? "True" : "False"));
    Log::Info(std::string("QUIBEX: fbFanReward: ") + (fbFanReward ? "True" : "False"));
    Log::Info("QUIBEX: levelsToShowFanPage: " + std::to_string(levelsToShowFanPage));
    Log::Info(std::string("QUIBEX: fan page level unlocked: ") + (unlocked ? "True" : "False"));
    return logged && !fbFanReward && levelsToShowFanPage == 0 && unlocked;
}

void PlayerFacebookData::SetLevelsToShowFanPage(int levels) {
    levelsToShowFanPage = levels;
    Log::Info("QUIBEX: levelsToShowFanPage: " + std::to_string(levels));
}

void PlayerFacebookData::DecreaseLevelsToShowFanPage() {
    // Stops at 0, the value ShouldShowFanPage waits for. From 14, the fourteenth counted level
    // makes the prompt possible.
    if (FanPageLevelUnlocked() && levelsToShowFanPage > 0) --levelsToShowFanPage;
    Log::Info("QUIBEX: levelsToShowFanPage: " + std::to_string(levelsToShowFanPage));
}

void PlayerFacebookData::OnFacebookLogin(bool loggedIn) {
    // The test for 0 keeps a repeated login from resetting a countdown under way: at 9 levels
    // left, it stays at 9.
    if (loggedIn && !fbFanReward && levelsToShowFanPage == 0) SetLevelsToShowFanPage(kLevelsBeforeFanPage);
}
