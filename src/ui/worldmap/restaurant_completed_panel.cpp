// The restaurant-completed window of the world map.
#include "ui/worldmap/restaurant_completed_panel.h"

#include <string>
#include <utility>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/window_closer.h"
#include "data/content/daily_login_reward.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/worldmap/map_player.h"
#include "ui/worldmap/world_interface.h"

// Shows a finished restaurant's reward and hands it out when claimed. ShowRewardPanel must run
// first: it stores the reward, the map and the restaurant index, and marks that restaurant GIVING.
// GiveReward works from those stored values, marks the restaurant GIVEN and grants the reward. The
// GIVING mark sits in the player's data, so a reward left unclaimed is found again by the next
// ShowRewardPanel.
engine::StaticEvent<engine::Vec3, int> RestaurantCompletedPanel::GemFeedback;

namespace {

// The restaurant of the current world whose reward waits, else -1.
int PendingRestaurant(const WorldData& world) {
    const auto& restaurants = world.Restaurants();
    for (size_t r = 0; r < restaurants.size(); ++r) {
        // The first match wins: if restaurants 1 and 3 both wait, 1 is shown now and 3 stays
        // marked for a later opening.
        if (restaurants[r] && restaurants[r]->FullRestaurantReward() == RESTAURANT_REWARD::GIVING)
            return static_cast<int>(r);
    }
    return -1;
}

RestaurantData* RestaurantAt(WorldData* world, int index) {
    // Null also covers -1 and an index past the world's list, so callers can pass an unchecked
    // index.
    if (!world || index < 0 || index >= static_cast<int>(world->Restaurants().size())) return nullptr;
    return world->Restaurants()[index].get();
}

}  // namespace

void RestaurantCompletedPanel::ShowRewardPanel(std::shared_ptr<const DailyLoginReward> reward,
                                               int totalRestaurantsInWorld, WorldInterface* wi) {
    NewPlayerData* player = MapPlayer();
    // The window stays closed when there is nothing to show or nobody to give it to.
    if (!player || !reward) return;
    m_wi = wi;
    m_totalRestaurants = totalRestaurantsInWorld;
    m_reward = std::move(reward);
    Log::Info("BUGFULLRESTAURANT open reward panel");
    if (rewardClip && AudioManager::Instance) AudioManager::Instance->PlayUiClip(rewardClip);
    if (amountGems) amountGems->text = std::to_string(m_reward->Gems());
    if (amountInfiniteLife) amountInfiniteLife->text = std::to_string(m_reward->InfiniteLivesTime()) + "'";
    // A reward still pending from an earlier visit is the one shown; otherwise the restaurant just finished.
    WorldData* world = player->CurrentWorldData();
    const int pending = world ? PendingRestaurant(*world) : -1;
    // Kept for GiveReward, because the current restaurant may have changed by the time the button
    // is pressed.
    m_rewardRestaurant = pending != -1 ? pending : player->Progress().CurrentRestaurantIndex();
    if (RestaurantData* restaurant = RestaurantAt(world, m_rewardRestaurant))
        restaurant->SetFullRestaurantReward(RESTAURANT_REWARD::GIVING);
    GetNode()->SetActive(true);
}

void RestaurantCompletedPanel::GiveReward() {
    NewPlayerData* player = MapPlayer();
    GameController* gc = GameController::Instance.Get();
    // Nothing is marked or granted unless player, controller and reward are all there.
    if (!player || !gc || !m_reward) return;
    PlayerProgressData& progress = player->Progress();
    const int w = progress.CurrentWorldIndex();
    // The restaurant whose reward was shown, not whichever is current now: the reward is given once.
    const int r = m_rewardRestaurant != -1 ? m_rewardRestaurant : progress.CurrentRestaurantIndex();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        // Both numbers are written from 1: world index 0 and restaurant index 4 give FinishW1R5.
        analytics->LogSimpleEvent("FinishW" + std::to_string(w + 1) + "R" + std::to_string(r + 1));
    }
    Log::Info("CurrentRestaurantIndex: " + std::to_string(r));
    Log::Info("m_totalRestaurants: " + std::to_string(m_totalRestaurants));
    // m_totalRestaurants holds the index of the last restaurant, not a count. In a world of five
    // it is 4, so r = 4 passes and r = 3 does not.
    if (r >= m_totalRestaurants) {
        Log::Info("CurrentWorldIndex: " + std::to_string(w + 1));
        // Progress for the next world is checked even when that world is not available yet; the
        // travel lesson below needs it to be available.
        progress.CheckUnlockWorld(w + 1);
        if (w + 1 < gc->GetAvailableWorlds() && travelTutorial) travelTutorial();
    }
    if (RestaurantData* restaurant = RestaurantAt(player->CurrentWorldData(), r))
        restaurant->SetFullRestaurantReward(RESTAURANT_REWARD::GIVEN);
    // Comes before ConsumeReward, so the map has been told by the time the reward changes the
    // player.
    if (m_wi) m_wi->DontUpdateNextGems();
    m_reward->ConsumeReward(*player);
    // Starts the flight at the gem display, or at the window itself when that reference is not
    // set.
    GemFeedback.Raise(gemsRect ? gemsRect->GetNode()->Position() : GetNode()->Position(), 0);
    // The very end of the content: the fourth world's first restaurant finished on its 40th level.
    if (progress.GetLastWorldUnlocked() == 3 && w == 3 && progress.GetLastRestaurantUnlockedInWorld(3) <= 0 &&
        progress.GetLastLevelInRestaurant(3, 0) == 39 && progress.GetStarsInLevel(w, r, 39) >= 3 && m_wi) {
        // World and level indices count from 0, so 3 is the fourth world and 39 the 40th level,
        // which must also have its three stars.
        m_wi->OpenUndeConstrucionPanel();
    }
    // The closer is optional; without one the window is switched off directly.
    if (auto* closer = GetNode()->GetComponent<WindowCloser>()) {
        closer->CloseWindow();
    } else {
        GetNode()->SetActive(false);
    }
}
