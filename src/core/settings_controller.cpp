// The settings window's drawing and handlers.
#include "core/settings_controller.h"

#include "core/core_host.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/pop_up_manager.h"
#include "core/scene_loader.h"
#include "core/support_mail.h"
#include "core/window_closer.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_settings_data.h"
#include "data/util/notifications_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/device/secure_store.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// Both audio events are requests: the switch handlers raise them without touching the player
// record themselves, so whoever listens has to flip the mute value.
engine::StaticEvent<> SettingsController::OnMusicSwitch;
engine::StaticEvent<> SettingsController::OnSFXSwitch;
engine::StaticEvent<SystemLanguage> SettingsController::onLanguageChanged;
engine::StaticEvent<> SettingsController::OnFacebookLogOut;

namespace {

// The slot is a function-local static, built on first use, so a host can be registered from other
// static initialisation without depending on the order in which source files are initialised.
engine::InstanceSlot<SettingsController::Host>& HostSlot() {
    static engine::InstanceSlot<SettingsController::Host> slot;
    return slot;
}

// Every "{n}" of the text replaced by a line break.
std::string WithLineBreaks(std::string text, int placeholders) {
    for (int i = 0; i < placeholders; ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        // The search resumes at at + 1 because the replacement is a single character. In
        // "A{0}B{0}C" the first hit is at 1, the text shrinks to A, break, B{0}C, and the next
        // search from 2 finds the second hit at 3.
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + 1)) {
            text.replace(at, placeholder.size(), "\n");
        }
    }
    return text;
}

}  // namespace

void SettingsController::SetHost(Host* host) {
    HostSlot().Set(host);
}

SettingsController::Host* SettingsController::GetHost() {
    return HostSlot().Get();
}

// Null when there is no root controller or it holds no player record, so each caller checks the
// result. Fetch it anew for each use instead of keeping it: ResetWithoutRoot replaces the whole
// record, which would leave a stored pointer dangling.
PlayerSettingsData* SettingsController::Settings() {
    GameController* gc = GameController::Instance.Get();
    if (!gc || !gc->PlayerData()) return nullptr;
    return &gc->PlayerData()->Settings();
}

// The lookup key is the prefix "SystemLanguage." plus the enum's name, so a language added to the
// game settings also needs a localized string under that key.
std::string SettingsController::LanguageName(SystemLanguage language) {
    return Localization::GetString("SystemLanguage." + std::string(SystemLanguageName(language)));
}

std::string SettingsController::MyEscapeURL(std::string_view text) {
    return SupportMail::MyEscapeURL(text);
}

void SettingsController::ShowLoadingScreen() {
    if (SceneLoader* loader = SceneLoader::instance.Get()) loader->ShowLoadingScreen();
}

// Safe to call when nothing is shown or a scene change is running: the loader then keeps its
// overlay enabled for the change, and a missing loader makes this a no-op.
void SettingsController::HideLoadingScreen() {
    if (SceneLoader* loader = SceneLoader::instance.Get()) loader->HideLoadingScreen();
}

// --- Creation and lifetime ---

void SettingsController::Awake() {
    GameController* gc = GameController::Instance.Get();
    // The controller's own settings win; the host's are used when there is no controller or it has
    // none assigned.
    const GameSettingsSO* settings = gc && gc->gameSettings ? gc->gameSettings : CoreHost::Settings();
    if (settings) languages = settings->SupportedLanguanges();
    // From here on the list holds at least one language, which BuildLanguageList relies on when it
    // falls back to languages.front().
    if (languages.empty()) {
        Log::Warning("Settings window: no supported languages in the game settings; English only.");
        languages = {SystemLanguage::English};
    }
    if (!Settings()) Log::Warning("Settings window opened without a player record: the switches show their defaults.");

    ShowAudioToggles();
    BuildLanguageList();
    ShowNotificationToggle();
    RefreshFacebookStatus();
    if (appleButton) appleButton->SetActive(false);
    if (versionText) versionText->text = "v " + DeviceInfo::ApplicationVersion();
}

void SettingsController::OnEnable() {
    facebookLogin = FacebookManager::OnFacebookLogin.Add([this](bool success) { OnFacebookLog(success); });
    // Each opening starts with nothing to save; the handlers set the flag and OnDisable reads it.
    m_dirtySettings = false;
    // Checked on every opening and not once in Awake, so the button appears as soon as a user ID
    // has been stored in the preferences.
    if (contactButton) contactButton->SetActive(!Preferences::GetString("UserID").empty());
}

// Changes are committed once, when the window is disabled, instead of on each tap. A handler that
// alters the record must set m_dirtySettings, or ApplyChanges is not called for its change.
void SettingsController::OnDisable() {
    facebookLogin.Reset();
    if (m_dirtySettings) {
        if (PlayerSettingsData* settings = Settings()) settings->ApplyChanges();
    }
    HideDropdown();
}

void SettingsController::OnDestroy() {
    // Drops every listener of this static event, whoever added it. Code that must hear about
    // language changes after the window is gone should listen to Localization::onLanguageChanged,
    // which is raised alongside it and is not cleared here.
    onLanguageChanged.Clear();
}

// Regaining focus is how the player returns from the system settings, a browser or the mail
// program. The notification permission may have changed meanwhile, so it is refreshed before the
// switch is drawn, and the waiting screen put up before leaving is taken down. Losing focus does
// nothing.
void SettingsController::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (PlayerSettingsData* settings = Settings()) settings->RefreshSystemNotificationPermission(true);
    ShowNotificationToggle();
    HideLoadingScreen();
}

// --- Drawing ---

void SettingsController::ShowSwitch(engine::RectTransform* knob, engine::Text* onText, engine::Text* offText, bool on) {
    if (onText) onText->SetMaterial(on ? onMaterial : offMaterial);
    if (offText) offText->SetMaterial(on ? offMaterial : onMaterial);
    if (knob) knob->SetAnchors(on ? onAnchorMin : offAnchorMin, on ? onAnchorMax : offAnchorMax);
}

void SettingsController::ShowAudioToggles() {
    PlayerSettingsData* settings = Settings();
    // The record stores mutes while the switches show sound, hence the negation. Without a record
    // the inner test is false and the switch shows on.
    ShowSwitch(musicToggle.Get(), musicOnText.Get(), musicOffText.Get(), !(settings && settings->MuteMusic()));
    ShowSwitch(sfxToggle.Get(), sfxOnText.Get(), sfxOffText.Get(), !(settings && settings->MuteSFX()));
}

void SettingsController::ShowNotificationToggle() {
    // Drawing asks MutedNotifications, whereas OnNotificationsToggle branches on
    // MuteNotifications. They are separate queries of the record, so don't swap one for the other.
    PlayerSettingsData* settings = Settings();
    ShowSwitch(notificationToggle.Get(), notifOnText.Get(), notifOffText.Get(),
               !(settings && settings->MutedNotifications()));
}

void SettingsController::BuildLanguageList() {
    if (!languagesParent) {
        Log::Warning("Settings window without a language list.");
        return;
    }
    engine::Node* parent = languagesParent->GetNode();
    // Sized before the loop so that each row's click subscription is stored under the same index
    // as its language.
    languageRowClicks.resize(languages.size());
    for (size_t i = 0; i < languages.size(); ++i) {
        // Rows already in the list are reused; a new one is made only at the end of the list.
        if (parent->ChildCount() == static_cast<int>(i)) engine::Resources::Instantiate(languageRowTemplate, parent);
        // Null when instantiation added no child. With 3 rows, 5 languages and a failing template,
        // i = 3 finds no child; at i = 4 the count is still 3, so nothing is instantiated and the
        // row is null again. Each such language is logged and skipped, and the others still work.
        engine::Node* row =
            i < static_cast<size_t>(parent->ChildCount()) ? parent->Child(static_cast<int>(i)) : nullptr;
        if (!row) {
            Log::Error("Settings window: language row " + std::to_string(i) + " could not be made from \"" +
                       languageRowTemplate + "\".");
            continue;
        }
        // Named after its language, so that scripts and tests find the row a player would tap.
        row->SetName(std::string("Language").append(SystemLanguageName(languages[i])));
        // Each language's name in the language being shown, also after the player picks another.
        LocalizedText::Set(row->GetComponentInChildren<engine::Text>(true),
                           [language = languages[i]] { return LanguageName(language); });
        if (auto* button = row->GetComponentInChildren<engine::Button>(true)) {
            // A reused row may still carry handlers from an earlier build or its template;
            // clearing them first means one tap selects one language once.
            button->onClick.Clear();
            const int index = static_cast<int>(i);
            languageRowClicks[i] = button->onClick.Add([this, index] { OnLanguageDropdownSelect(index); });
        }
    }
    // The content is made exactly as tall as its rows, so the height follows the number of
    // languages: four languages give four times kLanguageRowHeight.
    languagesParent->SetSizeDelta({0, static_cast<float>(languages.size()) * kLanguageRowHeight});
    if (currentLanguage) {
        PlayerSettingsData* settings = Settings();
        currentLanguage->text = LanguageName(settings ? settings->Language() : languages.front());
    }
}

void SettingsController::RefreshFacebookStatus() {
    if (!facebookStatus) return;
    FacebookManager* facebook = FacebookManager::Instance();
    const bool logged = facebook && facebook->IsUserLogged();
    facebookStatus->text = Localization::GetString(logged ? "Label.LogOut" : "Label.LogIn");
}

// --- Switches and the language ---

void SettingsController::OnMusicToggle() {
    m_dirtySettings = true;
    OnMusicSwitch.Raise();
    ShowAudioToggles();
}

void SettingsController::OnSFXToggle() {
    m_dirtySettings = true;
    OnSFXSwitch.Raise();
    ShowAudioToggles();
}

void SettingsController::OnNotificationsToggle() {
    PlayerSettingsData* settings = Settings();
    if (!settings) {
        Log::Warning("Notification switch pressed without a player record.");
        return;
    }
    // Refreshed before the branches below, since the second one depends on what the system allows
    // at this moment.
    settings->RefreshSystemNotificationPermission(true);
    if (settings->MuteNotifications()) {
        // A player's own mute is always lifted, whatever the system allows.
        settings->SetMuteNotifications(false);
        m_dirtySettings = true;
    } else if (settings->SystemNotificationsEnabled()) {
        settings->SetMuteNotifications(true);
        m_dirtySettings = true;
    } else if (PopUpManager* popups = PopUpManager::Instance()) {
        // The system blocks notifications and the player has no mute of their own, so there is
        // nothing to toggle. The record stays unchanged and unmarked, and the player is told about
        // it in a pop-up.
        popups->PromptPopUp(Localization::GetString("Settings.NotificationTitle"),
                            Localization::GetString("Settings.NotificationSettings"));
    }
    ShowNotificationToggle();
}

void SettingsController::ShowDropdown() {
    if (dropdownRect) dropdownRect->SetActive(true);
}

void SettingsController::HideDropdown() {
    if (dropdownRect) dropdownRect->SetActive(false);
}

void SettingsController::OnLanguageDropdownSelect(int index) {
    if (index < 0 || index >= static_cast<int>(languages.size())) {
        Log::Warning("Settings window: no language at index " + std::to_string(index) + ".");
        return;
    }
    const SystemLanguage language = languages[static_cast<size_t>(index)];
    // The record is updated before the events go out, so a listener that reads the language from
    // it finds the new one.
    if (PlayerSettingsData* settings = Settings()) settings->SetLanguage(language);
    if (currentLanguage) currentLanguage->text = LanguageName(language);
    RefreshFacebookStatus();
    // Raised even for the language already chosen.
    onLanguageChanged.Raise(language);
    Localization::onLanguageChanged.Raise(language);
    m_dirtySettings = true;
    HideDropdown();
}

// --- Social network and links ---

void SettingsController::OnFacebookButton() {
    FacebookManager* facebook = FacebookManager::Instance();
    if (facebook && facebook->IsUserLogged()) {
        if (OnFacebookLogOut.HasListeners()) OnFacebookLogOut.Raise();
        if (auto* closer = GetComponent<WindowCloser>()) {
            closer->CloseWindow();
        } else {
            GetNode()->SetActive(false);
        }
        return;
    }
    if (!facebook) {
        Log::Warning("Settings window: no social-network service to log in with.");
        return;
    }
    ShowLoadingScreen();
    facebook->LogIn("Settings");
}

void SettingsController::OnFacebookLog(bool) {
    RefreshFacebookStatus();
}

void SettingsController::OnAppleButton() {
    // The token goes before the restart, so the restarted game no longer finds a stored sign-in.
    SecureStore::Delete(kAppleIdToken);
    CoreHost::Restart();
}

void SettingsController::OnFacebookPageButton() {
    if (!fbFanPagePanel) {
        Log::Warning("Settings window: no fan-page window in this scene.");
        return;
    }
    fbFanPagePanel->SetActive(true);
}

void SettingsController::OnPrivacyPolicyButton() {
    const GameIDsSO* ids = CoreHost::Identifiers();
    // Checked before the waiting screen goes up: with no page to open the game would not lose
    // focus, and OnApplicationFocus would not be there to hide the screen again.
    if (!ids || ids->PolicityUrl().empty()) {
        Log::Warning("Settings window: no privacy-policy address in the identifiers; nothing opened.");
        return;
    }
    ShowLoadingScreen();
    DeviceInfo::OpenURL(ids->PolicityUrl());
}

void SettingsController::OnContactButton() {
    ShowLoadingScreen();
    SendEmail();
}

void SettingsController::SendEmail() {
    ShowLoadingScreen();
    SupportMail::Send();
}

// --- Deleting the player's data ---

void SettingsController::DeleteDataButton() {
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) {
        Log::Warning("Delete data asked for without the popup service: nothing deleted.");
        return;
    }
    // Prompts and the connectivity check answer later, when the window may already be destroyed.
    // The callbacks hold this reference instead of a raw pointer and test it at every stage, so a
    // late answer ends quietly.
    engine::Ref<SettingsController> self(this);
    popups->PromptPopUp(Localization::GetString("DeleteData.Title"),
                        WithLineBreaks(Localization::GetString("DeleteData.Desc"), 1), [self] {
                            if (!self) return;
                            auto answer = [self](bool connected) {
                                if (!self) return;
                                if (connected) {
                                    self->DeleteSteps(true);
                                    return;
                                }
                                PopUpManager* popups = PopUpManager::Instance();
                                if (!popups) return;
                                popups->PromptPopUp(Localization::GetString("NoInternet.Title"),
                                                    WithLineBreaks(Localization::GetString("DeleteData.NoInternet"), 2),
                                                    [self] {
                                                        if (self) self->DeleteSteps(false);
                                                    });
                            };
                            // A registered host answers the connectivity question; without one the
                            // core host does, through the same callback.
                            if (Host* host = GetHost()) {
                                host->CheckInternet(answer, self.Get());
                            } else {
                                CoreHost::Connectivity(answer, self.Get());
                            }
                        });
}

// Notifications and consent are dealt with first, while the settings and services they need are
// still in place, because the reset that follows may restart the game through a scene change.
void SettingsController::DeleteSteps(bool alsoInCloud) {
    Log::Info(alsoInCloud ? "Delete data: resetting the player's data here and in the cloud."
                          : "Delete data: resetting the player's data on this device only.");
    PluginUtils::NotificationsManager::CancelAllNotifications();
    if (const GameSettingsSO* settings = CoreHost::Settings()) {
        // Pointers avoid copying the identifiers; they refer to strings owned by the settings
        // object, which outlives the loop.
        for (const std::string* id : {&settings->CakesNotificationID(), &settings->LivesNotificationID(),
                                      &settings->DailyRewardNotificationID()}) {
            PluginUtils::NotificationsManager::CancelIdentifiedNotifications(*id);
        }
    }
    ResetConsentState();
    if (Host* host = GetHost()) {
        host->ResetAllProgress(alsoInCloud);
    } else {
        ResetWithoutRoot(alsoInCloud);
    }
    // The token lives in the secure store, which deleting the preferences does not reach. The root's reset may
    // have removed it already: it goes once either way.
    if (SecureStore::Get(kAppleIdToken)) {
        SecureStore::Delete(kAppleIdToken);
        Log::Info("Delete data: the stored sign-in token is removed.");
    }
}

// Stands in when no host is registered. It can only reset local data, so alsoInCloud changes
// nothing here except the warning.
void SettingsController::ResetWithoutRoot(bool alsoInCloud) {
    if (GameController* gc = GameController::Instance.Get()) {
        // A fresh record replaces the old one before the preferences are wiped and the first scene
        // is loaded, so the restart runs on new data.
        gc->SetPlayerData(std::make_unique<NewPlayerData>(gc));
        if (alsoInCloud) Log::Warning("Delete data: no save manager, so the cloud copy is left as it is.");
    } else {
        Log::Warning("Delete data without a root controller: no player record to reset.");
    }
    Preferences::DeleteAll();
    Preferences::Save();
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        // The first false forbids saving, so this change does not raise the loader's save moment;
        // the second keeps an interstitial from showing while the game restarts.
        loader->LoadScene("InitScene", false, false);
    } else {
        Log::Warning("Delete data: no scene loader to restart the game with.");
    }
}

void SettingsController::ResetConsentState() {
    if (Host* host = GetHost()) {
        host->ResetConsentState();
        return;
    }
    Log::Info("No consent service on this device: no stored consent to reset.");
}
