// The world map in the player's language: picking another language in the settings window opened over the map
// makes every text the map already shows again in that language, and the choice is stored for the next launch. And
// the art each world's map is built with.
#include "ui/worldmap/world_map_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/localization.h"
#include "core/settings_controller.h"
#include "data/content/game_settings_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/powerups.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_settings_data.h"
#include "platform/engine/resources.h"
#include "platform/ui/text_language.h"
#include "support/drawn_text.h"
#include "support/game_content_fixture.h"
#include "ui/boosts/boost_purchase_button.h"
#include "ui/boosts/boost_store_page.h"
#include "ui/boosts/boost_templates.h"
#include "ui/worldmap/upgrades/restaurant_upgradable_details.h"
#include "ui/worldmap/upgrades/upgradable_selector.h"
#include "ui/worldmap/world_map_fixture.h"
#include "ui/worldmap/world_menu_controller.h"

namespace {

// Changes the language while the map's texts are on screen and compares each text with the shipped
// tables. The player's settings are the language source, so a test stores its starting language
// before it arrives on the map. Most tests then switch through the real settings window, opened
// over whatever they are watching: level goals, upgrade details, an explanation bubble or store
// tiles. Another test measures the world title against the top bar in every supported language.
// The last one needs no language and builds each world's map directly to check its art.
class WorldMapLanguageTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // This is the root the base SetUp has just set, not the one from before the test. TearDown
        // puts it back first, and the base then restores the earlier one.
        previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
        Localization::Initialize();  // the shipped tables, every language
        // Asks the player's settings at each call, so a language stored there counts without being
        // handed over separately.
        Localization::SetLanguageSource([this] { return Settings().Language(); });
        // PickJapanese instantiates the window by its template path, so the templates have to be
        // registered first.
        SettingsController::RegisterTemplates();
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(previousRoot);
        WorldMapTest::TearDown();
    }

    PlayerSettingsData& Settings() { return controller->PlayerData()->Settings(); }
    // Reads the Japanese table by name whatever language is current, so the expected texts do not
    // depend on the switch under test.
    static std::string InJapanese(const std::string& key) { return Localization::GetString("Japanese", key); }
    // The settings window over the map, its language list open and Japanese tapped in it.
    SettingsController* PickJapanese() {
        // Placed under the map's own canvas, so the map stays alive and shown beneath the window.
        engine::Node* window = engine::Resources::Instantiate(SettingsController::kTemplatePath, ui.Find("Canvas"));
        auto* settings = window->GetComponent<SettingsController>();
        const std::vector<SystemLanguage>& languages = settings->Languages();
        const auto japanese = std::find(languages.begin(), languages.end(), SystemLanguage::Japanese);
        EXPECT_NE(japanese, languages.end());
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so the
        // failure is recorded above and the helper leaves before it taps a row that does not
        // exist.
        if (japanese == languages.end()) return settings;
        ui.Tap("Canvas/Settings/Window/LanguageButton");
        Frames(1);  // the list lays its rows out
        // Rows follow the order of Languages(), so the distance from the start of that list is
        // also the row's child index.
        ui.Tap(settings->languagesParent->GetNode()->Child(static_cast<int>(japanese - languages.begin())));
        Frames(1);
        return settings;
    }

    std::filesystem::path previousRoot;
};

TEST_F(WorldMapLanguageTest, PickingJapaneseInTheSettingsRelocalizesTheMapUnderItAndStoresTheChoice) {
    // Stored before the map is loaded, so the first texts are English and the later change can be
    // seen.
    Settings().SetLanguage(SystemLanguage::English);
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::UNLOCKED});
    Seconds(1);
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    ASSERT_EQ(ui.TextOf("Canvas/Map/Title"), "World 1");
    EXPECT_EQ(engine::TextLanguage::Current(), SystemLanguage::English);

    int saves = 0;
    // Subscribed after English was stored, so the count covers only what the settings window does.
    auto saving = Settings().OnApplyChanges.Add([&](bool) { ++saves; });
    SettingsController* settings = PickJapanese();
    const std::vector<SystemLanguage>& languages = settings->Languages();

    struct Shown {
        std::string path, text;
    };
    // Labels followed by a number are built from the translated word and the number. The level is
    // 2 because the first one is won and the second is open.
    const Shown expected[] = {
        {"Canvas/Map/Title", InJapanese("Label.World") + " 1"},
        {"Canvas/Map/Restaurant0/Name", InJapanese("Restaurant.DonutCafe")},
        {"Canvas/WorldInterface/RestaurantPanel/Title/Text", InJapanese("Restaurant.DonutCafe")},
        {Levels("LevelNumber"), InJapanese("Label.Level") + " 2"},
        {"Canvas/Settings/Window/Header/Title", InJapanese("Settings.Title")},
    };
    for (const Shown& s : expected) EXPECT_EQ(ui.TextOf(s.path), s.text) << s.path;
    // The level's goals with their numbers.
    struct Goal {
        const char* node;
        const char* key;
    };
    int goals = 0;
    for (Goal g : {Goal{"CoinGoal", "Objective.Coins"}, Goal{"CustomerGoal", "Objective.NumberCustomers"},
                   Goal{"TimeGoal", "Objective.Time"}}) {
        const std::string path = Levels(std::string("Incomplete/Goals/") + g.node);
        // A level shows only the goals it has; the count after the loop keeps the test from
        // passing with none checked.
        if (!IsShown(path)) continue;
        ++goals;
        const std::string shown = ui.TextOf(path + "/Text");
        const size_t first = shown.find_first_of("0123456789");
        ASSERT_NE(first, std::string::npos) << shown;
        // Cuts from the first digit to the last, so a separator inside the number stays with it:
        // "Earn 1,200 coins" would give "1,200".
        const std::string digits = shown.substr(first, shown.find_last_of("0123456789") + 1 - first);
        std::string expected = InJapanese(g.key);
        // The number read from the screen goes into the Japanese pattern in place of the three
        // characters "{0}". This checks the wording and the number's position, not its value.
        EXPECT_EQ(shown, expected.replace(expected.find("{0}"), 3, digits)) << g.node;
    }
    EXPECT_GT(goals, 0);
    // The list names every language in the language now shown.
    EXPECT_EQ(ui.TextOf(settings->languagesParent->GetNode()->Child(0)->Find("Label")),
              InJapanese("SystemLanguage." + std::string(SystemLanguageName(languages.front()))));
    // And the renderer draws with the Japanese font first from the next frame.
    EXPECT_EQ(engine::TextLanguage::Current(), SystemLanguage::Japanese);

    ui.Tap("Canvas/Settings/Window/CloseButton");
    Frames(2);
    EXPECT_EQ(Settings().Language(), SystemLanguage::Japanese);
    EXPECT_EQ(saves, 1) << "the choice is saved when the window closes";
    // Goes over all the texts found under the canvas, so a failed lookup in a place not listed
    // above is caught as well.
    for (engine::Text* text : ui.Find("Canvas")->GetComponentsInChildren<engine::Text>(true)) {
        EXPECT_EQ(text->text.find("Key not found"), std::string::npos) << text->GetNode()->Path();
    }
}

// The kitchen upgrades shown under the settings window follow the language too: the selected item's name, and
// a locked item's unlock line while its name stays hidden.
TEST_F(WorldMapLanguageTest, TheUpgradeDetailsShownUnderTheSettingsFollowTheLanguage) {
    Settings().SetLanguage(SystemLanguage::English);
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::UNLOCKED});
    Seconds(1);
    const std::string panel = "Canvas/WorldInterface/RestaurantPanel/";
    ui.Tap(panel + "Tabs/IngredientsTab");
    Frames(3);
    auto* section = ui.Find(panel + "Ingredients")->GetComponent<RestaurantUpgradableDetails>();
    const std::string details = panel + "Ingredients/Details/";
    // Whatever the section selected by itself; its own key gives the expected name, so the test is
    // not tied to one ingredient.
    const UpgradableSO* selected = section->SelectedUpgrade();
    ASSERT_NE(selected, nullptr);
    ASSERT_EQ(ui.TextOf(details + "Name"), Localization::GetString("English", selected->localizationKey));

    PickJapanese();
    EXPECT_EQ(ui.TextOf(details + "Name"), InJapanese(selected->localizationKey));

    // A locked item, tapped with the window closed, then English again.
    ui.Tap("Canvas/Settings/Window/CloseButton");
    Frames(2);
    const std::vector<IngredientSO*> items = controller->currentRestaurant->GetAllIngredients();
    const auto locked = std::find_if(items.begin(), items.end(), [](const IngredientSO* item) {
        // Level 2 is the open one, so anything above it is still locked. Members of a group are
        // left out because a group shares one button and shows its own details.
        return item->unlockLevel > 2 && !item->joinUpgradables;
    });
    ASSERT_NE(locked, items.end());
    // The item's position among the restaurant's ingredients is also its button's place.
    ui.Tap(section->ButtonOf(static_cast<int>(locked - items.begin()))->GetNode());
    ASSERT_EQ(ui.TextOf(details + "Name"), "???");
    Settings().SetLanguage(SystemLanguage::English);
    // No window is open to make this change, so the test stores the language and raises the signal
    // itself.
    Localization::onLanguageChanged.Raise(SystemLanguage::English);
    // Showing the texts again must not put the real name in place of the question marks.
    EXPECT_EQ(ui.TextOf(details + "Name"), "???");
    // A copy, because replace changes it: "Unlocks at level {0}" with an unlock level of 5 would
    // become "Unlocks at level 5".
    std::string unlocks = Localization::GetString("English", "Label.UnlocksAt");
    EXPECT_EQ(ui.TextOf(details + "Locked"),
              unlocks.replace(unlocks.find("{0}"), 3, std::to_string((*locked)->unlockLevel)));
}

// A goal's explanation bubble open when the language changes says it again in the new language, with its number.
TEST_F(WorldMapLanguageTest, TheOpenGoalExplanationFollowsTheLanguage) {
    Settings().SetLanguage(SystemLanguage::English);
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::UNLOCKED});
    Seconds(1);
    struct Goal {
        const char* node;
        const char* key;
    };
    const Goal goals[] = {
        {"CoinGoal", "Objective.Coins"}, {"CustomerGoal", "Objective.NumberCustomers"}, {"TimeGoal", "Objective.Time"}};
    // Which goals a level has depends on the content, so the test takes the first one it finds on
    // screen.
    const Goal* shown = std::find_if(std::begin(goals), std::end(goals), [this](const Goal& g) {
        return IsShown(Levels(std::string("Incomplete/Goals/") + g.node));
    });
    ASSERT_NE(shown, std::end(goals)) << "the level shows a goal";
    ui.Tap(Levels(std::string("Incomplete/Goals/") + shown->node + "/Icon"));
    ASSERT_TRUE(IsShown(Levels("ExplainBubble")));
    // Read before the switch, because the number has to come from the English bubble and be found
    // again in the Japanese one.
    const std::string english = Shown("ExplainBubble/Text");
    const size_t first = english.find_first_of("0123456789");
    ASSERT_NE(first, std::string::npos) << english;
    const std::string digits = english.substr(first, english.find_last_of("0123456789") + 1 - first);

    PickJapanese();
    std::string japanese = InJapanese(shown->key);
    // The same number in the new pattern shows that the bubble kept its value and was not just
    // given the bare text with its placeholder.
    EXPECT_EQ(Shown("ExplainBubble/Text"), japanese.replace(japanese.find("{0}"), 3, digits)) << shown->node;
}

// The store's boost tiles shown when the language changes: each name, owned count and open description, and where
// a locked boost unlocks, in the new language; a locked boost's name stays hidden.
TEST_F(WorldMapLanguageTest, TheShownStoreTilesFollowTheLanguage) {
    Settings().SetLanguage(SystemLanguage::English);
    // The first boosts open, the later ones still locked.
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::ONE_STAR,
                 LEVEL_DIFFICULTY::UNLOCKED});
    Seconds(1);
    // Opened through the page's own method and not by a tap, at the boost whose description is
    // checked.
    ui.Find("Canvas/WorldInterface/BoostStore")->GetComponent<BoostStorePage>()->OpenBoosts(POWERUPS::TIME);
    Seconds(1);  // the page's opening
    const std::string tiles = "Canvas/WorldInterface/BoostStore/Page/Panel/";
    // The description has to be open before the language changes, since the test is about texts
    // already shown.
    ui.Tap(tiles + "TIME/InfoButton");
    ASSERT_TRUE(IsShown(tiles + "TIME/InfoPanel"));

    PickJapanese();
    const PowerUpPricesSO& prices = *BoostTemplates::RegisteredPrices();
    EXPECT_EQ(ui.TextOf(tiles + "TIME/InfoPanel/Text"), InJapanese(prices[POWERUPS::TIME].InfoString()));
    int locked = 0, unlocked = 0;
    for (size_t boost = 0; boost < PowerupNames().size(); ++boost) {
        const std::string tile = tiles + PowerupNames()[boost];
        // Boosts without a tile on this page are skipped, whether the node or its button is
        // missing.
        const auto* button = ui.Find(tile) ? ui.Find(tile)->GetComponent<BoostPurchaseButton>() : nullptr;
        if (!button) continue;
        // The position in the list of names doubles as the boost's index in the prices and in the
        // inventory.
        const PowerupDetails& details = prices[static_cast<int>(boost)];
        if (button->Unlocked()) {
            ++unlocked;
            EXPECT_EQ(ui.TextOf(tile + "/Name"), InJapanese(details.LocalizationString())) << tile;
            std::string owned = InJapanese("ExtraChance.Quantity");
            // The count comes from the inventory and not from the tile, so this checks the number
            // shown as well as its wording.
            const uint32_t count = controller->PlayerData()->Inventory().GetPowerup(static_cast<int>(boost));
            EXPECT_EQ(ui.TextOf(tile + "/YouHave"), owned.replace(owned.find("{0}"), 3, std::to_string(count))) << tile;
        } else {
            ++locked;
            EXPECT_EQ(ui.TextOf(tile + "/Name"), "???") << tile;
            // The unlock place is stored as an index into the first world's restaurants, whose own
            // key gives the translated name.
            const RestaurantSO* where = controller->worldSettings[0]->restaurants[details.UnlockRestaurant()];
            EXPECT_EQ(ui.TextOf(tile + "/UnlockRestaurant"), InJapanese(where->localizationKey)) << tile;
        }
    }
    // Both kinds have to turn up, or one branch of the loop would have checked nothing.
    EXPECT_GT(unlocked, 0);
    EXPECT_GT(locked, 0);
}

// The map's world title, in every language and for every world, is drawn clear of the top bar's buttons over it.
TEST_F(WorldMapLanguageTest, TheWorldTitleStaysClearOfTheTopBarsButtonsInEveryLanguageAndWorld) {
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::UNLOCKED});
    Seconds(1);
    ui.Tap("Canvas/WorldInterface/RestaurantPanel/CloseButton");
    Seconds(1);
    engine::TextPainter painter;
    // The title's extent is measured from real glyphs, so without fonts the comparison would say
    // nothing.
    ASSERT_TRUE(painter.FontsAvailable());
    const auto* title = ui.Find("Canvas/Map/Title")->GetComponent<engine::Text>();
    const std::string bar = "Canvas/WorldInterface/SafeArea/TopBar/";
    std::vector<std::pair<std::string, engine::Rect>> keepOff;
    for (const char* button : {"WorldButton", "SettingsButton", "KeyIcon", "Keys", "HeartIcon", "Hearts"}) {
        const auto* rect = ui.Find(bar + button)->GetComponent<engine::RectTransform>();
        // Taken once, before the loops: only the title's text varies below, and the bar is not
        // laid out again.
        keepOff.emplace_back(button, *rect->ScreenRect());
    }
    const size_t worlds = controller->worldSettings.size();
    ASSERT_GE(worlds, 3u);
    int checked = 0;
    for (const SystemLanguage language : controller->gameSettings->SupportedLanguanges()) {
        const std::string name(SystemLanguageName(language));
        for (size_t w = 1; w <= worlds; ++w) {
            // Put together as the map shows it, the label, a space and the world's number from 1,
            // so no map has to be loaded for each pair.
            const std::string shown = Localization::GetString(name, "Label.World") + " " + std::to_string(w);
            // The one title on screen lends its box and style to each text, and the language is
            // passed along for the drawing.
            const std::optional<engine::Rect> drawn = DrawnTextBlock(painter, *title, shown, language);
            ASSERT_TRUE(drawn) << name;
            ++checked;
            for (const auto& [button, at] : keepOff) EXPECT_FALSE(drawn->Overlaps(at)) << shown << " under " << button;
        }
    }
    // At least seven languages in three worlds, 21 titles, so a shortened language list cannot
    // pass unnoticed.
    EXPECT_GE(checked, 7 * 3);
}

// Each world's map carries that world's art (its music, its coins and upgrade pictures), and a world the content has
// no art for shows the first world's.
TEST_F(WorldMapTest, EachWorldsMapCarriesItsOwnArtAndAWorldWithoutArtTheFirstWorlds) {
    const size_t worlds = controller->worldSettings.size();
    ASSERT_GE(worlds, 2u);
    // Runs one step past the last world on purpose. With three worlds, 0 to 2 expect their own
    // art, and 3 has none and expects "World0Art".
    for (int world = 0; world <= static_cast<int>(worlds); ++world) {
        const bool own = world < static_cast<int>(worlds);
        const std::string expected = "World" + std::to_string(own ? world : 0) + "Art";
        // Confirms the content first: art is registered for each real world and for none beyond,
        // otherwise the fallback step would prove nothing.
        ASSERT_EQ(db.Get<WorldAssetBundleSO>("World" + std::to_string(world) + "Art") != nullptr, own) << world;
        // Built directly, without the scene loader. The vector owns the nodes, so each map is gone
        // before the next is built.
        std::vector<std::unique_ptr<engine::Node>> roots = WorldMapScene::Build(db, world);
        const WorldMenuController* map = nullptr;
        for (const auto& root : roots) {
            // The controller sits on one of several roots, so they are searched in order and the
            // first one found is kept.
            if (!map) map = root->GetComponent<WorldMenuController>();
        }
        ASSERT_NE(map, nullptr) << world;
        // Compares pointers: the map has to hold the registered bundle itself, not one with equal
        // contents.
        EXPECT_EQ(map->worldAssetBundle, db.Get<WorldAssetBundleSO>(expected)) << world;
    }
}

}  // namespace
