// The one run-time change of the game settings: the asset-bundle version, which becomes a download path.
#include "data/content/game_settings_so.h"

#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "settings_content_files.h"

namespace {

class GameSettingsTest : public settings_content::RealContent {};

TEST_F(GameSettingsTest, AssetBundleVersionTakesOnlyPlainFolderNames) {
    auto* settings = db.Get<GameSettingsSO>("GameSettings");
    EXPECT_TRUE(settings->SetAssetBundleVersion("v2.1_hotfix-3"));
    LogCapture log;
    for (const char* bad : {"", "..", "v2/../../etc", "v2\\x", "v 2"}) {
        EXPECT_FALSE(settings->SetAssetBundleVersion(bad)) << bad;
    }
    EXPECT_EQ(settings->AssetBundleVersion(), "v2.1_hotfix-3");
    EXPECT_EQ(log.Count("keeping \"v2.1_hotfix-3\""), 5);
}

}  // namespace
