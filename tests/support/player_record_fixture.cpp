// The player record test kit.
#include "support/player_record_fixture.h"

#include <nlohmann/json.hpp>

#include "data/content/game_content.h"
#include "data/content/world_settings_so.h"
#include "platform/device/device_info.h"
#include "platform/device/json_io.h"
#include "support/game_content_fixture.h"

// Puts a root controller over the shipped content, and gives tests the means to write a player
// record out, read it back and unlock levels in it. SetUp fills the controller that new records
// are built on, so records can be made only after it.
PlayerRecordTest::PlayerRecordTest() = default;

void PlayerRecordTest::SetUp() {
    ASSERT_TRUE(LoadGameContent(db, GameContentFolder())) << db.ErrorReport();
    engine::Node* node = engine::Node::Create("GameController");
    controller = node->AddComponent<GameController>();
    controller->worldSettings = GameWorlds(db);
    controller->gameSettings = db.Get<GameSettingsSO>("GameSettings");
    ASSERT_NE(controller->gameSettings, nullptr);
    DeviceInfo::SetLanguage(SystemLanguage::English);
}

std::string PlayerRecordTest::PlayerDocument(const NewPlayerData& record, bool local) {
    return WriteJson(SerializablePlayerSaveData(record.Serialize(local)).ToJson(), 2);
}

// Only the player part makes the trip through JSON text; the other two parts are handed over from
// the bundle, or as null when absent. EXPECT is used because ASSERT cannot leave a method that
// returns a value.
SerializableNewPlayerData PlayerRecordTest::ReadBack(const NewPlayerData& record, bool local) {
    SerializableNewPlayerData bundle = record.Serialize(local);
    SerializablePlayerSaveData player;
    std::string error;
    EXPECT_TRUE(
        SerializablePlayerSaveData::FromJsonText(SerializablePlayerSaveData(bundle).ToJsonText(), player, error))
        << error;
    return SerializableNewPlayerData(&player, bundle.p ? &*bundle.p : nullptr, bundle.a ? &*bundle.a : nullptr);
}

// Restaurants from 0 up to the given one are set first, so none before it is left out. lastLevel
// is an inclusive index: 2 gives three levels, all with the same stars value.
void PlayerRecordTest::UnlockLevels(NewPlayerData& record, int world, int restaurant, int lastLevel, int stars) {
    PlayerProgressData& progress = record.Progress();
    progress.SetCurrentWorldIndex(world, true);
    const auto& definitions = GameController::Instance->worldSettings[static_cast<size_t>(world)]->restaurants;
    for (int r = 0; r <= restaurant; ++r) progress.SetRestaurant(r, definitions[static_cast<size_t>(r)]);
    std::vector<LEVEL_DIFFICULTY> levels(static_cast<size_t>(lastLevel + 1), static_cast<LEVEL_DIFFICULTY>(stars));
    progress.World(world)->Restaurant(restaurant)->ApplyLevelChanges(levels);
}
