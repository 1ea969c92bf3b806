// The launch end to end on scripted services: the start scene with the real persistent root, scripted consent,
// backend and start-up services, the cloud copy in the scripted backend, and the launch log's init_flow and ftue
// lines compared whole.
#include "core/init_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/asset_bundle_manager.h"
#include "core/game_controller.h"
#include "core/init_scene.h"
#include "core/launch_services.h"
#include "core/localization.h"
#include "core/persistent_root.h"
#include "core/pop_up_manager.h"
#include "core/progress_choice_window.h"
#include "data/content/game_content.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/player_settings_data.h"
#include "data/save/data_manager.h"
#include "data/save/player_documents.h"
#include "data/util/notifications_manager.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/data_directory.h"
#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "platform/device/save_slots.h"
#include "platform/device/system_language.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/device_notifications.h"
#include "support/fake_cloud_storage.h"
#include "support/fake_plugin.h"
#include "support/fake_services.h"
#include "support/frame_delay.h"
#include "support/game_content_fixture.h"
#include "support/scripted_backend_player_data.h"
#include "support/startup_fixture.h"

namespace {

// Consent and backend as scripted: answers some frames later (nothing: never).
class ScriptedLaunch : public LaunchServices {
public:
    // Frames until the consent update answers. When reset, the callback is not called at all, so
    // only the launch's own timeout can move it on.
    std::optional<int> consentFrames = 1;
    ConsentStatus status = ConsentStatus::NotRequired;
    bool loginSucceeds = false;
    // Counted from the frame the login answers, not from the LogIn call. With the default of 1,
    // listeners of the login event run while the version is still empty, as on a backend that
    // sends its title data after the login. When reset, the version does not arrive.
    std::optional<int> versionAfterLogin = 1;
    std::string minimumVersion = "1.0";
    // The verdict itself is scripted: nothing here compares version numbers. A test that wants a
    // refused build has to set this as well as a minimum version.
    bool outdated = false;

    // The consent form: available, loaded some frames later (nothing: never) or failing, answered (the player
    // consents) some frames after it shows (nothing: never).
    bool formAvailable = false;
    std::optional<int> formLoadFrames = 1;
    std::optional<std::string> formLoadError;
    std::optional<int> formAnswerFrames = 1;

    // A form holds no state of its own; it reads the script from its owner when shown, so a test
    // may still change formAnswerFrames between load and show.
    class Form : public ConsentForm {
    public:
        explicit Form(ScriptedLaunch& owner) : owner(owner) {}
        void Show(ConsentDone onDismissed) override {
            if (!owner.formAnswerFrames) return;
            // The timer captures the owner and not the form, so the answer still arrives if the
            // last shared pointer to the form is dropped while it is showing.
            ScriptedLaunch& o = owner;
            AfterFrames(*owner.formAnswerFrames, [&o, onDismissed] {
                // The status changes before the callback runs, so a callback that asks
                // GetConsentStatus already reads Obtained.
                o.status = ConsentStatus::Obtained;
                onDismissed(std::nullopt);
            });
        }

    private:
        ScriptedLaunch& owner;
    };

    // What the launch can observe of the login. LogIn sets tried at once and logged a frame later;
    // the version follows on its own timer.
    bool logged = false;
    bool tried = false;
    std::string version;
    engine::Event<bool> login;
    int languageRequests = 0;

    void RequestConsentInfoUpdate(ConsentDone done) override {
        // The update itself reports no error; the outcome under test comes from the status that is
        // read afterwards.
        if (consentFrames) AfterFrames(*consentFrames, [done] { done(std::nullopt); });
    }
    ConsentStatus GetConsentStatus() override { return status; }
    bool IsConsentFormAvailable() override { return formAvailable; }
    void LoadConsentForm(FormLoaded done) override {
        if (!formLoadFrames) return;
        // The load error is looked up when the timer fires. A failure hands over a null form with
        // its text, a success a fresh form with no error.
        AfterFrames(*formLoadFrames, [this, done] {
            if (formLoadError) {
                done(nullptr, formLoadError);
                return;
            }
            done(std::make_shared<Form>(*this), std::nullopt);
        });
    }
    bool IsUserLogged() override { return logged; }
    bool TriedToLog() override { return tried; }
    // Runs in three steps: tried is set inside the call, the result and the event come one frame
    // later, and the minimum version comes versionAfterLogin frames after that. A failed login
    // raises the event with false and leaves the version empty.
    void LogIn() override {
        tried = true;
        AfterFrames(1, [this] {
            logged = loginSucceeds;
            if (logged && versionAfterLogin) AfterFrames(*versionAfterLogin, [this] { version = minimumVersion; });
            // Raised last, so a listener that asks IsUserLogged gets the same answer as the
            // event's argument.
            login.Raise(logged);
        });
    }
    engine::Event<bool>& OnLogin() override { return login; }
    void GetPlayerLanguage() override { ++languageRequests; }
    std::string MinimumVersion() override { return version; }
    // Until the version has arrived the build counts as current, whatever the script says; a
    // caller that has to know must wait for MinimumVersion to be non-empty.
    bool CheckVersion() override { return !version.empty() && outdated; }
    void SignInWithApple(std::function<void(const std::optional<std::string>&)> onResult) override {
        // Answers inside the call, not on a later frame, and with a text instead of nullopt.
        onResult(std::string("not here"));
    }
    void LogInWithApple() override { LogIn(); }
};

// How a record differs from the player's local one.
enum class Cloud { None, Same, MoreStars, FewerStars, OtherBoosts };

// Every scripted service is installed in the constructor, before a start scene exists. A test
// adjusts the fields behind launch, core and aux first, then calls Launch, advances time with
// Seconds and compares FlowLines. Since the comparison is of whole lists, an extra, lost or
// reordered line fails the test.
class LaunchTest : public StartupTest {
protected:
    // Loading the game content is shared by all tests of a suite. GoogleTest runs this once per
    // suite, so each parameterised fixture derived from this one loads and frees its own copy.
    static void SetUpTestSuite() {
        content = new ContentDatabase();
        ASSERT_TRUE(LoadGameContent(*content, GameContentFolder())) << content->ErrorReport();
    }
    static void TearDownTestSuite() {
        delete content;
        // Cleared because the next suite derived from this fixture uses the same static pointer.
        content = nullptr;
    }

    LaunchTest() {
        auto services = std::make_unique<ScriptedLaunch>();
        // Ownership moves into LaunchServices on the next line, so the raw pointer the tests
        // script through has to be taken first.
        launch = services.get();
        LaunchServices::Use(std::move(services));
        backend = &ScriptedBackendPlayerData::Install();
        DeviceInfo::SetReachability(Reachability::ViaLocalArea);
        // Three core and two auxiliary plugins, which is where "core=3;aux=2;total=5" in the
        // expected lines comes from. The fakes are members of the fixture, so their start counts
        // can be read after the launch.
        InitController::SetPluginSource([this] {
            // The analytics service is the real one over its desktop stand-in: scene changes wait for it.
            return std::make_pair(std::vector<IPlugin*>{&core[0], &core[1], FirebaseManager::Instance()},
                                  std::vector<IPlugin*>{&aux[0], &aux[1]});
        });
        InitScene::Register(*content);
    }

    // The persistent root over scripted analytics and downloadable content, both answering on frames (never from
    // a worker thread), and a bare first kitchen in place of the real one.
    void BuildRoot() {
        PersistentRootServices services;
        services.analytics = std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1));
        auto storage = std::make_unique<FakeCloudStorage>();
        // Kept because the storage is moved into the services, while the bundle can only be added
        // further down, once the root is instantiated and AssetBundleManager::Instance can be
        // asked for its path.
        FakeCloudStorage* cloudFiles = storage.get();
        services.storage = std::move(storage);
        engine::Instantiate(BuildPersistentRoot(*content, std::move(services)));
        cloudFiles->AddBundle(AssetBundleManager::Instance->Path(), "world2", {"World2"});
        // The tests check only the name of the active scene here, so one node is enough to stand
        // for the kitchen.
        engine::SceneManager::Register("Restaurant1", [] {
            std::vector<std::unique_ptr<engine::Node>> roots;
            roots.push_back(std::make_unique<engine::Node>("Kitchen"));
            return roots;
        });
    }

    // Loads the start scene; `returning` puts a player with a world record in the local save before the launch
    // reads it, and `cloud` a copy of that player, changed so, in the backend.
    void Launch(bool returning = false, Cloud cloud = Cloud::None) {
        // An existing root is kept, as in the game, where it outlives scene changes.
        if (!GameController::Instance) BuildRoot();
        engine::SceneManager::LoadScene(InitController::kSceneName);
        // Gives the scene change a frame to take effect; the controller is looked up in the active
        // scene right after.
        Frames(1);
        root = GameController::Instance.Get();
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_NE(root, nullptr);
        controller = engine::SceneManager::ActiveScene().Find("InitController")->GetComponent<InitController>();
        // The saves come after root is set, since building the player's record reads its world
        // settings, and before more frames run, since the launch has not read the local save yet.
        if (returning) WriteLocalPlayer();
        if (cloud != Cloud::None) WriteCloudPlayer(cloud);
    }

    // A launch, online, of a build older than the backend's minimum, with the same progress in the cloud, up to
    // its Play button.
    void LaunchOutdatedBuild(bool returning) {
        // The script has to be complete before Launch, which already runs a frame. The cloud copy
        // is written even for a new player, so a first session can be tested against existing
        // cloud data.
        launch->loginSucceeds = true;
        launch->minimumVersion = "9.0";
        launch->outdated = true;
        Launch(returning, Cloud::Same);
        Seconds(1);
    }

    // One passed level, worth one star, and 50 gems. The local and the cloud player both start
    // from this record, so they differ only by what WriteCloudPlayer changes. Each call builds a
    // new record owned by the caller.
    std::unique_ptr<NewPlayerData> ReturningPlayer() {
        auto record = PlayerDocuments::FreshRecord(*root);
        PlayerProgressData& progress = record->Progress();
        progress.SetCurrentWorldIndex(0, true);
        progress.SetRestaurant(0, root->worldSettings[0]->restaurants[0]);
        progress.SetCurrentLevelIndex(0);
        // Passes level 0 of the first restaurant, giving the single star that the expected totals
        // are measured against.
        progress.PassCurrentLevel();
        record->Inventory().SetGems(50);
        return record;
    }
    void WriteLocalPlayer() {
        DataManager& data = *root->DataManager();
        data.SetPlayerData(ReturningPlayer());
        // Saving is opened only around this write and closed again below, because the launch is
        // expected to run with saving off until Play.
        data.AllowSave(true);
        data.LocalSave();
        data.FlushSaves();  // on disk, where a test may damage it
        data.AllowSave(false);
    }
    void WriteCloudPlayer(Cloud cloud) {
        auto record = ReturningPlayer();
        PlayerProgressData& progress = record->Progress();
        // A second pass brings the cloud copy to two stars against the local one, so the cloud
        // side wins.
        if (cloud == Cloud::MoreStars) progress.PassCurrentLevel();
        // Puts the only passed level back to merely unlocked, so the local side is ahead.
        if (cloud == Cloud::FewerStars) progress.GetLevel(0, 0, 0)->SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
        // The stars stay equal and only the inventory differs, so progress alone cannot settle it
        // and the player is asked.
        if (cloud == Cloud::OtherBoosts) record->Inventory().AddPowerup(0, 3);
        const PlayerDocuments docs = PlayerDocuments::Of(*record, false, DeviceInfo::ApplicationVersion());
        std::string refusal;
        // This write is recorded in the backend's Updates too. LostLocalSaveTest takes its
        // baseline count and its reference copy of "Worlds" from it.
        backend->UpdateUserData(
            {{"Data", docs.player}, {"Worlds", docs.progress}, {"Achievements", docs.achievements}}, [] {},
            [](const BackendPlayerData::Error&) {}, refusal);
    }

    // The launch's own lines, "stage::status" with the plugin and the details when there are any.
    std::vector<std::string> FlowLines() const {
        // The three groups are stage::status, plugin and details. The duration has to be present
        // but is not captured, since it varies from run to run. Compiled once because the tests
        // call this repeatedly.
        static const std::regex line(
            R"(\[InitDiagnostics\] ((?:init_flow|ftue)::\S+) plugin=(.*) duration=\S+ details=(.*))");
        std::vector<std::string> out;
        for (const LogCapture::Line& l : log.Lines()) {
            std::smatch m;
            // The whole text has to match, so lines of other stages and other log output are
            // skipped without an error.
            if (!std::regex_match(l.text, m, line)) continue;
            std::string text = m[1];
            // A dash stands for no value. "init_flow::ui_ready" with plugin "-" and details "ok"
            // becomes "init_flow::ui_ready ok"; with plugin "Time" and details "Timeout",
            // plugin_failed becomes "init_flow::plugin_failed plugin=Time Timeout".
            if (m[2] != "-") text += " plugin=" + m[2].str();
            if (m[3] != "-") text += " " + m[3].str();
            out.push_back(text);
        }
        return out;
    }
    std::string ActiveScene() const { return engine::SceneManager::ActiveScene().Name(); }
    uint32_t Sessions() const { return root->PlayerData()->NumberOfSessions(); }

    static inline ContentDatabase* content = nullptr;
    // Saves, preferences and cached bundles of this test only.
    DataDirectory::ScopedOverride dataDirectory;
    ScriptedLaunch* launch = nullptr;
    ScriptedBackendPlayerData* backend = nullptr;
    FakePlugin core[2] = {FakePlugin("InApp", 1), FakePlugin("Time", 1)};
    FakePlugin aux[2] = {FakePlugin("Facebook", 2), FakePlugin("Tenjin", 2)};
    GameController* root = nullptr;
    // Gone with the start scene.
    engine::Ref<InitController> controller;
};

// The order carries the rule: the interface is ready once the core wave has answered, and the
// auxiliary wave starts only after that, so slow auxiliary plugins cannot delay the Play button.
const std::vector<std::string> kReadyLaunch = {
    "init_flow::start_entered",
    "init_flow::gdpr_update_start",
    "init_flow::gdpr_already_accepted",
    "init_flow::plugins_list_retrieved core=3;aux=2;total=5",
    "init_flow::plugins_core_callback_ok",
    "init_flow::ui_ready ok",
    "init_flow::aux_plugins_started count=2",
    "init_flow::plugins_aux_callback_ok",
};

TEST_F(LaunchTest, FirstLaunchWithEveryServiceReadyShowsPlayAndStartsTheAuxiliaryWave) {
    Launch();
    // One frame into the launch, Play has to be hidden: the core wave has not finished.
    EXPECT_FALSE(controller->playButton->ActiveSelf());
    EXPECT_FALSE(root->DataManager()->SaveAllowed());
    Seconds(1);
    EXPECT_EQ(FlowLines(), kReadyLaunch);
    EXPECT_TRUE(controller->playButton->ActiveSelf());
    EXPECT_TRUE(controller->splash->ActiveSelf());
    // Finishing the launch does not open saving; that waits for Play, so an untouched launch
    // cannot write over a save.
    EXPECT_FALSE(root->DataManager()->SaveAllowed());
    // Consent that is not required is stored just like consent that was given.
    EXPECT_EQ(Preferences::GetInt("GDPR"), 1);
    EXPECT_EQ(controller->splashData->text, "V: " + DeviceInfo::ApplicationVersion());
    for (FakePlugin& plugin : core) EXPECT_EQ(plugin.starts, 1) << plugin.name;
    // Twelve seconds later the watchdog has nothing more to say.
    Seconds(13);
    EXPECT_EQ(FlowLines(), kReadyLaunch);
}

TEST_F(LaunchTest, ConsentThatNeverAnswersGoesOnAfterSixRealSeconds) {
    launch->consentFrames.reset();
    launch->status = LaunchServices::ConsentStatus::Unknown;
    Launch();
    Seconds(5.9);
    // Just under the six seconds, only start_entered and gdpr_update_start have been logged.
    EXPECT_EQ(FlowLines().size(), 2u);
    // Takes the total to 12.9 seconds, past the consent timeout and also past the twelve-second
    // watchdog, which must add no line once the launch has finished.
    Seconds(7);
    EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                               "init_flow::start_entered",
                               "init_flow::gdpr_update_start",
                               "init_flow::gdpr_update_timeout",
                               "init_flow::gdpr_status_unknown",
                               "init_flow::plugins_list_retrieved core=3;aux=2;total=5",
                               "init_flow::plugins_core_callback_ok",
                               "init_flow::ui_ready ok",
                               "init_flow::aux_plugins_started count=2",
                               "init_flow::plugins_aux_callback_ok",
                           }));
    // Going on after a timeout is not consent, so nothing is stored and a later launch can ask
    // again.
    EXPECT_FALSE(Preferences::HasKey("GDPR"));
}

// The consent form's roads when consent is required.
struct ConsentCase {
    const char* name;
    // Copied into the scripted services' fields of the same meaning; an empty value makes that
    // step stay silent.
    std::optional<int> loadFrames;
    std::optional<std::string> loadError;
    std::optional<int> answerFrames;
    std::vector<std::string> lines;  // between "gdpr_update_start" and "plugins_list_retrieved"
    // Whether the "GDPR" preference exists afterwards; of the cases below, only the answered form
    // stores it.
    bool consented;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const ConsentCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsentFormTest : public LaunchTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFormTest, GoesOnWithTheLaunchWhateverTheFormDoes) {
    const ConsentCase& c = GetParam();
    launch->status = LaunchServices::ConsentStatus::Required;
    launch->formAvailable = true;
    launch->formLoadFrames = c.loadFrames;
    launch->formLoadError = c.loadError;
    launch->formAnswerFrames = c.answerFrames;
    Launch();
    // Long enough for either form timeout, yet below the twelve seconds at which the watchdog
    // finalises. The launch therefore has to have finished by itself for the last check to pass.
    Seconds(11.5);
    std::vector<std::string> expected = {"init_flow::start_entered", "init_flow::gdpr_update_start"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back("init_flow::plugins_list_retrieved core=3;aux=2;total=5");
    std::vector<std::string> lines = FlowLines();
    // Cuts off what follows the plugin list, which other tests cover. Taking the smaller size
    // matters when the launch logged too little: resizing upwards would pad the list with empty
    // lines and blur the failure.
    lines.resize(std::min(lines.size(), expected.size()));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Preferences::HasKey("GDPR"), c.consented);
    EXPECT_TRUE(controller->InitializationFinalized());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentFormTest,
    ::testing::Values(
        ConsentCase{"Answered", 1, std::nullopt, 1, {"init_flow::gdpr_prompt", "init_flow::gdpr_accepted"}, true},
        ConsentCase{"NeverLoads",
                    std::nullopt,
                    std::nullopt,
                    1,
                    {"init_flow::gdpr_prompt", "init_flow::gdpr_form_load_timeout",
                     "init_flow::gdpr_form_load_failed null_form", "init_flow::gdpr_status_required"},
                    false},
        ConsentCase{
            "LoadFails",
            1,
            std::string("no fill"),
            1,
            {"init_flow::gdpr_prompt", "init_flow::gdpr_form_load_failed no fill", "init_flow::gdpr_status_required"},
            false},
        ConsentCase{"NeverAnswered",
                    1,
                    std::nullopt,
                    std::nullopt,
                    {"init_flow::gdpr_prompt", "init_flow::gdpr_form_show_timeout", "init_flow::gdpr_status_required"},
                    false}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

TEST_F(LaunchTest, WatchdogFinalisesOnRealTimeBeforeTheCoreWaveTimesOutOnGameTime) {
    // The "Time" plugin never reports ready, so the core wave can end only by its timeout.
    core[1].readyAfterFrames.reset();
    Launch();
    // Game time runs at half speed: the wave's 12 s of game time take 24 s of real time.
    engine::Time::SetTimeScale(0.5f);
    // Seconds counts real time, so 11.9 seconds here are only 5.95 seconds of game time. The next
    // 0.2 cross the watchdog's limit at 12 real seconds, while the wave is still at about 6 of its
    // 12.
    Seconds(11.9);
    EXPECT_FALSE(controller->InitializationFinalized());
    Seconds(0.2);
    EXPECT_TRUE(controller->InitializationFinalized());
    EXPECT_EQ(FlowLines().back(), "init_flow::ui_ready watchdog_timeout");
    // Reaches 25.1 real seconds, or 12.55 of game time, so the core wave's own timeout has now
    // passed as well.
    Seconds(13);
    const std::vector<std::string> lines = FlowLines();
    // The late timeout still names the failed plugin and starts the auxiliary wave, but its
    // attempt to finalise is skipped because the watchdog was first. That is why ui_ready appears
    // only once.
    const std::vector<std::string> expected = {
        "init_flow::start_entered",
        "init_flow::gdpr_update_start",
        "init_flow::gdpr_already_accepted",
        "init_flow::plugins_list_retrieved core=3;aux=2;total=5",
        "init_flow::watchdog_timeout",
        "init_flow::ui_ready watchdog_timeout",
        "init_flow::plugins_core_callback_timeout",
        "init_flow::plugin_failed plugin=Time Timeout",
        "init_flow::finalize_skipped timeout",
        "init_flow::aux_plugins_started count=2",
        "init_flow::plugins_aux_callback_ok",
    };
    EXPECT_EQ(lines, expected);
    // The time scale is global to the engine, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(LaunchTest, RestartStartsNoServiceAgainAndCountsNoSession) {
    Launch();
    Seconds(1);
    // The login is scripted to fail by default, so Play takes the new player directly to the first
    // kitchen.
    controller->OnPlayButtonClick();
    Seconds(10);
    ASSERT_EQ(ActiveScene(), "Restaurant1");
    ASSERT_EQ(Sessions(), 1u);
    // Drops the first launch's lines, so that the comparison below covers the restart alone.
    log.Clear();

    root->RestartGame();
    Seconds(10);
    ASSERT_EQ(ActiveScene(), InitController::kSceneName);
    // The old reference went with the first start scene; the restart created a new controller.
    controller = engine::SceneManager::ActiveScene().Find("InitController")->GetComponent<InitController>();
    EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                               "init_flow::start_entered",
                               "init_flow::gdpr_update_start",
                               "init_flow::gdpr_already_accepted",
                               "init_flow::game_restart_path",
                               "init_flow::ui_ready game_restart",
                           }));
    // The static request is consumed by the launch it was meant for, while the controller keeps
    // its own answer for the rest of its life. A leftover flag would make the next launch skip its
    // plugins.
    EXPECT_FALSE(InitController::GameRestart);
    EXPECT_TRUE(controller->LaunchIsRestart());
    for (FakePlugin& plugin : core) EXPECT_EQ(plugin.starts, 1) << plugin.name;
    // Play after the restart is no new session. The first level made the player's first world record, so Play
    // now leads to the world map.
    controller->OnPlayButtonClick();
    Seconds(10);
    EXPECT_EQ(ActiveScene(), "World1");
    // Still the one session counted by the Play before the restart.
    EXPECT_EQ(Sessions(), 1u);
}

TEST_F(LaunchTest, FirstSessionOfflineGoesStraightIntoTheFirstLevelCountingOneSession) {
    Launch();
    Seconds(1);
    log.Clear();
    // The game's own backend client, on a device without network.
    LaunchServices::Use(nullptr);
    // Set only after the launch is ready, so that just the Play path runs without network.
    DeviceInfo::SetOffline(true);
    controller->OnPlayButtonClick();
    Seconds(10);
    EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                               "ftue::play_button_click first_session",
                               "init_flow::playfab_offline_skip",
                               "ftue::play_button_click first_session",
                               "ftue::load_game_start tutorial",
                               "ftue::load_first_level_start",
                               "ftue::prepare_first_level_start",
                               "ftue::remote_level_applied",
                               "ftue::prepare_first_level_ready",
                               "ftue::load_first_level_success",
                           }));
    EXPECT_EQ(ActiveScene(), "Restaurant1");
    // The login's failure re-enters Play; the launch still counts one session, so the come-back reminder is set
    // when the new player leaves.
    EXPECT_EQ(Sessions(), 1u);
    // Installed after Play has finished and before the pause, since leaving the game is what
    // schedules the reminder.
    auto device = std::make_shared<DeviceNotifications>();
    PluginUtils::AndroidNotificationsAdapter::SetService(device);
    engine.SetApplicationPause(true);
    const std::string reminder = Localization::GetString("Notifications.Return24h");
    // Without this guard an absent translation could match a notification whose title is also
    // empty.
    ASSERT_FALSE(reminder.empty());
    EXPECT_TRUE(std::any_of(device->live.begin(), device->live.end(),
                            [&](const DeviceNotifications::Entry& e) { return e.notification.title == reminder; }));
    engine.SetApplicationPause(false);
    // Play has opened saving, which was off for the whole launch.
    EXPECT_TRUE(root->DataManager()->SaveAllowed());
    EXPECT_EQ(root->CurrentRestaurant(), root->worldSettings[0]->restaurants[0]);
}

// A returning player online: after the login the version check and the cloud check decide where Play goes.
struct OnlineCase {
    // Names the case in the test list and in failures, so it may hold only characters GoogleTest
    // accepts in a test name.
    const char* name;
    Cloud cloud;
    std::string minimumVersion;
    bool outdated;
    std::vector<std::string> lines;  // after the first Play line
    std::string scene;               // "" : still the start scene
    // Stars of the record in use after the two sides are settled. The local side starts with 1, so
    // 2 means the cloud copy was taken.
    int starsAfter;
};

void PrintTo(const OnlineCase& c, std::ostream* out) {
    *out << c.name;
}

class OnlineLaunchTest : public LaunchTest, public ::testing::WithParamInterface<OnlineCase> {};

TEST_P(OnlineLaunchTest, SettlesTheCloudCopyAndLoadsTheWorldMap) {
    const OnlineCase& c = GetParam();
    launch->loginSucceeds = true;
    launch->minimumVersion = c.minimumVersion;
    launch->outdated = c.outdated;
    Launch(true, c.cloud);
    Seconds(1);
    // The launch up to the Play button is covered by other tests; only what Play logs is compared.
    log.Clear();
    controller->OnPlayButtonClick();
    Seconds(10);
    // Only this case stops for the player. The first accept closes the message and opens the
    // window, and the second confirms the side that was picked; without both, the launch stays in
    // the start scene.
    if (c.cloud == Cloud::OtherBoosts) {
        // The progress choice: the message, the window, the local side, the confirmation.
        PopUpManager* popUps = PopUpManager::Instance();
        ASSERT_NE(popUps, nullptr);
        popUps->acceptButton->onClick.Raise();
        Seconds(1);
        EXPECT_TRUE(controller->conflictWindow->ActiveSelf());
        controller->progressChoice->OnLocalProgressSelected();
        Seconds(1);
        popUps->acceptButton->onClick.Raise();
        Seconds(4);
    }
    // Play is entered again once the online checks are done, so a case that gets through shows the
    // same line twice, here and at the head of its own list. A held build shows it once.
    std::vector<std::string> expected = {"ftue::play_button_click returning"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(FlowLines(), expected);
    EXPECT_EQ(ActiveScene(), c.scene.empty() ? InitController::kSceneName : c.scene);
    // The force-update panel holds the start scene.
    if (c.scene.empty()) {
        EXPECT_TRUE(controller->forceUpdatePanel->ActiveSelf());
    }
    EXPECT_EQ(root->PlayerData()->Progress().GetTotalStars(), c.starsAfter);
}

// The world map applies the remote level tuning when it shows.
const std::vector<std::string> kResume = {"ftue::play_button_click returning", "ftue::load_game_start resume",
                                          "ftue::remote_level_applied"};

INSTANTIATE_TEST_SUITE_P(
    Cases, OnlineLaunchTest,
    ::testing::Values(OnlineCase{"IdenticalSaves", Cloud::Same, "1.0", false, kResume, "World1", 1},
                      OnlineCase{"CloudHasMoreStars", Cloud::MoreStars, "1.0", false, kResume, "World1", 2},
                      OnlineCase{"CloudHasFewerStars", Cloud::FewerStars, "1.0", false, kResume, "World1", 1},
                      OnlineCase{"UndecidedChoosesLocal", Cloud::OtherBoosts, "1.0", false, kResume, "World1", 1},
                      OnlineCase{"NoCloudSave",
                                 Cloud::None,
                                 "1.0",
                                 false,
                                 {"init_flow::cloud_save_missing returning", "ftue::play_button_click returning",
                                  "ftue::load_game_start resume", "ftue::remote_level_applied"},
                                 "World1",
                                 1},
                      OnlineCase{"MissingTitleVersion",
                                 Cloud::Same,
                                 "",
                                 false,
                                 {"init_flow::titledata_timeout", "ftue::play_button_click returning",
                                  "ftue::load_game_start resume", "ftue::remote_level_applied"},
                                 "World1",
                                 1},
                      OnlineCase{"OutdatedBuild", Cloud::Same, "9.0", true, {}, "", 1}),
    [](const ::testing::TestParamInfo<OnlineCase>& info) { return std::string(info.param.name); });

// The force-update panel that holds an outdated build reads in the player's language and follows a change of it
// while it shows.
TEST_F(LaunchTest, TheForceUpdatePanelSpeaksThePlayersLanguageAndFollowsAChange) {
    // The root loads the shipped tables, every language.
    struct ShippedTables {
        // The member initialiser of before runs ahead of this body, so it still captures the old
        // content root.
        ShippedTables() { engine::Resources::SetContentRoot(GameContentFolder()); }
        // Restoring in the destructor also covers a failed ASSERT, which returns from the test
        // early.
        ~ShippedTables() { engine::Resources::SetContentRoot(before); }
        std::filesystem::path before = engine::Resources::ContentRoot();
    } tables;
    LaunchOutdatedBuild(true);
    // Changed before Play, while the panel is not yet open, so the panel has to pick the language
    // up when it opens.
    root->PlayerData()->Settings().SetLanguage(SystemLanguage::Japanese);
    controller->OnPlayButtonClick();
    Seconds(10);
    ASSERT_TRUE(controller->forceUpdatePanel->ActiveInHierarchy());
    const auto textOf = [this](const char* path) {
        return controller->forceUpdatePanel->Find(path)->GetComponent<engine::Text>()->text;
    };
    for (const SystemLanguage language : {SystemLanguage::Japanese, SystemLanguage::Russian}) {
        const std::string name(SystemLanguageName(language));
        SCOPED_TRACE(name);
        // The first round finds Japanese already set and raises nothing, testing the panel as
        // opened. The second switches to Russian and raises the event, testing that an open panel
        // follows.
        if (language != root->PlayerData()->Settings().Language()) {
            root->PlayerData()->Settings().SetLanguage(language);
            Localization::onLanguageChanged.Raise(language);
        }
        for (const auto& [path, key] :
             {std::pair{"Title", "ForceUpdate.NewVersion"}, std::pair{"UpdateButton/Label", "ForceUpdate.Update"}}) {
            const std::string text = Localization::GetString(name, key);
            // Makes sure the key is really translated; if the table held the English text, the
            // next check could pass on a panel that ignored the language.
            EXPECT_NE(text, Localization::GetString("English", key)) << key;
            EXPECT_EQ(textOf(path), text) << key;
        }
    }
}

// One damaged slot leaves a fresh record that looks like a new player's: the cloud copy is offered instead of
// being skipped and written over, also by a later launch when the damaged one ends before Play.
class LostLocalSaveTest : public LaunchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LostLocalSaveTest, OffersTheCloudCopyAndNothingWritesOverItBeforeTheChoice) {
    const bool endedBeforePlay = GetParam();
    launch->loginSucceeds = true;
    Launch(true, Cloud::Same);
    // Reference copy of the cloud progress, taken before the launch can touch it.
    const std::string cloudProgress = backend->Updates().back().at("Worlds");
    const size_t writes = backend->Updates().size();
    // The temporary stream truncates the slot file and closes at the end of this statement, so the
    // damage is on disk before the following frames let the launch read it.
    std::ofstream(SaveSlots::Folder() / root->gameSettings->PlayerID(), std::ios::trunc) << "damaged";
    Seconds(1);
    // Zero stars instead of one shows that a fresh record has replaced the saved player; otherwise
    // the rest would test an ordinary returning launch.
    ASSERT_EQ(root->PlayerData()->Progress().GetTotalStars(), 0) << "the local save could not be used";
    if (endedBeforePlay) {
        // The next launch finds no save at all (the damaged documents are kept aside), yet still offers the copy.
        engine::SceneManager::LoadScene(InitController::kSceneName);
        Frames(1);
        controller = engine::SceneManager::ActiveScene().Find("InitController")->GetComponent<InitController>();
        Seconds(1);
        ASSERT_TRUE(controller->InitializationFinalized());
        EXPECT_FALSE(root->DataManager()->LocalSaveExists());
    }
    log.Clear();
    controller->OnPlayButtonClick();
    Seconds(10);
    // The fresh record must not reach the backend while the question is open, or it would replace
    // the only good copy.
    EXPECT_EQ(backend->Updates().size(), writes) << "no cloud write before the player chose";
    PopUpManager* popUps = PopUpManager::Instance();
    ASSERT_NE(popUps, nullptr);
    popUps->acceptButton->onClick.Raise();
    Seconds(1);
    ASSERT_TRUE(controller->conflictWindow->ActiveSelf());
    controller->progressChoice->OnCloudProgressSelected();
    Seconds(1);
    popUps->acceptButton->onClick.Raise();
    Seconds(4);

    // The first line says first_session because the fresh record looks new. After the cloud side
    // is chosen, Play is entered again and the same player counts as returning.
    EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                               "ftue::play_button_click first_session",
                               "init_flow::cloud_data_offered local_save_lost",
                               "ftue::play_button_click returning",
                               "ftue::load_game_start resume",
                               "ftue::remote_level_applied",
                           }));
    EXPECT_EQ(ActiveScene(), "World1");
    EXPECT_EQ(root->PlayerData()->Progress().GetTotalStars(), 1);
    // Later writes are allowed, but the last one must still carry the same worlds as the copy
    // offered.
    EXPECT_EQ(backend->Updates().back().at("Worlds"), cloudProgress) << "the cloud copy keeps its progress";
    EXPECT_FALSE(root->DataManager()->LocalSaveLost()) << "offered once";
    // Reads the local save again as a new launch would, to show that the mark for a lost save was
    // cleared on disk and not just in memory.
    root->DataManager()->LocalLoad();
    EXPECT_FALSE(root->DataManager()->LocalSaveLost()) << "and not again at the next launch";
}

// Bool gives false and then true, so the same body runs once with Play in the damaged launch and
// once in the one after it.
INSTANTIATE_TEST_SUITE_P(Launches, LostLocalSaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LaterLaunch" : "SameLaunch"; });

TEST_F(LaunchTest, OutdatedBuildNeverBlocksAFirstSession) {
    // No local player is written, but the backend holds a copy with one star. Unlike in
    // LostLocalSaveTest no save was lost here, so the copy is skipped and the tutorial starts.
    LaunchOutdatedBuild(false);
    log.Clear();
    controller->OnPlayButtonClick();
    Seconds(10);
    EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                               "ftue::play_button_click first_session",
                               "init_flow::force_update_skipped_first_session",
                               "init_flow::cloud_data_skip_first_session existing_data",
                               "ftue::play_button_click first_session",
                               "ftue::load_game_start tutorial",
                               "ftue::load_first_level_start",
                               "ftue::prepare_first_level_start",
                               "ftue::remote_level_applied",
                               "ftue::prepare_first_level_ready",
                               "ftue::load_first_level_success",
                           }));
    EXPECT_EQ(ActiveScene(), "Restaurant1");
    // Counted over the whole test: although Play is entered twice, the player's language is
    // requested once.
    EXPECT_EQ(launch->languageRequests, 1);
}

}  // namespace
