#pragma once
// Tests of the player record: the shipped content (worlds and game settings), the root controller holding
// them, and every clock held still: the game clock and the device clock at a fixed instant, the local zone a
// fixed two hours ahead of universal time.

#include <memory>
#include <string>

#include "core/game_controller.h"
#include "data/content/content_database.h"
#include "data/content/game_settings_so.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/save/serializable_new_player_data.h"
#include "platform/device/date_time.h"
#include "platform/device/device_clock.h"
#include "platform/device/time_zone.h"
#include "support/engine_fixture.h"

class PlayerRecordTest : public EngineTest {
protected:
    // 2024-03-01 12:00 UTC, 14:00 local.
    static DateTime Start() { return DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc); }
    static DateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
        return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc);
    }

    PlayerRecordTest();
    void SetUp() override;

    const GameSettingsSO& Settings() const { return *controller->gameSettings; }
    std::unique_ptr<NewPlayerData> Fresh() { return std::make_unique<NewPlayerData>(controller); }
    std::unique_ptr<NewPlayerData> Rebuild(const SerializableNewPlayerData& stored) {
        return std::make_unique<NewPlayerData>(stored, controller);
    }
    // The record's player document as the local save writes it, indented.
    static std::string PlayerDocument(const NewPlayerData& record, bool local = true);
    // The player document read back and joined with the record's own progress and achievements.
    static SerializableNewPlayerData ReadBack(const NewPlayerData& record, bool local = true);
    // A world record with the current world's first restaurant levels unlocked up to `lastLevel`.
    static void UnlockLevels(NewPlayerData& record, int world, int restaurant, int lastLevel, int stars = 3);

    ScopedTimeZone zone{TimeSpan::FromHours(2)};
    ScopedDeviceClock deviceClock{Start()};
    ScopedGameClock clock{Start()};
    ContentDatabase db;
    GameController* controller = nullptr;
};
