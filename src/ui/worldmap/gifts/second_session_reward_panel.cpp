// The second-session gift's test, showing and grant.
#include "ui/worldmap/gifts/second_session_reward_panel.h"

#include "data/content/daily_login_reward.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "ui/worldmap/gifts/gift_window.h"

// Decides whether the one-time gift is due, shows it through the shared reward popup and hands
// control back to the chain. The level limit is exclusive: with 15, a last level of 13 passes (14
// < 15) and 14 does not. The popup's callback runs Grant, then RewardClosed, which raises the
// close event; the player's claimed mark makes later tests fail.
bool SecondSessionRewardPanel::ShouldShow() {
    if (!reward || !GiftRules::RewardPopUpReady()) return false;
    NewPlayerData* player = GiftRules::Player();
    if (!player || player->SecondSessionRewardClaimed()) return false;
    // A negative minimum never blocks.
    if (minSessions >= 0 && player->NumberOfSessions() < static_cast<uint32_t>(minSessions)) return false;
    if (requireNoInfiniteLives && player->EnergyData().HasInfiniteEnergy()) return false;
    // -1 when that world or restaurant has no record yet, which passes.
    return player->Progress().GetLastLevelInRestaurant(worldIndex, restaurantIndex) + 1 < maxLevelExclusive;
}

void SecondSessionRewardPanel::AddToCloseAction(std::function<void()> action) {
    if (action) closeActions += OnCloseOnce.Add(std::move(action));
}

// Clearing the flag makes a claim on a popup that is still open grant nothing, and dropping the
// actions keeps its close from continuing the cancelled chain.
void SecondSessionRewardPanel::CancelFlux() {
    listeningToClaim = false;
    closeActions.Reset();
}

void SecondSessionRewardPanel::RaiseCloseOnce() {
    OnCloseOnce.Raise();
    closeActions.Reset();
}

void SecondSessionRewardPanel::OpenWindow() {
    if (!ShouldShow()) {
        // The continuation must run even though nothing opens, or the chain would stop here.
        RaiseCloseOnce();
        return;
    }
    rewardClaimed = false;
    listeningToClaim = true;
    Log::Info("SecondSessionRewardPanel: offered");
    engine::Ref<SecondSessionRewardPanel> self(this);
    // The popup's claim is also its close: the grant first, then the chain goes on.
    GiftRules::ShowRewardPopUp(*reward, "SecondSession.Title", GetNode()->Position(), [self] {
        if (!self) return;
        self->Grant();
        self->RewardClosed();
    });
}

void SecondSessionRewardPanel::Grant() {
    if (!listeningToClaim || rewardClaimed) return;
    NewPlayerData* player = GiftRules::Player();
    if (!player || !reward) return;
    // Set only once the player and reward are known to exist, so RewardClaimed() stays false when
    // nothing could be granted.
    rewardClaimed = true;
    reward->ConsumeReward(*player);
    player->MarkSecondSessionRewardClaimed(true);
    Log::Info("SecondSessionRewardPanel: granted " + reward->AssetName());
}

void SecondSessionRewardPanel::RewardClosed() {
    listeningToClaim = false;
    RaiseCloseOnce();
}
