#pragma once
// The world map's scene controller, one per world map scene ("World1" is world 0). It makes its world the current
// one, repairs the player's progress records of the world against the content, creates the world interface and
// decides what happens when the player arrives: the rewards of a won level fly first, then the window chain runs,
// and with no window due the current restaurant opens on the level the player goes on with; a pending restaurant
// reward opens its window at once. It shows the new-restaurant marker over the next restaurant to open (a tap on
// that restaurant, once its keys are there, runs the marker's unlock ceremony), answers the map's key and
// playable-level searches, and grants the completion reward of a finished restaurant.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {
class Material;
class Node;
}  // namespace engine

class DailyLoginReward;
class RestaurantSO;
class WorldAssetBundleSO;
class WorldInterface;
class WorldRestaurant;

class WorldMenuController final : public engine::Component {
public:
    // Logged on the map's first frame, followed by the scene's name ("World map shown: World1").
    static constexpr const char* kWorldMapShown = "World map shown: ";

    // While set, the map's delayed automatic opening of the current restaurant is skipped. Every window sets it
    // when it opens and clears it when it closes, even while another window is still up. Cleared between runs.
    static bool& InterruptAutoOpen;

    // Scene values.
    int myWorldIndex = 0;
    WorldAssetBundleSO* worldAssetBundle = nullptr;
    engine::Node* canvasParent = nullptr;
    std::shared_ptr<engine::Material> lockedMaterial;
    std::vector<WorldRestaurant*> worldRestaurants;
    // Where the new-restaurant marker stands while shown, and its offset from its restaurant.
    engine::Node* newRestaurantPanelParent = nullptr;
    engine::Vec3 positionOffset{0, 165, 0};
    // The map's lesson runner's current step (-1: no lesson); set by the runner when the scene is made. While a
    // lesson runs, the arrival leaves the map to it.
    std::function<int()> tutorialStep;
    // The runner's travel lesson, run when the arrival finds the world completed.
    std::function<void()> travelLesson;

    // Selects the restaurant unless the levels section is still being filled. The interface's requests, the map's
    // restaurants and the tutorial call it.
    void OpenRestaurant(int restaurantIndex);
    // Makes the restaurant the current one (with this world's customers) and opens its panel; an index outside
    // the world only sets the customers.
    void SelectRestaurant(int restaurantIndex);
    // The restaurant panel refused a restaurant for its keys: the insufficient-keys window.
    void PromptInsufficientKeysWindow(int restaurantIndex);
    // Locked look for every restaurant whose keys the world does not hold yet, and the new-restaurant marker.
    void UpdateRestaurantImages();
    // The marker's ceremony has ended: the restaurant opens, and the lock look follows once its grid is filled.
    void UnlockOverriddenRestaurant(int restaurantIndex);
    // The restaurant-completed window with the completion reward.
    void GiveUnlockRestaurantReward();
    // 30 minutes of infinite hearts and 10 gems.
    static std::shared_ptr<DailyLoginReward> GetRewardForUnlockingRestaurant();
    // Opens the first restaurant with a level that still gives a key, on that level.
    void FindKeysInWorld();
    // The same, or, when every key is found, the last level short of three stars (or the last unlocked world).
    void FindPlayableLevel();
    // The backend's tuning of this world's levels (title data "World" + index), then the world's keys recounted,
    // then the root's remote tuning of the first world's level. Also runs on every title-data refresh while
    // enabled.
    void UpdateRestaurantSOWithRemoteConfig();

    const std::vector<RestaurantSO*>& RestaurantsSO() const { return restaurantsSettings; }
    const std::vector<RestaurantSO*>& GetWorldRestaurants() const { return restaurantsSettings; }
    WorldInterface* GetWorldInterface() const { return worldInterface; }
    const std::vector<WorldRestaurant*>& WorldRestaurants() const { return worldRestaurants; }
    int FirstLevelIndex() const { return firstLevelIndex; }
    int OverriddenRestaurant() const { return _overriddenRestaurant; }

protected:
    // The world becomes current on the root, the map's restaurants learn theirs, 30 frames a second.
    void Awake() override;
    // The progress repair, the interface, and the arrival decision.
    void Start() override;
    // Listens to the restaurant panel's refusals while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckWorldData();
    void CheckWorldDataIntegrity();
    void GameFlux();
    void GameWinFlux();
    void GameLostFlux();
    void ShowRewards();
    // A lesson runs: the last level's rewards fly with its coins and gems, then the lesson goes on.
    void ShowRewardsWithTutorial();
    void AfterShowRewards();
    void ShowCompletedWorldPanel();
    void FindNextNewRestaurant();
    engine::Vec3 RestaurantPosition(int restaurantIndex) const;
    void SetUpGameWindowFlux();
    // Runs the step once the scene loader shows the scene, or now when no change is showing it.
    void WhenSceneShown(void (WorldMenuController::*step)());
    void AfterHatLost();
    engine::Routine AfterHatLostCR();
    engine::Routine AutoOpenRestaurant(float extraDelay);
    int CurrentRestaurantIndex() const;

    std::vector<RestaurantSO*> restaurantsSettings;
    WorldInterface* worldInterface = nullptr;
    engine::RoutineHandle openRestaurantCR;
    int _overriddenRestaurant = -1;
    int firstLevelIndex = 0;
    engine::Subscription sceneShown;
    engine::Subscription rewardsLanded;
    engine::Subscription afterUnlock;
    engine::Subscription openRequests;
    engine::SubscriptionSet listeners;
};
