// Scene changes behind the loading overlay, and the overlay itself.
#include "core/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/asset_bundle_manager.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "data/content/ads_placement_so.h"
#include "data/content/game_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/util/vrel_utils.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/log.h"
#include "platform/engine/animation_clip.h"
#include "platform/engine/animator.h"
#include "platform/engine/animator_controller.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"

// Runs one scene change at a time behind an overlay that is also built here. LoadScene notes the
// request and starts LoadRoutine, which fades through black, shows the progress panel, checks the
// scene's asset bundle and loads the scene. The engine's scene-loaded event then starts
// SceneShown, which completes the bar and takes the overlay away. m_changingScene guards that path
// against a second request, and loadGeneration lets a routine from an abandoned attempt notice
// that it is outdated. Bundle trouble leads to a pop-up: accepting restarts the load, cancelling
// goes on with the first world.
engine::InstanceSlot<SceneLoader> SceneLoader::instance;
engine::StaticEvent<> SceneLoader::OnLoadSceneHide;
engine::StaticEvent<const std::string&, const std::string&> SceneLoader::OnShowInterstitial;
engine::StaticEvent<bool> SceneLoader::OnSaveMoment;
engine::StaticEvent<> SceneLoader::OnAssetBundlesStart;
engine::StaticEvent<const std::string&> SceneLoader::OnAssetBundles;

namespace {

// Waits with a condition are named before they are awaited: g++ 12 destroys a capturing temporary inside a
// co_await expression twice.

// Times within a microsecond count as reached, as the engine's own waits do.
constexpr double kEpsilon = 1e-6;

// Holds the function that shows the bundle error. The registered reset captures this object's
// address, which stays valid because the one instance is the static in ErrorPrompt.
struct ErrorPopUpSeam {
    ErrorPopUpSeam() {
        engine::ResetRegistry::Register([this] { prompt = nullptr; });
    }
    PopUpPrompt prompt;
};

ErrorPopUpSeam& ErrorPrompt() {
    // Created on first use, so the reset is registered once and a prompt can be set before a
    // loader exists.
    static ErrorPopUpSeam seam;
    return seam;
}

double RealNow() {
    return engine::Time::UnscaledNowDouble();
}

bool Reached(double since, double seconds) {
    return RealNow() - since >= seconds - kEpsilon;
}

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, and bytes above 127 may be negative
    // as plain char, hence the cast to unsigned.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The text without its last `count` characters (whole UTF-8 sequences), never below nothing.
std::string WithoutLast(const std::string& text, int count) {
    size_t end = text.size();
    for (int i = 0; i < count && end > 0; ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx. Stepping back over them until another
        // byte is met removes a whole character, so a three-byte one still counts as one.
        do {
            --end;
        } while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    }
    return text.substr(0, end);
}

// The angle mapped into -180..180.
float SignedAngle(float degrees) {
    // fmod keeps the sign of its argument, so negative results are lifted by a full turn first.
    // 270 becomes -90, and -30 goes through 330 back to -30.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a > 180.0f ? a - 360.0f : a;
}

// Slow at first and fastest at the end, like a fall.
float EaseInCubic(float t) {
    return t * t * t;
}

// Runs from 0 to 1 but passes 1 on the way and settles back: at t = 0.5 the result is about 1.09.
float EaseOutBack(float t) {
    float u = t - 1;
    return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

std::string StatusName(FirebaseManager::STATUS status) {
    switch (status) {
        case FirebaseManager::STATUS::UNCHECKED:
            return "UNCHECKED";
        case FirebaseManager::STATUS::INITIALIZED:
            return "INITIALIZED";
        case FirebaseManager::STATUS::ERROR:
            return "ERROR";
    }
    // Reached for a value outside the enumerators.
    return "UNCHECKED";
}

bool BuiltIn(const std::string& scene) {
    auto scenes = VrelUtils::GetAllScenes();
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

bool IsUnder(const engine::Node* node, const engine::Node* ancestor) {
    // The walk starts at the parent, so a node does not count as being under itself, and a null
    // node gives false.
    for (const engine::Node* n = node ? node->Parent() : nullptr; n; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// The anchors span the parent and the size delta is zero, so the rectangle keeps the parent's size
// when that changes.
engine::RectTransform* Stretched(engine::Node* parent, std::string name) {
    auto* rect = engine::RectTransform::Create(std::move(name), parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

engine::RectTransform* Placed(engine::Node* parent, std::string name, engine::Vec2 position, engine::Vec2 size) {
    auto* rect = engine::RectTransform::Create(std::move(name), parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Image* AddImage(engine::RectTransform* rect, std::string sprite, bool catchesTaps = false) {
    auto* image = rect->GetNode()->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = catchesTaps;
    return image;
}

engine::Text* AddText(engine::RectTransform* rect, float size) {
    auto* text = rect->GetNode()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The overlay.

std::unique_ptr<engine::Node> SceneLoader::Build() {
    auto root = std::make_unique<engine::Node>("SceneLoader");
    SceneLoader* loader = root->AddComponent<SceneLoader>();

    engine::Node* overlay = root->AddChild("Overlay");
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->sortOrder = kOverlaySortOrder;
    // Off until a change or the waiting screen needs it.
    canvas->SetEnabled(false);
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    // The length of the current state is what LoadRoutine and SceneShown read as the time to wait,
    // so the clip lengths set the pace of the transition.
    auto controller = std::make_shared<engine::AnimatorController>("LoadScene");
    controller->AddState("Idle", nullptr)
        .AddState("LoadSceneOpen", std::make_shared<engine::AnimationClip>("LoadSceneOpen", kOpenLength))
        .AddState("LoadSceneClose", std::make_shared<engine::AnimationClip>("LoadSceneClose", kCloseLength));
    auto* animator = overlay->AddComponent<engine::Animator>(controller);
    // Unscaled, so that the overlay still moves when a level was left at time scale 0.
    animator->updateMode = engine::AnimationUpdateMode::UnscaledTime;

    // The plain waiting screen; it catches taps so that nothing behind it is pressed.
    engine::RectTransform* screen = Stretched(overlay, "LoadingScreen");
    AddImage(screen, "Loading/Screen", true);
    screen->GetNode()->SetActive(false);

    engine::RectTransform* panel = Stretched(overlay, "SceneLoadProgress");
    AddImage(Stretched(panel->GetNode(), "Background"), "Loading/Background", true);
    engine::RectTransform* foodTruck = Placed(panel->GetNode(), "FoodTruckArt", {0, 420}, {360, 240});
    AddImage(foodTruck, "Loading/FoodTruckArt");
    engine::RectTransform* festival = Placed(panel->GetNode(), "FoodFestivalArt", {0, 420}, {360, 240});
    AddImage(festival, "Loading/FoodFestivalArt");
    engine::RectTransform* seasonal = Placed(panel->GetNode(), "SeasonalArt", {0, 420}, {360, 240});
    AddImage(seasonal, "Loading/SeasonalArt");
    // ApplyMode shows the one that suits the change.
    for (engine::RectTransform* art : {foodTruck, festival, seasonal}) art->GetNode()->SetActive(false);

    engine::RectTransform* polaroid = Placed(panel->GetNode(), "POLAROID", {0, 80}, {420, 500});
    AddImage(polaroid, "Loading/Polaroid");
    engine::RectTransform* photo = Placed(polaroid->GetNode(), "Photo", {0, 40}, {360, 360});
    // The photo and the loader share this one material, so the value that Update writes shows on
    // the photo.
    auto mask = std::make_shared<engine::Material>("LoadingMask");
    AddImage(photo, "Loading/Photo")->SetMaterial(mask);

    engine::RectTransform* bar = Placed(panel->GetNode(), "LoadingBar", {0, -300}, {480, 40});
    AddImage(bar, "UI/Bar/Back");
    engine::RectTransform* fill = engine::RectTransform::Create("Fill", bar->GetNode());
    // The fill has no width of its own. SetBar moves the right anchor from 0 to 1, so 0.5 covers
    // 240 of the bar's 480.
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetSizeDelta({0, 0});
    fill->SetAnchoredPosition({0, 0});
    AddImage(fill, "UI/Bar/Fill");

    engine::Text* label = AddText(Placed(panel->GetNode(), "LoadingText", {0, -240}, {480, 60}), 36);
    engine::Text* tip = AddText(Placed(panel->GetNode(), "TipText", {0, -420}, {620, 160}), 28);
    panel->GetNode()->SetActive(false);

    // Last, so that it covers everything.
    engine::RectTransform* fade = Stretched(overlay, "TransitionFade");
    auto* black = AddImage(fade, "Loading/Fade", true);
    black->color = engine::Color::Black();
    black->color.a = 0;
    fade->GetNode()->SetActive(false);

    // The fade image is not handed over with the rest: ResolveTransitionReferences looks it up by
    // name, so renaming its node can leave the loader without fades.
    loader->sceneLoadProgress = panel->GetNode();
    loader->loadingText = label;
    loader->tipText = tip;
    loader->loadingMaskMaterial = mask;
    loader->loadingBar = bar->GetNode();
    loader->loadingBarRect = fill;
    loader->overlayCanvas = canvas;
    loader->canvasGroup = group;
    loader->loadingScreen = screen->GetNode();
    loader->loadSceneAnim = animator;
    loader->foodTruckArt = foodTruck->GetNode();
    loader->foodFestivalArt = festival->GetNode();
    loader->seasonalArt = seasonal->GetNode();
    loader->polaroidRect = polaroid;
    return root;
}

void SceneLoader::SetErrorPopUp(PopUpPrompt prompt) {
    ErrorPrompt().prompt = std::move(prompt);
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle.

void SceneLoader::Awake() {
    // A duplicate returns before it subscribes, so one loader answers the scene-loaded event.
    if (engine::DestroyIfDuplicate(instance, this)) return;
    instance.Set(this);
    SetCurrent(this);
    m_showInterstitial = false;
    m_changingScene = false;
    sceneLoaded = engine::SceneManager::SceneLoaded.Add([this](engine::Scene&) {
        // Scenes loaded outside a change do not start the closing part.
        if (m_changingScene) (void)StartRoutine(SceneShown());
    });
    ResolveTransitionReferences();
    // The whole tree is kept, from its topmost node, because the loader has to outlive the scene
    // it replaces.
    engine::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    engine::SceneManager::DontDestroyOnLoad(root);
}

void SceneLoader::OnEnable() {
    // A duplicate does not subscribe, or each diagnostic line would be logged twice.
    if (instance.Get() != this) return;
    diagnostics += OnAssetBundlesStart.Add([] { Log::Info("[AB] ------------- FLOW START -------------"); });
    diagnostics += OnAssetBundles.Add([](const std::string& message) { Log::Info("[AB] " + message); });
}

void SceneLoader::OnDisable() {
    diagnostics.Reset();
}

void SceneLoader::OnDestroy() {
    diagnostics.Reset();
    sceneLoaded.Reset();
    instance.ClearIf(this);
    ClearCurrent(this);
}

// While a change runs, the mask value grows from 0 by m_loadingAnimSpeed per real second: at speed
// 2, half a second brings it to 1. It is written before it is raised, so the first frame shows 0.
void SceneLoader::Update() {
    if (!m_changingScene) return;
    if (loadingMaskMaterial) loadingMaskMaterial->SetFloat("_AnimValue", m_animAmount);
    m_animAmount += engine::Time::UnscaledDeltaTime() * m_loadingAnimSpeed;
}

// ---------------------------------------------------------------------------------------------------------------
// Entry points.

void SceneLoader::LoadScene(const std::string& sceneName, bool allowSave, bool showInterstitial,
                            const std::string& source, const std::string& placementId, SCENE_LOADER_MODE mode) {
    // A request made during a change is dropped, not queued, and nothing of the running change is
    // altered.
    if (m_changingScene) return;
    m_source = source;
    m_placementId = placementId;
    m_showInterstitial = showInterstitial;
    if (showInterstitial) {
        if (PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance()) {
            // The lose and close-retry interstitials are preloaded by the level already.
            const GameSettingsSO* settings = CoreHost::Settings();
            const AdsPlacementSO* table = settings ? settings->AdsPlacement() : nullptr;
            // Without an id or a placement table the two exceptions cannot be recognised, so the
            // preload is asked for.
            if (placementId.empty() || !table ||
                (placementId != table->LoseGame() && placementId != table->CloseRetryPanel())) {
                ads->PreloadInterstitial(placementId);
            }
        }
    }
    // Set before Load, which clears it again if the routine cannot start.
    m_changingScene = true;
    m_animAmount = 0;
    m_allowSave = allowSave;
    _sceneName = sceneName;
    ApplyMode(mode);
    Load();
}

void SceneLoader::LoadSceneWorld(int world, bool allowSave, bool showInterstitial, const std::string& source,
                                 const std::string& placementId, SCENE_LOADER_MODE mode) {
    // A world asked for during a change must not touch the change's scene or bundle flags.
    if (m_changingScene) return;
    // World indices count from 0 and scene names from 1, so world 0 is "World1".
    _sceneName = "World" + std::to_string(world + 1);
    // Read by DownloadStep, which passes it to the bundle manager and then clears it. LoadScene
    // leaves it alone, so it can be set before that call.
    m_LoadWorld = true;
    m_AssetBundleLoaded = false;
    // The argument is the member itself, so LoadScene assigns _sceneName to itself, which
    // std::string allows.
    LoadScene(_sceneName, allowSave, showInterstitial, source, placementId, mode);
}

void SceneLoader::Load() {
    // Raised before the routine starts, so that LoadRoutine copies the new number and older
    // routines no longer match.
    ++loadGeneration;
    if (!StartRoutine(LoadRoutine())) {
        Log::Error("SceneLoader: the loader is not active, so '" + _sceneName + "' cannot be loaded.");
        // Without this a load that failed to start would block all later requests.
        m_changingScene = false;
    }
}

// Gives up a running change and resets its state so that another can begin; outside a change it
// does nothing. The overlay is left as it is, for the hide methods to remove.
void SceneLoader::EndChange() {
    if (!m_changingScene) return;
    Log::Info("SceneLoader: the change to '" + _sceneName + "' ends unfinished");
    // A routine of the old change still waiting somewhere stops at its next step.
    ++loadGeneration;
    StopAllRoutines();
    // The handles belong to routines just stopped. Emptying them keeps later code from taking them
    // for live ones.
    tipsRoutine = {};
    progressRoutine = {};
    polaroidRoutine = {};
    labelRoutine = {};
    waitErrorPanel = false;
    errorDownload = false;
    m_LoadWorld = false;
    m_AssetBundleLoaded = false;
    m_changingScene = false;
    // ErrorPopUp may have hidden the bar, and its two answers, which show it again, may not come
    // any more.
    if (loadingBar) loadingBar->SetActive(true);
}

// During a change the progress panel has the overlay, so the plain screen stays off and just the
// canvas is made sure of.
void SceneLoader::ShowLoadingScreen() {
    if (!m_changingScene && loadingScreen) loadingScreen->SetActive(true);
    if (overlayCanvas) overlayCanvas->SetEnabled(true);
}

void SceneLoader::HideLoadingScreen() {
    if (loadingScreen) loadingScreen->SetActive(false);
    // A running change still needs the canvas and switches it off itself at the end of SceneShown.
    if (!m_changingScene && overlayCanvas) overlayCanvas->SetEnabled(false);
}

// Unlike HideLoadingScreen this hides the canvas during a change too. The alpha stays 0 until
// LoadRoutine or SceneShown sets it back to 1.
void SceneLoader::HideWaitingScreen() {
    if (overlayCanvas) overlayCanvas->SetEnabled(false);
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

void SceneLoader::ApplyMode(SCENE_LOADER_MODE mode) {
    auto show = [](engine::Ref<engine::Node>& art, bool on) {
        if (art) art->SetActive(on);
    };
    switch (mode) {
        case SCENE_LOADER_MODE::DEFAULT:
        case SCENE_LOADER_MODE::FOODTRUCK:
        case SCENE_LOADER_MODE::FOOD_FESTIVAL:
        case SCENE_LOADER_MODE::SEASONAL:
            // Each picture is set on or off, so the one from the previous change goes away and
            // DEFAULT shows none.
            show(foodTruckArt, mode == SCENE_LOADER_MODE::FOODTRUCK);
            show(foodFestivalArt, mode == SCENE_LOADER_MODE::FOOD_FESTIVAL);
            show(seasonalArt, mode == SCENE_LOADER_MODE::SEASONAL);
            break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// One change.

engine::Routine SceneLoader::LoadRoutine() {
    // Copied at the start and compared after waits: a retry or EndChange raises the member, and a
    // mismatch ends this routine.
    const int generation = loadGeneration;
    ResolveTransitionReferences();
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (sceneLoadProgress) sceneLoadProgress->SetActive(false);
    if (loadingScreen) loadingScreen->SetActive(false);
    if (loadingText) loadingText->text = Localization::GetString("Label.Checking");
    if (overlayCanvas) overlayCanvas->SetEnabled(true);
    SetBar(0);
    // A negative value means that black has not been reached yet.
    openingStart = -1;

    // The callback runs at full black, so the switch to the progress panel is not seen. The await
    // ends after the fade back out, while the opening clip has been playing since black.
    co_await TransitionFade([this] {
        if (sceneLoadProgress) sceneLoadProgress->SetActive(true);
        StopRoutine(tipsRoutine);
        tipsRoutine = StartRoutine(TipsCarousel());
        openingStart = RealNow();
        if (loadSceneAnim) loadSceneAnim->Play("LoadSceneOpen");
        ResolveTransitionReferences();
        PlayPolaroidIntro();
    });
    // Lets the frame finish, so that the animator has had the chance to enter the state before its
    // length is read.
    co_await engine::Wait::EndOfFrame();
    double rest = loadSceneAnim ? loadSceneAnim->GetCurrentStateInfo().length : 0.0;
    // Just the rest of the opening is waited for: with a clip of 1 second and 0.4 seconds gone
    // since black, 0.6 remain.
    if (openingStart >= 0) rest -= RealNow() - openingStart;
    if (rest > 0) co_await engine::Wait::RealSeconds(rest);

    co_await SceneBundleCheck();
    if (generation != loadGeneration) co_return;

    std::shared_ptr<engine::AsyncSceneLoad> operation;
    while (true) {
        // _sceneName is read afresh on each pass. Cancelling the pop-up changes it to the first
        // world, which the next pass tries; accepting starts a new routine, and the generation
        // check ends this one.
        if (CanBeginLoad(_sceneName)) operation = engine::SceneManager::LoadSceneAsync(_sceneName);
        if (operation) break;
        // Neither built in nor brought by a loaded bundle: the player chooses instead of waiting for ever.
        Log::Error("SceneLoader: '" + _sceneName + "' is neither built into the game nor in a loaded bundle.");
        co_await ErrorPopUp();
        if (generation != loadGeneration) co_return;
    }
    // Activation is held back so that the new scene cannot replace the old one before the save
    // moment below has been raised.
    operation->SetAllowActivation(false);
    StartLabel("Label.Loading");
    if (m_allowSave && OnSaveMoment.HasListeners()) OnSaveMoment.Raise(false);
    while (true) {
        SetBar(operation->Progress());
        // The load counts as ready at 0.9, and activation covers the rest. The bar therefore stops
        // short of full, and SceneShown fills the remainder.
        if (operation->Progress() >= 0.9f) {
            operation->SetAllowActivation(true);
            StopLabel();
            StopRoutine(tipsRoutine);
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine SceneLoader::SceneShown() {
    // A scene left from a window shown at time scale 0 (a paused or ending level) must not start frozen.
    engine::Time::SetTimeScale(1);
    ResolveTransitionReferences();
    if (sceneLoadProgress) sceneLoadProgress->SetActive(true);
    if (overlayCanvas) overlayCanvas->SetEnabled(true);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    // The bar fills from where the load left it, two bar lengths per real second.
    float fill = BarFill();
    while (fill < 1) {
        fill += 2 * engine::Time::UnscaledDeltaTime();
        SetBar(fill);
        co_await engine::Wait::NextFrame();
    }
    SetBar(1);
    if (loadSceneAnim) loadSceneAnim->Play("LoadSceneClose");
    // As with the opening, the closing state's length is read after the frame has finished.
    co_await engine::Wait::EndOfFrame();
    double closing = loadSceneAnim ? loadSceneAnim->GetCurrentStateInfo().length : 0.0;
    co_await FadeTo(1, transitionFadeInToBlackDuration);

    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    // The interstitial is asked for under full black, halfway through a pause as long as the
    // closing clip: a clip of 1 second gives 0.5 before and 0.5 after. If none is ready the pause
    // is left out.
    if (m_showInterstitial && ads && ads->IsInterstitialReady()) {
        double half = closing * 0.5;
        if (half > 0) co_await engine::Wait::RealSeconds(half);
        if (OnShowInterstitial.HasListeners()) OnShowInterstitial.Raise(m_source, m_placementId);
        if (half > 0) co_await engine::Wait::RealSeconds(half);
    }
    // Hidden while the screen is black, so that the fade below uncovers the new scene.
    if (sceneLoadProgress) sceneLoadProgress->SetActive(false);
    // From here LoadScene accepts a new request, although the last fade is still running.
    m_changingScene = false;
    co_await FadeTo(0, transitionFadeOutFromBlackDuration);
    if (overlayCanvas) overlayCanvas->SetEnabled(false);
    // Raised last, so listeners find the overlay already off.
    OnLoadSceneHide.Raise();
}

bool SceneLoader::CanBeginLoad(const std::string& sceneName) const {
    if (BuiltIn(sceneName)) return true;
    AssetBundleManager* bundles = AssetBundleManager::Instance.Get();
    // Bundles are looked up by lower-case name, while the scene inside keeps its own case:
    // "World3" is sought in bundle "world3".
    std::shared_ptr<AssetBundle> bundle = bundles ? bundles->LoadedBundle(Lower(sceneName)) : nullptr;
    return bundle && bundle->HoldsScene(sceneName);
}

// ---------------------------------------------------------------------------------------------------------------
// Fades, tips, label, polaroid.

engine::Routine SceneLoader::TransitionFade(Step blackReached) {
    if (!transitionFadeImage) {
        // The callback has to run even without a fade image, because LoadRoutine opens the
        // progress panel in it.
        if (blackReached) blackReached();
        co_return;
    }
    transitionFadeImage->GetNode()->SetActive(true);
    SetFadeAlpha(0);
    co_await FadeTo(1, transitionFadeInToBlackDuration);
    if (blackReached) blackReached();
    co_await FadeTo(0, transitionFadeOutFromBlackDuration);
}

engine::Routine SceneLoader::FadeTo(float target, float duration) {
    if (!transitionFadeImage) co_return;
    transitionFadeImage->GetNode()->SetActive(true);
    // Starts from the present alpha, so a fade can take over from one that stopped partway without
    // a jump.
    const float from = transitionFadeImage->color.a;
    SetFadeAlpha(from);
    if (duration <= 0) {
        SetFadeAlpha(target);
        co_return;
    }
    double elapsed = 0;
    while (true) {
        // The pass that finds the time used up writes the exact target, so rounding cannot leave a
        // trace of black or a gap in it.
        if (elapsed >= duration - kEpsilon) {
            SetFadeAlpha(target);
            co_return;
        }
        elapsed += engine::Time::UnscaledDeltaTime();
        SetFadeAlpha(from + (target - from) * engine::Clamp01(static_cast<float>(elapsed / duration)));
        co_await engine::Wait::NextFrame();
    }
}

void SceneLoader::SetFadeAlpha(float alpha) {
    if (engine::Image* image = transitionFadeImage.Get()) image->color.a = engine::Clamp01(alpha);
}

engine::Routine SceneLoader::TipsCarousel() {
    const GameSettingsSO* settings = CoreHost::Settings();
    const int tips = settings ? settings->LoadingTips() : 0;
    const double reload = settings ? settings->TipsReloadTime() : 0.0;
    if (tips <= 0) co_return;
    int previous = -1;
    while (true) {
        int tip = engine::Random::Range(0, tips);
        // With a single tip it simply stays.
        while (tips > 1 && tip == previous) tip = engine::Random::Range(0, tips);
        // The keys count from 1, so index 0 shows "Loading.Tip1".
        if (tipText) tipText->text = Localization::GetString("Loading.Tip" + std::to_string(tip + 1));
        previous = tip;
        // Without a reload time one tip is shown and kept.
        if (reload <= 0) co_return;
        co_await engine::Wait::RealSeconds(reload);
    }
}

void SceneLoader::StartLabel(const std::string& key) {
    // Two label routines at once would overwrite each other's text.
    StopLabel();
    labelRoutine = StartRoutine(LoadingLabel(key));
}

void SceneLoader::StopLabel() {
    StopRoutine(labelRoutine);
    labelRoutine = {};
}

// The key is taken by value: the routine lives on after StartLabel has returned and the caller's
// string is gone.
engine::Routine SceneLoader::LoadingLabel(std::string key) {
    const std::string text = Localization::GetString(key);
    // The cut runs 3, 2, 1, 0 and round again, every half second. A text ending in three dots thus
    // gains them one by one: "Loading", "Loading.", "Loading..", "Loading...". The first change
    // comes after half a second, so until then the earlier text stays.
    int cut = 3;
    while (true) {
        co_await engine::Wait::RealSeconds(0.5);
        if (loadingText) loadingText->text = WithoutLast(text, cut);
        cut = cut == 0 ? 3 : cut - 1;
    }
}

void SceneLoader::PlayPolaroidIntro() {
    if (polaroidRoutine.IsRunning()) {
        StopRoutine(polaroidRoutine);
        // An intro cut short leaves the photo mid-air: back to its resting place before it is noted again.
        if (polaroidBaseCached && polaroidRect) {
            polaroidRect->SetAnchoredPosition(polaroidBaseAnchoredPos);
            polaroidRect->GetNode()->SetLocalRotation(polaroidBaseRotationZ);
        }
    }
    polaroidRoutine = StartRoutine(PolaroidIntro());
}

engine::Routine SceneLoader::PolaroidIntro() {
    engine::RectTransform* rect = polaroidRect.Get();
    if (!rect) {
        polaroidRoutine = {};
        co_return;
    }
    const engine::Vec2 rest = rect->AnchoredPosition();
    const float angle = SignedAngle(rect->GetNode()->LocalRotation());
    // Stored in members so that PlayPolaroidIntro can put the photo back if this routine is
    // stopped on the way.
    polaroidBaseAnchoredPos = rest;
    polaroidBaseRotationZ = angle;
    polaroidBaseCached = true;

    // The photo starts above its resting place and falls a little below it. With a rest at y 80
    // and offsets of, say, 300 and 20, it goes from 380 to 60 and back to 80.
    const engine::Vec2 start = rest + engine::Vec2{0, polaroidStartYOffset};
    const engine::Vec2 impact = rest - engine::Vec2{0, polaroidImpactYOffset};
    rect->SetAnchoredPosition(start);
    rect->GetNode()->SetLocalRotation(angle + polaroidStartRotationOffset);
    co_await PolaroidSegment(start, angle + polaroidStartRotationOffset, impact, angle + polaroidImpactRotationOffset,
                             polaroidFallDuration, false);
    co_await PolaroidSegment(impact, angle + polaroidImpactRotationOffset, rest, angle + polaroidFinalRotationOffset,
                             polaroidBounceDuration, true);
    // The reference is read again, because the photo may have been destroyed during the waits.
    if (engine::RectTransform* r = polaroidRect.Get()) {
        r->SetAnchoredPosition(rest);
        r->GetNode()->SetLocalRotation(angle + polaroidFinalRotationOffset);
    }
}

engine::Routine SceneLoader::PolaroidSegment(engine::Vec2 p0, float a0, engine::Vec2 p1, float a1, float duration,
                                             bool bounce) {
    // Looks the photo up on each call instead of keeping a pointer across frames.
    auto place = [this](engine::Vec2 p, float a) {
        if (engine::RectTransform* r = polaroidRect.Get()) {
            r->SetAnchoredPosition(p);
            r->GetNode()->SetLocalRotation(a);
        }
    };
    if (!polaroidRect) co_return;
    if (duration <= 0) {
        place(p1, a1);
        co_return;
    }
    double elapsed = 0;
    while (true) {
        if (elapsed >= duration - kEpsilon) {
            place(p1, a1);
            co_return;
        }
        elapsed += engine::Time::UnscaledDeltaTime();
        float t = engine::Clamp01(static_cast<float>(elapsed / duration));
        // The bounce factor passes 1, so the photo rises beyond its end point before it settles.
        // For that reason it is not clamped as t is.
        float f = bounce ? EaseOutBack(t) : EaseInCubic(t);
        place(p0 + (p1 - p0) * f, a0 + (a1 - a0) * f);
        co_await engine::Wait::NextFrame();
        if (!polaroidRect) co_return;
    }
}

// Fills in the fade image and the polaroid by name. It is called at several stages because what is
// active changes: the progress panel, for one, is off when a load begins and on once black is
// reached.
void SceneLoader::ResolveTransitionReferences() {
    engine::Node* overlay = overlayCanvas ? overlayCanvas->GetNode() : nullptr;
    if (autoFindTransitionFade && !transitionFadeImage && overlay) {
        engine::Image* first = nullptr;
        engine::Image* active = nullptr;
        std::string part = Lower(transitionFadeNameContains);
        for (engine::Image* image : overlay->GetComponentsInChildren<engine::Image>(true)) {
            if (Lower(image->GetNode()->Name()).find(part) == std::string::npos) continue;
            // An active match is preferred, and the first one found serves otherwise. The search
            // includes inactive nodes, as the fade is built switched off.
            if (!first) first = image;
            if (!active && image->GetNode()->ActiveInHierarchy()) active = image;
        }
        transitionFadeImage = active ? active : first;
    }
    // Under the progress panel the fade would vanish whenever the panel is hidden. It is moved to
    // the overlay, stretched again and put last, so that it covers the rest.
    if (transitionFadeImage && overlay && sceneLoadProgress &&
        IsUnder(transitionFadeImage->GetNode(), sceneLoadProgress.Get())) {
        engine::Node* fade = transitionFadeImage->GetNode();
        fade->SetParent(overlay, false);
        if (auto* rect = fade->GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
            rect->SetAnchoredPosition({0, 0});
        }
        fade->SetAsLastSibling();
    }
    // A polaroid that is inactive is looked for again, so a call made after the panel has been
    // shown can find the visible one. If nothing matches, the old reference stays.
    if (autoFindPolaroid && (!polaroidRect || !polaroidRect->GetNode()->ActiveInHierarchy())) {
        engine::Node* under = sceneLoadProgress ? sceneLoadProgress.Get() : GetNode();
        engine::RectTransform* first = nullptr;
        engine::RectTransform* active = nullptr;
        std::string wanted = Lower(polaroidObjectName);
        for (engine::RectTransform* rect : under->GetComponentsInChildren<engine::RectTransform>(true)) {
            // The whole name must match here apart from case, while for the fade a part of the
            // name is enough.
            if (Lower(rect->GetNode()->Name()) != wanted) continue;
            if (!first) first = rect;
            if (!active && rect->GetNode()->ActiveInHierarchy()) active = rect;
        }
        if (active || first) polaroidRect = active ? active : first;
    }
}

bool SceneLoader::CoversScreen() const {
    return overlayCanvas && overlayCanvas->Enabled();
}

float SceneLoader::BarFill() const {
    // The right anchor is the only record of the fill. A missing bar reads as 0.
    return loadingBarRect ? loadingBarRect->AnchorMax().x : 0.0f;
}

void SceneLoader::SetBar(float fill) {
    if (engine::RectTransform* rect = loadingBarRect.Get()) {
        // Clamped because SceneShown can step past 1; the anchor's height is kept.
        rect->SetAnchorMax({engine::Clamp01(fill), rect->AnchorMax().y});
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Bundle check.

void SceneLoader::Report(const std::string& message) {
    if (OnAssetBundles.HasListeners()) OnAssetBundles.Raise(message);
}

engine::Routine SceneLoader::SceneBundleCheck() {
    AssetBundleManager* bundles = AssetBundleManager::Instance.Get();
    bool manifestReady = bundles && bundles->ManifestReady();
    // The network matters when there is no manager or manifest, or when the scene has a bundle
    // that is not cached. A cached bundle or a scene without one needs no check once the manifest
    // is there.
    const bool needsConnectivity =
        !bundles || !manifestReady ||
        (bundles->CheckAssetBundle(_sceneName) && !bundles->CheckAssetBundleInCache(_sceneName));
    if (OnAssetBundlesStart.HasListeners()) OnAssetBundlesStart.Raise();
    checkInternet = false;
    // Cleared here, because a retry runs this check again and must not inherit the failure.
    errorDownload = false;
    StartLabel("Label.Checking");

    if (needsConnectivity) {
        Report("Checking Internet");
        // The answer may outlive this routine (a retry stops it), so it lands in shared state.
        auto answer = std::make_shared<std::optional<bool>>();
        CoreHost::Connectivity([answer](bool connected) { *answer = connected; }, this);
        engine::WaitFor answered = engine::Wait::Until([answer] { return answer->has_value(); });
        co_await answered;
        // The wait ended on a value being present, so both dereferences hold.
        checkInternet = **answer;
        Report("Check Internet: " + TrueFalse(checkInternet));
    } else {
        checkInternet = true;
        Report("Skipping connectivity check (cached data).");
    }

    // An analytics manager that never answers must not hold the change for ever.
    bool analyticsSilent = false;
    if (needsConnectivity && FirebaseManager::Instance()) {
        Report("Waiting Firebase");
        const double since = RealNow();
        // Ends when the manager has any status but UNCHECKED, when it is gone, or after timeout
        // real seconds.
        engine::WaitFor checked = engine::Wait::Until([this, since] {
            FirebaseManager* firebase = FirebaseManager::Instance();
            return !firebase || firebase->Status() != FirebaseManager::STATUS::UNCHECKED || Reached(since, timeout);
        });
        co_await checked;
        FirebaseManager* firebase = FirebaseManager::Instance();
        // Still UNCHECKED after the wait means that the time ran out; a manager that has gone does
        // not count as silent.
        analyticsSilent = firebase && firebase->Status() == FirebaseManager::STATUS::UNCHECKED;
    }
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (firebase) Report("Firebase Status: " + StatusName(firebase->Status()));
    Report("ManifestReady Status: " + TrueFalse(manifestReady));

    if (analyticsSilent) {
        Report("Firebase TimeOut");
        errorDownload = true;
    } else {
        bundles = AssetBundleManager::Instance.Get();
        // The manifest is fetched when the device is online, analytics are initialized and no
        // manifest is ready. In other cases the check goes on with what the manager already knows.
        if (checkInternet && firebase && firebase->Status() == FirebaseManager::STATUS::INITIALIZED && bundles &&
            !bundles->ManifestReady()) {
            // Despite its name this holds the moment the wait began, not a limit.
            m_DownloadTimeout = RealNow();
            bundles->DownloadManifest();
            engine::WaitFor manifestWait = engine::Wait::Until([this] {
                AssetBundleManager* b = AssetBundleManager::Instance.Get();
                return !b || b->ManifestReady() || Reached(m_DownloadTimeout, timeout);
            });
            co_await manifestWait;
            bundles = AssetBundleManager::Instance.Get();
            manifestReady = bundles && bundles->ManifestReady();
            Report("ManifestReady Download: " + TrueFalse(manifestReady));
        }
        bundles = AssetBundleManager::Instance.Get();
        // A cached bundle goes this way too, since it still has to be loaded before its scene can
        // be.
        if (bundles && bundles->CheckAssetBundle(_sceneName)) {
            Report("Download or Load " + _sceneName);
            co_await DownloadStep();
            co_await engine::Wait::NextFrame();
        } else if (!BuiltIn(_sceneName)) {
            Report(_sceneName + " Don't exists");
            errorDownload = true;
        }
    }

    StopLabel();
    Report("ErrorDownload: " + TrueFalse(errorDownload));
    // After a cancel this returns and LoadRoutine goes on with the first world; after an accept a
    // new load takes over.
    if (errorDownload) co_await ErrorPopUp();
}

engine::Routine SceneLoader::DownloadStep() {
    m_DownloadTimeout = RealNow();
    const std::string bundleName = Lower(_sceneName);
    // Cleared before asking: a loaded report may not be lost to the clearing.
    m_AssetBundleLoaded = false;
    // The report may come after the loader has been destroyed, so the callback checks a reference
    // instead of using this.
    engine::Ref<SceneLoader> self(this);
    if (AssetBundleManager* bundles = AssetBundleManager::Instance.Get()) {
        bundles->DownloadOrLoadAssetBundle(
            _sceneName,
            [self] {
                if (SceneLoader* loader = self.Get()) loader->AssetBundleLoaded();
            },
            m_LoadWorld);
    }
    StopRoutine(progressRoutine);
    // The watcher moves m_DownloadTimeout forward on every change of progress. With a limit of 10,
    // a download that last moved at second 8 is given up at second 18.
    progressRoutine = StartRoutine(ProgressWatcher());
    m_LoadWorld = false;

    // Ends on the loaded report, on a failure the manager knows of, or when the download made no progress for
    // `timeout` real seconds.
    engine::WaitFor loaded = engine::Wait::Until([this, bundleName] {
        AssetBundleManager* b = AssetBundleManager::Instance.Get();
        return m_AssetBundleLoaded || !b || b->HasFailed(bundleName) || Reached(m_DownloadTimeout, timeout);
    });
    co_await loaded;
    AssetBundleManager* bundles = AssetBundleManager::Instance.Get();
    // A loaded report wins over a failure. A missing manager counts as failed, which leaves the
    // time limit as the one other way the wait can have ended.
    const bool failed = !m_AssetBundleLoaded && (!bundles || bundles->HasFailed(bundleName));
    const bool limitPassed = !m_AssetBundleLoaded && !failed;
    if (limitPassed) Report(_sceneName + " TimeOut");
    if (limitPassed || failed) errorDownload = true;
    // The bar showed the download; it starts again for the scene load.
    SetBar(0);
    // Just a download that ran out of time is cancelled, as it may still be running.
    if (limitPassed && bundles) bundles->CancelDownload(true);
    StopRoutine(progressRoutine);
    progressRoutine = {};
}

engine::Routine SceneLoader::ProgressWatcher() {
    float last = 0;
    while (true) {
        AssetBundleManager* bundles = AssetBundleManager::Instance.Get();
        float progress = bundles ? bundles->DownloadProgress() : 0.0f;
        // Ends without drawing the full bar, as DownloadStep sets it back to 0 anyway.
        if (progress >= 1) co_return;
        // The limit counts from the last change of progress.
        if (progress != last) {
            last = progress;
            m_DownloadTimeout = RealNow();
        }
        SetBar(progress);
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine SceneLoader::ErrorPopUp() {
    // Set before the pop-up opens, so that an answer given at once is not overwritten.
    waitErrorPanel = true;
    // Both answers, and EndChange, show the bar again.
    if (loadingBar) loadingBar->SetActive(false);
    engine::Ref<SceneLoader> self(this);
    EnablePopUp(
        Localization::GetString("AssetBundle.ErrorPopUpTittle"),
        Localization::GetString("AssetBundle.ErrorPopUpDescription"),
        [self] {
            if (SceneLoader* loader = self.Get()) loader->OnAcceptErrorAssetBundlePanel();
        },
        [self] {
            if (SceneLoader* loader = self.Get()) loader->OnCancelErrorAssetBundlePanel();
        });
    // A cancel lets this wait end normally. An accept stops all routines, this one included, and
    // starts the load anew.
    engine::WaitFor answered = engine::Wait::While([this] { return waitErrorPanel; });
    co_await answered;
}

void SceneLoader::EnablePopUp(const std::string& title, const std::string& desc, std::function<void()> onAccept,
                              std::function<void()> onClose) {
    PopUpPrompt& prompt = ErrorPrompt().prompt;
    if (prompt) {
        // The prompt has to call one of the two functions in the end, because the waiting routine
        // goes on only when waitErrorPanel is cleared.
        prompt(title, desc, std::move(onAccept), std::move(onClose));
        return;
    }
    Log::Warning("SceneLoader: no pop-up to show the bundle error; going on with the first world.");
    // With nobody to ask, the change is treated as cancelled at once instead of waiting for an
    // answer. ErrorPopUp has already set its flag by then, so the wait ends directly.
    if (onClose) onClose();
}

// Retries the same scene. Load is called directly because m_changingScene is still set and
// LoadScene would refuse.
void SceneLoader::OnAcceptErrorAssetBundlePanel() {
    if (loadingBar) loadingBar->SetActive(true);
    waitErrorPanel = false;
    // Stopped before Load, so that the waiting routine and the new one do not both drive the
    // overlay.
    StopAllRoutines();
    Load();
}

// Does not start a load: clearing the flag lets the waiting LoadRoutine go on, and it then picks
// up the scene name set here.
void SceneLoader::OnCancelErrorAssetBundlePanel() {
    if (loadingBar) loadingBar->SetActive(true);
    waitErrorPanel = false;
    // The player's current world is moved to index 0 as well, so that it agrees with the scene
    // about to load. Without player data just the scene changes.
    if (GameController* gc = GameController::Instance.Get(); gc && gc->PlayerData() && gc->PlayerData()->progress) {
        gc->PlayerData()->progress->SetCurrentWorldIndex(0, true);
    }
    // If this scene cannot be loaded either, LoadRoutine opens the pop-up again.
    _sceneName = std::string(kFirstWorldScene);
}
