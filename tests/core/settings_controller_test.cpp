// The settings window played through its controls: the switches and what each changes (the mixer, the record's
// mutes, the notification permission popup), the language list and the texts that follow it, the social-network
// button, the links and the support mail, and deleting the player's data with and without a connection, through
// the root's reset or the window's own steps, with the sign-in token removed once.
#include "core/settings_controller.h"

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/core_host.h"
#include "core/game_controller.h"
#include "core/game_sounds.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "core/support_mail.h"
#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_settings_data.h"
#include "data/util/notifications_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "platform/device/secure_store.h"
#include "platform/engine/resources.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/fake_core_host.h"
#include "support/fake_services.h"
#include "support/game_content_fixture.h"
#include "support/ui_fixture.h"

namespace {

// The tests tap the real settings window on a canvas, then read the results back from the player
// record, the fakes, the preferences and the log. SettingsTest loads the game content and builds
// the root, the record, the core host and the pop-ups, after which Open() puts the window up and
// Find() reaches its controls by node path. The window draws its state as it appears, so a test
// that cares about the first drawing writes the record, the preferences or the permission
// beforehand. Sound switches and data deletion run as parameterized suites on the same fixture,
// the latter with FakeSettingsHost answering for the root.
constexpr const char* kToken = "eyJhbGciOi.token-of-the-test";

// The sound service's switches over the root's player record, as the root provides them.
class RecordSwitches : public AudioManager::Switches {
public:
    bool MuteMusic() override { return Settings().MuteMusic(); }
    void SetMuteMusic(bool muted) override { Settings().SetMuteMusic(muted); }
    bool MuteSFX() override { return Settings().MuteSFX(); }
    void SetMuteSFX(bool muted) override { Settings().SetMuteSFX(muted); }
    // A mixer level, not a flag: the audio test expects the parameter to take exactly this value
    // once its switch is muted.
    float MuteAudio() override { return GameController::Instance->gameSettings->MuteAudio(); }

private:
    static PlayerSettingsData& Settings() { return GameController::Instance->PlayerData()->Settings(); }
};

// The root's side of the window, scripted.
class FakeSettingsHost : public SettingsController::Host {
public:
    FakeSettingsHost() { SettingsController::SetHost(this); }
    ~FakeSettingsHost() override { SettingsController::SetHost(nullptr); }

    // Answers before returning, so a test sees the outcome of a connection check without letting
    // frames pass. The component argument is ignored.
    void CheckInternet(std::function<void(bool)> onResponse, engine::Component*) override { onResponse(online); }
    // Keeps one entry per call holding the cloud flag, so the vector shows both how often a reset
    // was asked for and of which kind. With removesToken set it also deletes the token, which lets
    // a test tell the root's removal from the window's own.
    void ResetAllProgress(bool alsoInCloud) override {
        resets.push_back(alsoInCloud);
        if (removesToken) SecureStore::Delete(SettingsController::kAppleIdToken);
    }
    void ResetConsentState() override { ++consentResets; }

    bool online = true;
    bool removesToken = false;
    std::vector<bool> resets;
    int consentResets = 0;
};

class SettingsTest : public UiTest {
protected:
    // The content root is shared by the whole process, so the old one is saved here and put back
    // in the destructor. The stored secrets are wiped as well, so a token left by another test
    // cannot decide a result.
    SettingsTest() : previousRoot(engine::Resources::ContentRoot()) {
        engine::Resources::SetContentRoot(GameContentFolder());
        Localization::Initialize();
        // The lambda reads the root and its record at the moment it is called, and neither exists
        // until SetUp has run. It must therefore not be called before that; in return it follows a
        // later change of language or record without being set again.
        Localization::SetLanguageSource([] { return GameController::Instance->PlayerData()->Settings().Language(); });
        SecureStore::DeleteAll();
    }
    ~SettingsTest() override { engine::Resources::SetContentRoot(previousRoot); }

    // The loading sits here rather than in the constructor because a fatal ASSERT needs a function
    // returning void. The order matters: the database has to be loaded before the settings and ids
    // are taken from it, and the root must exist before it is given a record.
    void SetUp() override {
        ASSERT_TRUE(LoadGameContent(db, GameContentFolder())) << db.ErrorReport();
        core.settings = db.Get<GameSettingsSO>("GameSettings");
        core.ids = db.Get<GameIDsSO>("GameIDs");
        controller = engine::Node::Create("GameController")->AddComponent<GameController>();
        // The root installs itself as the core host; these tests answer through their own.
        CoreHost::Set(&core);
        controller->gameSettings = db.Get<GameSettingsSO>("GameSettings");
        controller->SetPlayerData(std::make_unique<NewPlayerData>(controller));
        // The fixture keeps its own shared pointer to the service, which is how the deletion tests
        // can count the cancelled notifications afterwards.
        PluginUtils::AndroidNotificationsAdapter::SetService(notifications);

        PopUpManager::RegisterTemplates();
        // The pop-up manager is put up before any window, since the pop-up helpers below go
        // through PopUpManager::Instance() without checking it.
        engine::Resources::Instantiate(PopUpManager::kTemplatePath);
        SettingsController::RegisterTemplates();
    }

    // The window over the canvas, as the world map opens it.
    SettingsController* Open() {
        window = engine::Resources::Instantiate(SettingsController::kTemplatePath, CanvasNode());
        return window->GetComponent<SettingsController>();
    }
    // Fetches the record anew on each call. A reference kept across a data deletion would point
    // into the replaced record, so tests call this again afterwards.
    PlayerSettingsData& Record() const { return controller->PlayerData()->Settings(); }
    engine::Node* Find(const std::string& path) const { return ui.Find("Canvas/Settings/Window/" + path); }
    // The switch shows on: its knob on the left half, the on label highlighted.
    static bool ShowsOn(engine::RectTransform* knob, engine::Text* onText, engine::Text* offText,
                        const SettingsController& s) {
        const bool on = knob->AnchorMin() == s.onAnchorMin && knob->AnchorMax() == s.onAnchorMax;
        EXPECT_EQ(onText->SharedMaterial(), on ? s.onMaterial : s.offMaterial);
        EXPECT_EQ(offText->SharedMaterial(), on ? s.offMaterial : s.onMaterial);
        return on;
    }
    bool PopUpShown() const { return ui.IsShown(PopUpManager::Instance()->popUp.Get()); }
    // Reads the title node whether or not the pop-up is on screen, so a text left from earlier
    // would be returned too. Tests pair it with PopUpShown().
    std::string PopUpTitle() const { return PopUpManager::Instance()->title->text; }
    std::string PopUpDesc() const { return PopUpManager::Instance()->desc->text; }
    void AcceptPopUp() { ui.Tap(PopUpManager::Instance()->acceptButton->GetNode()); }

    std::filesystem::path previousRoot;
    ContentDatabase db;
    FakeCoreHost core;
    GameController* controller = nullptr;
    std::shared_ptr<FakeNotificationService> notifications = std::make_shared<FakeNotificationService>();
    engine::Node* window = nullptr;
};

TEST_F(SettingsTest, DrawsTheRecordsSwitchesLanguagesStatusAndVersionAtCreation) {
    struct Case {
        bool muteMusic, muteSFX, muteNotifications;
    };
    // Over the three cases each switch is drawn both on and off, and in the last two the sound
    // switch differs from the other two, so it cannot be drawn from their flags.
    for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, false}}) {
        Record().SetMuteMusic(c.muteMusic);
        Record().SetMuteSFX(c.muteSFX);
        Record().SetMuteNotifications(c.muteNotifications);
        SettingsController* s = Open();
        EXPECT_EQ(ShowsOn(s->musicToggle.Get(), s->musicOnText.Get(), s->musicOffText.Get(), *s), !c.muteMusic);
        EXPECT_EQ(ShowsOn(s->sfxToggle.Get(), s->sfxOnText.Get(), s->sfxOffText.Get(), *s), !c.muteSFX);
        EXPECT_EQ(ShowsOn(s->notificationToggle.Get(), s->notifOnText.Get(), s->notifOffText.Get(), *s),
                  !c.muteNotifications);
        engine::Destroy(window);
        Frames(1);
    }

    // Set before opening, so the first drawing has to be in Spanish already, without a language
    // being picked in the window.
    Record().SetLanguage(SystemLanguage::Spanish);
    SettingsController* s = Open();
    Frames(1);
    ASSERT_EQ(s->Languages(), controller->gameSettings->SupportedLanguanges());
    ASSERT_EQ(s->languagesParent->GetNode()->ChildCount(), 7);
    // Row names are translated into the current language: the third row, French, reads "Francés"
    // here, not "Français".
    EXPECT_EQ(ui.TextOf(s->languagesParent->GetNode()->Child(2)->Find("Label")), "Francés");
    // The list is sized from its rows: 7 rows of 75.5 give a height of 528.5.
    EXPECT_FLOAT_EQ(s->languagesParent->SizeDelta().y, 7 * 75.5f);
    EXPECT_EQ(s->currentLanguage->text, "Español");
    EXPECT_EQ(s->facebookStatus->text, "Iniciar sesión");
    EXPECT_EQ(s->versionText->text, "v 1.0.0");
    EXPECT_EQ(ui.TextOf(Find("Header/Title")), "Ajustes");
    EXPECT_FALSE(s->appleButton->ActiveSelf());
    EXPECT_FALSE(s->dropdownRect->ActiveSelf());
    // The argument true takes in inactive nodes as well, which matters because the closed language
    // list and the hidden button carry texts that would otherwise go unchecked.
    for (engine::Text* text : window->GetComponentsInChildren<engine::Text>(true)) {
        EXPECT_EQ(text->text.find("Key not found"), std::string::npos) << text->GetNode()->Path();
    }
}

TEST_F(SettingsTest, ReusesTheRowsTheListHoldsAndAddsTheRest) {
    // Build gives a tree that is not yet in the scene, so a row can be placed in the list before
    // the window starts and fills it. The component pointer stays usable after the tree is moved
    // into Instantiate.
    std::unique_ptr<engine::Node> tree = engine::Resources::Build(SettingsController::kTemplatePath);
    auto* s = tree->GetComponent<SettingsController>();
    // The prepared row has the parts the test relies on later: an image and a button to be tapped
    // and a child named "Label" for the text. One kept row plus six added ones make the seven
    // languages.
    engine::Node* kept = s->languagesParent->GetNode()->AddChild("Kept");
    kept->AddComponent<engine::RectTransform>()->SetSizeDelta({520, 75.5f});
    kept->AddComponent<engine::Image>();
    kept->AddComponent<engine::Button>();
    engine::RectTransform::Create("Label", kept)->GetNode()->AddComponent<engine::Text>();
    window = engine::Instantiate(std::move(tree), CanvasNode());

    ASSERT_EQ(s->languagesParent->GetNode()->ChildCount(), 7);
    EXPECT_EQ(s->languagesParent->GetNode()->Child(0), kept);
    EXPECT_EQ(ui.TextOf(kept->Find("Label")), "English");
    ui.Tap(Find("LanguageButton"));
    Frames(1);
    // Tapping the kept row shows that a reused row takes part in the choice like a created one,
    // beyond getting its label.
    ui.Tap(kept);
    EXPECT_EQ(Record().Language(), SystemLanguage::English);
}

// The name is more than the test's suffix: the test compares it with "Music" to choose which
// record flag and which knob to examine, and any other name selects the sound switch. The path is
// relative to the window node.
struct AudioCase {
    const char* name;
    const char* switchPath;
    const char* parameter;
};

class SettingsAudioTest : public SettingsTest, public ::testing::WithParamInterface<AudioCase> {};

// The audio manager listens to the window's static events, so a tap travels from the switch
// through the event to the mixer, where the level is read back. No test code passes the change
// along.
TEST_P(SettingsAudioTest, EachPressFlipsTheMixerAndTheKnobAndClosingSavesOnce) {
    // The manager is completed while its node is still outside the scene: mixer, switches and
    // events are in place before Instantiate and Init run.
    auto tree = std::make_unique<engine::Node>("AudioManager");
    auto* audio = tree->AddComponent<AudioManager>();
    audio->audioMixer = GameSounds::CreateMixer();
    RecordSwitches switches;
    audio->SetSwitches(&switches);
    // Stands for the event of a new player record, which this test does not raise; SubscribeEvents
    // needs one to listen to.
    engine::Event<> newRecord;
    audio->SubscribeEvents(SettingsController::OnMusicSwitch, SettingsController::OnSFXSwitch, newRecord);
    engine::Instantiate(std::move(tree));
    audio->Init();
    SettingsController* s = Open();
    int saves = 0;
    auto saving = Record().OnApplyChanges.Add([&](bool) { ++saves; });
    const bool music = std::string(GetParam().name) == "Music";
    auto level = [&] {
        // A start value that matches neither expected level, so a parameter name the mixer does
        // not know fails the comparison instead of passing by chance.
        float value = 1234;
        audio->audioMixer->GetFloat(GetParam().parameter, value);
        return value;
    };
    auto shownOn = [&] {
        return music ? ShowsOn(s->musicToggle.Get(), s->musicOnText.Get(), s->musicOffText.Get(), *s)
                     : ShowsOn(s->sfxToggle.Get(), s->sfxOnText.Get(), s->sfxOffText.Get(), *s);
    };

    ui.Tap(Find(GetParam().switchPath));
    // One press takes the parameter from open to the settings' mute level, and the second brings
    // it back to 0.
    EXPECT_EQ(level(), controller->gameSettings->MuteAudio());
    EXPECT_TRUE(music ? Record().MuteMusic() : Record().MuteSFX());
    EXPECT_FALSE(shownOn());
    EXPECT_TRUE(s->DirtySettings());
    ui.Tap(Find(GetParam().switchPath));
    EXPECT_EQ(level(), 0);
    EXPECT_TRUE(shownOn());

    ui.Tap(Find("CloseButton"));
    Frames(2);
    EXPECT_FALSE(window->ActiveSelf());
    // The two presses cancel out, yet closing still saves, and once rather than once per press:
    // the window goes by having been touched, not by comparing values.
    EXPECT_EQ(saves, 1);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsAudioTest,
                         ::testing::Values(AudioCase{"Music", "MusicRow/MusicSwitch", "VolumeMusic"},
                                           AudioCase{"Sound", "SoundRow/SoundSwitch", "VolumeSfx"}),
                         [](const ::testing::TestParamInfo<AudioCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, TheNotificationSwitchLiftsAPlayersMuteAlwaysAndMutesOnlyWhatTheSystemAllows) {
    struct Case {
        bool muted, permitted;
        bool mutedAfter, explained;
    };
    // The fields are muted, permitted, mutedAfter and explained. A muted player is unmuted with or
    // without the permission. An unmuted one is muted if the permission is there; if it is
    // missing, the record stays as it was and the pop-up explains where to change it.
    for (Case c : {Case{true, true, false, false}, Case{true, false, false, false}, Case{false, true, true, false},
                   Case{false, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "muted " << c.muted << " permitted " << c.permitted);
        PluginUtils::AndroidNotificationsAdapter::SetNotificationsPermitted(c.permitted);
        Record().SetMuteNotifications(c.muted);
        SettingsController* s = Open();
        ui.Tap(Find("NotificationsRow/NotificationsSwitch"));
        EXPECT_EQ(Record().MuteNotifications(), c.mutedAfter);
        // A press that merely explains changes nothing, so it must not leave anything to save.
        EXPECT_EQ(s->DirtySettings(), !c.explained);
        // Compared with MutedNotifications(), not with the MuteNotifications() flag checked above.
        // The two can differ: in the last case the flag stays false while the system withholds the
        // permission.
        EXPECT_EQ(ShowsOn(s->notificationToggle.Get(), s->notifOnText.Get(), s->notifOffText.Get(), *s),
                  !Record().MutedNotifications());
        EXPECT_EQ(PopUpShown(), c.explained);
        if (c.explained) {
            EXPECT_EQ(PopUpTitle(), "Notifications");
            EXPECT_NE(PopUpDesc().find("device settings"), std::string::npos);
            PopUpManager::Instance()->CloseAllPopUps();
        }
        engine::Destroy(window);
        Frames(1);
    }
}

TEST_F(SettingsTest, ComingBackFromTheSystemSettingsRedrawsTheNotificationSwitch) {
    SettingsController* s = Open();
    EXPECT_TRUE(ShowsOn(s->notificationToggle.Get(), s->notifOnText.Get(), s->notifOffText.Get(), *s));
    // The permission changes while the application is out of focus, as it would in the system
    // settings. Nothing is tapped and the record is not written, so regaining focus is what has to
    // redraw the switch.
    engine.SetApplicationFocus(false);
    PluginUtils::AndroidNotificationsAdapter::SetNotificationsPermitted(false);
    engine.SetApplicationFocus(true);
    EXPECT_FALSE(ShowsOn(s->notificationToggle.Get(), s->notifOnText.Get(), s->notifOffText.Get(), *s));
}

TEST_F(SettingsTest, PickingALanguageRelocalizesTheTextsAndIsAnnouncedEvenWhenUnchanged) {
    SettingsController* s = Open();
    std::vector<SystemLanguage> announced;
    auto listening = SettingsController::onLanguageChanged.Add([&](SystemLanguage l) { announced.push_back(l); });
    int saves = 0;
    auto saving = Record().OnApplyChanges.Add([&](bool) { ++saves; });

    ui.Tap(Find("LanguageButton"));
    EXPECT_TRUE(ui.IsShown(s->dropdownRect.Get()));
    Frames(1);                                        // the list lays its rows out
    ui.Tap(s->languagesParent->GetNode()->Child(2));  // French
    EXPECT_EQ(Record().Language(), SystemLanguage::French);
    EXPECT_EQ(ui.TextOf(Find("Header/Title")), "Paramètres");
    EXPECT_EQ(ui.TextOf(Find("MusicRow/Name")), "Musique");
    // The chosen language is shown under its own name, and the login status is translated in the
    // same step, without a frame in between.
    EXPECT_EQ(s->currentLanguage->text, "Français");
    EXPECT_EQ(s->facebookStatus->text, "Se connecter");
    EXPECT_FALSE(s->dropdownRect->ActiveSelf());

    ui.Tap(Find("LanguageButton"));
    Frames(1);
    // The same row again: the record does not change, but listeners are still told, which gives
    // the second French entry.
    ui.Tap(s->languagesParent->GetNode()->Child(2));
    EXPECT_EQ(announced, (std::vector<SystemLanguage>{SystemLanguage::French, SystemLanguage::French}));
    // Hiding the node directly, without the close button, saves too. Two picks and one closing add
    // up to a single save.
    window->SetActive(false);
    EXPECT_EQ(saves, 1);

    engine::Destroy(window);
    Frames(1);
    // The test's own subscription is still in scope here, so this holds because destroying the
    // window empties the event, including listeners the window did not add. Code that listens for
    // language changes has to subscribe again afterwards.
    EXPECT_FALSE(SettingsController::onLanguageChanged.HasListeners());
}

TEST_F(SettingsTest, TheSocialButtonLogsInFromSettingsOrAsksTheMapToLogOutAndCloses) {
    auto fakeNetwork = std::make_unique<FakeSocialNetworkService>(ServiceScript::ReadyAfter(0));
    // Taken before the service is moved into the manager, which owns it from then on; the pointer
    // is good for as long as that component lives.
    FakeSocialNetworkService* network = fakeNetwork.get();
    engine::Node::Create("Facebook")->AddComponent<FacebookManager>(std::move(fakeNetwork));
    Frames(1);
    SettingsController* s = Open();
    int logOuts = 0;
    auto asking = SettingsController::OnFacebookLogOut.Add([&] { ++logOuts; });

    ui.Tap(Find("FacebookButton"));
    ASSERT_EQ(network->loginDialogs.size(), 1u);
    network->AnswerLogin({}, true);
    EXPECT_EQ(s->facebookStatus->text, "Log out");
    EXPECT_EQ(logOuts, 0);

    ui.Tap(Find("FacebookButton"));
    // When logged in, the button raises the event and closes the window but does not log out by
    // itself. That is why the test can still call LogOut() further down and check that the closed
    // window ignores it.
    EXPECT_EQ(logOuts, 1);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(network->loginDialogs.size(), 1u);

    // A closed window no longer follows the login.
    s->facebookStatus->text = "closed";
    FacebookManager::Instance()->LogOut();
    EXPECT_EQ(s->facebookStatus->text, "closed");
}

TEST_F(SettingsTest, TheLinksOpenThePolicyTheFanPageAndTheSupportMailWithAnEscapedSubject) {
    // The contact button is shown only with this preference, so it is set before opening. The mail
    // names the player by the source on the next line instead: "A1B2" appears nowhere in the
    // expected link.
    Preferences::SetString("UserID", "A1B2");
    SupportMail::SetPlayerIdSource([] { return std::string("P+1 é"); });
    Record().SetLanguage(SystemLanguage::Japanese);
    SettingsController* s = Open();
    engine::Node* fanPage = engine::Node::Create("FanPage");
    fanPage->SetActive(false);
    s->fbFanPagePanel = fanPage;
    ASSERT_TRUE(s->contactButton->ActiveSelf());

    ui.Tap(Find("PolicyButton"));
    ui.Tap(Find("ContactButton"));
    ui.Tap(Find("FanPageButton"));

    // "サポート Cook Game (1.0.0 - P+1 é)": blanks as %20, the "+" kept as %2B, the rest as UTF-8 bytes.
    EXPECT_EQ(DeviceInfo::OpenedURLs(),
              (std::vector<std::string>{core.ids->PolicityUrl(),
                                        "mailto:" + core.ids->SupportEmail() +
                                            "?subject=%E3%82%B5%E3%83%9D%E3%83%BC%E3%83%88%20Cook%20Game%20%281.0.0%20-"
                                            "%20P%2B1%20%C3%A9%29"}));
    EXPECT_TRUE(fanPage->ActiveSelf());
    // The log must not carry the support address, and looking for its "@" catches it in any
    // wording.
    EXPECT_FALSE(log.Contains("@"));
}

TEST_F(SettingsTest, TheContactButtonNeedsABackendIdentity) {
    SettingsController* s = Open();
    EXPECT_FALSE(s->contactButton->ActiveSelf());
    // The identity is looked up when the window becomes active, so a window that was hidden while
    // the player got one shows the button on its return.
    window->SetActive(false);
    Preferences::SetString("UserID", "A1B2");
    window->SetActive(true);
    EXPECT_TRUE(s->contactButton->ActiveSelf());
}

TEST_F(SettingsTest, TheHiddenAppleButtonForgetsTheTokenAndRestarts) {
    SecureStore::Set(SettingsController::kAppleIdToken, kToken);
    SettingsController* s = Open();
    // The button is inactive in the window as drawn, so the test activates it by hand to reach its
    // action.
    s->appleButton->SetActive(true);
    ui.Tap(s->appleButton.Get());
    EXPECT_FALSE(SecureStore::Get(SettingsController::kAppleIdToken));
    EXPECT_EQ(core.restarts, 1);
}

TEST_F(SettingsTest, DeletingWithoutTheRootResetsTheRecordPreferencesNotificationsAndToken) {
    // The root installs its own host; without it the window does the steps itself.
    SettingsController::SetHost(nullptr);
    Record().SetMuteMusic(true);
    controller->PlayerData()->Inventory().AddGems(500);
    // Kept for comparing addresses and not to be read through after the deletion, since the record
    // it points to is replaced.
    const NewPlayerData* before = controller->PlayerData();
    Preferences::SetString("UserID", "A1B2");
    SecureStore::Set(SettingsController::kAppleIdToken, kToken);
    Open();

    ui.Tap(Find("DeleteDataButton"));
    ASSERT_TRUE(PopUpShown());
    EXPECT_EQ(PopUpTitle(), "Delete data");
    EXPECT_EQ(PopUpDesc(),
              "All your progress will be deleted, here and in the cloud.\nThis cannot be undone. Continue?");
    AcceptPopUp();
    Frames(2);

    ASSERT_NE(controller->PlayerData(), before);
    EXPECT_FALSE(Record().MuteMusic());
    // The expected gems come from a fresh record rather than a fixed number, so the test holds
    // whatever a new player starts with: the 500 added above must be gone.
    EXPECT_EQ(controller->PlayerData()->Inventory().Gems(), NewPlayerData(controller).Inventory().Gems());
    EXPECT_FALSE(Preferences::HasKey("UserID"));
    EXPECT_FALSE(SecureStore::Get(SettingsController::kAppleIdToken));
    EXPECT_EQ(notifications->cancelAlls, 1);
    EXPECT_EQ(log.Count("the stored sign-in token is removed"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cloud copy is left as it is"));
    // The removal is logged, but the token's value must not appear in any message.
    EXPECT_FALSE(log.Contains(kToken));
}

// rootRemovesToken plays both orders of the cleanup: either the host has already deleted the token
// when the window gets to it, or the window finds it and deletes it.
struct DeleteCase {
    const char* name;
    bool online;
    bool rootRemovesToken;
};

class SettingsDeleteTest : public SettingsTest, public ::testing::WithParamInterface<DeleteCase> {};

// Online, one confirmation is enough. Offline, the first one resets nothing and leads to a second
// question about this device alone, and accepting that resets without the cloud.
TEST_P(SettingsDeleteTest, TheRootResetsInTheCloudOnlyWhenConnectedAndTheTokenGoesOnce) {
    FakeSettingsHost host;
    host.online = GetParam().online;
    host.removesToken = GetParam().rootRemovesToken;
    SecureStore::Set(SettingsController::kAppleIdToken, kToken);
    Open();

    ui.Tap(Find("DeleteDataButton"));
    AcceptPopUp();
    if (!GetParam().online) {
        EXPECT_TRUE(host.resets.empty());
        // Gives the first pop-up time to go and the second to appear before its texts are read.
        Frames(30);
        ASSERT_TRUE(PopUpShown());
        EXPECT_EQ(PopUpTitle(), "No connection");
        EXPECT_EQ(PopUpDesc(),
                  "There is no connection, so only the progress on this device can be deleted.\nYour cloud copy will "
                  "stay as it is.\nDelete the progress on this device?");
        AcceptPopUp();
    }

    // Exactly one reset, with the cloud flag equal to the connection: {true} online and {false}
    // after the second question offline.
    EXPECT_EQ(host.resets, std::vector<bool>{GetParam().online});
    EXPECT_EQ(host.consentResets, 1);
    EXPECT_FALSE(SecureStore::Get(SettingsController::kAppleIdToken));
    // The message belongs to the window's own removal, so it is expected once in OnlineTokenLeft
    // and not at all where the host was first.
    EXPECT_EQ(log.Count("the stored sign-in token is removed"), GetParam().rootRemovesToken ? 0 : 1);
    EXPECT_EQ(notifications->cancelAlls, 1);
}

INSTANTIATE_TEST_SUITE_P(Connectivity, SettingsDeleteTest,
                         ::testing::Values(DeleteCase{"Online", true, true}, DeleteCase{"OnlineTokenLeft", true, false},
                                           DeleteCase{"Offline", false, true}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

}  // namespace
