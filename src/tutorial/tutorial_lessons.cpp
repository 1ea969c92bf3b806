// The world map's lessons as step tables.
#include "tutorial/tutorial_lessons.h"

#include <functional>
#include <vector>

#include "online/analytics/firebase_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/tutorial_highlight_element.h"
#include "tutorial/tutorial_manager.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/world_menu_controller.h"
#include "ui/worldmap/world_restaurant.h"

namespace tutorial_lessons {

namespace {

// One step: what it shows; it leaves the runner's continuation that leads on.
using Step = std::function<void(TutorialManager&, WorldMenuController&)>;

void Ftue(const char* code) {
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->LogFirstTimeUserExperience(code);
}

engine::Button* FirstRestaurantButton(WorldMenuController& map) {
    const auto& spots = map.WorldRestaurants();
    return spots.empty() || !spots.front() ? nullptr : spots.front()->GetNode()->GetComponent<engine::Button>();
}

engine::RectTransform* FirstRestaurantImage(WorldMenuController& map) {
    const auto& spots = map.WorldRestaurants();
    engine::Image* image = spots.empty() || !spots.front() ? nullptr : spots.front()->RestaurantImage();
    return image ? image->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
}

// The Play button of the open restaurant panel's levels section.
engine::Button* PlayButton(WorldMenuController& map) {
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
        for (RestaurantLevelsDetails* levels : scene.Root(i)->GetComponentsInChildren<RestaurantLevelsDetails>(true)) {
            for (engine::Button* button : levels->GetNode()->GetComponentsInChildren<engine::Button>(true)) {
                if (button->GetNode()->Name() == "PlayButton") return button;
            }
        }
    }
    (void)map;
    return nullptr;
}

void Next(const std::vector<Step>& steps, TutorialManager& runner, WorldMenuController& map);

// The first restaurant and its Play button.
const std::vector<Step>& TutorialAfter1_1() {
    static const std::vector<Step> steps = {
        [](TutorialManager& runner, WorldMenuController& map) {
            Ftue("002");
            runner.currentStep = 1;
            TutorialAfter1_1()[1](runner, map);
        },
        [](TutorialManager& runner, WorldMenuController& map) {
            Log::Info("TutorialAfter1_1 - Step 0");
            Ftue("003");
            runner.highlightElement->GetNode()->SetActive(true);
            runner.highlightElement->ResetHighlightElement();
            runner.highlightElement->HighlightElement(FirstRestaurantImage(map), 0.05f);
            runner.interactable = false;
            runner.SetCurrentButtonWithDelay(FirstRestaurantButton(map), 0.6f, 0.05f);
            // Restaurant tapped: the panel's level grid is awaited, at most six seconds.
            runner.afterCurrentStep = [&runner, &map] {
                runner.interactable = false;
                runner.highlightElement->ResetHighlightElement();
                runner.highlightElement->ChangeBackgroundAlpha(true);
                runner.HideHand();
                runner.HideText();
                auto levelsReady = std::make_shared<engine::Subscription>();
                auto ready = [&runner, &map, levelsReady] {
                    *levelsReady = {};
                    runner.CancelStepFailSafe();
                    runner.auxAction = nullptr;
                    Next(TutorialAfter1_1(), runner, map);
                };
                runner.auxAction = ready;
                *levelsReady = RestaurantLevelsDetails::OnInstantiateLevels.Add(ready);
                runner.StartStepFailSafe(ready, "TutorialAfter1_1.WaitRestaurantLevels",
                                         TutorialManager::STEP_FAILSAFE_TIMEOUT);
                // The panel fills its grid within the tap that opened it: nothing more to wait for.
                if (engine::Button* play = PlayButton(map); play && play->GetNode()->ActiveInHierarchy()) ready();
            };
        },
        [](TutorialManager& runner, WorldMenuController& map) {
            Log::Info("TutorialAfter1_1 - Step 1");
            Ftue("004");
            map.OpenRestaurant(0);
            runner.highlightElement->GetNode()->SetActive(true);
            runner.SetCurrentButton(PlayButton(map));
            runner.afterCurrentStep = [&runner, &map] { Next(TutorialAfter1_1(), runner, map); };
        },
        [](TutorialManager& runner, WorldMenuController& /*map*/) {
            Log::Info("TutorialAfter1_1 - Step 2");
            Ftue("005");
            runner.EndTutorial();
        },
    };
    return steps;
}

void Next(const std::vector<Step>& steps, TutorialManager& runner, WorldMenuController& map) {
    ++runner.currentStep;
    if (runner.currentStep >= 0 && runner.currentStep < static_cast<int>(steps.size())) {
        steps[runner.currentStep](runner, map);
    }
}

const std::vector<Step>* Lesson(const std::string& lesson) {
    if (lesson == "TutorialAfter1_1") return &TutorialAfter1_1();
    return nullptr;
}

}  // namespace

bool Has(const std::string& lesson) {
    return Lesson(lesson) != nullptr;
}

void Run(const std::string& lesson, TutorialManager& runner, WorldMenuController& map) {
    const std::vector<Step>* steps = Lesson(lesson);
    if (!steps || runner.currentStep < 0 || runner.currentStep >= static_cast<int>(steps->size())) return;
    (*steps)[runner.currentStep](runner, map);
}

}  // namespace tutorial_lessons
