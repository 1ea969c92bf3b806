// Every seam between the root and the other services answers from the root once the start scene's objects exist:
// the core host, the first-session query, the game clock, the player's language, the popups, the sound switches,
// advertising on scene changes, the analytics defaults and storage, the fan page, attribution, notifications, the
// save moment and the asset-bundle records.
#include <gtest/gtest.h>

#include "core/asset_bundle_data.h"
#include "core/audio_manager.h"
#include "core/core_host.h"
#include "core/init_controller.h"
#include "core/localization.h"
#include "core/notification_manager.h"
#include "core/notifications_manager.h"
#include "core/pop_up_manager.h"
#include "core/scene_loader.h"
#include "core/session_query.h"
#include "core/settings_controller.h"
#include "data/content/achievement_so.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/remote_level.h"
#include "data/player/achievement_data.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/player/player_achievement_data.h"
#include "data/save/data_manager.h"
#include "online/analytics/firebase_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "platform/device/save_slots.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/text.h"
#include "shop/purchases/iap_manager.h"
#include "support/device_notifications.h"
#include "support/root_fixture.h"

namespace {

class CoreWiringTest : public RootTest {
protected:
    void SetUp() override { StartRoot(); }
};

TEST_F(CoreWiringTest, TheCoreAndTheDataLayerAskTheRoot) {
    EXPECT_EQ(CoreHost::Settings(), controller->gameSettings);
    EXPECT_EQ(CoreHost::Identifiers(), controller->gameIDsSO);
    EXPECT_EQ(CoreHost::GameTime(), controller->GetTime());
    EXPECT_EQ(GameClock::Now(), controller->GetTime());
    EXPECT_FALSE(CoreHost::JustWon());
    controller->JustWonGame = true;
    EXPECT_TRUE(CoreHost::JustWon());
    EXPECT_EQ(SessionQuery::IsFirstSession(), std::optional<bool>(true));
    EnterRestaurant(0, 3, 0);
    EXPECT_EQ(SessionQuery::IsFirstSession(), std::optional<bool>(false));
    // From the first world's last restaurant the next one is the second world's first.
    EXPECT_EQ(CoreHost::NextRestaurantWorld(), 1);
    EXPECT_EQ(CoreHost::NextRestaurant(), 0);

    // The player's settings choose the language, the game settings the default one.
    EXPECT_EQ(Localization::GetString("Label.Loading"), "Loading...");
    Record().Settings().SetLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(Localization::GetString("Label.Loading"), "Cargando...");
    EXPECT_EQ(Localization::DefaultLanguage(), "English");
}

TEST_F(CoreWiringTest, TheLoadersErrorShowsInThePopupsAndTheSoundSwitchesWriteTheRecord) {
    SceneLoader::instance->EnablePopUp("Download error", "Try again", nullptr, nullptr);
    PopUpManager* popUps = PopUpManager::Instance();
    EXPECT_TRUE(popUps->popUp->ActiveSelf());
    EXPECT_EQ(popUps->title->text, "Download error");

    AudioManager* audio = AudioManager::Instance.Get();
    SettingsController::OnMusicSwitch.Raise();
    EXPECT_TRUE(Record().Settings().MuteMusic());
    float volume = 0;
    ASSERT_TRUE(audio->audioMixer->GetFloat("VolumeMusic", volume));
    EXPECT_EQ(volume, controller->gameSettings->MuteAudio());
    // A new record sets the mixer from its own switches.
    controller->dataManager->LocalLoad();
    ASSERT_TRUE(audio->audioMixer->GetFloat("VolumeMusic", volume));
    EXPECT_EQ(volume, 0);
}

TEST_F(CoreWiringTest, TheSettingsWindowDeletesThroughTheRootAndCountsABackendSessionAsConnected) {
    SettingsController::Host* host = SettingsController::GetHost();
    ASSERT_NE(host, nullptr);
    ScriptedBackendSession backend;
    backend.loggedIn = true;
    DeviceInfo::SetReachability(Reachability::ViaLocalArea);
    std::vector<bool> answers;
    host->CheckInternet([&answers](bool connected) { answers.push_back(connected); }, controller);
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});

    NewPlayerData* before = controller->PlayerData();
    Preferences::SetString("UserID", "P1");
    InitController::GameRestart = false;
    host->ResetAllProgress(false);
    EXPECT_NE(controller->PlayerData(), before);
    EXPECT_FALSE(Preferences::HasKey("UserID"));
    EXPECT_TRUE(InitController::GameRestart);
}

TEST_F(CoreWiringTest, TheAchievementDefinitionsBindToEveryRecordTheSaveManagerPutsInPlace) {
    auto boundRecords = [this] {
        int bound = 0;
        for (const auto& achievement : Record().Achievements().Achievements())
            bound += achievement->BoundDefinition() ? 1 : 0;
        return bound;
    };
    const int definitions = static_cast<int>(db.All<AchievementSO>().size());
    ASSERT_GT(definitions, 0);
    EXPECT_EQ(boundRecords(), definitions);
    controller->dataManager->LocalLoad();
    EXPECT_EQ(boundRecords(), definitions);
}

TEST_F(CoreWiringTest, AnInterstitialAskedForByASceneChangeGoesToTheAdvertisingManager) {
    SceneLoader::OnShowInterstitial.Raise("Splash", "post_splash");
    // Every player counts as a subscriber: the manager refuses interstitials.
    EXPECT_TRUE(log.Contains("Tried to show interstitial but interstitial ads are disabled"));
}

TEST_F(CoreWiringTest, ReadyAnalyticsOpensTheStorageAndDefaultsToTheContentsTuning) {
    FirebaseManager* firebase = FirebaseManager::Instance();
    firebase->InitializePlugin();
    Frames(2);
    ASSERT_TRUE(FirebaseManager::IsReady());
    EXPECT_EQ(storage->openedAt, std::vector<std::string>{controller->gameIDsSO->FirebaseStorageUrl()});
    const LevelDifficultySO* first = db.Get<LevelDifficultySO>("DonutCafe.Level1.D1");
    EXPECT_EQ(firebase->GetLevel1Tuning(), first->AsRemoteLevel(controller->worldSettings).ToJsonText());
    EXPECT_EQ(firebase->GetStarterPackHours(-1), controller->InAppPurchases()->GetStarterPackDefaultHours());
}

TEST_F(CoreWiringTest, TheFanPageAndAttributionUseTheIdentifiersAndTheRecord) {
    FacebookManager::Instance()->OpenFacebookPage();
    ASSERT_FALSE(DeviceInfo::OpenedURLs().empty());
    EXPECT_NE(DeviceInfo::OpenedURLs().back().find("/" + controller->gameIDsSO->FacebookPageID() + "/"),
              std::string::npos);
    ASSERT_FALSE(attribution->keys.empty()) << "attribution connects in its first frame";
    EXPECT_EQ(attribution->keys.front(), controller->gameIDsSO->TenjinAPIKey_android());
}

TEST_F(CoreWiringTest, PausingSchedulesTheReturnReminderAndResumingCancelsIt) {
    auto device = std::make_shared<DeviceNotifications>();
    PluginUtils::AndroidNotificationsAdapter::SetService(device);
    ASSERT_FALSE(controller->notificationManager->IsNotificationMuted(NOTIFICATIONS::RETURN_24H));
    engine.SetApplicationPause(true);
    ASSERT_FALSE(device->live.empty());
    engine.SetApplicationPause(false);
    EXPECT_TRUE(device->live.empty());
    Record().Settings().SetMuteNotifications(true);
    EXPECT_TRUE(controller->notificationManager->IsNotificationMuted(NOTIFICATIONS::RETURN_24H));
}

TEST_F(CoreWiringTest, TheSaveMomentStampsTheLiveRecordAndSavesTheBundleRecordsWithIt) {
    DataManager& saves = *controller->dataManager;
    saves.AllowSave(true);
    AssetBundleData::AddAssetBundle("world2", Hash128::Parse("0123456789abcdef0123456789abcdef"), controller->GetTime(),
                                    1.5f);
    Frames(30);
    SceneLoader::OnSaveMoment.Raise(false);
    EXPECT_EQ(Record().LastPlayedDate(), controller->GetTime());
    SaveSlots::LoadResult bundles = SaveSlots::Load(controller->gameSettings->AssetBundleID());
    ASSERT_TRUE(bundles);
    EXPECT_NE(bundles.text.find("\"world2\""), std::string::npos);

    // The next start reads the records back into the bundle manager's table.
    AssetBundleData::RemoveAssetBundle("world2");
    saves.LocalLoad();
    EXPECT_TRUE(AssetBundleData::IsAssetBundleInCache("world2"));
    EXPECT_EQ(AssetBundleData::GetAssetBundleDownloadTime("world2"), 1.5f);
}

TEST_F(CoreWiringTest, ThePurchaseManagerRegistersTheWholeCatalogueThroughTheRoot) {
    const InAppSO& shop = *controller->InAppPurchases();
    controller->iapManager->InitializePlugin();
    Frames(3);
    ASSERT_TRUE(controller->iapManager->IsInitialized());
    for (const std::string& id : {shop.GetInApp(0)->Name(), shop.GetBundle(0)->Name(), shop.GetPiggyBank().Name(),
                                  shop.GetMomentumOffer(0)->Name(), shop.Subscriptions().front().Name()}) {
        EXPECT_NE(controller->iapManager->GetLocalizedPriceString(id), "-") << id;
    }
}

}  // namespace
