// Arriving on the world map: with no window due the current restaurant opens on the level the player goes on with.
#include "ui/worldmap/world_menu_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/pop_up_manager.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/player/game_clock.h"
#include "data/save/remote_level.h"
#include "online/backend/play_fab_controller.h"
#include "online/backend/play_fab_title_data.h"
#include "platform/device/device_info.h"
#include "platform/engine/animator.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/keyboard.h"
#include "support/scripted_backend_service.h"
#include "ui/worldmap/new_restaurant_panel.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

using D = LEVEL_DIFFICULTY;

// One arrival: the difficulties given to the restaurant's levels beforehand and what its panel
// must then show.
struct ArrivalCase {
    const char* name;
    std::vector<LEVEL_DIFFICULTY> levels;
    std::string levelText;  // "" : no level number (the final button)
    std::string area;       // the one area shown
    int stars;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures; without it a failing case would show as raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* out) {
    *out << c.name;
}

// The shared fixture takes no parameter of its own, so the parameter interface is mixed in here.
class ArrivalTest : public WorldMapTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, OpensTheCurrentRestaurantOnTheLevelToGoOnWith) {
    const ArrivalCase& c = GetParam();
    ArriveOnMap(c.levels);
    // Fatal, because the node lookups further down mean nothing in another scene.
    ASSERT_EQ(ActiveScene(), "World1");
    EXPECT_TRUE(log.Contains("World map shown: World1"));
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_EQ(Shown("LevelNumber"), c.levelText);
    // Comparing the two truth values checks both sides at once. For "Complete" the Complete area
    // must be shown and the other two hidden, so two areas open together also fail.
    for (const char* area : {"Incomplete", "Complete", "Unlock"}) {
        EXPECT_EQ(IsShown(Levels(area)), c.area == area) << area;
    }
    int earned = 0;
    for (int s = 1; s <= 3; ++s) {
        // The comparison binds tighter than the assignment, so a star drawn with the filled sprite
        // adds 1 and another sprite adds 0. The sum tells how many stars are lit, not which ones.
        earned += ui.Find(Levels("Star" + std::to_string(s)))->GetComponent<engine::Image>()->sprite == "UI/Icon/Star";
    }
    EXPECT_EQ(earned, c.stars);
    // The world is the root's current one and the shown level the progress's current level.
    EXPECT_EQ(controller->currentRestaurant, controller->worldSettings[0]->restaurants[0]);
    EXPECT_EQ(Progress().CurrentWorldIndex(), 0);
}

// The generated test names come from the case names, which therefore have to be unique and made of
// letters, digits or underscores. With {ONE_STAR, UNLOCKED} the first level is already won, so the
// second is expected, still without stars.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrivalTest,
    ::testing::Values(ArrivalCase{"NewToTheRestaurant", {}, "Level 1", "Incomplete", 0},
                      ArrivalCase{"AfterTheFirstWin", {D::ONE_STAR, D::UNLOCKED}, "Level 2", "Incomplete", 0},
                      // Every shown level three-starred: the last one shows as complete.
                      ArrivalCase{
                          "EveryShownLevelThreeStarred", {D::THREE_STAR, D::THREE_STAR}, "Level 2", "Complete", 3},
                      // Two keys open the plate level 3: it is the one chosen, showing the keys it needs.
                      ArrivalCase{"PlateLevelWithItsKeys", {D::ONE_STAR, D::ONE_STAR}, "Level 3", "Unlock", 0}),
    [](const ::testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

// What the last level left on the root; every such arrival ends on the current restaurant, its flags consumed.
struct AfterLevelCase {
    // The fields after the name are copied one for one onto the controller before the map is
    // entered.
    const char* name;
    bool justWonGame;
    bool justWonKey;
    bool playingForLastKey;
    // Number of hearts lost in the last game; 0 means that none was.
    int hatLost;
    bool openRestaurantShop;
};

void PrintTo(const AfterLevelCase& c, std::ostream* out) {
    *out << c.name;
}

class AfterLevelTest : public WorldMapTest, public ::testing::WithParamInterface<AfterLevelCase> {};

TEST_P(AfterLevelTest, EndsOnTheCurrentRestaurant) {
    const AfterLevelCase& c = GetParam();
    // The state has to be on the controller before ArriveOnMap, since it is the arrival that
    // reacts to it and clears the flags.
    controller->JustWonGame = c.justWonGame;
    controller->JustWonKey = c.justWonKey;
    controller->PlayingForLastKey = c.playingForLastKey;
    controller->lastGameHatLost = c.hatLost;
    controller->openRestaurantShop = c.openRestaurantShop;
    ArriveOnMap({D::ONE_STAR, D::UNLOCKED});
    // A lost heart holds the chain while its one-second marker plays.
    Seconds(2);
    // The levels can be read once the grid has settled, so this wait comes after the heart
    // marker's time and before the checks.
    WaitForGrid();
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_NE(engine::InputDispatcher::Current(), nullptr) << "the input comes back";
    // Upgrade asked from the lose window opens the restaurant on its tools.
    if (c.openRestaurantShop) {
        // Tools and Levels share the panel: asking for the shop has to show the first and hide the
        // second, so this branch does not look at the level number.
        EXPECT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel/Tools"));
        EXPECT_FALSE(IsShown("Canvas/WorldInterface/RestaurantPanel/Levels"));
    } else {
        EXPECT_EQ(Shown("LevelNumber"), "Level 2");
    }
    // These must be false after the arrival whether or not the case had set them, so that a later
    // arrival does not act on them again.
    EXPECT_FALSE(controller->JustWonGame);
    EXPECT_FALSE(controller->JustWonKey);
    EXPECT_FALSE(controller->openRestaurantShop);
}

// The values follow the field order of the struct. UpgradeAskedAfterLosingAHeart sets both a lost
// heart and the shop request, which checks that the heart's marker does not swallow the request.
INSTANTIATE_TEST_SUITE_P(
    Cases, AfterLevelTest,
    ::testing::Values(AfterLevelCase{"Won", true, false, false, 0, false},
                      AfterLevelCase{"WonTheLastKey", true, true, true, 0, false},
                      AfterLevelCase{"LostAHeart", false, false, false, 1, false},
                      AfterLevelCase{"UpgradeAskedAfterLosingAHeart", false, false, false, 1, true},
                      AfterLevelCase{"UpgradeAsked", false, false, false, 0, true}),
    [](const ::testing::TestParamInfo<AfterLevelCase>& info) { return std::string(info.param.name); });

// The levels are the same as in AfterLevelTest, where the panel does open, so the flag is what
// makes the difference here.
TEST_F(WorldMapTest, ArrivingFromTheWorldSelectorOpensNothingAndClearsTheFlag) {
    controller->ComingFromWorldSelector = true;
    ArriveOnMap({D::ONE_STAR, D::UNLOCKED});
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_FALSE(controller->ComingFromWorldSelector);
}

// Hearts come back on the map once their time has passed, whatever shows them.
TEST_F(WorldMapTest, ArrivingBringsTheHeartsThatFellDueMeanwhile) {
    // A fixed start time makes the due times below exact instead of dependent on the machine's
    // clock.
    const DateTime noon(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    ScopedGameClock clock(noon);
    const int max = controller->gameSettings->MaxHearts();
    const double period = controller->gameSettings->HeartRecoveryTime();
    // Two hearts are missing, so one can come back without filling the row, and there is still a
    // next due time to check.
    Hearts().SetCurrentEnergy(max - 2, false);
    // One and a half periods give one whole heart and half of the next.
    clock.SetNow(noon.AddSeconds(period * 1.5));
    ArriveOnMap({D::ONE_STAR, D::UNLOCKED});
    EXPECT_EQ(Hearts().CurrentEnergy(), max - 1);
    // The next heart is counted from when the last one fell due, not from the arrival. With a
    // period of 600 seconds the map opens at 900, the heart of 600 is given and the next is due at
    // 1200; restarting the count on arrival would give 1500.
    EXPECT_EQ(Hearts().EnergyTime(), noon.AddSeconds(period * 2));
}

TEST_F(WorldMapTest, TheBackendsTuningOfTheWorldAppliesOnArrivalSkippingRecordsOutsideItAndRecountsTheKeys) {
    // The scripted service goes in before the client exists, so that the login below talks to it.
    ScriptedBackendService& backend = ScriptedBackendService::Install();
    auto* tuned = db.Get<LevelDifficultySO>("DonutCafe.Level1.D2");
    // If this difficulty already gave a key, neither the flag nor the key count at the end would
    // prove that the tuning was applied.
    ASSERT_FALSE(tuned->ticketLevel);
    // Starting from the level's own values means that just the fields changed below differ. The
    // indices are zero-based: restaurant 0, level 0, difficulty 1 is the asset named Level1.D2.
    RemoteLevel record = tuned->AsRemoteLevel(controller->worldSettings);
    record.rs = 0;
    record.lvl = 0;
    record.df = 1;
    record.tl = true;  // the second star of the first level now gives a key
    record.cwt = tuned->customersWaitTime + 7;
    RemoteLevels world0;
    // Three copies with one index out of range each: the restaurant, then the level, then the
    // difficulty. Their wait time of 1 would show in the tuned level if one of them were applied
    // to it by mistake.
    for (auto [rs, lvl, df] : {std::tuple{99, 0, 1}, std::tuple{0, 99, 1}, std::tuple{0, 0, 99}}) {
        RemoteLevel outside = record;
        outside.rs = rs;
        outside.lvl = lvl;
        outside.df = df;
        outside.cwt = 1;
        world0.levels.push_back(outside);
    }
    // The valid record goes in second, behind a bad one and ahead of two others, so stopping at
    // the first bad record instead of skipping it would lose the tuning.
    world0.levels.insert(world0.levels.begin() + 1, record);
    (*backend.titleData)["World0"] = world0.ToJsonText();
    auto* client = engine::Node::Create("PlayFabController")->AddComponent<PlayFabController>();
    client->LogIn();
    // The login and the title data need a few frames to arrive; the assertion below makes sure
    // they did before the map is entered.
    Frames(3);
    ASSERT_NE(client->TitleData().GetRemoteLevels(0), nullptr);

    ArriveOnMap({D::TWO_STAR, D::UNLOCKED});
    EXPECT_TRUE(tuned->ticketLevel);
    EXPECT_FLOAT_EQ(tuned->customersWaitTime, record.cwt);
    // The reason in the warning differs with the index that is out of range, so the three texts
    // together show that the three records were refused for the right cause.
    for (const char* why : {"no such restaurant", "no such level", "no such difficulty"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, why)) << why;
    }
    EXPECT_TRUE(log.Contains("remote tuning of World0: 1 of 4 levels applied"));
    // The first level's first and second stars give a key each once the tuning is in.
    EXPECT_EQ(Progress().GetKeys(), 2);
}

TEST_F(WorldMapTest, TappingTheMapRestaurantReopensItsPanel) {
    ArriveOnMap({D::ONE_STAR, D::UNLOCKED});
    ui.Tap("Canvas/WorldInterface/RestaurantPanel/CloseButton");
    // Without this check the last part would pass on a panel that had never closed.
    ASSERT_FALSE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    ui.Tap("Canvas/Map/Restaurant0");
    EXPECT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_EQ(Shown("LevelNumber"), "Level 2");
}

// The second restaurant of the world, opened with keys: small content of four levels put in place of the
// content's restaurant still under construction, asking for the keys the test gives.
class SecondRestaurantTest : public WorldMapTest {
protected:
    // Prepares the content, arrives with the first two levels at one star, which gives the two
    // keys the tests count on, and leaves the map uncovered. The content must be changed before
    // the arrival, which builds the map from it.
    void Open(int keysToUnlock) {
        RestaurantSO* second = db.Get<RestaurantSO>("BurgerJoint");
        ASSERT_NE(second, nullptr);
        second->restaurantUnderConstruction = false;
        second->keysToUnlock = keysToUnlock;
        // Nothing opens after it, so that the map's marker has no next restaurant to move on to.
        for (const char* later : {"Pizzeria", "AsiaFusion"}) {
            // A restaurant that the content does not have is passed over.
            if (RestaurantSO* next = db.Get<RestaurantSO>(later)) next->restaurantUnderConstruction = true;
        }
        second->restaurantLevels.clear();
        for (int l = 0; l < 4; ++l) {
            // The content holds plain pointers, so the fixture owns the objects. Keeping them
            // behind unique_ptr leaves their addresses unchanged when the vectors grow.
            levels.push_back(std::make_unique<LevelSO>());
            for (int d = 0; d < 3; ++d) {
                difficulties.push_back(std::make_unique<LevelDifficultySO>());
                difficulties.back()->numberCustomers = 3;
                // The first star of a level gives a key and the other two do not.
                difficulties.back()->ticketLevel = d == 0;
                levels.back()->levelDifficulty.push_back(difficulties.back().get());
            }
            second->restaurantLevels.push_back(levels.back().get());
        }
        ArriveOnMap({D::ONE_STAR, D::ONE_STAR});
        // The arrival opens the current restaurant's panel, which has to be closed before the
        // map's restaurants can be tapped.
        ui.Tap("Canvas/WorldInterface/RestaurantPanel/CloseButton");
        Frames(1);
    }
    // No current dispatcher means that the input is switched off.
    bool InputOn() const { return engine::InputDispatcher::Current() != nullptr; }
    engine::Image* Picture() const { return ui.Find("Canvas/Map/Restaurant1/Picture")->GetComponent<engine::Image>(); }

    // Owners of the levels and difficulties that the content points to; they must last as long as
    // the test uses the map.
    std::vector<std::unique_ptr<LevelSO>> levels;
    std::vector<std::unique_ptr<LevelDifficultySO>> difficulties;
};

TEST_F(SecondRestaurantTest, WithItsKeysATapRunsTheUnlockCeremonyAndThenOpensIt) {
    Open(2);
    ASSERT_TRUE(IsShown("Canvas/Map/NewRestaurantPanel"));
    EXPECT_EQ(ui.TextOf("Canvas/Map/NewRestaurantPanel/NeededKeys"), "2/2");
    EXPECT_TRUE(IsShown("Canvas/Map/NewRestaurantPanel/UnlockButton"));
    EXPECT_NE(Picture()->GetMaterial(), nullptr) << "grey while it waits";
    std::vector<int> unlocked;
    // Declared after the vector its callback writes to, so it is destroyed first and the callback
    // never outlives what it captures.
    engine::Subscription announced =
        NewRestaurantPanel::OnNewRestaurantUnlocked.Add([&](int r) { unlocked.push_back(r); });

    ui.Tap("Canvas/Map/Restaurant1");
    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/RestaurantPanel")) << "the tap runs the ceremony, not the panel";
    Seconds(1.5);  // half the window's clip, then the picture's animation up to its colours
    EXPECT_TRUE(IsShown("Canvas/Map/NewRestaurantPanel/Particles"));
    EXPECT_EQ(Picture()->GetMaterial(), nullptr);
    // The colours are back but the unlock is not announced yet: the announcement belongs to the
    // end of the ceremony.
    EXPECT_TRUE(unlocked.empty());
    Seconds(2.5);
    // Comparing the whole vector checks that the unlock was announced exactly once and for
    // restaurant 1.
    EXPECT_EQ(unlocked, (std::vector<int>{1}));
    WaitForGrid();
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(IsShown("Canvas/Map/NewRestaurantPanel"));
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_EQ(ui.TextOf("Canvas/WorldInterface/RestaurantPanel/Title/Text"), "Burger Joint");
    EXPECT_EQ(Progress().CurrentRestaurantIndex(), 1);
    // Numbers run on through the world: the 24 levels of the first restaurant come before, so its
    // first level is 24 + 1.
    EXPECT_EQ(Shown("LevelNumber"), "Level 25") << "the second restaurant's first level, counted in the world";
    // The absence of the warning shows that the picture's animation gave the cue and the ceremony
    // did not go on by running out its wait, as it does in the next test.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "colour cue"));
}

TEST_F(SecondRestaurantTest, APictureThatNeverGivesItsColourCueHoldsTheMapOnlyForAWhile) {
    Open(2);
    // The cue comes from this animator, so with it gone the ceremony can go on just by giving up
    // its wait.
    engine::Destroy(ui.Find("Canvas/Map/Restaurant1")->GetComponent<engine::Animator>());
    Frames(1);
    ui.Tap("Canvas/Map/Restaurant1");
    EXPECT_FALSE(InputOn());
    // Longer than the ceremony takes with its cue (the test above allows four seconds), so the
    // wait for the missing cue has run out too.
    Seconds(7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no colour cue"));
    WaitForGrid();
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_EQ(Progress().CurrentRestaurantIndex(), 1);
}

TEST_F(SecondRestaurantTest, WithoutItsKeysATapShowsTheKeysMissingAndLeadsToALevelThatStillGivesOne) {
    // The two keys from the arrival stay short of the ten asked for.
    Open(10);
    EXPECT_EQ(ui.TextOf("Canvas/Map/NewRestaurantPanel/NeededKeys"), "2/10");
    EXPECT_FALSE(IsShown("Canvas/Map/NewRestaurantPanel/UnlockButton"));
    ui.Tap("Canvas/Map/Restaurant1");
    const std::string window = "Canvas/WorldInterface/InsufficientKeysPanel";
    ASSERT_TRUE(IsShown(window));
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_EQ(ui.TextOf(window + "/Panel/Name"), "Burger Joint");
    EXPECT_EQ(ui.TextOf(window + "/Panel/NeededKeys"), "You have: 2/10");
    // The button leads back to the first restaurant, so the current index stays 0 and the second
    // one remains locked.
    ui.Tap(window + "/Panel/FindButton");
    WaitForGrid();
    EXPECT_FALSE(IsShown(window));
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_EQ(Progress().CurrentRestaurantIndex(), 0);
}

TEST_F(WorldMapTest, TheSettingsButtonOpensTheSettingsWindowAndTheSafeAreaHidesWhileItIsOpen) {
    ArriveOnMap({D::ONE_STAR});
    ui.Tap("Canvas/WorldInterface/RestaurantPanel/CloseButton");
    // A second after each tap lets the windows finish opening or closing before their state is
    // read.
    Seconds(1);
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/SafeArea"));
    ui.Tap("Canvas/WorldInterface/SafeArea/TopBar/SettingsButton");
    Seconds(1);
    ASSERT_TRUE(ui.Find("Canvas/WorldInterface/Settings")->ActiveInHierarchy());
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/SafeArea"));
    ui.Tap("Canvas/WorldInterface/Settings/Window/CloseButton");
    Seconds(1);
    EXPECT_FALSE(ui.Find("Canvas/WorldInterface/Settings")->ActiveInHierarchy());
    EXPECT_TRUE(IsShown("Canvas/WorldInterface/SafeArea"));
}

TEST_F(WorldMapTest, TheBackKeyAsksBeforeQuittingEvenWithAWindowOpen) {
    // The template has to be registered before it can be instantiated by its path, and the
    // instance exists once that is done.
    PopUpManager::RegisterTemplates();
    engine::Resources::Instantiate(PopUpManager::kTemplatePath);
    PopUpManager* popups = PopUpManager::Instance();
    ASSERT_NE(popups, nullptr);
    ArriveOnMap({D::ONE_STAR});
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    // The key stays down for a whole frame, so that the frame's update can see it before it is
    // released.
    engine::Keyboard::Press(engine::Key::Escape);
    Frames(1);
    engine::Keyboard::Release(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(popups->title->text, "Quit");
    EXPECT_TRUE(popups->title->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(DeviceInfo::QuitRequested()) << "only the prompt's accept quits";
}

}  // namespace
