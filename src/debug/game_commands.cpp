// The game's script commands.
#include "debug/game_commands.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "core/global_date_time.h"
#include "core/localization.h"
#include "core/scene_loader.h"
#include "data/content/content_database.h"
#include "data/content/customers_so.h"
#include "data/content/daily_login_reward.h"
#include "data/content/event_level.h"
#include "data/content/food_festival_so.h"
#include "data/content/food_truck_levels.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/powerups.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/food_festival_data.h"
#include "data/player/food_truck_data.h"
#include "data/player/game_clock.h"
#include "data/player/game_event.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/player_settings_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "data/save/data_manager.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/player_documents.h"
#include "data/save/serializable_game_event.h"
#include "data/save/serializable_int_matrix.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/device/system_language.h"
#include "platform/driver/script_call.h"
#include "platform/driver/script_driver.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/ad_network_service.h"
#include "tutorial/tutorial_script_commands.h"

namespace {

// One line whatever the document's layout; a document that does not read is printed as it stands.
std::string OneLine(const std::string& document) {
    nlohmann::json parsed = nlohmann::json::parse(document, nullptr, false);
    if (parsed.is_discarded()) return document;
    return parsed.dump();
}

NewPlayerData* Record() {
    GameController* root = GameController::Instance.Get();
    return root ? root->PlayerData() : nullptr;
}

// "gems", "cakes", "hearts" or a boost kind's name ("TIME", "SECOND_CHANCE"): sets what the player owns.
bool SetOwned(const std::string& item, int count, std::string& error) {
    NewPlayerData* record = Record();
    if (!record) {
        error = "there is no player record yet";
        return false;
    }
    PlayerInventoryData& inventory = record->Inventory();
    if (item == "gems") {
        inventory.SetGems(count);
    } else if (item == "cakes") {
        while (inventory.Cakes() > 0) inventory.RemoveCake();
        inventory.AddCakes(count);
    } else if (item == "hearts") {
        // As a lost level leaves them: the next heart's time starts when they drop from full.
        record->EnergyData().SetCurrentEnergy(count, true);
    } else {
        static constexpr const char* kBoosts[] = {"TIME",    "CUSTOMERS", "MULTIPLY_COINS", "INSTANT_COOK",
                                                  "NO_BURN", "FREEZE",    "SECOND_CHANCE"};
        const auto* kind = std::find(std::begin(kBoosts), std::end(kBoosts), item);
        if (kind == std::end(kBoosts)) {
            error = "no item " + item + " (gems, cakes, hearts or a boost kind)";
            return false;
        }
        const int index = static_cast<int>(kind - std::begin(kBoosts));
        inventory.RemovePowerup(index, inventory.GetPowerup(index));
        inventory.AddPowerup(index, count);
    }
    Log::Info("Debug: " + item + " set to " + std::to_string(count));
    return true;
}

// The level is the current one and its restaurant's kitchen loads, saving allowed, as the map's Play does it.
void EnterKitchen(GameController& root, NewPlayerData& record, int w, WorldSettingsSO* worldSo, int r,
                  RestaurantSO* restaurantSo, LevelDifficultySO* variant, int levelIndex) {
    root.SetCurrentWorld(worldSo);
    // The kitchen draws its world's art, as that world's map would have set it.
    WorldAssetBundleSO* art = WorldAssetBundleSO::OfWorld(ContentDatabase::Main(), w);
    root.SetCurrentWorldAssetBundle(art ? art : root.worldAssetBundle);
    root.currentRestaurant = restaurantSo;
    root.SetCurrentLevel(variant);
    record.Progress().SetCurrentWorldIndex(w, true);
    record.Progress().SetRestaurant(r, restaurantSo);
    // An event level leaves the restaurant's own level where it is.
    if (levelIndex >= 0) record.Progress().SetCurrentLevelIndex(levelIndex);
    if (root.customers) root.AllowedCustomers = root.customers->GetCustomers(w);
    if (DataManager* data = root.DataManager()) data->AllowSave(true);
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        loader->LoadScene(restaurantSo->sceneName, true);
    } else {
        engine::SceneManager::LoadScene(restaurantSo->sceneName);
    }
}

// A running winning streak of the timed game event with `points` wins, a week from its end.
bool StartStreak(int points, std::string& error) {
    NewPlayerData* record = Record();
    if (!record || !record->progress) {
        error = "there is no player record yet";
        return false;
    }
    // Refused before anything changes.
    if (!record->Progress().DidUnlockLevel(0, 0, 7)) {
        error = "the streak needs the eighth level of the first restaurant open";
        return false;
    }
    SerializableGameEvent stored;
    stored.t = static_cast<int>(GAME_EVENT::STREAK);
    stored.e = SerializableDateTime(GameClock::Now().AddDays(7));
    stored.p = std::vector<int>{points + 3, points + 6, points + 9};
    stored.c = points;
    record->SetEventFromPlayFab(GameEvent(stored));
    const GameEvent& event = record->GameEvent();
    const GameEventLevel level = event.GetGameEventLevel();
    Log::Info("Debug: streak of " + std::to_string(event.Current()) + " wins on level " +
              std::to_string(level.world + 1) + " " + std::to_string(level.restaurant + 1) + " " +
              std::to_string(level.level + 1));
    return true;
}

// Where an event level is played: the world and restaurant of the worlds' restaurant its event names.
struct EventKitchen {
    int world = -1, restaurant = -1;
    RestaurantSO* restaurantSo = nullptr;
};
std::optional<EventKitchen> EventKitchenOf(const GameController& root, const LevelDifficultySO* variant) {
    RestaurantSO* restaurantSo = variant && variant->eventLevel ? variant->eventLevel->Restaurant() : nullptr;
    for (int w = 0; restaurantSo && w < static_cast<int>(root.worldSettings.size()); ++w) {
        const auto& restaurants = root.worldSettings[w]->restaurants;
        const auto at = std::find(restaurants.begin(), restaurants.end(), restaurantSo);
        if (at != restaurants.end()) return EventKitchen{w, static_cast<int>(at - restaurants.begin()), restaurantSo};
    }
    return std::nullopt;
}

// A food-truck tour running from yesterday to a week from now, standing at its level `number` (from 1), which
// starts in its kitchen with the level held back to its checkpoint, as the tour's map starts it.
bool StartFoodTruckLevel(int number, std::string& error) {
    GameController* root = GameController::Instance.Get();
    NewPlayerData* record = root ? root->PlayerData() : nullptr;
    auto* tour = root ? dynamic_cast<FoodTruckLevels*>(root->foodTruck) : nullptr;
    if (!record || !tour) {
        error = "the game has no player record or no food-truck levels yet";
        return false;
    }
    if (number > tour->LevelCount()) {
        error = "the tour has " + std::to_string(tour->LevelCount()) + " levels";
        return false;
    }
    if (!record->FoodTruckData().IsUnlocked()) {
        error = "the food truck needs two stars on the seventh level of the first restaurant";
        return false;
    }
    PlayFabFoodTruck definition;
    definition.foodTruckType = static_cast<int>(FoodTruckLevelSet::FOODTRUCK_TYPE::BASIC);
    definition.startDate = SerializableDateTime(GameClock::Now().AddDays(-1));
    definition.endDate = SerializableDateTime(GameClock::Now().AddDays(7));
    if (const DailyLoginReward* reward = tour->FinishReward()) definition.finishReward = reward->AsRewardArray();
    tour->ApplyRemoteConfig(definition, FoodTruckLevelSet::STATE::PLAYFAB);
    FoodTruckData& data = record->FoodTruckData();
    data.ApplyFoodTruckData(definition);
    while (data.CurrentLevel() < number - 1) data.PassCurrentLevel();
    LevelDifficultySO* variant = tour->Levels()[static_cast<size_t>(number - 1)];
    const std::optional<EventKitchen> kitchen = EventKitchenOf(*root, variant);
    if (!kitchen) {
        error = "the tour's level " + std::to_string(number) + " names no restaurant of the worlds";
        return false;
    }
    data.CheaterProtection();
    Log::Info("Debug start: food-truck level " + std::to_string(number) + " in " + kitchen->restaurantSo->sceneName);
    EnterKitchen(*root, *record, kitchen->world, root->worldSettings[kitchen->world], kitchen->restaurant,
                 kitchen->restaurantSo, variant, -1);
    return true;
}

// A food festival running from yesterday to a week from now, standing at its level `number` (from 1, the festival
// restaurants' rows one after another): the rows before it done, its own row up to it, the rewards of the levels
// done handed out and the festival's explanation read. The level starts in its kitchen as the festival's level
// window plays it.
bool StartFoodFestivalLevel(int number, std::string& error) {
    GameController* root = GameController::Instance.Get();
    NewPlayerData* record = root ? root->PlayerData() : nullptr;
    auto* festival = root ? dynamic_cast<FoodFestivalSO*>(root->foodFestival) : nullptr;
    if (!record || !festival) {
        error = "the game has no player record or no food festival yet";
        return false;
    }
    if (number > festival->GetNumberOfLevels()) {
        error = "the festival has " + std::to_string(festival->GetNumberOfLevels()) + " levels";
        return false;
    }
    FoodFestivalData& data = record->FoodFestivalData();
    if (!data.IsUnlocked()) {
        error = "the food festival needs two stars on the seventh level of the first restaurant";
        return false;
    }
    // Levels done in each row once the festival stands at the level.
    std::vector<int> done;
    int group = -1, index = number - 1;
    for (int g = 0; g < festival->GroupCount(); ++g) {
        const int size = festival->GroupLevelCount(g);
        if (group < 0 && index < size) group = g;
        done.push_back(group < 0 ? size : g == group ? index : 0);
        if (group < 0) index -= size;
    }
    LevelDifficultySO* variant =
        festival->FoodFestivalLevels()[static_cast<size_t>(group)].levels[static_cast<size_t>(index)];
    const std::optional<EventKitchen> kitchen = EventKitchenOf(*root, variant);
    if (!kitchen) {
        error = "the festival's level " + std::to_string(number) + " names no restaurant of the worlds";
        return false;
    }
    PlayFabFoodFestival definition;
    definition.startDate = SerializableDateTime(GameClock::Now().AddDays(-1));
    definition.endDate = SerializableDateTime(GameClock::Now().AddDays(7));
    // The festival's own tuning and rewards, so that nothing but its window changes.
    definition.levels = festival->GetRemoteLevels(root->worldSettings);
    definition.rewards = SerializableIntMatrix(festival->GetRewardMatrix());
    // The same window keeps the festival's progress: refused before anything changes when it is already further.
    const bool sameWindow =
        data.StartDate() == definition.startDate.ToDateTime() && data.EndDate() == definition.endDate.ToDateTime();
    for (size_t g = 0; sameWindow && g < done.size() && g < data.Levels().size(); ++g) {
        if (data.Levels()[g] > done[g]) {
            error = "the festival already stands past its level " + std::to_string(number);
            return false;
        }
    }
    root->FoodFestivalFromPlayFab(definition);
    for (size_t g = 0; g < done.size() && g < data.Levels().size(); ++g) {
        while (data.Levels()[g] < done[g]) data.PassLevel(static_cast<int>(g));
    }
    const std::vector<int>& milestones = FoodFestivalData::LevelsForReward();
    for (size_t k = 0; k < milestones.size() && data.GetCompletedLevels() >= milestones[k]; ++k) {
        if (data.GetNumOfRewardsGiven() <= static_cast<int>(k)) data.RewardGiven();
    }
    data.NewPanelAccepted();
    root->foodFestivalRestaurant = group;
    Log::Info("Debug start: food-festival level " + std::to_string(number) + " (level " + std::to_string(index + 1) +
              " of festival restaurant " + std::to_string(group + 1) + ") in " + kitchen->restaurantSo->sceneName);
    EnterKitchen(*root, *record, kitchen->world, root->worldSettings[kitchen->world], kitchen->restaurant,
                 kitchen->restaurantSo, variant, -1);
    return true;
}

}  // namespace

bool GameCommands::StartLevel(int world, int restaurant, int level, int difficulty, std::string& error) {
    GameController* root = GameController::Instance.Get();
    NewPlayerData* record = root ? root->PlayerData() : nullptr;
    if (!root || !record) {
        error = "the game has no root controller with a player record yet";
        return false;
    }
    const int w = world - 1, r = restaurant - 1, l = level - 1;
    WorldSettingsSO* worldSo = w < static_cast<int>(root->worldSettings.size()) ? root->worldSettings[w] : nullptr;
    RestaurantSO* restaurantSo =
        worldSo && r < static_cast<int>(worldSo->restaurants.size()) ? worldSo->restaurants[r] : nullptr;
    LevelSO* slot = restaurantSo && l < static_cast<int>(restaurantSo->restaurantLevels.size())
                        ? restaurantSo->restaurantLevels[l]
                        : nullptr;
    LevelDifficultySO* variant = slot && difficulty < static_cast<int>(slot->levelDifficulty.size())
                                     ? slot->levelDifficulty[difficulty]
                                     : nullptr;
    if (!variant) {
        error = "the content has no level " + std::to_string(world) + " " + std::to_string(restaurant) + " " +
                std::to_string(level) + " " + std::to_string(difficulty);
        return false;
    }
    Log::Info("Debug start: level " + std::to_string(world) + " " + std::to_string(restaurant) + " " +
              std::to_string(level) + " " + std::to_string(difficulty) + " in " + restaurantSo->sceneName);
    EnterKitchen(*root, *record, w, worldSo, r, restaurantSo, variant, l);
    return true;
}

std::string GameCommands::RecordLines() {
    GameController* root = GameController::Instance.Get();
    NewPlayerData* record = root ? root->PlayerData() : nullptr;
    if (!record) return "";
    const PlayerDocuments documents = PlayerDocuments::Of(*record, true, DeviceInfo::ApplicationVersion());
    return "player: " + OneLine(documents.player) + "\nprogress: " + OneLine(documents.progress) +
           "\nachievements: " + OneLine(documents.achievements);
}

void GameCommands::Register() {
    tutorial_script_commands::Register();
    // Lines a script can wait for: a level's end, with the level.
    static engine::SubscriptionSet levelEnds;
    levelEnds.Reset();
    auto levelName = [] {
        GameController* root = GameController::Instance.Get();
        return root && root->CurrentLevel() ? root->CurrentLevel()->AssetName() : std::string("?");
    };
    levelEnds += GameManager::OnGameWin.Add([levelName] { Log::Info("Level won: " + levelName()); });
    levelEnds += GameManager::OnGameLose.Add([levelName] { Log::Info("Level lost: " + levelName()); });
    engine::ScriptDriver::RegisterCommand("level", "W R L D", [](engine::ScriptCall& call) {
        auto world = call.Int(0, 1, 99), restaurant = call.Int(1, 1, 99), level = call.Int(2, 1, 999);
        auto difficulty = call.Int(3, 0, 2);
        if (!world || !restaurant || !level || !difficulty) return false;
        std::string error;
        if (!StartLevel(*world, *restaurant, *level, *difficulty, error)) return call.Fail(error);
        return true;
    });
    engine::ScriptDriver::RegisterCommand("streak", "N", [](engine::ScriptCall& call) {
        auto points = call.Int(0, 1, 1000);
        if (!points) return false;
        std::string error;
        if (!StartStreak(*points, error)) return call.Fail(error);
        return true;
    });
    engine::ScriptDriver::RegisterCommand("food-truck", "N", [](engine::ScriptCall& call) {
        auto number = call.Int(0, 1, 99);
        if (!number) return false;
        std::string error;
        if (!StartFoodTruckLevel(*number, error)) return call.Fail(error);
        return true;
    });
    engine::ScriptDriver::RegisterCommand("food-festival", "N", [](engine::ScriptCall& call) {
        auto number = call.Int(0, 1, 99);
        if (!number) return false;
        std::string error;
        if (!StartFoodFestivalLevel(*number, error)) return call.Fail(error);
        return true;
    });
    engine::ScriptDriver::RegisterCommand("inventory", "ITEM N", [](engine::ScriptCall& call) {
        auto count = call.Int(1, 0, 1000000);
        if (!count) return false;
        std::string error;
        if (!SetOwned(call.Arg(0), *count, error)) return call.Fail(error);
        return true;
    });
    // The lessons keep their done flags in the device preferences; a script that is not about a lesson sets them.
    engine::ScriptDriver::RegisterCommand("preference", "KEY N", [](engine::ScriptCall& call) {
        auto value = call.Int(1, -1000000, 1000000);
        if (!value) return false;
        const std::string key = call.Arg(0);
        if (key.empty() || key.size() > 64) return call.Fail("a preference key of 1 to 64 characters");
        Preferences::SetInt(key, *value);
        Preferences::Save();
        Log::Info("Debug: preference " + key + " set to " + std::to_string(*value));
        return true;
    });
    engine::ScriptDriver::RegisterCommand("stars", "W R L N", [](engine::ScriptCall& call) {
        auto world = call.Int(0, 1, 99), restaurant = call.Int(1, 1, 99), level = call.Int(2, 1, 999);
        auto stars = call.Int(3, -1, 3);
        if (!world || !restaurant || !level || !stars) return false;
        NewPlayerData* record = Record();
        GameController* root = GameController::Instance.Get();
        const int w = *world - 1, r = *restaurant - 1;
        WorldSettingsSO* worldSo =
            root && w < static_cast<int>(root->worldSettings.size()) ? root->worldSettings[w] : nullptr;
        RestaurantSO* restaurantSo =
            worldSo && r < static_cast<int>(worldSo->restaurants.size()) ? worldSo->restaurants[r] : nullptr;
        // A player who has not played there yet gets the restaurant's records first, as a level start would make them.
        if (record && restaurantSo && !record->Progress().GetLevel(w, r, *level - 1)) {
            const int currentWorld = record->Progress().CurrentWorldIndex();
            const int currentRestaurant = record->Progress().CurrentRestaurantIndex();
            record->Progress().SetCurrentWorldIndex(w, true);
            record->Progress().SetRestaurant(r, restaurantSo);
            record->Progress().SetCurrentWorldIndex(currentWorld, true);
            record->Progress().SetCurrentRestaurantIndex(currentRestaurant);
        }
        LevelData* played = record ? record->Progress().GetLevel(w, r, *level - 1) : nullptr;
        if (!played)
            return call.Fail("the progress has no level " + call.Arg(0) + " " + call.Arg(1) + " " + call.Arg(2));
        played->SetLevelDifficulty(static_cast<LEVEL_DIFFICULTY>(*stars));
        // The level that still gives a key follows, as after a level's end (the streak's level is that one).
        WorldData* worldData = record->Progress().World(w);
        if (RestaurantData* restaurantData = worldData ? worldData->Restaurant(r) : nullptr)
            restaurantData->UpdateNextKeyLevelIndex(restaurantSo);
        return true;
    });
    engine::ScriptDriver::RegisterCommand("language", "NAME", [](engine::ScriptCall& call) {
        const std::optional<SystemLanguage> language = SystemLanguageFromName(call.Arg(0));
        NewPlayerData* record = Record();
        if (!language) return call.Fail("no language " + call.Arg(0));
        if (!record) return call.Fail("there is no player record yet");
        record->Settings().SetLanguage(*language);
        Localization::onLanguageChanged.Raise(*language);
        return true;
    });
    // The desktop's pretend rewarded videos: every video watched to the end, every one abandoned, or none at all.
    engine::ScriptDriver::RegisterCommand("videos", "watched|abandoned|off", [](engine::ScriptCall& call) {
        const std::string& mode = call.Arg(0);
        if (mode == "watched") {
            LocalAdNetworkService::SetVideos(LocalAdNetworkService::Videos::Watched);
        } else if (mode == "abandoned") {
            LocalAdNetworkService::SetVideos(LocalAdNetworkService::Videos::Abandoned);
        } else if (mode == "off") {
            LocalAdNetworkService::SetVideos(LocalAdNetworkService::Videos::None);
        } else {
            return call.Fail("videos must be watched, abandoned or off, not " + mode);
        }
        Log::Info("Debug: desktop videos " + mode);
        return true;
    });
    // The game starts again at its start screen as after a relaunch: the saved record is read anew (its absence
    // counted on the clock as it stands now), then the start scene loads.
    engine::ScriptDriver::RegisterCommand("restart", "", [](engine::ScriptCall& call) {
        GameController* root = GameController::Instance.Get();
        if (!root || !root->dataManager) return call.Fail("there is no root controller yet");
        Log::Info("Debug: restart");
        // A new run reads the clock afresh: the game clock is set again from the device's.
        root->ResetGdt();
        call.Frames(3);
        root->dataManager->LocalLoad();
        root->RestartGame();
        return true;
    });
    // The game clock (network time, or the device clock when offline, plus the real time since) moves on: hearts,
    // offers and events whose time has come see it in the next frame.
    engine::ScriptDriver::RegisterCommand("advance-game-clock", "S", [](engine::ScriptCall& call) {
        // A thousand years either way is more than any timer of the game needs.
        auto seconds = call.Number(0, -3.2e10, 3.2e10);
        if (!seconds) return false;
        GameController* root = GameController::Instance.Get();
        ::GlobalDateTime* clock = root ? root->GlobalDateTime() : nullptr;
        if (!clock) return call.Fail("the game has no game clock yet");
        clock->Advance(*seconds);
        Log::Info("Debug: game clock moved on " + call.Arg(0) + " s to " + root->GetTime().ToIso8601());
        return true;
    });
    engine::ScriptDriver::RegisterCommand("dump record", "", [](engine::ScriptCall& call) {
        const std::string lines = RecordLines();
        if (lines.empty()) return call.Fail("there is no player record yet");
        size_t start = 0;
        while (start <= lines.size()) {
            const size_t end = std::min(lines.find('\n', start), lines.size());
            call.Print(std::string_view(lines).substr(start, end - start));
            start = end + 1;
        }
        return true;
    });
}
