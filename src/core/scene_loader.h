#pragma once
// The one way the game changes scenes. A persistent overlay covers the screen while the next scene is prepared:
// a fade through black, the opening with the dropping photo frame, a progress bar, a rotating loading tip and
// an animated loading label. Before the scene loads, its bundle check makes sure that a scene living in a
// downloadable bundle is cached and loaded (retry, or fall back to the first world, when that fails). The new
// scene activates once its load is 90 % done; a change that allows saving raises the save moment as the load
// starts; an interstitial may show while the overlay closes; OnLoadSceneHide ends every change.
//
// Everything a change waits for runs on real time, so a change works at time scale 0 (after a won or lost
// level). The loader is also the game's plain waiting screen (ShowLoadingScreen / HideLoadingScreen).

#include <memory>
#include <string>
#include <string_view>

#include "core/core_host.h"
#include "core/scene_loader_mode.h"
#include "data/util/loading_screens.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Animator;
class AsyncSceneLoad;
class Canvas;
class CanvasGroup;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace engine

class SceneLoader : public LoadingScreens {
public:
    static constexpr std::string_view kFirstWorldScene = "World1";
    // Lengths of the overlay's opening and closing animations built by Build.
    static constexpr float kOpenLength = 0.4f;
    static constexpr float kCloseLength = 0.4f;
    // The overlay's drawing order: above every scene's canvases and the popup layer.
    static constexpr int kOverlaySortOrder = 1000;

    static engine::InstanceSlot<SceneLoader> instance;

    // At the very end of every change, after the overlay is disabled.
    static engine::StaticEvent<> OnLoadSceneHide;
    // (source, placementId) while a change that asked for an interstitial closes with one ready.
    static engine::StaticEvent<const std::string&, const std::string&> OnShowInterstitial;
    // (false) once the asynchronous load of a change that allows saving has begun.
    static engine::StaticEvent<bool> OnSaveMoment;
    // A change starts its bundle check; the check's diagnostics.
    static engine::StaticEvent<> OnAssetBundlesStart;
    static engine::StaticEvent<const std::string&> OnAssetBundles;

    // The overlay: a tree of engine interface pieces with a SceneLoader on its root, references set.
    static std::unique_ptr<engine::Node> Build();
    // The popup manager's message pop-up, which shows the bundle error. Without one the error falls back to the
    // first world at once (with a warning).
    static void SetErrorPopUp(PopUpPrompt prompt);

    // Starts a change; ignored while one is in progress.
    void LoadScene(const std::string& sceneName, bool allowSave = false, bool showInterstitial = false,
                   const std::string& source = "", const std::string& placementId = "",
                   SCENE_LOADER_MODE mode = SCENE_LOADER_MODE::DEFAULT);
    // The map of world `world` (0-based; "World1" is world 0), unloading every loaded bundle first. Ignored while
    // a change is in progress (nothing is written then).
    void LoadSceneWorld(int world, bool allowSave = true, bool showInterstitial = false, const std::string& source = "",
                        const std::string& placementId = "", SCENE_LOADER_MODE mode = SCENE_LOADER_MODE::DEFAULT);
    // Runs the load routine again for the stored scene and settings, without the in-progress guard.
    void Load();
    // Ends a change in progress where it stands (a restart asked during it): its routines stop, its pop-up wait
    // ends and the overlay stays up for the change that follows. Nothing when no change runs.
    void EndChange();
    // The plain waiting screen: shown unless a change is in progress; the overlay is enabled either way.
    void ShowLoadingScreen() override;
    // Hides it and, unless a change is in progress, disables the overlay.
    void HideLoadingScreen() override;
    void HideWaitingScreen() override;

    // The bundle manager's callback: the scene's bundle is loaded.
    void AssetBundleLoaded() { m_AssetBundleLoaded = true; }
    void EnablePopUp(const std::string& title, const std::string& desc, std::function<void()> onAccept,
                     std::function<void()> onClose);
    // Retry: the whole change starts over for the same scene.
    void OnAcceptErrorAssetBundlePanel();
    // Fall back: world 0 becomes current and the change goes on with "World1".
    void OnCancelErrorAssetBundlePanel();

    bool ChangingScene() const { return m_changingScene; }
    // The overlay is shown (a scene change or the waiting screen): it covers every canvas below it.
    bool CoversScreen() const;
    const std::string& SceneName() const { return _sceneName; }
    bool ErrorDownload() const { return errorDownload; }
    bool WaitErrorPanel() const { return waitErrorPanel; }
    bool CheckInternetAnswer() const { return checkInternet; }
    float AnimAmount() const { return m_animAmount; }
    float BarFill() const;

    // Designer-set references (Build sets them).
    engine::Ref<engine::Node> sceneLoadProgress;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Text> tipText;
    std::shared_ptr<engine::Material> loadingMaskMaterial;
    engine::Ref<engine::Node> loadingBar;
    engine::Ref<engine::RectTransform> loadingBarRect;
    engine::Ref<engine::Canvas> overlayCanvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Node> loadingScreen;
    engine::Ref<engine::Animator> loadSceneAnim;
    engine::Ref<engine::Node> foodTruckArt;
    engine::Ref<engine::Node> foodFestivalArt;
    engine::Ref<engine::Node> seasonalArt;

    // Tunables.
    engine::Ref<engine::Image> transitionFadeImage;
    bool autoFindTransitionFade = true;
    std::string transitionFadeNameContains = "fade";
    float transitionFadeInToBlackDuration = 0.2f;
    float transitionFadeOutFromBlackDuration = 0.25f;
    engine::Ref<engine::RectTransform> polaroidRect;
    bool autoFindPolaroid = true;
    std::string polaroidObjectName = "POLAROID";
    float polaroidStartYOffset = 140;
    float polaroidImpactYOffset = 20;
    float polaroidFallDuration = 0.24f;
    float polaroidBounceDuration = 0.16f;
    float polaroidStartRotationOffset = -16;
    float polaroidImpactRotationOffset = 8;
    float polaroidFinalRotationOffset = 0;
    float m_loadingAnimSpeed = 0.3f;
    // Real seconds: the manifest wait, the analytics wait and a stalled download.
    float timeout = 15;

protected:
    // The first loader becomes the instance and survives scene changes; a later copy destroys itself.
    void Awake() override;
    // Logs the bundle check's diagnostics while enabled.
    void OnEnable() override;
    // Stops logging them.
    void OnDisable() override;
    // Leaves the instance slot and stops listening to scene loads.
    void OnDestroy() override;
    // Feeds the loading mask while a change is in progress.
    void Update() override;

private:
    using Step = std::function<void()>;

    engine::Routine LoadRoutine();
    engine::Routine SceneShown();
    engine::Routine TransitionFade(Step blackReached);
    engine::Routine FadeTo(float target, float duration);
    engine::Routine TipsCarousel();
    engine::Routine LoadingLabel(std::string key);
    engine::Routine PolaroidIntro();
    engine::Routine PolaroidSegment(engine::Vec2 p0, float a0, engine::Vec2 p1, float a1, float duration, bool bounce);
    engine::Routine SceneBundleCheck();
    engine::Routine DownloadStep();
    engine::Routine ProgressWatcher();
    // Opens the error pop-up and waits for its answer.
    engine::Routine ErrorPopUp();

    void ResolveTransitionReferences();
    void ApplyMode(SCENE_LOADER_MODE mode);
    void SetBar(float fill);
    void SetFadeAlpha(float alpha);
    void StartLabel(const std::string& key);
    void StopLabel();
    void PlayPolaroidIntro();
    static void Report(const std::string& message);
    // The scene can be loaded now: built into the game, or brought by a loaded bundle.
    bool CanBeginLoad(const std::string& sceneName) const;

    float m_animAmount = 0;
    std::string _sceneName;
    bool m_changingScene = false;
    bool m_allowSave = false;
    bool m_showInterstitial = false;
    std::string m_source;
    std::string m_placementId;
    engine::RoutineHandle tipsRoutine;
    engine::RoutineHandle progressRoutine;
    engine::RoutineHandle polaroidRoutine;
    engine::RoutineHandle labelRoutine;
    bool m_LoadWorld = false;
    bool m_AssetBundleLoaded = false;
    engine::Vec2 polaroidBaseAnchoredPos;
    float polaroidBaseRotationZ = 0;
    bool polaroidBaseCached = false;

    // Bundle check.
    bool checkInternet = false;
    bool errorDownload = false;
    bool waitErrorPanel = false;
    double m_DownloadTimeout = 0;

    // Real time the opening animation started, when it did in this run.
    double openingStart = -1;
    // Counts runs of the load routine; a run that was replaced (retry) stops at its next step.
    int loadGeneration = 0;
    engine::Subscription sceneLoaded;
    engine::SubscriptionSet diagnostics;
};
