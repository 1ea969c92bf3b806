// The world map's lesson runner in each world-map scene.
#include "tutorial/tutorial_wiring.h"

#include <string>

#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "data/content/content_database.h"
#include "data/content/daily_login_reward.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/powerup_details.h"
#include "data/content/powerups.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/event.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "tutorial/tutorial_lessons.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_select_world.h"
#include "tutorial/tutorial_selection.h"
#include "ui/boosts/boost_bubble.h"
#include "ui/boosts/boost_templates.h"
#include "ui/worldmap/restaurant_completed_panel.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_menu_controller.h"
#include "ui/worldmap/world_restaurant.h"
#include "ui/worldselector/world_selector_controller.h"

namespace tutorial_wiring {

namespace {

// The bundles of the first plate level's lesson and of every later plate level (content/tutorial).
constexpr const char* kAfter5Reward = "Tutorial.After5Reward";
constexpr const char* kPlateLevelReward = "Tutorial.PlateLevelReward";

// Lives in the world-map scene: makes the runner once the map has set itself up, then starts the armed lesson
// when the scene has been shown.
class WorldMapTutorialHook : public engine::Component {
public:
    WorldMenuController* map = nullptr;
    const ContentDatabase* content = nullptr;

protected:
    // On the scene's creation, before the map's own set-up reads it: the arrival's lesson.
    void Awake() override {
        sceneShown = SceneLoader::OnLoadSceneHide.Add([this] {
            shown = true;
            sceneShown = {};
            if (runner && armed) Begin();
        });
        GameController* controller = GameController::Instance.Get();
        NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
        if (!map || !record) return;
        TutorialFacts facts;
        facts.flag = [](std::string_view key) { return Preferences::GetInt(key, 0) != 0; };
        facts.piggyBankTutorialDone = true;  // the shop's piggy-bank lesson has no listener on this map yet
        selection = CheckTutorial(*record->progress, facts);
        if (selection.unlockRestaurantLesson) {
            restaurantReward =
                RestaurantCompletedPanel::GemFeedback.Add([this](engine::Vec3, int) { UnlockRestaurant(); });
        }
        if (selection.lesson.empty()) return;
        if (!tutorial_lessons::Has(selection.lesson)) {
            Log::Info("Tutorial: " + selection.lesson + " is not offered on this map");
            return;
        }
        armed = true;
        WorldMenuController::InterruptAutoOpen = true;
        map->tutorialStep = [this] { return runner ? runner->currentStep : (armed ? 0 : -1); };
    }
    // Once the map has made its interface: the runner's layer over it.
    void Start() override {
        WorldInterface* worldInterface = map ? map->GetWorldInterface() : nullptr;
        engine::Canvas* canvas =
            worldInterface ? worldInterface->GetNode()->GetComponentInParent<engine::Canvas>() : nullptr;
        if (!canvas) {
            armed = false;
            WorldMenuController::InterruptAutoOpen = false;
            return;
        }
        PlaceFreezeHint();
        runner = TutorialManager::Create(canvas->GetNode());
        runner->worldInterfaceInstance = worldInterface;
        runner->m_wmc = map;
        if (engine::Node* button = worldInterface->GetNode()->Find("SafeArea/TopBar/WorldButton")) {
            runner->worldSelectorButton = button->GetComponent<engine::Button>();
        }
        map->travelLesson = [this] {
            if (runner) runner->ShowTravelTutorial();
        };
        if (RestaurantCompletedPanel* completed = worldInterface->CompleteRestaurantPanel()) {
            completed->travelTutorial = [runner = engine::Ref<TutorialManager>(runner)] {
                if (TutorialManager* alive = runner.Get()) alive->ShowTravelTutorial();
            };
        }
        const ContentDatabase& bundles = content ? *content : ContentDatabase::Main();
        runner->tutorialAfter5Reward = bundles.Get<DailyLoginReward>(kAfter5Reward);
        runner->level8PlateReward = bundles.Get<DailyLoginReward>(kPlateLevelReward);
        if (armed) armed = runner->Arm(selection, [] {});
        // With no lesson its layer lets the map's presses through.
        if (!armed) runner->BlockMap(false);
        if (armed && (shown || !SceneChanging())) Begin();
    }
    void OnDestroy() override {
        if (map) map->travelLesson = nullptr;
        if (map) map->tutorialStep = nullptr;
    }

private:
    static bool SceneChanging() {
        SceneLoader* loader = SceneLoader::instance.Get();
        return loader && loader->ChangingScene();
    }
    // The armed lesson, once the last level's rewards have landed. The daily-reward lesson would wait for the
    // daily-reward check, which this map does not make: it starts with the others.
    void Begin() {
        if (begun || !runner || !map) return;
        begun = true;
        runner->BlockMap(true);
        runner->WaitForRewardFeedbackThen([this] {
            if (runner && map) tutorial_lessons::Run(selection.lesson, *runner, *map);
        });
    }

    // The freeze boost's hint beside the restaurant where it unlocks; the freeze lesson points at it.
    void PlaceFreezeHint() {
        const PowerUpPricesSO* prices = BoostTemplates::RegisteredPrices();
        if (!map || !prices) return;
        const PowerupDetails& freeze = (*prices)[POWERUPS::FREEZE];
        const auto& spots = map->WorldRestaurants();
        const int at = freeze.UnlockRestaurant();
        if (freeze.UnlockWorld() != map->myWorldIndex || at < 0 || at >= static_cast<int>(spots.size()) || !spots[at]) {
            return;
        }
        auto* hintRect = engine::Place(spots[at]->GetNode(), "FreezeBubble", {0.5f, 0.5f}, {95, 105}, {96, 96});
        auto* hint = hintRect->GetNode()->AddComponent<BoostBubble>();
        hint->pwupPrices = prices;
        hint->pwup = POWERUPS::FREEZE;
        hint->wmc = map;
        auto* bubbleRect = engine::Place(hintRect->GetNode(), "Bubble", {0.5f, 0.5f}, {0, 0}, {96, 96});
        bubbleRect->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Bubble";
        auto* icon = engine::Place(bubbleRect->GetNode(), "Icon", {0.5f, 0.5f}, {0, 4}, {64, 64});
        auto* picture = icon->GetNode()->AddComponent<engine::Image>();
        picture->sprite = BoostTemplates::BoostPicture(static_cast<int>(POWERUPS::FREEZE));
        picture->raycastTarget = false;
        bubbleRect->GetNode()->AddComponent<engine::Button>();
        bubbleRect->GetNode()->AddComponent<engine::ButtonClick>([hint] { hint->OnClick(); });
        bubbleRect->GetNode()->SetActive(false);
        hint->bubble = bubbleRect->GetNode();
    }

    // The unlock lesson, when no other one runs.
    void UnlockRestaurant() {
        if (!runner || !map || runner->currentStep != -1) return;
        runner->currentStep = 0;
        runner->BlockMap(true);
        tutorial_lessons::Run("TutorialUnlockRestaurant", *runner, *map);
    }

    engine::Subscription sceneShown;
    engine::Subscription restaurantReward;
    TutorialManager* runner = nullptr;
    TutorialSelection selection;
    bool shown = false;
    bool armed = false;
    bool begun = false;
};

}  // namespace

void Install(const ContentDatabase* content) {
    static engine::Subscription loaded;
    loaded = engine::SceneManager::SceneLoaded.Add([content](engine::Scene& scene) {
        for (int i = 0; i < scene.RootCount(); ++i) {
            auto* carousel = scene.Root(i)->GetComponentInChildren<WorldSelectorController>(true);
            if (carousel && carousel->worldSelectTutorial) {
                TutorialSelectWorld::Create(carousel->worldSelectTutorial, carousel);
                return;
            }
            if (auto* map = scene.Root(i)->GetComponentInChildren<WorldMenuController>(true)) {
                // Made inactive so that its creation sees the map.
                engine::Node* node = engine::Node::Create("WorldMapTutorial");
                node->SetActive(false);
                auto* hook = node->AddComponent<WorldMapTutorialHook>();
                hook->map = map;
                hook->content = content;
                node->SetActive(true);
                return;
            }
        }
    });
}

}  // namespace tutorial_wiring
