// The settings record: the starting language, and the mutes every notification kind answers.
#include "data/player/player_settings_data.h"

#include <gtest/gtest.h>

#include "data/save/serializable_player_data.h"
#include "platform/device/device_info.h"
#include "support/player_record_fixture.h"

namespace {

// Builds settings records directly, either from the game settings or from a stored form, and reads
// back the language and the mute flags.
class PlayerSettingsTest : public PlayerRecordTest {};

TEST_F(PlayerSettingsTest, StartsInTheDeviceLanguageWhenTheGameSupportsIt) {
    DeviceInfo::SetLanguage(SystemLanguage::French);
    EXPECT_EQ(PlayerSettingsData(&Settings()).Language(), SystemLanguage::French);
    // An unsupported device language falls back to the first entry of the supported list.
    DeviceInfo::SetLanguage(SystemLanguage::Arabic);
    EXPECT_EQ(PlayerSettingsData(&Settings()).Language(), Settings().SupportedLanguanges().front());
}

TEST_F(PlayerSettingsTest, EveryKindAnswersThePlayersGlobalMuteAndStoredFlagsAreFitted) {
    SerializablePlayerSettingsData stored;
    stored.n = std::vector<int>{0, 0, 1};
    PlayerSettingsData settings(stored);
    EXPECT_FALSE(settings.GetMuteNotification(NOTIFICATIONS::CAKES));
    // Three stored numbers become five flags: nonzero reads as muted, and the missing kinds are
    // filled in as not muted.
    EXPECT_EQ(settings.NewMuteNotifications(), (std::vector<bool>{false, false, true, false, false}));
    // One switch for all kinds, set on top of the separate flags.
    settings.SetMuteNotifications(true);
    EXPECT_TRUE(settings.GetMuteNotification(NOTIFICATIONS::DAILY_REWARD));
    EXPECT_TRUE(settings.MutedNotifications());
}

}  // namespace
