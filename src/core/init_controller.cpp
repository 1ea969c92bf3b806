// The launch: consent, the two service waves, finalisation with the watchdog, Play with the backend login, the
// version check, the cloud check and the scene change into the game.
#include "core/init_controller.h"

#include <exception>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "core/game_controller.h"
#include "core/launch_services.h"
#include "core/progress_choice_window.h"
#include "core/scene_loader.h"
#include "core/support_mail.h"
#include "data/content/ads_placement_so.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/save/conflict_resolver.h"
#include "data/save/data_manager.h"
#include "data/save/play_fab_save_data.h"
#include "data/util/real_clock.h"
#include "online/analytics/firebase_manager.h"
#include "online/analytics/init_diagnostics.h"
#include "online/analytics/plugin_initializer.h"
#include "online/social/facebook_manager.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"

// These statics outlive the controller, so a value set before the scene is loaded again reaches
// the next instance. Each flag is consumed once: GameRestart in ContinueAfterConsent, ForceCompare
// when the progress choice is opened.
bool InitController::GameRestart = false;
bool InitController::ForceCompare = false;
std::function<void()> InitController::onFacebookLoaded;

namespace {

// The function-local static is built on first use, so code that runs during static initialisation
// can reach it whatever order the source files are initialised in.
InitController::PluginLists& PluginSource() {
    static InitController::PluginLists source;
    return source;
}

// The constant exists for its initialiser: it registers the callback during static initialisation.
// A new static on this class needs a line in the callback, or its value survives a reset.
const int registered = engine::ResetRegistry::Register([] {
    PluginSource() = nullptr;
    InitController::GameRestart = false;
    InitController::ForceCompare = false;
    InitController::onFacebookLoaded = nullptr;
});

constexpr const char* kFlow = "init_flow";
constexpr const char* kFtue = "ftue";
constexpr const char* kConsentKey = "GDPR";
// Only read here. An empty value means no user ID is stored: Finalize then hides the contact
// button and FillSplashData leaves out the ID line.
constexpr const char* kUserIdKey = "UserID";

// Both parameters are views. A temporary such as Message(error) lives until the calling statement
// ends, which covers this call but nothing that would run later.
void Flow(std::string_view status, std::optional<std::string_view> details = std::nullopt) {
    InitDiagnostics::LogStage(kFlow, status, details);
}

std::string Message(const std::exception& error) {
    return error.what();
}

// May be null, so callers test it. The instance is looked up on each call instead of being cached,
// and the same goes for Data() below.
SceneLoader* Loader() {
    return SceneLoader::instance.Get();
}
void ShowLoading() {
    if (SceneLoader* loader = Loader()) loader->ShowLoadingScreen();
}
void HideLoading() {
    if (SceneLoader* loader = Loader()) loader->HideLoadingScreen();
}

DataManager* Data() {
    GameController* root = GameController::Instance.Get();
    return root ? root->DataManager() : nullptr;
}

// Without a root controller the answer is false, so the player is treated as a returning one.
bool IsFirstSession() {
    GameController* root = GameController::Instance.Get();
    return root && root->IsFirstSession();
}

// The switch has no default, which lets a compiler warn when a new state is not named here. The
// return after it covers a value outside the enumerators.
std::string ConflictName(CONFLICTSTATE state) {
    switch (state) {
        case CONFLICTSTATE::NOT_RESOLVED:
            return "NOT_RESOLVED";
        case CONFLICTSTATE::SAME_PROGRESS:
            return "SAME_PROGRESS";
        case CONFLICTSTATE::LOCAL_STARS:
            return "LOCAL_STARS";
        case CONFLICTSTATE::CLOUD_STARS:
            return "CLOUD_STARS";
        case CONFLICTSTATE::LOCAL_DIAMONDS:
            return "LOCAL_DIAMONDS";
        case CONFLICTSTATE::CLOUD_DIAMONDS:
            return "CLOUD_DIAMONDS";
    }
    return "NOT_RESOLVED";
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

InitController::InitController() = default;

// An empty function restores the root controller's lists. It must be set before the consent step
// ends, because ContinueAfterConsent reads it there.
void InitController::SetPluginSource(PluginLists source) {
    PluginSource() = std::move(source);
}
InitController::~InitController() = default;

void InitController::Awake() {
    SetShown(splash, false);
}

void InitController::Start() {
    initializationFinalized = false;
    InitDiagnostics::LogStage(kFlow, "start_entered");
    // Has to be true before focus can change: OnApplicationFocus reads it to decide between
    // showing and hiding the loading screen. Finalize clears it.
    _keepInitLoadingVisible = true;
    if (DataManager* data = Data()) {
        // Saving stays off through the local load, the login and the cloud comparison. LoadGame
        // turns it on again, once it is settled which progress is played.
        data->AllowSave(false);
        // Not even the Play step's write may reach the cloud copy before it was read and offered.
        data->CloudData().HoldWritesUntilRead();
    }
    ShowLoading();
    // Both routines start together, so the watchdog's 12 s include the consent step. If the
    // consent update uses its full 6 s, about 6 s remain for the core services before the launch
    // is finalised without them.
    consentRoutine = StartRoutine(ConsentRoutine());
    _initWatchdogRoutine = StartRoutine(Watchdog());
}

void InitController::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (_keepInitLoadingVisible)
        ShowLoading();
    else
        HideLoading();
}

// ---- consent ----

engine::Routine InitController::ConsentRoutine() {
    Flow("gdpr_update_start");
    consentAnswered = false;
    consentError.reset();
    // The callback holds a raw this, so it needs a way to notice that the controller is gone. life
    // is owned by the controller alone; once it is destroyed, expired() is true and the callback
    // returns before touching a member.
    std::weak_ptr<int> alive = life;
    try {
        LaunchServices::Current().RequestConsentInfoUpdate([this, alive](const std::optional<std::string>& error) {
            if (alive.expired()) return;
            // The error is stored before the flag is raised, because the routine polls the flag
            // and then reads the error.
            consentError = error;
            consentAnswered = true;
        });
    } catch (const std::exception& error) {
        Log::Warning("[InitController] Consent flow start failed: " + Message(error));
        Flow("gdpr_update_exception", Message(error));
        ContinueAfterConsent();
        co_return;
    }
    // Polls once per frame until the callback answers or 6 real seconds pass. Real time is used so
    // that the limit does not depend on the game clock.
    const double requestedAt = RealClock::Now();
    while (!consentAnswered && RealClock::Now() - requestedAt < kConsentUpdateSeconds)
        co_await engine::Wait::NextFrame();
    // A timeout is not handled as an error: the routine goes on and asks for the consent status
    // already known to the services. An error answer, in contrast, skips the status and the form
    // altogether.
    if (!consentAnswered) {
        Flow("gdpr_update_timeout");
        consentError.reset();
    }

    if (consentError) {
        Log::Warning("[InitController] Consent info update failed: " + *consentError);
        Flow("gdpr_update_failed", *consentError);
        ContinueAfterConsent();
        co_return;
    }
    // The form is asked about only when consent is required. If that second question throws,
    // required is already true and formAvailable still false, so the step is logged as
    // gdpr_form_unavailable and the launch continues.
    bool required = false;
    bool formAvailable = false;
    try {
        required = LaunchServices::Current().GetConsentStatus() == LaunchServices::ConsentStatus::Required;
        formAvailable = required && LaunchServices::Current().IsConsentFormAvailable();
    } catch (const std::exception& error) {
        Log::Warning("[InitController] Consent status unreadable: " + Message(error));
    }
    if (required && formAvailable) {
        // ConsentForm calls ContinueAfterConsent on each of its own exits, so this routine returns
        // without calling it.
        co_await engine::Wait::For(StartRoutine(ConsentForm()));
        co_return;
    }
    if (required) Flow("gdpr_form_unavailable");
    RecordConsentResult(false);
    ContinueAfterConsent();
}

// Loads the form, then shows it, with up to 5 s for each step. Every way out ends in
// ContinueAfterConsent; a new early return has to do the same, or the core services would not be
// started and only the watchdog would finish the launch.
engine::Routine InitController::ConsentForm() {
    Flow("gdpr_prompt");
    formLoaded = false;
    formError.reset();
    _loadedConsentForm.reset();
    std::weak_ptr<int> alive = life;
    try {
        LaunchServices::Current().LoadConsentForm([this, alive](std::shared_ptr<LaunchServices::ConsentForm> loaded,
                                                                const std::optional<std::string>& error) {
            // The first answer wins. After a timeout the routine raises formLoaded itself, so an
            // answer that comes later is turned away by the same test.
            if (alive.expired() || formLoaded) return;
            _loadedConsentForm = std::move(loaded);
            formError = error;
            formLoaded = true;
        });
    } catch (const std::exception& error) {
        Log::Warning("[InitController] Consent form load exception: " + Message(error));
        Flow("gdpr_form_load_exception", Message(error));
        ContinueAfterConsent();
        co_return;
    }
    co_await engine::Wait::For(
        StartRoutine(WaitWithTimeout([this] { return formLoaded; }, kConsentFormSeconds, "gdpr_form_load_timeout")));
    // A late answer is dropped.
    formLoaded = true;
    // The local copy shares ownership, so the form stays alive while this routine waits for its
    // dismissal.
    std::shared_ptr<LaunchServices::ConsentForm> form = _loadedConsentForm;
    // A timeout also ends here: there is no error, but the form is null. The log then shows
    // gdpr_form_load_timeout followed by gdpr_form_load_failed with null_form.
    if (formError || !form) {
        Log::Warning("[InitController] Consent form load failed: " + (formError ? *formError : "null form"));
        Flow("gdpr_form_load_failed", formError ? *formError : "null_form");
        RecordConsentResult(false);
        ContinueAfterConsent();
        co_return;
    }
    // Cleared before Show, so a callback that fires during the call is not overwritten afterwards.
    formDismissed = false;
    formError.reset();
    try {
        form->Show([this, alive](const std::optional<std::string>& error) {
            if (alive.expired() || formDismissed) return;
            formError = error;
            formDismissed = true;
        });
    } catch (const std::exception& error) {
        Log::Warning("[InitController] Consent form show exception: " + Message(error));
        Flow("gdpr_form_show_exception", Message(error));
        RecordConsentResult(false);
        ContinueAfterConsent();
        co_return;
    }
    co_await engine::Wait::For(
        StartRoutine(WaitWithTimeout([this] { return formDismissed; }, kConsentFormSeconds, "gdpr_form_show_timeout")));
    // Closes the step as formLoaded did for loading: a form still open after 5 s counts as
    // finished, and its later answer no longer changes formError. What gets recorded is the status
    // the services report at this moment.
    formDismissed = true;
    if (formError) {
        Log::Warning("[InitController] Consent form dismissed with error: " + *formError);
        Flow("gdpr_form_show_failed", *formError);
    }
    RecordConsentResult(true);
    _loadedConsentForm.reset();
    ContinueAfterConsent();
}

// The condition is tested before the first wait, so one that already holds costs no frame, and
// once more at the end, so one that comes true in the last frame logs no timeout. Parameters are
// taken by value because a coroutine can outlive the caller's temporaries.
engine::Routine InitController::WaitWithTimeout(std::function<bool()> condition, double seconds,
                                                std::string timeoutStatus) {
    const double start = RealClock::Now();
    while (!condition() && RealClock::Now() - start < seconds) co_await engine::Wait::NextFrame();
    if (!condition()) Flow(timeoutStatus);
}

// Asks the services for the status instead of trusting the form's answer. fromForm changes only
// the word in the log, not what is stored.
void InitController::RecordConsentResult(bool fromForm) {
    LaunchServices::ConsentStatus status = LaunchServices::ConsentStatus::Unknown;
    try {
        status = LaunchServices::Current().GetConsentStatus();
    } catch (const std::exception& error) {
        Log::Warning("[InitController] Consent status unreadable: " + Message(error));
    }
    // Only these two states write the preference. With any other one, including Unknown after an
    // exception, an earlier stored value stays as it was.
    if (status == LaunchServices::ConsentStatus::NotRequired || status == LaunchServices::ConsentStatus::Obtained) {
        Preferences::SetInt(kConsentKey, 1);
        Flow(fromForm ? "gdpr_accepted" : "gdpr_already_accepted");
        return;
    }
    Flow("gdpr_status_" + LaunchServices::LowerName(status));
}

// ---- after consent: the core wave, the watchdog and finalisation ----

void InitController::ContinueAfterConsent() {
    // Lets the flow run once per controller, so a second call cannot replace the core initializer
    // while its wave is running.
    if (_postConsentFlowStarted) return;
    _postConsentFlowStarted = true;

    // The services are still running from the earlier load of the scene, so both waves are skipped
    // and Play appears at once. The flag is cleared here so that the next ordinary launch does not
    // take this path.
    if (GameRestart) {
        Flow("game_restart_path");
        GameRestart = false;
        // Remembered past the flag: every Play of this launch is part of the restart, not a new session.
        launchIsRestart = true;
        Finalize("game_restart");
        FillSplashData();
        return;
    }

    std::vector<IPlugin*> corePlugins;
    std::vector<IPlugin*> auxPlugins;
    try {
        // A throw from either source is logged and the launch goes on with whatever lists were
        // filled by then, possibly none.
        if (PluginSource()) {
            std::tie(corePlugins, auxPlugins) = PluginSource()();
        } else {
            GameController* root = GameController::Instance.Get();
            if (!root) throw std::runtime_error("no root controller");
            corePlugins = root->GetCorePlugins();
            auxPlugins = root->GetSecondaryPlugins();
        }
        const size_t core = corePlugins.size();
        const size_t aux = auxPlugins.size();
        Flow("plugins_list_retrieved",
             "core=" + std::to_string(core) + ";aux=" + std::to_string(aux) + ";total=" + std::to_string(core + aux));
    } catch (const std::exception& error) {
        Flow("get_plugins_failed", Message(error));
    }
    pendingAuxPlugins = std::move(auxPlugins);

    try {
        corePluginInitializer = std::make_unique<PluginInitializer>(this, std::move(corePlugins));
        ShowLoading();
        // Subscribed before the wave starts, so a wave that finishes inside InitializePlugins is
        // still heard.
        coreWave = corePluginInitializer->OnPluginsInitialized.Add([this] { OnCorePluginsInitialized(); });
        corePluginInitializer->InitializePlugins();
    } catch (const std::exception& error) {
        Flow("initializer_crashed", Message(error));
        Finalize("initializer_exception");
    }
    FillSplashData();
}

// Bounds the whole launch in real seconds. The loop also ends by itself once the launch is
// finalised, so it does not depend on being stopped through its handle.
engine::Routine InitController::Watchdog() {
    const double start = RealClock::Now();
    while (!initializationFinalized) {
        if (RealClock::Now() - start >= kWatchdogSeconds) {
            Flow("watchdog_timeout");
            // The handle is dropped before Finalize, which would otherwise stop the very routine
            // it is being called from.
            _initWatchdogRoutine = {};
            Finalize("watchdog_timeout");
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

// Reached from the restart path, an initializer exception, the watchdog and the end of the core
// wave; the first caller wins. If the watchdog fires at 12 s and the core wave ends at 14 s, the
// second call only logs finalize_skipped with its reason.
void InitController::Finalize(const std::string& reason) {
    if (initializationFinalized) {
        Flow("finalize_skipped", reason);
        return;
    }
    if (_initWatchdogRoutine) StopRoutine(_initWatchdogRoutine);
    _initWatchdogRoutine = {};
    _keepInitLoadingVisible = false;
    initializationFinalized = true;

    try {
        DataManager* data = Data();
        if (!data) throw std::runtime_error("no save manager");
        // Runs before Play is shown, because a click reads the player record. A failure is logged
        // and the launch continues, so the player still gets a Play button.
        data->LocalLoad();
    } catch (const std::exception& error) {
        Flow("local_load_failed", Message(error));
    }
    HideLoading();
    UpdateSocialButtons();
    SetShown(contactButton, !Preferences::GetString(kUserIdKey).empty());
    SetShown(playButton, true);
    SetShown(splash, true);
    Flow("ui_ready", reason);
    try {
        FacebookManager* facebook = FacebookManager::Instance();
        // Covers a login that is already known at launch. One made later through the button
        // reaches the same listener from OnFacebookLog.
        if (facebook && facebook->IsUserLogged() && onFacebookLoaded) onFacebookLoaded();
    } catch (const std::exception& error) {
        Flow("facebook_status_failed", Message(error));
    }
    PlayIntro();
}

void InitController::UpdateSocialButtons() {
    try {
        FacebookManager* facebook = FacebookManager::Instance();
        // With no manager the player counts as not logged in and the button is shown.
        SetShown(facebookButton, !(facebook && facebook->IsUserLogged()));
        SetShown(saveApple, false);
    } catch (const std::exception& error) {
        Flow("update_facebook_button_failed", Message(error));
    }
}

void InitController::PlayIntro() {
    if (engine::Image* fade = blackFade.Get()) {
        fade->GetNode()->SetActive(true);
        fade->SetEnabled(true);
        fade->color.a = 1;
        // The tween holds a reference instead of the raw pointer, so each step can check that the
        // image still exists.
        engine::Ref<engine::Image> target(fade);
        engine::Tweens::Value(1, 0, 1.2f,
                              [target](float alpha) {
                                  if (engine::Image* image = target.Get()) image->color.a = alpha;
                              })
            .SetEase(engine::Ease::OutQuad)
            .SetLink(fade->GetNode());
    }
    for (const engine::Ref<engine::Node>& ref : {playButton, saveApple, facebookButton}) {
        engine::Node* node = ref.Get();
        // Nodes with neither a button nor an image are left at their own scale; the others are set
        // to zero and grow back.
        if (!node || (!node->GetComponent<engine::Button>() && !node->GetComponent<engine::Image>())) continue;
        node->SetLocalScale({0, 0, 0});
        // The end scale is 1 whatever the node had before. With a delay of up to 0.3 s and 0.6 s
        // of growth, every animated node is at full size after at most 0.9 s.
        engine::Tweens::Scale(node, 1.0f, 0.6f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(engine::Random::Range(0.0f, 0.3f));
    }
}

// Builds the whole text anew on each call, so it can be repeated: after the login it picks up a
// user ID that was not stored at launch.
void InitController::FillSplashData() {
    engine::Text* text = splashData.Get();
    if (!text) return;
    std::string line = "V: " + DeviceInfo::ApplicationVersion();
    const std::string userId = Preferences::GetString(kUserIdKey);
    if (!userId.empty()) line += "\nID: " + userId;
    text->text = line;
}

// ---- the service waves ----

void InitController::ReportWave(PluginInitializer* wave, const std::string& prefix) {
    std::string word = "unknown";
    // A timeout outranks failures: a wave with both is logged as timeout. For the core wave the
    // status then reads plugins_core_callback_timeout.
    if (wave) word = wave->TimedOut() ? "timeout" : wave->HasFailures() ? "issues" : "ok";
    Flow(prefix + word);
    if (!wave) return;
    try {
        // Has its own try block so that an analytics failure does not keep the failed services
        // below from being logged one by one.
        if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogPluginsInitialized(wave);
    } catch (const std::exception& error) {
        Flow("firebase_log_failed", Message(error));
    }
    for (const PluginInitializer::PluginInitReport& report : wave->Reports()) {
        if (!report.HasError()) continue;
        InitDiagnostics::LogStage(kFlow, "plugin_failed", report.ErrorMessage(), report.Name(),
                                  report.DurationSeconds());
    }
}

// Ends the core wave in a fixed order: report, finalise, then start the auxiliary wave, so the
// auxiliary services cannot delay Play.
void InitController::OnCorePluginsInitialized() {
    coreWave.Reset();
    PluginInitializer* wave = corePluginInitializer.get();
    ReportWave(wave, "plugins_core_callback_");
    PreloadDoubleDailyReward();
    std::string reason = "unknown";
    if (wave) reason = wave->TimedOut() ? "timeout" : wave->HasFailures() ? "issues" : "ok";
    Finalize(reason);
    BeginAuxWave();
    // Finalize returns early when the watchdog came first, without touching the buttons. This call
    // brings them up to date with the login state known after the wave.
    UpdateSocialButtons();
}

// Requests the ad at most once per controller. The flag is set only after the request, so a call
// that finds no ads manager, settings or placement leaves it false.
void InitController::PreloadDoubleDailyReward() {
    if (_doubleDailyRewardPreloaded) return;
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    GameController* root = GameController::Instance.Get();
    if (!ads || !root || !root->gameSettings || !root->gameSettings->AdsPlacement()) return;
    const std::string& placement = root->gameSettings->AdsPlacement()->DoubleDailyReward();
    if (placement.empty()) return;
    ads->PreloadRewarded(placement);
    _doubleDailyRewardPreloaded = true;
}

void InitController::BeginAuxWave() {
    if (pendingAuxPlugins.empty()) {
        Flow("aux_plugins_skipped");
        return;
    }
    // Counted before the move, because the vector's content is unspecified afterwards. The clear
    // below makes it definitely empty, so another call would log a skip.
    const size_t count = pendingAuxPlugins.size();
    auxPluginInitializer = std::make_unique<PluginInitializer>(this, std::move(pendingAuxPlugins));
    pendingAuxPlugins.clear();
    auxWave = auxPluginInitializer->OnPluginsInitialized.Add([this] { OnAuxPluginsInitialized(); });
    auxPluginInitializer->InitializePlugins();
    Flow("aux_plugins_started", "count=" + std::to_string(count));
}

void InitController::OnAuxPluginsInitialized() {
    auxWave.Reset();
    ReportWave(auxPluginInitializer.get(), "plugins_aux_callback_");
}

// ---- Play ----

void InitController::OnPlayButtonClick() {
    // Play is the junction of the launch: the button, a failed login and the end of the cloud
    // check all lead here. A logged-in player goes on to the game, an untried login is started,
    // and a login already tried without success lets the player continue with local progress.
    const bool firstSession = IsFirstSession();
    InitDiagnostics::LogStage(kFtue, "play_button_click", firstSession ? "first_session" : "returning");
    GameController* root = GameController::Instance.Get();
    NewPlayerData* record = root ? root->PlayerData() : nullptr;
    // One session per launch, however often the login sends Play back here; a restart counts none. (A count of
    // two after a new player's first launch would cancel the come-back reminder.)
    if (record && !GameRestart && !launchIsRestart && !sessionCounted) {
        record->SetNumberOfSessions(record->NumberOfSessions() + 1);
        sessionCounted = true;
    }

    LaunchServices& services = LaunchServices::Current();
    if (services.IsUserLogged()) {
        if (DataManager* data = Data()) data->CloudData().SaveToCloud();
        services.GetPlayerLanguage();
        LoadGame(IsFirstSession());
        return;
    }
    if (!services.TriedToLog()) {
        ShowLoading();
        StartBackendLogin(false);
        return;
    }
    LoadGame(IsFirstSession());
}

void InitController::StartBackendLogin(bool withApple) {
    LaunchServices& services = LaunchServices::Current();
    // Subscribed before the login call so that an immediate answer is not missed. Both kinds of
    // login report through this event and continue in OnPlayFabLog.
    playFabLogin = services.OnLogin().Add([this](bool success) { OnPlayFabLog(success); });
    if (withApple)
        services.LogInWithApple();
    else
        services.LogIn();
}

void InitController::LoadGame(bool tutorial) {
    InitDiagnostics::LogStage(kFtue, "load_game_start", tutorial ? "tutorial" : "resume");
    if (DataManager* data = Data()) data->AllowSave(true);
    if (tutorial) {
        LoadFirstLevel();
        return;
    }
    GameController* root = GameController::Instance.Get();
    NewPlayerData* record = root ? root->PlayerData() : nullptr;
    // World numbers count from zero, and a missing record gives world 0. The direct load below
    // adds one for the scene name: 0 loads World1, 2 loads World3.
    const int world = record ? record->CurrentWorld() : 0;
    std::string placement;
    if (root && root->gameSettings && root->gameSettings->AdsPlacement())
        placement = root->gameSettings->AdsPlacement()->PostSplash();
    if (SceneLoader* loader = Loader()) {
        loader->LoadSceneWorld(world, true, false, "Splash", placement, SCENE_LOADER_MODE::DEFAULT);
    } else {
        Log::Warning("[InitController] No scene loader: the world map loads directly");
        engine::SceneManager::LoadScene("World" + std::to_string(world + 1));
    }
}

// Each failed precondition is thrown, so all of them share one recovery: log the reason, take down
// the loader's screens and load the scene directly. If that fails too, it is only logged and no
// scene is loaded.
void InitController::LoadFirstLevel() {
    InitDiagnostics::LogStage(kFtue, "load_first_level_start");
    try {
        GameController* root = GameController::Instance.Get();
        SceneLoader* loader = Loader();
        if (!root) throw std::runtime_error("no root controller");
        if (!loader) throw std::runtime_error("no scene loader");
        std::string error;
        if (!root->PrepareForLoadFirstLevel(&error))
            throw std::runtime_error(error.empty() ? "first level could not be prepared" : error);
        loader->LoadScene(kFirstLevelScene, true, false, "", "", SCENE_LOADER_MODE::DEFAULT);
        InitDiagnostics::LogStage(kFtue, "load_first_level_success");
    } catch (const std::exception& error) {
        InitDiagnostics::LogStage(kFtue, "load_first_level_failed", Message(error));
        if (SceneLoader* loader = Loader()) {
            loader->HideLoadingScreen();
            loader->HideWaitingScreen();
        }
        try {
            // Checked first so that an unregistered scene ends up in the log as a named failure.
            if (!engine::SceneManager::IsRegistered(kFirstLevelScene))
                throw std::runtime_error(std::string("no scene ") + kFirstLevelScene);
            engine::SceneManager::LoadScene(kFirstLevelScene);
            InitDiagnostics::LogStage(kFtue, "load_first_level_fallback");
        } catch (const std::exception& fallbackError) {
            InitDiagnostics::LogStage(kFtue, "load_first_level_fallback_failed", Message(fallbackError));
        }
    }
}

void InitController::OnPlayFabLog(bool success) {
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogPlayFabLogOnInitScene(success);
    // Released before Play is re-entered, because that path can start a login and store its
    // subscription in this same member; resetting afterwards would drop the new one.
    playFabLogin.Reset();
    if (success) {
        StartRoutine(VersionCheck());
        SetShown(saveApple, false);
    } else {
        OnPlayButtonClick();
    }
    FillSplashData();
}

// Waits up to 8 game seconds for the minimum version, where an empty string means it has not
// arrived. A timeout is logged and the check still runs, so missing title data does not stop the
// launch at this point.
engine::Routine InitController::VersionCheck() {
    ShowLoading();
    const double start = engine::Time::Now();
    while (LaunchServices::Current().MinimumVersion().empty() && engine::Time::Now() - start <= kTitleDataSeconds)
        co_await engine::Wait::NextFrame();
    const std::string required = LaunchServices::Current().MinimumVersion();
    if (required.empty()) Flow("titledata_timeout");
    // Stays false when the check throws, so an unreadable version does not lock the player out.
    bool outdated = false;
    try {
        outdated = LaunchServices::Current().CheckVersion();
    } catch (const std::exception& error) {
        Flow("titledata_check_failed", Message(error));
    }
    const bool firstSession = IsFirstSession();
    // The only branch that ends the launch here: the update panel is shown and the cloud save is
    // not loaded. An outdated first session is logged and let through.
    if (outdated && !firstSession) {
        if (SceneLoader* loader = Loader()) {
            loader->HideLoadingScreen();
            loader->HideWaitingScreen();
        }
        if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogForceUpdate(required);
        SetShown(forceUpdatePanel, true);
        co_return;
    }
    if (outdated) Flow("force_update_skipped_first_session");
    DataManager* data = Data();
    if (!data) {
        OnCloudDataLoaded(false);
        co_return;
    }
    cloudLoaded = data->CloudData().OnDataLoaded.Add([this](bool exists) { OnCloudDataLoaded(exists); });
    data->CloudData().LoadFromPlayFab();
    ShowLoading();
}

// Settles cloud against local progress in order: an ordinary first session keeps the local one,
// then a missing copy does, then a forced comparison or lost local save asks the player, and only
// then does the resolver decide.
void InitController::OnCloudDataLoaded(bool dataExists) {
    cloudLoaded.Reset();
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (firebase) firebase->LogPlayFabDataLoad(dataExists);
    DataManager* data = Data();
    // A local save that could not be used leaves a fresh record that looks like a new player's: the cloud copy is
    // then offered, never skipped and written over.
    const bool localSaveLost = data && data->LocalSaveLost();
    if (IsFirstSession() && !localSaveLost) {
        // A first session never takes over a cloud save.
        Flow("cloud_data_skip_first_session", dataExists ? "existing_data" : "no_data");
        OnPlayButtonClick();
        return;
    }
    if (!dataExists || !data) {
        Flow("cloud_save_missing", localSaveLost ? "local_save_lost" : "returning");
        // Only an answer that found no copy settles the lost save; a failed load offers it at the next launch.
        if (data && data->CloudData().CloudCopyRead()) data->CloudCopyOffered();
        OnPlayButtonClick();
        return;
    }
    if (ForceCompare || localSaveLost) {
        if (firebase) firebase->LogDataConflict(true, ConflictName(CONFLICTSTATE::NOT_RESOLVED));
        if (localSaveLost) Flow("cloud_data_offered", "local_save_lost");
        // Consumed even when the lost save was the reason for the window, so one request leads to
        // one forced comparison.
        ForceCompare = false;
        ShowCompareWindow();
        return;
    }
    ConflictResolver resolver(*data, data->CloudData().GetCloudSave());
    resolver.CompareProgress();
    const CONFLICTSTATE state = resolver.GetConflictState();
    if (firebase) firebase->LogDataConflict(false, ConflictName(state));
    // Equal progress needs no copying and goes straight to Play; an undecided comparison asks the
    // player. The other four states only pick a side: CLOUD_DIAMONDS, for example, sets the flag
    // to false, and ApplySelection passes it to the window.
    switch (state) {
        case CONFLICTSTATE::SAME_PROGRESS:
            OnPlayButtonClick();
            return;
        case CONFLICTSTATE::NOT_RESOLVED:
            ShowCompareWindow();
            return;
        case CONFLICTSTATE::LOCAL_STARS:
        case CONFLICTSTATE::LOCAL_DIAMONDS:
            _overrideWithLocal = true;
            break;
        case CONFLICTSTATE::CLOUD_STARS:
        case CONFLICTSTATE::CLOUD_DIAMONDS:
            _overrideWithLocal = false;
            break;
    }
    ApplySelection();
}

void InitController::ShowCompareWindow() {
    // The loading screen comes down first, since the player now has to make a choice.
    HideLoading();
    ProgressChoiceWindow* window = progressChoice.Get();
    DataManager* data = Data();
    if (!window || !data) {
        Log::Warning("[InitController] No progress choice: the local progress is kept");
        OnPlayButtonClick();
        return;
    }
    progressResolved = window->OnProgressResolved.Add([this] {
        progressResolved.Reset();
        _overrideWithLocal = progressChoice ? progressChoice->OverrideWithLocal() : true;
        // Marked only once the choice is made, so a launch that ends while the window is open does
        // not count the copy as offered.
        if (DataManager* manager = Data()) manager->CloudCopyOffered();
        OnPlayButtonClick();
    });
    window->ShowCompareWindow(*data);
}

// Carries out a decision already made by the resolver, without asking the player. The window does
// the work and reports through the same event as a player's choice, after which Play continues.
void InitController::ApplySelection() {
    ProgressChoiceWindow* window = progressChoice.Get();
    DataManager* data = Data();
    if (!window || !data) {
        OnPlayButtonClick();
        return;
    }
    progressResolved = window->OnProgressResolved.Add([this] {
        progressResolved.Reset();
        OnPlayButtonClick();
    });
    window->ApplySelection(*data, _overrideWithLocal);
}

// ---- social buttons and links ----

void InitController::OnFacebookButton() {
    FacebookManager* facebook = FacebookManager::Instance();
    if (!facebook) return;
    // The button has two uses: it opens the page for a player who is logged in and starts the
    // login for one who is not.
    if (facebook->IsUserLogged()) {
        facebook->OpenFacebookPage();
        return;
    }
    facebookLogin = FacebookManager::OnFacebookLogin.Add([this](bool success) { OnFacebookLog(success); });
    facebook->LogIn("Splash");
    SetShown(socialPanel, false);
}

void InitController::OnFacebookLog(bool success) {
    facebookLogin.Reset();
    if (!success) return;
    if (onFacebookLoaded) onFacebookLoaded();
    UpdateSocialButtons();
    // Called directly, not through Play, so an earlier failed backend attempt does not prevent it.
    // If it succeeds, the version and cloud checks follow and the game can load without another
    // click.
    StartBackendLogin(false);
}

void InitController::OnSignInWithAppleButton() {
    ShowLoading();
    std::weak_ptr<int> alive = life;
    LaunchServices::Current().SignInWithApple([this, alive](const std::optional<std::string>& error) {
        if (alive.expired()) return;
        // Only a failure takes the loading screen down here. On success it stays up, because the
        // backend login follows at once.
        if (error) {
            HideLoading();
            Log::Error("Error al identificarse con apple: " + *error);
            return;
        }
        // The result stays with the services: its token and e-mail never reach a log line.
        Log::Info("[InitController] Attempting the backend login with Sign in with Apple");
        StartBackendLogin(true);
    });
    SetShown(socialPanel, false);
}

void InitController::OpenPolicyURL() {
    GameController* root = GameController::Instance.Get();
    if (root && root->gameIDsSO) DeviceInfo::OpenURL(root->gameIDsSO->PolicityUrl());
}

void InitController::UpdateApp() {
    DeviceInfo::OpenURL("https://play.google.com/store/apps/details?id=" +
                        SupportMail::MyEscapeURL(DeviceInfo::ApplicationIdentifier()));
}

void InitController::OnContactButton() {
    // Stays up while the player is away in the mail app. On return OnApplicationFocus hides it,
    // because _keepInitLoadingVisible is false once the launch is finalised.
    ShowLoading();
    GameController* root = GameController::Instance.Get();
    const std::string address = root && root->gameIDsSO ? root->gameIDsSO->SupportEmail() : "";
    DeviceInfo::OpenURL(SupportMail::Link(address, Preferences::GetString(kUserIdKey)));
}
