#pragma once
// The social-network side of the player: the one-time gem rewards for logging in and for visiting the fan page,
// the day's record of friends a life was sent to, and the countdown of levels before the fan-page prompt.

#include <memory>

#include "data/player/fb_ids.h"
#include "platform/engine/event.h"

class PlayerInventoryData;
class PlayerProgressData;
struct SerializablePlayerFacebookData;

class PlayerFacebookData {
public:
    static constexpr int kLoginRewardGems = 50;
    static constexpr int kFanPageRewardGems = 5;
    static constexpr int kLevelsBeforeFanPage = 14;

    // Raised with false (a local save) when a reward is taken.
    engine::Event<bool> OnFacebookDataChanged;

    // Nothing taken, no countdown, an empty friend list. `progress` answers the unlock test; `inventory`
    // receives the rewards. Both listen to the social network's login and
    // to the level's end from here on.
    PlayerFacebookData(const PlayerProgressData* progress, PlayerInventoryData* inventory);
    PlayerFacebookData(const SerializablePlayerFacebookData& stored, const PlayerProgressData* progress,
                       PlayerInventoryData* inventory);
    PlayerFacebookData(const PlayerFacebookData&) = delete;
    PlayerFacebookData& operator=(const PlayerFacebookData&) = delete;
    SerializablePlayerFacebookData Serialize(bool local) const;

    FBIds& FbIds() { return *fbIds; }
    const FBIds& FbIds() const { return *fbIds; }
    bool FbReward() const { return fbReward; }
    bool FbFanReward() const { return fbFanReward; }
    int LevelsToShowFanPage() const { return levelsToShowFanPage; }

    bool CanReceiveFacebookLoginReward() const { return !fbReward; }
    bool CanReceiveFacebookFanReward() const { return !fbFanReward; }
    // Each adds its gems even when taken before: the callers ask first.
    void ReceiveFacebookLoginReward();
    void ReceiveFacebookFanReward();
    bool ShouldShowFanPage() const;
    void SetLevelsToShowFanPage(int levels);
    // After every won or lost level: counts down once level 5 of restaurant 1 of world 0 is unlocked.
    void DecreaseLevelsToShowFanPage();
    // A login with the fan-page reward untaken and no countdown starts the countdown.
    void OnFacebookLogin(bool loggedIn);

private:
    bool FanPageLevelUnlocked() const;
    void Listen();

    bool fbReward = false;
    std::unique_ptr<FBIds> fbIds;
    bool fbFanReward = false;
    int levelsToShowFanPage = 0;
    const PlayerProgressData* _progress = nullptr;
    PlayerInventoryData* _inventory = nullptr;
    engine::Subscription loginSubscription;
    engine::SubscriptionSet levelResults;
};
