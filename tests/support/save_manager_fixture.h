#pragma once
// Tests of the save manager and the cloud save: the game's own settings (they name the save slots) with the small
// world of mini_content.h, the root controller, a save manager over it, the scripted backend signed in as
// "tester", and empty save and backend folders.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_controller.h"
#include "data/content/content_database.h"
#include "data/content/game_settings_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/save/data_manager.h"
#include "platform/device/data_directory.h"
#include "platform/device/save_slots.h"
#include "support/engine_fixture.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"
#include "support/scripted_backend_player_data.h"

class SaveManagerTest : public EngineTest {
protected:
    void SetUp() override {
        std::error_code ec;
        std::filesystem::remove_all(SaveSlots::Folder(), ec);
        std::filesystem::remove_all(DataDirectory::File("backend"), ec);

        auto files = MiniContentFiles();
        for (const char* folder : {"settings", "shop", "achievements"}) {
            std::filesystem::path dir = GameContentFolder() / folder;
            if (!std::filesystem::exists(dir)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
                if (entry.path().extension() != ".json") continue;
                std::ifstream in(entry.path());
                files.emplace_back(std::filesystem::relative(entry.path(), GameContentFolder()).string(),
                                   std::string(std::istreambuf_iterator<char>(in), {}));
            }
        }
        RegisterContentKinds(db);
        ASSERT_TRUE(db.LoadTexts(files)) << db.ErrorReport();

        controller = engine::Node::Create("GameController")->AddComponent<GameController>();
        controller->gameSettings = db.Get<GameSettingsSO>("GameSettings");
        ASSERT_NE(controller->gameSettings, nullptr);
        controller->worldSettings = GameWorlds(db);
        backend = &ScriptedBackendPlayerData::Install();
        manager = std::make_unique<DataManager>(*controller);
    }

    const GameSettingsSO& Settings() const { return *controller->gameSettings; }
    // The four slots in the order a local save writes them.
    std::vector<std::string> SlotsInWriteOrder() const {
        return {Settings().PlayerID(), Settings().WorldID(), Settings().AssetBundleID(), Settings().AchievementID()};
    }
    static std::filesystem::path SlotFile(const std::string& slot) { return SaveSlots::Folder() / slot; }

    // The Diner's three levels at these difficulties in the record's first world.
    void SetLevels(NewPlayerData& record, std::vector<LEVEL_DIFFICULTY> levels) {
        PlayerProgressData& progress = *record.progress;
        progress.SetCurrentWorldIndex(0, true);
        progress.SetRestaurant(0, controller->worldSettings[0]->restaurants[0]);
        progress.CurrentRestaurantData()->ApplyLevelChanges(levels);
    }
    static int Stars(const NewPlayerData& record) { return record.progress->GetTotalStars(); }

    ContentDatabase db;
    GameController* controller = nullptr;
    ScriptedBackendPlayerData* backend = nullptr;
    std::unique_ptr<DataManager> manager;
};
