// The world map's lessons as step tables.
#include "tutorial/tutorial_lessons.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "data/content/powerups.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_highlight_element.h"
#include "tutorial/tutorial_manager.h"
#include "ui/boosts/boost_bubble.h"
#include "ui/boosts/boost_purchase_button.h"
#include "ui/boosts/boost_store_page.h"
#include "ui/widget_builders.h"
#include "ui/worldmap/level_selector.h"
#include "ui/worldmap/new_restaurant_panel.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/upgrades/restaurant_upgradable_details.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_menu_controller.h"
#include "ui/worldmap/world_restaurant.h"

namespace tutorial_lessons {

namespace {

using CHEF_POS = TutorialManager::CHEF_POS;

// One step: what it shows; it leaves the runner's continuation that leads on.
using Step = std::function<void(TutorialManager&, WorldMenuController&)>;
// The name is what Lookup compares, and runner.currentStep is the index into the steps. Every
// lesson is a static inside its own function, so references to it held by waiting continuations
// stay valid. Steps reach their lesson by calling that function, which works because they run
// after the static has been built.
struct Lesson {
    const char* name;
    std::vector<Step> steps;
};

// What the lessons point at, under the map's interface.
namespace targets {
// Paths below the node of the map's interface. A node renamed there has to be renamed here too, or
// Find logs a warning and the step goes on without its target. The two paths ending in a slash are
// completed with a boost's name.
constexpr const char* kLevelsParent = "RestaurantPanel/Levels/Grid/Content";
constexpr const char* kToolsParent = "RestaurantPanel/Tools/Scroll/Viewport/Grid";
constexpr const char* kTools = "RestaurantPanel/Tabs/ToolsTab";
constexpr const char* kLevels = "RestaurantPanel/Tabs/LevelsTab";
constexpr const char* kUpgradeTools = "RestaurantPanel/Tools/Details/UpgradeButton";
constexpr const char* kPlay = "RestaurantPanel/Levels/Incomplete/PlayButton";
constexpr const char* kBoosts = "RestaurantPanel/Levels/Incomplete/Boosts/";
constexpr const char* kStore = "BoostStore";
constexpr const char* kStoreTiles = "BoostStore/Page/Panel/";
}  // namespace targets

// Gives null, with a warning in the log, when the map has no interface or the path leads nowhere.
engine::Node* Find(WorldMenuController& map, const std::string& path) {
    WorldInterface* screen = map.GetWorldInterface();
    engine::Node* node = screen ? screen->GetNode()->Find(path) : nullptr;
    if (!node) Log::Warning("Tutorial: no " + path + " on the map");
    return node;
}

// Null can mean a missing node, which Find has logged, or a node without a button, which is not
// logged.
engine::Button* ButtonAt(WorldMenuController& map, const std::string& path) {
    engine::Node* node = Find(map, path);
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

// Child `index` of a list the lessons address by position.
engine::Node* ChildOf(WorldMenuController& map, const std::string& list, int index) {
    engine::Node* parent = Find(map, list);
    // An index past the end gives null, for example when the grid holds fewer levels than the
    // lesson expects.
    return parent && index >= 0 && index < parent->ChildCount() ? parent->Child(index) : nullptr;
}

engine::Button* ChildButton(WorldMenuController& map, const std::string& list, int index) {
    engine::Node* child = ChildOf(map, list, index);
    return child ? child->GetComponent<engine::Button>() : nullptr;
}

// Null when the store's node is not on the map or does not carry the page component. Callers test
// the result, so the lesson goes on without the store.
BoostStorePage* Store(WorldMenuController& map) {
    engine::Node* node = Find(map, targets::kStore);
    return node ? node->GetComponent<BoostStorePage>() : nullptr;
}

// The enum value is the index into PowerupNames, and the name found there is also the name of the
// tile's node. The order of the enum, the list of names and the nodes must therefore agree. Toggle
// relies on the same match.
BoostPurchaseButton* Tile(WorldMenuController& map, POWERUPS boost) {
    engine::Node* node = Find(map, targets::kStoreTiles + PowerupNames()[static_cast<size_t>(boost)]);
    return node ? node->GetComponent<BoostPurchaseButton>() : nullptr;
}

// Null for a missing tile or one without a claim button, so the result of Tile can be passed in
// untested.
engine::Button* TileButton(BoostPurchaseButton* tile) {
    return tile && tile->claimButton ? tile->claimButton->GetComponent<engine::Button>() : nullptr;
}

engine::Button* Toggle(WorldMenuController& map, POWERUPS boost) {
    return ButtonAt(map, targets::kBoosts + PowerupNames()[static_cast<size_t>(boost)]);
}

// Without analytics the code is dropped and the lesson carries on.
void Ftue(const char* code) {
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->LogFirstTimeUserExperience(code);
}

// Lesson flags are integers where 1 means set; BoostSteps reads one back with 0 as the default.
void StoreFlag(const char* flag) {
    Preferences::SetInt(flag, 1);
}

// Null as long as there is no game controller or no player record, so callers have to test it.
RestaurantData* CurrentRestaurant() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    return record ? record->Progress().CurrentRestaurantData() : nullptr;
}

// The first entry of the map's list of restaurants; null when the list is empty or that entry is.
engine::Button* FirstRestaurantButton(WorldMenuController& map) {
    const auto& spots = map.WorldRestaurants();
    return spots.empty() || !spots.front() ? nullptr : spots.front()->GetNode()->GetComponent<engine::Button>();
}

// The picture is what gets the spotlight, while the press is taken by the button from
// FirstRestaurantButton. They are looked up separately because they can be different nodes.
engine::RectTransform* FirstRestaurantImage(WorldMenuController& map) {
    const auto& spots = map.WorldRestaurants();
    engine::Image* image = spots.empty() || !spots.front() ? nullptr : spots.front()->RestaurantImage();
    return image ? image->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
}

// Shows or hides the spotlight's object and nothing else: holes, rings and backdrop keep their
// last state, so a step that needs a particular look has to set it.
void Overlay(TutorialManager& runner, bool on) {
    if (runner.highlightElement) runner.highlightElement->GetNode()->SetActive(on);
}

// Overlay on, holes closed, backdrop clear: the map shows through while the lesson waits.
void ClearOverlay(TutorialManager& runner) {
    Overlay(runner, true);
    if (!runner.highlightElement) return;
    runner.highlightElement->ResetHighlightElement();
    runner.highlightElement->ChangeBackgroundAlpha(true);
}

// Runs the step currentStep names, without moving on. An index outside the table does nothing,
// which covers both -1, where no lesson is running, and a Next called on the last step.
void Go(const Lesson& lesson, TutorialManager& runner, WorldMenuController& map) {
    if (runner.currentStep < 0 || runner.currentStep >= static_cast<int>(lesson.steps.size())) return;
    lesson.steps[runner.currentStep](runner, map);
}

// Counts up before running, so from -1 it starts a lesson at step 0. A step that wants to jump
// sets currentStep itself and calls Go instead.
void Next(const Lesson& lesson, TutorialManager& runner, WorldMenuController& map) {
    ++runner.currentStep;
    Go(lesson, runner, map);
}

// The continuations.
std::function<void()> NextStep(const Lesson& lesson, TutorialManager& runner, WorldMenuController& map) {
    // The references are kept until the continuation is called. The lesson is static, but the
    // runner and the map must still be there at that moment.
    return [&lesson, &runner, &map] { Next(lesson, runner, map); };
}
std::function<void()> SameStep(const Lesson& lesson, TutorialManager& runner, WorldMenuController& map) {
    // The step is read when the continuation is called, not when it is made. A step can thus store
    // its destination in currentStep first and leave this behind: with currentStep set to 3, the
    // later call runs step 3 and not 4.
    return [&lesson, &runner, &map] { Go(lesson, runner, map); };
}

// The next step when the event is raised; the step it leads to drops the subscription first.
template <class Event>
void NextStepOn(Event& event, const Lesson& lesson, TutorialManager& runner, WorldMenuController& map) {
    // With no continuation left for a press, the event alone leads on; otherwise a press and the
    // event could each advance the lesson.
    runner.afterCurrentStep = nullptr;
    runner.stepEvent = event.Add([&lesson, &runner, &map](auto&&...) {
        runner.stepEvent = {};
        Next(lesson, runner, map);
    });
}

// The shop's closing: the boost store has no closing event of its own, so the runner watches its page.
void NextStepOnStoreClosed(const Lesson& lesson, TutorialManager& runner, WorldMenuController& map) {
    runner.afterCurrentStep = nullptr;
    runner.stepEvent = {};
    BoostStorePage* store = Store(map);
    engine::Node* page = store ? store->page : nullptr;
    // Without a page there is no closing to wait for, so the lesson moves on at once instead of
    // waiting forever.
    if (!page) {
        Next(lesson, runner, map);
        return;
    }
    // The coroutine takes its values as parameters because those are copied into its frame.
    // Captures would live in the lambda object, which is gone at the end of this statement while
    // the coroutine is still waiting.
    runner.StartRoutine([](engine::Node* watched, const Lesson* lesson, TutorialManager* runner,
                           WorldMenuController* map) -> engine::Routine {
        // ActiveSelf looks at the page's own switch, so hiding a parent of the page does not count
        // as closing the store.
        co_await engine::Wait::Until([watched] { return !watched->ActiveSelf(); });
        Next(*lesson, *runner, *map);
    }(page, &lesson, &runner, &map));
}

// A lesson that only opens a restaurant's panel (it stores nothing, so it comes back on every such arrival).
Step EndAndOpen(int restaurant) {
    // The lesson is ended before the panel opens, so the panel comes up with no lesson running.
    // Restaurants are counted from 0.
    return [restaurant](TutorialManager& runner, WorldMenuController& map) {
        runner.EndTutorial();
        map.OpenRestaurant(restaurant);
    };
}

const Lesson& TutorialAfter1_1();
const Lesson& TutorialAfter5_1();
const Lesson& TutorialAfter3_1();
const Lesson& TutorialAfter7_1();

// The first restaurant and its Play button.
const Lesson& TutorialAfter1_1() {
    static const Lesson lesson{"TutorialAfter1_1",
                               {
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Ftue("002");
                                       // Entry 0 reports its code and jumps to entry 1. The step
                                       // numbers in this lesson's log are therefore one behind the
                                       // table: "Step 0" is entry 1.
                                       runner.currentStep = 1;
                                       Go(TutorialAfter1_1(), runner, map);
                                   },
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter1_1 - Step 0");
                                       Ftue("003");
                                       Overlay(runner, true);
                                       runner.highlightElement->ResetHighlightElement();
                                       // The 0.05 comes on top of the spotlight's own margin: with
                                       // the defaults the hole's margin is 0.1 and the ring is 160
                                       // units larger than the picture.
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
                                           // The subscription is shared because `ready` is copied
                                           // into the event, into auxAction and into the time-out.
                                           // Whichever copy runs has to release the same
                                           // subscription; one held by value would be a separate
                                           // object in every copy and could not be released from
                                           // the others.
                                           auto levelsReady = std::make_shared<engine::Subscription>();
                                           auto ready = [&runner, &map, levelsReady] {
                                               *levelsReady = {};
                                               // Whichever of the routes comes first closes the
                                               // others: the event is dropped above, then the
                                               // time-out and auxAction. Without this a late
                                               // time-out would call Next a second time and skip a
                                               // step.
                                               runner.CancelStepFailSafe();
                                               runner.auxAction = nullptr;
                                               Next(TutorialAfter1_1(), runner, map);
                                           };
                                           runner.auxAction = ready;
                                           *levelsReady = RestaurantLevelsDetails::OnInstantiateLevels.Add(ready);
                                           // Should the levels never be reported, the time-out
                                           // runs the same function, so the lesson moves on
                                           // instead of standing still behind the overlay.
                                           runner.StartStepFailSafe(ready, "TutorialAfter1_1.WaitRestaurantLevels",
                                                                    TutorialManager::STEP_FAILSAFE_TIMEOUT);
                                           // The panel fills its grid within the tap that opened it: nothing more to
                                           // wait for.
                                           if (engine::Button* play = ButtonAt(map, targets::kPlay);
                                               play && play->GetNode()->ActiveInHierarchy()) {
                                               // An active Play button shows that the grid was
                                               // filled before the subscription existed. That event
                                               // has passed, and without this call the player would
                                               // wait for the time-out.
                                               ready();
                                           }
                                       };
                                   },
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter1_1 - Step 1");
                                       Ftue("004");
                                       // This step can also be reached through the time-out, so it
                                       // opens the first restaurant itself instead of counting on
                                       // the earlier tap.
                                       map.OpenRestaurant(0);
                                       Overlay(runner, true);
                                       runner.SetCurrentButton(ButtonAt(map, targets::kPlay));
                                       runner.afterCurrentStep = NextStep(TutorialAfter1_1(), runner, map);
                                   },
                                   [](TutorialManager& runner, WorldMenuController& /*map*/) {
                                       Log::Info("TutorialAfter1_1 - Step 2");
                                       Ftue("005");
                                       runner.EndTutorial();
                                   },
                               }};
    return lesson;
}

// The first plate level: its button, then the lesson's reward.
const Lesson& TutorialAfter5_1() {
    static const Lesson lesson{
        "TutorialAfter5_1",
        {
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialAfter5_1 - Step 0");
                ClearOverlay(runner);
                // Subscribed before the panel is opened: the grid is filled while it opens, and a
                // later subscription would miss the event.
                NextStepOn(RestaurantLevelsDetails::OnInstantiateLevels, TutorialAfter5_1(), runner, map);
                map.OpenRestaurant(0);
            },
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialAfter5_1 - Step 1");
                runner.stepEvent = {};
                // Position 2 is the third level in the grid. The list was just filled, which is
                // why the button is looked up here and not in the step before.
                runner.SetCurrentButtonWithDelay(ChildButton(map, targets::kLevelsParent, 2), 0.5f, 0);
                runner.UpdateTutorialText("Tutorial.After5_1.Step0", CHEF_POS::DOWN);
                runner.afterCurrentStep = NextStep(TutorialAfter5_1(), runner, map);
            },
            [](TutorialManager& runner, WorldMenuController& /*map*/) {
                Log::Info("TutorialAfter5_1 - Step 2");
                // From here on the popup is in charge: the pointers go and no continuation is
                // left, so a press on the map cannot advance the lesson while the reward is
                // pending.
                runner.HideTutorialPointers();
                runner.afterCurrentStep = nullptr;
                // The reward popup takes the claim.
                runner.BlockMap(false);
                // The runner is passed as a parameter and not captured, because the lambda object
                // does not live as long as the waiting coroutine.
                runner.StartRoutine([](TutorialManager* runner) -> engine::Routine {
                    if (runner->tutorialAfter5RewardDelay > 0) {
                        // Real seconds pass even when the game's time scale is 0. A delay of zero
                        // or less skips the wait and grants at once.
                        co_await engine::Wait::RealSeconds(runner->tutorialAfter5RewardDelay);
                    }
                    // "After2_1" is stored with the grant: a game killed while the popup shows grants it once.
                    runner->GrantGlobalReward(
                        runner->tutorialAfter5Reward, [runner] { runner->EndTutorial(); }, "After2_1");
                }(&runner));
            },
        }};
    return lesson;
}

// Kitchen tool upgrades: the tools tab, the plate tool and the first tool, then back to the levels.
const Lesson& TutorialAfter3_1() {
    // The path depends on which tools are still at level 0. Both: steps 0 to 6 in order. Only the
    // plate tool: 0, 1, 2, 5, 6. Only the first tool: 0, 3, 4, 5, 6. Neither: 0, 6. Steps 1 and 2
    // upgrade the list's first entry, steps 3 and 4 its second.
    static const Lesson lesson{"TutorialAfter3_1",
                               {
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter3_1 - Step 0");
                                       // Without restaurant data both conditions are false, so the
                                       // lesson goes straight to its last step.
                                       RestaurantData* restaurant = CurrentRestaurant();
                                       // Level 0 means not upgraded yet. The plate tool and the
                                       // first tool of zone 0 are tested separately, because the
                                       // player may have bought either one before the lesson came.
                                       const bool plateTool = restaurant && restaurant->GetZonePlateToolLevel(0) == 0;
                                       const bool firstTool = restaurant && restaurant->GetZoneToolLevel(0, 0) == 0;
                                       if (!plateTool && !firstTool) {
                                           // There is nothing left to teach, but the last step
                                           // still runs so that the flag is stored and the lesson
                                           // is ended properly.
                                           runner.currentStep = 6;
                                           Go(TutorialAfter3_1(), runner, map);
                                           return;
                                       }
                                       Overlay(runner, true);
                                       map.OpenRestaurant(0);
                                       if (plateTool) {
                                           runner.SetCurrentButtonWithDelay(ButtonAt(map, targets::kTools), 0.75f, 0);
                                           // Two continuations work in turn here: the press runs
                                           // afterCurrentStep, which subscribes to the list, and
                                           // the list's fill then runs auxAction, which changes
                                           // the step.
                                           runner.auxAction = NextStep(TutorialAfter3_1(), runner, map);
                                       } else {
                                           runner.SetCurrentButton(ButtonAt(map, targets::kTools));
                                           // The destination is stored ahead of time: SameStep
                                           // will run step 3 when the list has been filled.
                                           // NextStep would run step 4 and miss the choice of the
                                           // tool.
                                           runner.currentStep = 3;
                                           runner.auxAction = SameStep(TutorialAfter3_1(), runner, map);
                                       }
                                       runner.UpdateTutorialText("Tutorial.After4_1.Step0", CHEF_POS::UP);
                                       // The press opens the tools; the list's fill leads on.
                                       runner.afterCurrentStep = [&runner] {
                                           // Subscribing on the press means that a fill of the
                                           // list before it, for example while the panel opens,
                                           // does not move the lesson on.
                                           runner.stepEvent =
                                               RestaurantUpgradableDetails::OnFillUpgradeList.Add([&runner] {
                                                   runner.stepEvent = {};
                                                   // Called through a copy, so the function stays alive
                                                   // even if the step it runs puts something else into
                                                   // auxAction.
                                                   if (std::function<void()> aux = runner.auxAction) aux();
                                               });
                                       };
                                   },
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter3_1 - Step 1");
                                       runner.stepEvent = {};
                                       // Position 0 in the list is the plate tool; step 3 takes
                                       // position 1 for the first tool. The entries exist by now
                                       // because the list's fill led here.
                                       runner.SetCurrentButton(ChildButton(map, targets::kToolsParent, 0));
                                       runner.UpdateTutorialText("Tutorial.After4_1.Step1", CHEF_POS::DOWN);
                                       runner.afterCurrentStep = NextStep(TutorialAfter3_1(), runner, map);
                                   },
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter3_1 - Step 2");
                                       runner.SetCurrentButton(ButtonAt(map, targets::kUpgradeTools));
                                       runner.UpdateTutorialText("Tutorial.After4_1.Step2", CHEF_POS::DOWN);
                                       RestaurantData* restaurant = CurrentRestaurant();
                                       // The first tool is already upgraded, so the two steps
                                       // about it are left out: currentStep becomes 5 and the
                                       // press on the upgrade button leads straight back to the
                                       // levels tab.
                                       if (restaurant && restaurant->GetZoneToolLevel(0, 0) != 0) {
                                           runner.currentStep = 5;
                                           runner.afterCurrentStep = SameStep(TutorialAfter3_1(), runner, map);
                                       } else {
                                           runner.afterCurrentStep = NextStep(TutorialAfter3_1(), runner, map);
                                       }
                                   },
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter3_1 - Step 3");
                                       runner.stepEvent = {};
                                       // Reached either from the plate tool's upgrade or directly
                                       // from step 0, so nothing here may depend on steps 1 and 2
                                       // having run.
                                       runner.SetCurrentButton(ChildButton(map, targets::kToolsParent, 1));
                                       runner.UpdateTutorialText("Tutorial.After4_1.Step3", CHEF_POS::DOWN);
                                       runner.afterCurrentStep = NextStep(TutorialAfter3_1(), runner, map);
                                   },
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter3_1 - Step 4");
                                       // The same upgrade button as in step 2; it acts on the tool
                                       // chosen in the list, which is now the second entry.
                                       runner.SetCurrentButton(ButtonAt(map, targets::kUpgradeTools));
                                       runner.UpdateTutorialText("Tutorial.After4_1.Step4", CHEF_POS::DOWN);
                                       runner.afterCurrentStep = NextStep(TutorialAfter3_1(), runner, map);
                                   },
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter3_1 - Step 5");
                                       // Both upgrade routes meet here. The press on the levels
                                       // tab brings the player back to the list of levels and ends
                                       // the lesson through the next step.
                                       runner.SetCurrentButton(ButtonAt(map, targets::kLevels));
                                       runner.UpdateTutorialText("Tutorial.After4_1.Step5", CHEF_POS::DOWN);
                                       runner.afterCurrentStep = NextStep(TutorialAfter3_1(), runner, map);
                                   },
                                   [](TutorialManager& runner, WorldMenuController& /*map*/) {
                                       Log::Info("TutorialAfter3_1 - Step 6");
                                       // Every path through the table ends here, the one with
                                       // nothing to upgrade included, so the flag is stored in all
                                       // of them.
                                       StoreFlag("After3_1");
                                       runner.EndTutorial();
                                   },
                               }};
    return lesson;
}

// Keys: the grid's seventh level and the key it still gives.
const Lesson& TutorialAfter7_1() {
    static const Lesson lesson{
        "TutorialAfter7_1",
        {
            [](TutorialManager& runner, WorldMenuController& map) {
                // Entry 0 only passes on to entry 1, so the numbers in this lesson's log match the
                // table.
                runner.currentStep = 1;
                Go(TutorialAfter7_1(), runner, map);
            },
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialAfter7_1 - Step 1");
                ClearOverlay(runner);
                // As in the other lessons, the subscription has to exist before the panel opens
                // and fills its grid.
                NextStepOn(RestaurantLevelsDetails::OnInstantiateLevels, TutorialAfter7_1(), runner, map);
                map.OpenRestaurant(0);
            },
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialAfter7_1 - Step 2");
                runner.stepEvent = {};
                engine::Node* level = ChildOf(map, targets::kLevelsParent, 6);
                if (engine::Button* button = level ? level->GetComponent<engine::Button>() : nullptr) {
                    // Raising the button's own event picks the level just as a tap would, so the
                    // listeners of the button run before the key is looked up below.
                    button->onClick.Raise();
                }
                LevelSelector* selector = level ? level->GetComponent<LevelSelector>() : nullptr;
                engine::Node* target = selector ? selector->glowKey : nullptr;
                runner.HighlightWithDelay(target ? target->GetComponent<engine::RectTransform>() : nullptr, 1);
                // No button has to be pressed in this step. The one from an earlier step is
                // forgotten and its listener detached, so that pressing it does not count, and the
                // hand has nothing to point at.
                runner.currentButton = nullptr;
                runner.DetachCurrentButtonListener();
                runner.HideHand();
                runner.UpdateTutorialText("Tutorial.After7_1.Step0", CHEF_POS::MIDDLE);
                runner.afterCurrentStep = NextStep(TutorialAfter7_1(), runner, map);
                // Done last, with the text and the continuation already in place, so that a press
                // accepted from now on finds this step's continuation and not an older one.
                runner.UnlockInteraction();
            },
            [](TutorialManager& runner, WorldMenuController& /*map*/) {
                Log::Info("TutorialAfter7_1 - Step 3");
                // Stored at the end, so a lesson broken off while the key is highlighted leaves no
                // flag behind.
                StoreFlag("After7_1");
                runner.EndTutorial();
            },
        }};
    return lesson;
}

// A boost given for free in the store, then switched on for the next level: no burn, the coin multiplier and
// instant cook share these steps. `skipFlag` is set once the free pack was given, so an interrupted lesson never
// gives it twice.
struct BoostLesson {
    // Used in the log lines. The lesson's name for Lookup is given separately, and the two are the
    // same text in the lessons below.
    const char* name;
    // Counted from 0, and opened twice: once before the claim and once after it.
    int restaurant;
    POWERUPS boost;
    // Written right after the claim and read on step 0, where it decides whether the claim is
    // skipped.
    const char* givenFlag;
    // Written on the last step. An interruption after the claim leaves givenFlag set and this one
    // unset, and that is the state in which step 0 takes the short path.
    const char* doneFlag;
    const char* togglePrompt;  // bubble of the first toggle step
    const char* claimPrompt;   // bubble of the claim step
    const char* usePrompt;     // bubble of the last toggle step
};

// `self` is a function and not a reference because the steps are built while the lesson's static
// is still being initialised; calling it here would enter that initialisation again. The steps
// call it later, when they run. They also hold a copy of boostLesson, since the callers pass a
// temporary that is gone once this returns.
std::vector<Step> BoostSteps(const BoostLesson& boostLesson, const Lesson& (*self)()) {
    // Steps: 0 the claim skipped when given; 1 wait for the grid; 2 the toggle (no click); 3 the free claim;
    // 4 wait for the store's closing; 5 wait for the grid again; 6 the toggle (click); 7 done.
    return {
        [boostLesson, self](TutorialManager& runner, WorldMenuController& map) {
            Log::Info(std::string(boostLesson.name) + " - Step 0");
            // A first run goes through steps 0 to 7 in order. When the pack was given in an
            // earlier, interrupted run, the path is 0, 5, 6, 7: the toggle is still taught, but no
            // second pack is handed out.
            runner.currentStep = Preferences::GetInt(boostLesson.givenFlag, 0) != 0 ? 5 : 1;
            Go(self(), runner, map);
        },
        [boostLesson, self](TutorialManager& runner, WorldMenuController& map) {
            Log::Info(std::string(boostLesson.name) + " - Step 1");
            ClearOverlay(runner);
            // Subscribed first, because opening the restaurant fills the grid that raises the
            // event.
            NextStepOn(RestaurantLevelsDetails::OnInstantiateLevels, self(), runner, map);
            map.OpenRestaurant(boostLesson.restaurant);
        },
        [boostLesson, self](TutorialManager& runner, WorldMenuController& map) {
            Log::Info(std::string(boostLesson.name) + " - Step 2");
            runner.stepEvent = {};
            runner.SetCurrentButtonWithDelay(Toggle(map, boostLesson.boost), 0.85f, 0);
            // The press advances the lesson without working the toggle itself. The next step opens
            // the store on its own account, and the player has not been given the boost yet.
            runner.callButton = false;
            // Set one step ahead, so that the tile already carries it when step 3 opens the store.
            if (BoostPurchaseButton* tile = Tile(map, boostLesson.boost)) tile->forceUnlock = true;
            runner.UpdateTutorialText(boostLesson.togglePrompt, CHEF_POS::MIDDLE);
            runner.afterCurrentStep = NextStep(self(), runner, map);
        },
        [boostLesson, self](TutorialManager& runner, WorldMenuController& map) {
            Log::Info(std::string(boostLesson.name) + " - Step 3");
            // The suppressed toggle did not open the store, so the lesson does it, at the page of
            // this boost.
            if (BoostStorePage* store = Store(map)) store->OpenBoosts(boostLesson.boost);
            BoostPurchaseButton* tile = Tile(map, boostLesson.boost);
            // Claim mode is on for this step alone; step 4 switches it off again. A path that
            // leaves this step some other way has to do the same.
            if (tile) tile->ClaimMode(true);
            runner.SetCurrentButtonWithDelay(TileButton(tile), 0.5f, 0.1f);
            runner.UpdateTutorialText(boostLesson.claimPrompt, CHEF_POS::UP);
            runner.afterCurrentStep = NextStep(self(), runner, map);
        },
        [boostLesson, self](TutorialManager& runner, WorldMenuController& map) {
            Log::Info(std::string(boostLesson.name) + " - Step 4");
            // Stored as soon as the claim is pressed, before the wait for the store to close. If
            // the game is closed with the store still open, the next run starts after the claim.
            StoreFlag(boostLesson.givenFlag);
            if (BoostPurchaseButton* tile = Tile(map, boostLesson.boost)) tile->ClaimMode(false);
            runner.HideTutorialPointers();
            // The map's presses go to the store until it closes.
            runner.BlockMap(false);
            // The lesson now rests until the store's page is hidden. If the page cannot be found,
            // step 5 follows at once.
            NextStepOnStoreClosed(self(), runner, map);
        },
        [boostLesson, self](TutorialManager& runner, WorldMenuController& map) {
            Log::Info(std::string(boostLesson.name) + " - Step 5");
            // Takes back the release of step 4, so the map is under the lesson's control again. A
            // run that skipped the claim also comes through here.
            runner.BlockMap(true);
            ClearOverlay(runner);
            // The panel is opened anew and its grid awaited again, because the toggle is only
            // looked up once the list is there. On the short path this is the first opening.
            NextStepOn(RestaurantLevelsDetails::OnInstantiateLevels, self(), runner, map);
            map.OpenRestaurant(boostLesson.restaurant);
        },
        [boostLesson, self](TutorialManager& runner, WorldMenuController& map) {
            Log::Info(std::string(boostLesson.name) + " - Step 6");
            runner.stepEvent = {};
            Overlay(runner, true);
            // Unlike in step 2, callButton is left alone here, so the press also works the toggle
            // and the boost is switched on for the level.
            runner.SetCurrentButtonWithDelay(Toggle(map, boostLesson.boost), 0.85f, 0);
            runner.UpdateTutorialText(boostLesson.usePrompt, CHEF_POS::MIDDLE);
            runner.afterCurrentStep = NextStep(self(), runner, map);
        },
        [boostLesson](TutorialManager& runner, WorldMenuController& /*map*/) {
            Log::Info(std::string(boostLesson.name) + " - Step 7");
            // Separate from the flag of step 4: that one guards the gift, this one records that
            // the whole lesson was seen.
            StoreFlag(boostLesson.doneFlag);
            runner.EndTutorial();
        },
    };
}

const Lesson& TutorialAfter11_1() {
    // Taking the function's address does not call it, so it can stand inside the initialiser of
    // the function's own static. This lesson plays in the first restaurant, index 0.
    static const Lesson lesson{"TutorialAfter11_1", BoostSteps({"TutorialAfter11_1", 0, POWERUPS::NO_BURN,
                                                                "GivenNoBurn", "After11_1", "Tutorial.After11_1.Step2",
                                                                "Tutorial.After11_1.Step3", "Tutorial.After11_1.Step6"},
                                                               &TutorialAfter11_1)};
    return lesson;
}

const Lesson& TutorialAfter19_1() {
    // The same steps in the second restaurant, index 1, with flags of its own, so finishing one
    // boost's lesson leaves the others untouched.
    static const Lesson lesson{"TutorialAfter19_1", BoostSteps({"TutorialAfter19_1", 1, POWERUPS::MULTIPLY_COINS,
                                                                "GivenX2", "After19_1", "Tutorial.After19_1.Step1",
                                                                "Tutorial.After19_1.Step2", "Tutorial.After19_1.Step5"},
                                                               &TutorialAfter19_1)};
    return lesson;
}

const Lesson& TutorialAfter23_1() {
    // Also in the second restaurant. The three prompts are given in the order of the fields:
    // toggle, claim, use. Swapping two of them would still compile and put the wrong text on a
    // step.
    static const Lesson lesson{
        "TutorialAfter23_1",
        BoostSteps({"TutorialAfter23_1", 1, POWERUPS::INSTANT_COOK, "GivenInstantCook", "After23_1",
                    "Tutorial.After23_1.Step1", "Tutorial.After23_1.Step2", "Tutorial.After23_1.Step4"},
                   &TutorialAfter23_1)};
    return lesson;
}

// The map's freeze hint, the object the scene names "FreezeBubble".
BoostBubble* FreezeBubble() {
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    // Searches the scene from its roots because the hint is found by its node's name and not by a
    // path under the map's interface. The first match is taken; without one the log gets a warning
    // and the callers go on without the hint.
    for (int i = 0; i < scene.RootCount(); ++i) {
        for (BoostBubble* hint : scene.Root(i)->GetComponentsInChildren<BoostBubble>(true)) {
            if (hint->GetNode()->Name() == "FreezeBubble") return hint;
        }
    }
    Log::Warning("Tutorial: no FreezeBubble on the map");
    return nullptr;
}

// The freeze boost: its hint on the map, then a free pack in the store.
const Lesson& TutorialAfter22_1() {
    // Shorter than the boost lessons built by BoostSteps: the claim is the last press, so there is
    // no second flag and no wait for the store to close.
    static const Lesson lesson{
        "TutorialAfter22_1",
        {
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialAfter22_1 - Step 0");
                BoostBubble* hint = FreezeBubble();
                Overlay(runner, true);
                // The button belongs to the bubble and not to the map's panels, so it is looked
                // for below the hint's node.
                engine::Button* button = hint ? hint->GetNode()->GetComponentInChildren<engine::Button>(true) : nullptr;
                if (hint) hint->OpenBubble();
                runner.SetCurrentButton(button);
                // The press on the bubble is only a signal to go on. Step 1 opens the store and
                // closes the bubble itself.
                runner.callButton = false;
                if (BoostPurchaseButton* tile = Tile(map, POWERUPS::FREEZE)) tile->forceUnlock = true;
                runner.UpdateTutorialText("Tutorial.After22_1.Step0", CHEF_POS::DOWN);
                runner.afterCurrentStep = NextStep(TutorialAfter22_1(), runner, map);
            },
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialAfter22_1 - Step 1");
                if (BoostStorePage* store = Store(map)) store->OpenBoosts(POWERUPS::FREEZE);
                BoostPurchaseButton* tile = Tile(map, POWERUPS::FREEZE);
                if (tile) tile->ClaimMode(true);
                // The hint is looked up again because steps share nothing but the runner and the
                // map. It is closed after the store has been opened.
                if (BoostBubble* hint = FreezeBubble()) hint->CloseThis();
                runner.SetCurrentButtonWithDelay(TileButton(tile), 0.5f, 0.1f);
                runner.UpdateTutorialText("Tutorial.After22_1.Step1", CHEF_POS::UP);
                runner.afterCurrentStep = NextStep(TutorialAfter22_1(), runner, map);
            },
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialAfter22_1 - Step 2");
                if (BoostPurchaseButton* tile = Tile(map, POWERUPS::FREEZE)) tile->ClaimMode(false);
                // The flag follows directly on the claim, with no wait in between, so the time in
                // which an interruption could lead to a second free pack is kept short.
                StoreFlag("After22_1");
                runner.EndTutorial();
            },
        }};
    return lesson;
}

// The tools hint after a failed level of the second restaurant.
const Lesson& TutorialAfter_2_06_1() {
    static const Lesson lesson{"TutorialAfter_2_06_1",
                               {
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter_2_06_1 - Step 0");
                                       Overlay(runner, true);
                                       // Index 1 is the second restaurant. The prompt is the one
                                       // the first tools lesson uses for the same tab.
                                       map.OpenRestaurant(1);
                                       runner.SetCurrentButtonWithDelay(ButtonAt(map, targets::kTools), 0.75f, 0);
                                       runner.UpdateTutorialText("Tutorial.After4_1.Step0", CHEF_POS::UP);
                                       runner.afterCurrentStep = [&runner, &map] {
                                           // Subscribed on the press and not before, as in
                                           // TutorialAfter3_1: a fill of the list while the panel
                                           // is opening must not end the lesson. There is a single
                                           // way on from here, so auxAction is not needed.
                                           runner.stepEvent =
                                               RestaurantUpgradableDetails::OnFillUpgradeList.Add([&runner, &map] {
                                                   runner.stepEvent = {};
                                                   Next(TutorialAfter_2_06_1(), runner, map);
                                               });
                                       };
                                   },
                                   [](TutorialManager& runner, WorldMenuController& /*map*/) {
                                       Log::Info("TutorialAfter_2_06_1 - Step 1");
                                       runner.stepEvent = {};
                                       // The lesson ends once the tools are open and stores no
                                       // flag in its steps, so nothing here keeps it from being
                                       // shown again.
                                       runner.EndTutorial();
                                   },
                               }};
    return lesson;
}

// The welcome to a new world: its window, then its first restaurant.
const Lesson& TutorialOpenWorld1() {
    static const Lesson lesson{
        "TutorialOpenWorld1",
        {
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialOpenWorld1 - Step 0");
                GameController* root = GameController::Instance.Get();
                NewPlayerData* record = root ? root->PlayerData() : nullptr;
                // Without a player record the map's own world index is used, so the window still
                // has a name to show.
                const int world = record ? record->Progress().CurrentWorldIndex() : map.myWorldIndex;
                const std::string name = "WorldName." + std::to_string(world);
                // The text is made by a function that can be called again on a language change,
                // long after this step has returned, so the name is captured by value. For world 1
                // the key is "WorldName.1", and its translation fills the placeholder of the
                // welcome sentence.
                LocalizedText::Set(runner.welcomeText, [name] {
                    return WidgetBuilders::FillPlaceholders(Localization::GetString("Tutorial.WelcomeToWorld"),
                                                            {Localization::GetString(name)});
                });
                runner.afterCurrentStep = nullptr;
                // This continuation does not count up: it runs whatever step currentStep names
                // when it is called. It is made on step 0, so currentStep has to be moved to 1
                // before the call, or the window would simply be shown again.
                runner.welcomeLesson = SameStep(TutorialOpenWorld1(), runner, map);
                if (runner.welcomeToWorldPanel) {
                    runner.welcomeToWorldPanel->SetActive(true);
                    // The last sibling is drawn on top, so the window covers the rest of the
                    // interface beside it.
                    runner.welcomeToWorldPanel->SetAsLastSibling();
                }
            },
            [](TutorialManager& runner, WorldMenuController& map) {
                Log::Info("TutorialOpenWorld1 - Step 1");
                // Cleared first, so closing the window cannot start this step a second time.
                runner.welcomeLesson = nullptr;
                if (runner.welcomeToWorldPanel) runner.welcomeToWorldPanel->SetActive(false);
                Overlay(runner, true);
                runner.highlightElement->ResetHighlightElement();
                runner.highlightElement->HighlightElement(FirstRestaurantImage(map), 0.05f);
                // HighlightElement dims the backdrop only when it has a target. This call dims it
                // even if the restaurant's picture was not found.
                runner.highlightElement->ChangeBackgroundAlpha(false);
                // The press is taken by the restaurant's button while the spotlight stays on its
                // picture. Button and listener are set directly here, so this step also has to
                // unlock interaction itself.
                runner.currentButton = FirstRestaurantButton(map);
                runner.AttachCurrentButtonListener(runner.currentButton);
                runner.UnlockInteraction();
                runner.afterCurrentStep = NextStep(TutorialOpenWorld1(), runner, map);
            },
            [](TutorialManager& runner, WorldMenuController& /*map*/) {
                Log::Info("TutorialOpenWorld1 - Step 2");
                // Stored after the restaurant has been pressed, so a player who leaves with the
                // welcome window still open has not used up the lesson.
                StoreFlag("OpenWorld1");
                runner.EndTutorial();
            },
        }};
    return lesson;
}

// The completed restaurant's reward has landed: the next restaurant's unlock button.
const Lesson& TutorialUnlockRestaurant() {
    static const Lesson lesson{"TutorialUnlockRestaurant",
                               {
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialUnlockRestaurant - Step 0");
                                       Overlay(runner, true);
                                       WorldInterface* screen = map.GetWorldInterface();
                                       // The button is reached through the interface and its
                                       // marker for a new restaurant; if either is missing, null
                                       // is passed on as the button.
                                       NewRestaurantPanel* marker = screen ? screen->GetNewRestaurantPanel() : nullptr;
                                       runner.SetCurrentButton(marker ? marker->GetUnlockButton() : nullptr);
                                       // The table has one step, so the press ends the lesson
                                       // directly; Next would find no further step and leave it
                                       // running.
                                       runner.afterCurrentStep = [&runner] { runner.EndTutorial(); };
                                       runner.UpdateTutorialText("Tutorial.UnlockRestaurant", CHEF_POS::UP);
                                   },
                               }};
    return lesson;
}

// Declared ahead because TutorialAfter6_1 leads into this lesson and stands before its definition.
const Lesson& TutorialRateMe();

// The daily reward's lesson. The shop has no daily-reward tab in this game, so of its steps only the end is left:
// its flag, then the review request that follows the shop's closing.
const Lesson& TutorialAfter6_1() {
    static const Lesson lesson{"TutorialAfter6_1",
                               {
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter6_1 - Step 0");
                                       Log::Info("TutorialAfter6_1: no daily-reward tab in the shop");
                                       runner.currentStep = 1;
                                       Go(TutorialAfter6_1(), runner, map);
                                   },
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialAfter6_1 - Step 1");
                                       StoreFlag("After6_1");
                                       // The old lesson must end first. Its currentStep is 1 here,
                                       // and Next would count that up to 2, which is past the two
                                       // steps of TutorialRateMe, so nothing would run.
                                       runner.EndTutorial();
                                       // Next step into the review request, from the ended lesson's -1.
                                       Next(TutorialRateMe(), runner, map);
                                   },
                               }};
    return lesson;
}

// The store's review request, once: asked on step 0, recorded on step 1 when the store's flow is over.
const Lesson& TutorialRateMe() {
    static const Lesson lesson{"TutorialRateMe",
                               {
                                   [](TutorialManager& runner, WorldMenuController& map) {
                                       Log::Info("TutorialRateMe - Step 0");
                                       // Both values are stored before the request goes out, so a
                                       // game closed while the store's card is showing still
                                       // remembers that it asked.
                                       StoreFlag("ReviewRequested");
                                       Preferences::SetString("lastVersionRated", DeviceInfo::ApplicationVersion());
                                       // The store's card is over the game: the flow's end, not a press, goes on.
                                       runner.afterCurrentStep = nullptr;
                                       // The continuation goes to the request itself and is called
                                       // when the flow is over, whatever the player does with the
                                       // card.
                                       runner.RequestReview(NextStep(TutorialRateMe(), runner, map));
                                   },
                                   [](TutorialManager& runner, WorldMenuController& /*map*/) {
                                       Log::Info("TutorialRateMe - Step 1");
                                       // The flag is called "After13_1", while the lesson named
                                       // TutorialAfter13_1 below just opens a restaurant and
                                       // stores nothing here. Search for the flag's text and not
                                       // for the lesson's name when changing it.
                                       StoreFlag("After13_1");
                                       runner.EndTutorial();
                                   },
                               }};
    return lesson;
}

// Defines a lesson of one step that ends itself and opens the given restaurant. #NAME turns the
// function's name into the lesson's name, so the text Lookup compares cannot differ from the
// function. For TutorialAfter4_1 and 0 it gives a lesson "TutorialAfter4_1" that opens the first
// restaurant.
#define COOKGAME_OPENING_LESSON(NAME, RESTAURANT)                    \
    const Lesson& NAME() {                                           \
        static const Lesson lesson{#NAME, {EndAndOpen(RESTAURANT)}}; \
        return lesson;                                               \
    }
// Lessons without anything to point at. They exist so that their names are found by Lookup and the
// right panel opens on arrival.
COOKGAME_OPENING_LESSON(TutorialAfter4_1, 0)
COOKGAME_OPENING_LESSON(TutorialAfter9_1, 0)
COOKGAME_OPENING_LESSON(TutorialAfter10_1, 0)
COOKGAME_OPENING_LESSON(TutorialAfter12_1, 0)
COOKGAME_OPENING_LESSON(TutorialAfter13_1, 0)
COOKGAME_OPENING_LESSON(ShowLevelDialogue, 1)
#undef COOKGAME_OPENING_LESSON

const Lesson* Lookup(const std::string& name) {
    // A new lesson has to be entered here, or Has denies it and Run ignores it. The table holds
    // functions and not lessons, so building it builds no lesson; lambdas without captures turn
    // into the plain function pointers it stores.
    static const std::vector<const Lesson* (*)()> all = {
        [] { return &TutorialAfter1_1(); },   [] { return &TutorialAfter5_1(); },
        [] { return &TutorialAfter3_1(); },   [] { return &TutorialAfter7_1(); },
        [] { return &TutorialAfter11_1(); },  [] { return &TutorialAfter19_1(); },
        [] { return &TutorialAfter23_1(); },  [] { return &TutorialAfter_2_06_1(); },
        [] { return &TutorialAfter4_1(); },   [] { return &TutorialAfter9_1(); },
        [] { return &TutorialAfter10_1(); },  [] { return &TutorialAfter12_1(); },
        [] { return &TutorialAfter13_1(); },  [] { return &ShowLevelDialogue(); },
        [] { return &TutorialOpenWorld1(); }, [] { return &TutorialUnlockRestaurant(); },
        [] { return &TutorialAfter22_1(); },  [] { return &TutorialAfter6_1(); },
        [] { return &TutorialRateMe(); },
    };
    // Names are compared exactly and in table order. Calling an entry builds its lesson on first
    // use, so a search for a late entry, or for an unknown name, also builds those before it. That
    // costs a little once and has no other effect, since building a lesson runs none of its steps.
    for (auto lesson : all) {
        if (name == lesson()->name) return lesson();
    }
    return nullptr;
}

}  // namespace

// Asks without starting anything: neither the runner nor the map is involved, so it can be called
// before either exists.
bool Has(const std::string& lesson) {
    return Lookup(lesson) != nullptr;
}

// Runs the step the runner's currentStep names and does not reset it. The caller has to put it at
// 0 to start from the beginning; with -1, or with a name that is not in the table, nothing
// happens. From then on the lesson is driven by the continuations its steps leave in the runner.
void Run(const std::string& lesson, TutorialManager& runner, WorldMenuController& map) {
    if (const Lesson* found = Lookup(lesson)) Go(*found, runner, map);
}

}  // namespace tutorial_lessons
