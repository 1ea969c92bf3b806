// Every seam between the root and the other services answers from the root once the start scene's objects exist:
// the core host, the first-session query, the game clock, the player's language, the popups, the sound switches,
// advertising on scene changes, the analytics defaults and storage, the fan page, attribution, notifications, the
// save moment and the asset-bundle records.
#include <gtest/gtest.h>

#include "core/asset_bundle_data.h"
#include "core/asset_bundle_manager.h"
#include "core/audio_manager.h"
#include "core/backend_session.h"
#include "core/core_host.h"
#include "core/init_controller.h"
#include "core/localization.h"
#include "core/notification_manager.h"
#include "core/pop_up_manager.h"
#include "core/scene_loader.h"
#include "core/settings_controller.h"
#include "core/support_mail.h"
#include "data/content/achievement_so.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/achievement_data.h"
#include "data/player/food_festival_data.h"
#include "data/player/food_festival_level_set.h"
#include "data/player/food_truck_data.h"
#include "data/player/food_truck_level_set.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/player/player_achievement_data.h"
#include "data/save/data_manager.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/player_documents.h"
#include "data/save/remote_level.h"
#include "data/util/notifications_manager.h"
#include "data/util/session_query.h"
#include "online/analytics/firebase_manager.h"
#include "online/backend/play_fab_controller.h"
#include "online/social/facebook_manager.h"
#include "platform/device/app_config.h"
#include "platform/device/data_directory.h"
#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "platform/device/save_slots.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/local_consent_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/text.h"
#include "shop/purchases/iap_manager.h"
#include "support/device_notifications.h"
#include "support/fake_cloud_storage.h"
#include "support/root_fixture.h"
#include "support/scripted_backend_service.h"
#include "support/ui_driver.h"

namespace {

// Starts the root for each test, then checks from the outside that the other services reach the
// root's objects. Some tests ask a service and compare its answer with the controller's; others
// raise an event or call a host and look for the effect in the player's record, the mixer, the log
// or the disk. Where a plug-in start, a log-in or a scene change needs later frames, the test
// steps them itself before it looks. Scripted services take the place of the backend, the storage
// and the device's notifications.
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
    // Set directly on the controller to show that CoreHost reads the live value and keeps no copy
    // from the start.
    controller->JustWonGame = true;
    EXPECT_TRUE(CoreHost::JustWon());
    // The query returns an optional, so comparing with a filled one also fails when nobody
    // answers.
    EXPECT_EQ(SessionQuery::IsFirstSession(), std::optional<bool>(true));
    // World 0, restaurant 3. The session stops being the first one without a restart, and index 3
    // is the last restaurant of that world, which the next two checks rely on.
    EnterRestaurant(0, 3, 0);
    EXPECT_EQ(SessionQuery::IsFirstSession(), std::optional<bool>(false));
    // From the first world's last restaurant the next one is the second world's first.
    EXPECT_EQ(CoreHost::NextRestaurantWorld(), 1);
    EXPECT_EQ(CoreHost::NextRestaurant(), 0);

    // The player's settings choose the language, the game settings the default one.
    EXPECT_EQ(Localization::GetString("Label.Loading"), "Loading...");
    // Writing the record is enough: the next lookup already answers in Spanish, while the default
    // language stays the one of the game settings.
    Record().Settings().SetLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(Localization::GetString("Label.Loading"), "Cargando...");
    EXPECT_EQ(Localization::DefaultLanguage(), "English");
}

TEST_F(CoreWiringTest, TheLoadersErrorShowsInThePopupsAndTheSoundSwitchesWriteTheRecord) {
    // Both callbacks are null because this test taps no button; it looks only at what the pop-up
    // shows.
    SceneLoader::instance->EnablePopUp("Download error", "Try again", nullptr, nullptr);
    PopUpManager* popUps = PopUpManager::Instance();
    EXPECT_TRUE(popUps->popUp->ActiveSelf());
    EXPECT_EQ(popUps->title->text, "Download error");

    AudioManager* audio = AudioManager::Instance.Get();
    // The event carries no value and no frame is stepped after it, so the handler has to write the
    // record and set the mixer at once.
    SettingsController::OnMusicSwitch.Raise();
    EXPECT_TRUE(Record().Settings().MuteMusic());
    float volume = 0;
    // The value comes back through the reference. The ASSERT stops the test when the parameter is
    // not found, as the local would otherwise be compared with whatever it held before.
    ASSERT_TRUE(audio->audioMixer->GetFloat("VolumeMusic", volume));
    EXPECT_EQ(volume, controller->gameSettings->MuteAudio());
    // A new record sets the mixer from its own switches.
    controller->dataManager->LocalLoad();
    ASSERT_TRUE(audio->audioMixer->GetFloat("VolumeMusic", volume));
    EXPECT_EQ(volume, 0);
}

// A scene change whose pop-up the player answers by tapping it over the loading overlay: the change's scenes are
// built in ("InitScene", "World1") or brought by one bundle ("World2").
class SceneChangePopUpTest : public CoreWiringTest {
protected:
    // The base call comes first, since the managers looked up below belong to the started root.
    void SetUp() override {
        CoreWiringTest::SetUp();
        // As after start-up: the bundle check waits for analytics to have answered.
        FirebaseManager::Instance()->InitializePlugin();
        Frames(2);
        for (const char* name : {"InitScene", "World1", "World2"}) {
            // The scenes build no nodes; the tests look only at the name of the active scene.
            engine::SceneManager::Register(name, [] { return std::vector<std::unique_ptr<engine::Node>>{}; });
        }
        // "World2" is registered but not in the build list, so the loader needs a bundle for it.
        // "Nowhere", used below, is in neither place.
        engine::SceneManager::SetBuildList({"Assets/Scenes/InitScene.unity", "Assets/Scenes/World1.unity"});
        // The player's taps reach the interface across the change's scenes.
        engine::Node* input = engine::Node::Create("InputDispatcher");
        input->AddComponent<engine::InputDispatcher>();
        engine::SceneManager::DontDestroyOnLoad(input);
        loader = SceneLoader::instance.Get();
        popUps = PopUpManager::Instance();
        // Counts the ends instead of setting a flag, so that one test can wait for more than one
        // change.
        hidden = SceneLoader::OnLoadSceneHide.Add([this] { ++changesEnded; });
    }
    // Steps frames until the message pop-up shows, not closing (at most `limit`).
    bool RunUntilPopUp(int limit = 60 * 30) {
        auto shown = [this] { return popUps->popUp->ActiveSelf() && !popUps->IsClosing(); };
        for (int i = 0; i < limit && !shown(); ++i) Frames(1);
        return shown();
    }
    // Steps frames until the change has ended (at most `limit`).
    void RunUntilChangeEnds(int limit = 60 * 30) {
        const int before = changesEnded;
        for (int i = 0; i < limit && changesEnded == before; ++i) Frames(1);
    }
    // The player sees the pop-up over the overlay, and a tap on the screen reaches it first.
    void ExpectAnswerable() {
        EXPECT_TRUE(loader->CoversScreen());
        EXPECT_TRUE(ui.IsShown(popUps->acceptButton->GetNode()));
        EXPECT_GT(popUps->overlayCanvas->sortOrder, loader->overlayCanvas->sortOrder);
    }

    // In this fixture `engine` is the inherited member, while `engine::` names the namespace.
    UiDriver ui{engine};
    SceneLoader* loader = nullptr;
    PopUpManager* popUps = nullptr;
    engine::Subscription hidden;
    int changesEnded = 0;
};

TEST_F(SceneChangePopUpTest, TheBundleErrorShowsOverTheOverlayAndItsButtonsRetryAndFallBack) {
    // With no connection and a scene that is neither built in nor in a bundle, the check has no
    // way to succeed, on the first try or on the retry.
    DeviceInfo::SetReachability(Reachability::NotReachable);
    // Puts the player in world 1, so that the fall back to "World1" has a world index to change:
    // it must end at 0.
    EnterRestaurant(1, 0, 0);
    loader->LoadScene("Nowhere");
    ASSERT_TRUE(RunUntilPopUp());
    EXPECT_EQ(popUps->title->text, Localization::GetString("AssetBundle.ErrorPopUpTittle"));
    ExpectAnswerable();

    // Accept is the retry. The change stays open and the wait for an answer is cleared, until the
    // second check fails and sets it again.
    ui.Tap(popUps->acceptButton->GetNode());
    EXPECT_TRUE(loader->ChangingScene());
    EXPECT_FALSE(loader->WaitErrorPanel()) << "the retry started the change over";
    ASSERT_TRUE(RunUntilPopUp()) << "the retry checks the scene again";
    EXPECT_TRUE(loader->WaitErrorPanel());
    ExpectAnswerable();

    // Close gives up on the scene: the change ends in a built-in one, and the player's record has
    // to move with it.
    ui.Tap(popUps->closeButton->GetNode());
    RunUntilChangeEnds();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World1");
    EXPECT_EQ(Progress().CurrentWorldIndex(), 0);
    EXPECT_FALSE(loader->ChangingScene());
}

TEST_F(SceneChangePopUpTest, AcceptingNoConnectionEndsTheChangeAndRestartsTheGame) {
    AssetBundleManager* bundles = AssetBundleManager::Instance.Get();
    // The bundle has to be in the storage before InitStorage, which starts the reading of the
    // manifest.
    storage->AddBundle(bundles->Path(), "world2", {"World2"}, {{"worlds/world1.json", std::string(2000, 'x')}});
    bundles->InitStorage();
    Frames(4);
    // The manifest must be known before the connection goes; otherwise the pop-up below could come
    // from the missing manifest and not from the lost connection.
    ASSERT_TRUE(bundles->ManifestReady());
    // A logged-in session gives the restart something to end, and its counter shows that it logs
    // out exactly once.
    ScriptedBackendSession session;
    session.loggedIn = true;
    // The flag is static and may still be true from an earlier test, so it is cleared before the
    // check.
    InitController::GameRestart = false;
    DeviceInfo::SetReachability(Reachability::NotReachable);

    // World index 1 is the scene "World2", the one that only the bundle brings.
    loader->LoadSceneWorld(1);
    ASSERT_TRUE(RunUntilPopUp());
    EXPECT_EQ(popUps->title->text, Localization::GetString("NoInternet.Title"));
    ExpectAnswerable();

    ui.Tap(popUps->acceptButton->GetNode());
    RunUntilChangeEnds();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "InitScene");
    EXPECT_TRUE(InitController::GameRestart);
    EXPECT_EQ(session.logOuts, 1);
    EXPECT_FALSE(loader->ChangingScene());
    // The ended change's download limit passes without opening its bundle error.
    Frames(60 * 20);
    EXPECT_FALSE(popUps->popUp->ActiveSelf());
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "InitScene");
}

TEST_F(CoreWiringTest, TheSettingsWindowDeletesThroughTheRootAndCountsABackendSessionAsConnected) {
    SettingsController::Host* host = SettingsController::GetHost();
    ASSERT_NE(host, nullptr);
    ScriptedBackendSession backend;
    backend.loggedIn = true;
    DeviceInfo::SetReachability(Reachability::ViaLocalArea);
    // Collects every call, so an answer that came twice would fail the comparison as well as none.
    std::vector<bool> answers;
    // The controller is the owner of the request here, as it lives through the whole test.
    host->CheckInternet([&answers](bool connected) { answers.push_back(connected); }, controller);
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});

    // Kept only to compare addresses. The reset puts another object in place, so this pointer must
    // not be followed afterwards.
    NewPlayerData* before = controller->PlayerData();
    Preferences::SetString("UserID", "P1");
    InitController::GameRestart = false;
    // One call has three effects to show: new player data, no stored user identifier, and the mark
    // for a restart.
    host->ResetAllProgress(false);
    EXPECT_NE(controller->PlayerData(), before);
    EXPECT_FALSE(Preferences::HasKey("UserID"));
    EXPECT_TRUE(InitController::GameRestart);
}

TEST_F(CoreWiringTest, DeletingDataForgetsThePrivacyConsentTheLaunchAskedFor) {
    DataDirectory::ScopedOverride dataDirectory;
    // The setting comes before the service is created and asked, so that the first request already
    // finds consent required.
    AppConfig::ScopedOverride required("consentRequired", 1);
    ConsentService::Use(std::make_unique<LocalConsentService>());
    ConsentService& consent = ConsentService::Current();
    consent.RequestInfoUpdate({}, nullptr);
    // No frame is stepped before the status check, so loading the form, showing it and recording
    // the answer all have to happen within these calls.
    consent.LoadForm([](std::shared_ptr<ConsentForm> form, const std::optional<ConsentFormError>&) {
        // A failed ASSERT leaves only this lambda; the ASSERT on the status after the call is what
        // stops the test.
        ASSERT_TRUE(form);
        form->Show(nullptr);
    });
    ASSERT_EQ(consent.Status(), ConsentStatus::Obtained);

    SettingsController::ResetConsentState();
    // The status is read after a second request, in the same order as a launch: first the update,
    // then the question whether a form is needed.
    consent.RequestInfoUpdate({}, nullptr);
    EXPECT_EQ(consent.Status(), ConsentStatus::Required) << "the next launch shows the form again";
    EXPECT_TRUE(ConsentService::Current().IsConsentFormAvailable());
}

TEST_F(CoreWiringTest, TheBackendClientsLoginReachesTheEventDefinitionsTheSupportMailAndTheRestart) {
    DataDirectory::ScopedOverride dataDirectory;
    ScriptedBackendService& backend = ScriptedBackendService::Install();
    PlayFabFoodTruck truck;
    // All dates are in UTC, so the comparison with the records does not depend on the time zone of
    // the machine.
    truck.startDate = SerializableDateTime(DateTime(2026, 12, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    truck.endDate = SerializableDateTime(DateTime(2026, 12, 20, 0, 0, 0, 0, DateTimeKind::Utc));
    truck.finishReward = std::vector<int>(12, 1);
    // The seasonal event shares the food truck's type and start. Only its end date differs, so a
    // definition delivered to the wrong record is noticed.
    PlayFabFoodTruck seasonal = truck;
    seasonal.endDate = SerializableDateTime(DateTime(2027, 1, 6, 0, 0, 0, 0, DateTimeKind::Utc));
    PlayFabFoodFestival festival;
    festival.startDate = truck.startDate;
    // The third end date: 10 December here, against 20 December for the food truck and 6 January
    // for the seasonal event.
    festival.endDate = SerializableDateTime(DateTime(2026, 12, 10, 0, 0, 0, 0, DateTimeKind::Utc));
    (*backend.titleData)["FoodTruck"] = truck.ToJsonText();
    (*backend.titleData)["Christmas"] = seasonal.ToJsonText();
    (*backend.titleData)["FoodFestival"] = festival.ToJsonText();
    // Asked before the log-in, to show that the identifier found later comes from it.
    EXPECT_EQ(SupportMail::PlayerId(), SupportMail::kNotConnected);

    auto* client = engine::Node::Create("PlayFabController")->AddComponent<PlayFabController>();
    client->LogIn();
    // LogIn only starts the work; the session and the title data arrive during the following
    // frames.
    Frames(3);
    ASSERT_TRUE(client->IsUserLogged());
    // The definitions went to the level sets as the backend's, then to the player's event records.
    EXPECT_EQ(controller->foodTruck->ConfiguredRemotely(), FoodTruckLevelSet::STATE::PLAYFAB);
    EXPECT_EQ(controller->seasonalEvent->ConfiguredRemotely(), FoodTruckLevelSet::STATE::PLAYFAB);
    EXPECT_EQ(controller->foodFestival->ConfiguredRemotely(), FoodFestivalLevelSet::STATE::PLAYFAB);
    EXPECT_EQ(Record().FoodTruckData().EndDate(), truck.endDate.ToDateTime());
    EXPECT_EQ(Record().SeasonalEventData().EndDate(), seasonal.endDate.ToDateTime());
    EXPECT_EQ(Record().FoodFestivalData().EndDate(), festival.endDate.ToDateTime());
    // Support finds the player by the backend identifier; the root asks the same client about the session.
    EXPECT_EQ(SupportMail::PlayerId(), "PLAYER1");
    EXPECT_NE(SupportMail::Subject(SupportMail::PlayerId()).find("PLAYER1"), std::string::npos);
    // No scripted session is set up in this test, so this answer has to come from the client
    // itself.
    EXPECT_TRUE(BackendSession::LoggedIn());

    // No frame follows the restart: the session and the player's identifier must be gone when the
    // call returns.
    controller->RestartGame();
    EXPECT_FALSE(client->IsUserLogged()) << "a restart drops the backend session";
    EXPECT_EQ(SupportMail::PlayerId(), SupportMail::kNotConnected);
}

TEST_F(CoreWiringTest, TheAchievementDefinitionsBindToEveryRecordTheSaveManagerPutsInPlace) {
    // Asks for Record() at every call, because LocalLoad puts another record in place and a
    // reference taken earlier would belong to the old one.
    auto boundRecords = [this] {
        int bound = 0;
        for (const auto& achievement : Record().Achievements().Achievements())
            bound += achievement->BoundDefinition() ? 1 : 0;
        return bound;
    };
    const int definitions = static_cast<int>(db.All<AchievementSO>().size());
    // With no definitions both counts would be 0, and the comparisons would pass with nothing
    // bound.
    ASSERT_GT(definitions, 0);
    EXPECT_EQ(boundRecords(), definitions);
    controller->dataManager->LocalLoad();
    EXPECT_EQ(boundRecords(), definitions);
}

TEST_F(CoreWiringTest, AnInterstitialAskedForByASceneChangeGoesToTheAdvertisingManager) {
    // The refusal in the log is the proof: no advertisement shows, yet the event has reached the
    // manager.
    SceneLoader::OnShowInterstitial.Raise("Splash", "post_splash");
    // Every player counts as a subscriber: the manager refuses interstitials.
    EXPECT_TRUE(log.Contains("Tried to show interstitial but interstitial ads are disabled"));
}

TEST_F(CoreWiringTest, ReadyAnalyticsOpensTheStorageAndDefaultsToTheContentsTuning) {
    FirebaseManager* firebase = FirebaseManager::Instance();
    firebase->InitializePlugin();
    // InitializePlugin does not finish at once; readiness comes in a later frame, and the storage
    // is opened with it.
    Frames(2);
    ASSERT_TRUE(FirebaseManager::IsReady());
    // Comparing the whole list also shows that the storage was opened once and not again.
    EXPECT_EQ(storage->openedAt, std::vector<std::string>{controller->gameIDsSO->FirebaseStorageUrl()});
    const LevelDifficultySO* first = db.Get<LevelDifficultySO>("DonutCafe.Level1.D1");
    // The tuning is kept as JSON text, so the level is first turned into its remote form and
    // written the same way.
    EXPECT_EQ(firebase->GetLevel1Tuning(), first->AsRemoteLevel(controller->worldSettings).ToJsonText());
    EXPECT_EQ(firebase->GetStarterPackHours(-1), controller->InAppPurchases()->GetStarterPackDefaultHours());
}

TEST_F(CoreWiringTest, TheFanPageAndAttributionUseTheIdentifiersAndTheRecord) {
    FacebookManager::Instance()->OpenFacebookPage();
    // Calling back() on an empty list is undefined, so the list is checked first.
    ASSERT_FALSE(DeviceInfo::OpenedURLs().empty());
    // The identifier is looked for between two slashes, so that one which is only part of a longer
    // number does not match.
    EXPECT_NE(DeviceInfo::OpenedURLs().back().find("/" + controller->gameIDsSO->FacebookPageID() + "/"),
              std::string::npos);
    ASSERT_FALSE(attribution->keys.empty()) << "attribution connects in its first frame";
    EXPECT_EQ(attribution->keys.front(), controller->gameIDsSO->TenjinAPIKey_android());
}

TEST_F(CoreWiringTest, PausingSchedulesTheReturnReminderAndResumingCancelsIt) {
    auto device = std::make_shared<DeviceNotifications>();
    // The device has to be in place before the pause, or the reminder would not be in the list
    // that the test reads.
    PluginUtils::AndroidNotificationsAdapter::SetService(device);
    // Muted notifications would leave nothing to schedule, and the checks after the pause would
    // say nothing about pausing.
    ASSERT_FALSE(controller->notificationManager->IsNotificationMuted(NOTIFICATIONS::RETURN_24H));
    engine.SetApplicationPause(true);
    ASSERT_FALSE(device->live.empty());
    engine.SetApplicationPause(false);
    EXPECT_TRUE(device->live.empty());
    // Muting is written to the record alone; the manager has to read it from there when asked.
    Record().Settings().SetMuteNotifications(true);
    EXPECT_TRUE(controller->notificationManager->IsNotificationMuted(NOTIFICATIONS::RETURN_24H));
}

// The app may be killed while paused: the save the writer thread still has is on disk before the pause returns.
TEST_F(CoreWiringTest, ThePauseLeavesTheLastSaveOnDisk) {
    DataManager& saves = *controller->dataManager;
    saves.AllowSave(true);
    Frames(30);
    SceneLoader::OnSaveMoment.Raise(false);
    // There is no FlushSaves call here, unlike in the next test: the pause itself has to wait for
    // the writer.
    engine.SetApplicationPause(true);
    SaveSlots::LoadResult player = SaveSlots::Load(controller->gameSettings->PlayerID());
    ASSERT_TRUE(player) << player.error;
    // The expected text is built from the live record after the pause, so nothing may change the
    // record between the save and this line.
    EXPECT_EQ(player.text, PlayerDocuments::Of(Record(), true, DeviceInfo::ApplicationVersion()).player);
    engine.SetApplicationPause(false);
}

TEST_F(CoreWiringTest, TheSaveMomentStampsTheLiveRecordAndSavesTheBundleRecordsWithIt) {
    DataManager& saves = *controller->dataManager;
    saves.AllowSave(true);
    AssetBundleData::AddAssetBundle("world2", Hash128::Parse("0123456789abcdef0123456789abcdef"), controller->GetTime(),
                                    1.5f);
    Frames(30);
    SceneLoader::OnSaveMoment.Raise(false);
    EXPECT_EQ(Record().LastPlayedDate(), controller->GetTime());
    // Waits for the writer, since reading the slot earlier could find the disk without this save.
    saves.FlushSaves();
    // The bundle records have a slot of their own, apart from the player's, but the same save
    // moment writes both.
    SaveSlots::LoadResult bundles = SaveSlots::Load(controller->gameSettings->AssetBundleID());
    ASSERT_TRUE(bundles);
    // Searching with the quotes finds the name as a whole JSON string and not as a part of
    // another.
    EXPECT_NE(bundles.text.find("\"world2\""), std::string::npos);

    // The next start reads the records back into the bundle manager's table.
    AssetBundleData::RemoveAssetBundle("world2");
    saves.LocalLoad();
    EXPECT_TRUE(AssetBundleData::IsAssetBundleInCache("world2"));
    // 1.5 is exact in binary, so it comes back from the text unchanged and can be compared without
    // a tolerance.
    EXPECT_EQ(AssetBundleData::GetAssetBundleDownloadTime("world2"), 1.5f);
}

TEST_F(CoreWiringTest, ThePurchaseManagerRegistersTheWholeCatalogueThroughTheRoot) {
    const InAppSO& shop = *controller->InAppPurchases();
    controller->iapManager->InitializePlugin();
    Frames(3);
    ASSERT_TRUE(controller->iapManager->IsInitialized());
    // One product of each kind: in-app, bundle, piggy bank, momentum offer and subscription. A
    // kind that was left out at registration shows as the price "-".
    for (const std::string& id : {shop.GetInApp(0)->Name(), shop.GetBundle(0)->Name(), shop.GetPiggyBank().Name(),
                                  shop.GetMomentumOffer(0)->Name(), shop.Subscriptions().front().Name()}) {
        EXPECT_NE(controller->iapManager->GetLocalizedPriceString(id), "-") << id;
    }
}

}  // namespace
