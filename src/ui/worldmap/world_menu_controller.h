#pragma once
// The world map's scene controller, one per world map scene ("World1" is world 0). It makes its world the current
// one, repairs the player's progress records of the world against the content, creates the world interface and
// decides what happens when the player arrives: after a won or lost level the window chain runs once the scene
// shows, and with no window due the current restaurant opens, on the level the player goes on with. Selecting a
// restaurant makes it the root controller's current one and opens its panel.
//
// Still to come: the rewards feedback after a level, the restaurant-completed and world-completed windows, the
// new-restaurant marker and its unlock, the lost-streak window, the key and level searches and the tutorial's part.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace engine {
class Material;
class Node;
}  // namespace engine

class RestaurantSO;
class WorldAssetBundleSO;
class WorldInterface;
class WorldRestaurant;

class WorldMenuController : public engine::Component {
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
    // The map's lesson runner's current step (-1: no lesson); set by the runner when the scene is made. While a
    // lesson runs, the arrival leaves the map to it.
    std::function<int()> tutorialStep;

    // Selects the restaurant unless the levels section is still being filled. The interface's requests, the map's
    // restaurants and the tutorial call it.
    void OpenRestaurant(int restaurantIndex);
    // Makes the restaurant the current one (with this world's customers) and opens its panel; an index outside
    // the world only sets the customers.
    void SelectRestaurant(int restaurantIndex);
    // The restaurant panel refused a restaurant for its keys.
    void PromptInsufficientKeysWindow(int restaurantIndex);
    // Locked look for every restaurant whose keys the world does not hold yet.
    void UpdateRestaurantImages();
    // The backend's tuning of this world's levels (title data "World" + index), then the world's keys recounted,
    // then the root's remote tuning of the first world's level. Also runs on every title-data refresh while
    // enabled.
    void UpdateRestaurantSOWithRemoteConfig();

    const std::vector<RestaurantSO*>& RestaurantsSO() const { return restaurantsSettings; }
    const std::vector<RestaurantSO*>& GetWorldRestaurants() const { return restaurantsSettings; }
    WorldInterface* GetWorldInterface() const { return worldInterface; }
    const std::vector<WorldRestaurant*>& WorldRestaurants() const { return worldRestaurants; }
    int FirstLevelIndex() const { return firstLevelIndex; }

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
    void AfterShowRewards();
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
    engine::Subscription openRequests;
    engine::SubscriptionSet listeners;
};
