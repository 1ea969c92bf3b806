#pragma once
// The window the world map shows when the player has finished a restaurant: its completion reward (gems and
// minutes of infinite hearts) and a claim button. The claim grants the reward, reports the finished restaurant,
// opens the next world's progress after a world's last restaurant (with the travel lesson when that world is
// available), and flies the gems to the currency bar.

#include <functional>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace engine {
class AudioClip;
class RectTransform;
class Text;
}  // namespace engine

class DailyLoginReward;
class WorldInterface;

class RestaurantCompletedPanel : public engine::Component {
public:
    // (position, gems) the reward was granted; the map flies gems from the position (the window granted them
    // itself, so it announces 0).
    static engine::StaticEvent<engine::Vec3, int> GemFeedback;

    // Scene references.
    engine::Text* amountGems = nullptr;
    engine::Text* amountInfiniteLife = nullptr;
    engine::RectTransform* gemsRect = nullptr;
    std::shared_ptr<const engine::AudioClip> rewardClip;
    // The map's lesson runner's travel lesson, set by the runner: the claim that finishes a world runs it when the
    // next world is available.
    std::function<void()> travelTutorial;

    // Shows the reward for the finished restaurant and marks it pending; `totalRestaurantsInWorld` is the index
    // of the world's last restaurant.
    void ShowRewardPanel(std::shared_ptr<const DailyLoginReward> reward, int totalRestaurantsInWorld,
                         WorldInterface* wi);
    // The claim button.
    void GiveReward();

    // The restaurant whose reward this window shows.
    int RewardRestaurant() const { return m_rewardRestaurant; }

private:
    std::shared_ptr<const DailyLoginReward> m_reward;
    WorldInterface* m_wi = nullptr;
    int m_totalRestaurants = 0;
    int m_rewardRestaurant = -1;
};
