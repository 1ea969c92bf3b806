// The game's script commands.
#include "debug/game_commands.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/scene_loader.h"
#include "data/content/customers_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/powerups.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/player_settings_data.h"
#include "data/save/data_manager.h"
#include "data/save/player_documents.h"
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
    root->SetCurrentWorld(worldSo);
    if (!root->CurrentWorldAssetBundle()) root->SetCurrentWorldAssetBundle(root->worldAssetBundle);
    root->currentRestaurant = restaurantSo;
    root->SetCurrentLevel(variant);
    record->Progress().SetCurrentWorldIndex(w, true);
    record->Progress().SetRestaurant(r, restaurantSo);
    record->Progress().SetCurrentLevelIndex(l);
    if (root->customers) root->AllowedCustomers = root->customers->GetCustomers(w);
    if (DataManager* data = root->DataManager()) data->AllowSave(true);
    Log::Info("Debug start: level " + std::to_string(world) + " " + std::to_string(restaurant) + " " +
              std::to_string(level) + " " + std::to_string(difficulty) + " in " + restaurantSo->sceneName);
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        loader->LoadScene(restaurantSo->sceneName, true);
    } else {
        engine::SceneManager::LoadScene(restaurantSo->sceneName);
    }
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
