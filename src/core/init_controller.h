#pragma once
// The start scene's controller: takes the game from launch to the first playable screen in bounded time. It keeps
// the loading screen up and saving off, runs the privacy-consent step, starts the core services and waits for
// them (a 12 s watchdog finishes the launch regardless), loads the local save and shows the splash with Play, and
// starts the auxiliary services without waiting. Play logs in to the backend, checks the minimum version, loads
// the cloud save and settles it against the local one (by itself or through the progress choice), allows saving
// and loads the first level (first session) or the current world's map. Every step goes to the launch log.
//
// The same scene is loaded again for a restart (GameRestart): the services keep running and Play shows at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/launch_services.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class IPlugin;
class PluginInitializer;
class ProgressChoiceWindow;

class InitController : public engine::Component {
public:
    // The start scene and the first kitchen a new player plays.
    static constexpr const char* kSceneName = "InitScene";
    static constexpr const char* kFirstLevelScene = "Restaurant1";
    // Real seconds: the consent information update, each step of the consent form, the watchdog.
    static constexpr double kConsentUpdateSeconds = 6;
    static constexpr double kConsentFormSeconds = 5;
    static constexpr double kWatchdogSeconds = 12;
    // Game seconds the version check waits for the title data.
    static constexpr double kTitleDataSeconds = 8;

    // The start scene is being loaded again by a restart: the services keep running and are not started again.
    static bool GameRestart;
    // The next cloud load always shows the progress choice (the player agreed to settle an account-link conflict).
    static bool ForceCompare;
    // Invoked when the social-network login is known (the welcome banner listens).
    static std::function<void()> onFacebookLoaded;

    // Where the two waves' services come from: the root controller's core and secondary lists, unless a test put
    // scripted ones in their place (cleared by the reset registry). May throw.
    using PluginLists = std::function<std::pair<std::vector<IPlugin*>, std::vector<IPlugin*>>()>;
    static void SetPluginSource(PluginLists source);

    // Scene references (the start scene's builder sets them; all expected present).
    engine::Ref<engine::Node> playButton;
    engine::Ref<engine::Node> conflictWindow;
    engine::Ref<ProgressChoiceWindow> progressChoice;
    engine::Ref<engine::Node> facebookButton;
    engine::Ref<engine::Node> contactButton;
    engine::Ref<engine::Node> splash;
    engine::Ref<engine::Text> splashData;
    engine::Ref<engine::Node> forceUpdatePanel;
    engine::Ref<engine::Node> saveApple;
    engine::Ref<engine::Node> socialPanel;
    engine::Ref<engine::Image> blackFade;

    InitController();
    ~InitController() override;

    // Buttons of the start scene.
    void OnPlayButtonClick();
    void OnFacebookButton();
    void OnSignInWithAppleButton();
    void OpenPolicyURL();
    void UpdateApp();
    void OnContactButton();

    // The launch has been finalised (splash and Play shown).
    bool InitializationFinalized() const { return initializationFinalized; }
    // This launch came through the restart path, so its Play steps count no session.
    bool LaunchIsRestart() const { return launchIsRestart; }
    bool OverrideWithLocal() const { return _overrideWithLocal; }
    PluginInitializer* CoreInitializer() const { return corePluginInitializer.get(); }
    PluginInitializer* AuxInitializer() const { return auxPluginInitializer.get(); }

protected:
    // Hides the splash.
    void Awake() override;
    // Starts the launch: the log's first line, saving off, the loading screen, the consent step and the watchdog.
    void Start() override;
    // Regaining focus shows the loading screen again while the launch keeps it, else hides it.
    void OnApplicationFocus(bool focused) override;

private:
    engine::Routine ConsentRoutine();
    engine::Routine ConsentForm();
    engine::Routine WaitWithTimeout(std::function<bool()> condition, double seconds, std::string timeoutStatus);
    engine::Routine Watchdog();
    engine::Routine VersionCheck();
    void RecordConsentResult(bool fromForm);
    void ContinueAfterConsent();
    void Finalize(const std::string& reason);
    void UpdateSocialButtons();
    void PlayIntro();
    void FillSplashData();
    void OnCorePluginsInitialized();
    void OnAuxPluginsInitialized();
    void ReportWave(PluginInitializer* wave, const std::string& prefix);
    void BeginAuxWave();
    void PreloadDoubleDailyReward();
    void LoadGame(bool tutorial);
    void LoadFirstLevel();
    void OnPlayFabLog(bool success);
    void OnCloudDataLoaded(bool dataExists);
    void ShowCompareWindow();
    void ApplySelection();
    void OnFacebookLog(bool success);
    void StartBackendLogin(bool withApple);

    std::unique_ptr<PluginInitializer> corePluginInitializer;
    std::unique_ptr<PluginInitializer> auxPluginInitializer;
    bool initializationFinalized = false;
    bool _postConsentFlowStarted = false;
    bool _overrideWithLocal = false;
    bool _keepInitLoadingVisible = false;
    bool _doubleDailyRewardPreloaded = false;
    bool launchIsRestart = false;
    // This launch's session is counted: Play re-entered after the backend login counts no second one.
    bool sessionCounted = false;
    engine::RoutineHandle _initWatchdogRoutine;
    engine::RoutineHandle consentRoutine;
    // What the consent callbacks leave for the routine.
    bool consentAnswered = false;
    std::optional<std::string> consentError;
    bool formLoaded = false;
    bool formDismissed = false;
    std::optional<std::string> formError;
    std::shared_ptr<LaunchServices::ConsentForm> _loadedConsentForm;
    // The auxiliary wave's services, kept until the core wave has ended.
    std::vector<IPlugin*> pendingAuxPlugins;
    engine::Subscription coreWave;
    engine::Subscription auxWave;
    engine::Subscription playFabLogin;
    engine::Subscription cloudLoaded;
    engine::Subscription progressResolved;
    engine::Subscription facebookLogin;
    // Callbacks that arrive after this controller is gone are dropped.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};
