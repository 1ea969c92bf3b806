// The rating window's choices and its place in the world-map chain.
#include "core/rate_panel.h"

#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "core/support_mail.h"
#include "core/window_closer.h"
#include "data/player/new_player_data.h"
#include "data/player/player_rate_data.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/services/store_review_service.h"

engine::StaticEvent<> RatePanel::OnRateClosed;

namespace {

void ShowLoadingScreen() {
    if (SceneLoader* loader = SceneLoader::instance.Get()) loader->ShowLoadingScreen();
}

}  // namespace

PlayerRateData* RatePanel::RateData() {
    GameController* gc = GameController::Instance.Get();
    if (!gc || !gc->PlayerData()) return nullptr;
    return &gc->PlayerData()->RateData();
}

std::string RatePanel::MyEscapeURL(std::string_view text) {
    return SupportMail::MyEscapeURL(text);
}

void RatePanel::Awake() {
    m_windowCloser = GetComponent<WindowCloser>();
}

void RatePanel::OnEnable() {
    _mode = MODE::NONE;
    if (skeletonGraphic) {
        characterEvents = skeletonGraphic->OnEvent.Add([this](const std::string& name) { OnCharacterEvent(name); });
    }
}

void RatePanel::OnDisable() {
    characterEvents.Reset();
    // The shine's routine ends with the window; so does the shine.
    if (shineParticles) shineParticles->SetActive(false);
    OnCloseOnce.Raise();
    closeActions.Reset();
}

// --- Window chain ---

bool RatePanel::ShouldShow() {
    PlayerRateData* rate = RateData();
    return rate && rate->ShouldShow();
}

void RatePanel::AddToCloseAction(std::function<void()> action) {
    if (action) closeActions += OnCloseOnce.Add(std::move(action));
}

void RatePanel::OpenWindow() {
    if (PlayerRateData* rate = RateData()) rate->ShownInFlux();
    GetNode()->SetActive(true);
}

void RatePanel::CancelFlux() {
    closeActions.Reset();
}

// --- Choices ---

void RatePanel::MarkRated() {
    if (PlayerRateData* rate = RateData()) {
        rate->Rated();
    } else {
        Log::Warning("Rate window: no player record to mark as rated.");
    }
}

void RatePanel::RateButton() {
    MarkRated();
    _mode = MODE::RATE;
    // Covers the switch to the store.
    ShowLoadingScreen();
    StoreReviewService::Current().OpenRatingPage(DeviceInfo::ApplicationIdentifier());
}

void RatePanel::LeaveFeedback() {
    MarkRated();
    _mode = MODE::FEEDBACK;
    ShowLoadingScreen();
    SupportMail::Send();
}

void RatePanel::CloseRate() {
    MarkRated();
    CloseByChoice();
}

void RatePanel::CloseByChoice() {
    if (OnRateClosed.HasListeners()) OnRateClosed.Raise();
    if (m_windowCloser) {
        m_windowCloser->CloseWindow();
    } else {
        GetNode()->SetActive(false);
    }
}

void RatePanel::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (SceneLoader* loader = SceneLoader::instance.Get()) loader->HideLoadingScreen();
    // A focus return without a choice (a system dialog) leaves the window as it is.
    if (_mode == MODE::NONE) return;
    // Once: a second focus return while the window is still closing must not close it again.
    _mode = MODE::NONE;
    CloseByChoice();
}

// --- The character's shine ---

void RatePanel::OnCharacterEvent(const std::string& name) {
    if (name != kShineEvent || !shineParticles) return;
    // A new cue starts the shine's second again.
    StopRoutine(shining);
    shining = StartRoutine(Shine());
}

engine::Routine RatePanel::Shine() {
    shineParticles->SetActive(true);
    co_await engine::Wait::Seconds(kShineSeconds);
    shineParticles->SetActive(false);
}
