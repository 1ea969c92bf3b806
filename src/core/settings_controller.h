#pragma once
// The settings window of the world map: the music, sound-effect and notification switches, the language list, the
// social-network button, the fan-page and privacy-policy links, the support mail, the delete-data button and the
// version. It changes the player's settings record and announces the changes through class-level events that
// the sound service, the self-localizing texts and other screens follow; one ApplyChanges when the window goes
// away saves everything changed while it was open. The window closes through its WindowCloser.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/system_language.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class Material;
class Node;
class RectTransform;
class Text;
}  // namespace engine

class PlayerSettingsData;

class SettingsController : public engine::Component {
public:
    // What the window needs of the root controller and the services that main does not hold yet. The root
    // installs it; without one the window uses the stand-ins named on each operation.
    class Host {
    public:
        virtual ~Host() = default;
        // The connectivity probe, a backend login counting as connected; answers once, only while owner lives.
        // Stand-in: the root's probe without the backend login (CoreHost::Connectivity).
        virtual void CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner) = 0;
        // The root's reset of all progress: a fresh player record saved locally (and sent to the cloud when
        // asked), the game's notifications cancelled, every device preference deleted, the next start marked
        // as a restart and the start scene loaded without a save moment. Stand-in: the window's own steps over
        // the root's record, which leave the cloud copy alone.
        virtual void ResetAllProgress(bool alsoInCloud) = 0;
        // Forgets the advertising network's stored privacy-consent answer. Stand-in: nothing (no consent
        // service on the desktop).
        virtual void ResetConsentState() = 0;
    };

    static constexpr std::string_view kTemplatePath = "UI/Windows/Settings";
    static constexpr std::string_view kLanguageRowPath = "UI/Windows/SettingsLanguageRow";
    // Height of one row of the language list.
    static constexpr float kLanguageRowHeight = 75.5f;
    // The secure-store item of the sign-in identity token.
    static constexpr std::string_view kAppleIdToken = "AppleIdToken";

    // The switches were pressed; the sound service flips the record's mute and the mixer. Empty at first.
    static engine::StaticEvent<> OnMusicSwitch;
    static engine::StaticEvent<> OnSFXSwitch;
    // The player picked a language (also the one already chosen); the window forwards it to
    // Localization::onLanguageChanged, which the self-localizing texts follow. Empty at first, and emptied
    // whenever a settings window is destroyed.
    static engine::StaticEvent<SystemLanguage> onLanguageChanged;
    // The player asked to log out of the social network (the world map confirms it); raised only when someone
    // listens.
    static engine::StaticEvent<> OnFacebookLogOut;

    // Makes the window and its language row buildable by path.
    static void RegisterTemplates();
    // Not owned; cleared by the reset registry.
    static void SetHost(Host* host);
    static Host* GetHost();

    // Scene references (set by the template).
    engine::Ref<engine::RectTransform> sfxToggle;
    engine::Ref<engine::RectTransform> musicToggle;
    engine::Ref<engine::RectTransform> notificationToggle;
    engine::Ref<engine::Text> musicOnText;
    engine::Ref<engine::Text> musicOffText;
    engine::Ref<engine::Text> sfxOnText;
    engine::Ref<engine::Text> sfxOffText;
    engine::Ref<engine::Text> notifOnText;
    engine::Ref<engine::Text> notifOffText;
    std::shared_ptr<engine::Material> onMaterial;
    std::shared_ptr<engine::Material> offMaterial;
    engine::Ref<engine::Text> currentLanguage;
    std::string languageRowTemplate{kLanguageRowPath};
    engine::Ref<engine::Node> dropdownRect;
    engine::Ref<engine::RectTransform> languagesParent;
    engine::Ref<engine::Node> contactButton;
    engine::Ref<engine::Text> facebookStatus;
    engine::Ref<engine::Text> versionText;
    // The social network's fan-page popup; belongs to the world map's scene, so it may be missing.
    engine::Ref<engine::Node> fbFanPagePanel;
    engine::Ref<engine::Node> appleButton;

    // The knob fills the left half of its switch when on, the right half when off.
    engine::Vec2 onAnchorMin{0, 0};
    engine::Vec2 onAnchorMax{0.5f, 1};
    engine::Vec2 offAnchorMin{0.5f, 0};
    engine::Vec2 offAnchorMax{1, 1};

    // Button handlers.
    void OnMusicToggle();
    void OnSFXToggle();
    void OnNotificationsToggle();
    void ShowDropdown();
    void HideDropdown();
    void OnLanguageDropdownSelect(int index);
    void OnFacebookButton();
    void OnAppleButton();
    void OnFacebookPageButton();
    void OnPrivacyPolicyButton();
    void OnContactButton();
    void DeleteDataButton();

    void SendEmail();
    static std::string MyEscapeURL(std::string_view text);
    static void ResetConsentState();

    // A setting changed since the window was enabled.
    bool DirtySettings() const { return m_dirtySettings; }
    // The supported languages, in the list's order.
    const std::vector<SystemLanguage>& Languages() const { return languages; }

protected:
    // Draws the switches, the language list, the social-network status and the version.
    void Awake() override;
    // Follows the social-network login; shows the contact button only for a player with a backend identity.
    void OnEnable() override;
    // Saves what changed and hides the language list.
    void OnDisable() override;
    // Drops every listener of onLanguageChanged.
    void OnDestroy() override;
    // Back from the browser, the mail client or the system settings.
    void OnApplicationFocus(bool focused) override;

private:
    void ShowAudioToggles();
    void ShowNotificationToggle();
    void ShowSwitch(engine::RectTransform* knob, engine::Text* onText, engine::Text* offText, bool on);
    void BuildLanguageList();
    void RefreshFacebookStatus();
    void OnFacebookLog(bool success);
    void DeleteSteps(bool alsoInCloud);
    void ResetWithoutRoot(bool alsoInCloud);
    static void ShowLoadingScreen();
    static void HideLoadingScreen();
    static std::string LanguageName(SystemLanguage language);
    // The settings record of the root's player, or null (no root, or no record yet).
    static PlayerSettingsData* Settings();

    std::vector<SystemLanguage> languages;
    bool m_dirtySettings = false;
    engine::Subscription facebookLogin;
    std::vector<engine::Subscription> languageRowClicks;
};
