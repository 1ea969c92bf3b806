// Opening and closing of the game's windows.
#include "core/window_closer.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "shop/store/shop_ui_controller.h"

// Takes a window from showing to hiding. OnEnable plays the sound, announces the window and
// subscribes to the store's opening; CloseWindow sets the animator's flag and lets EndOfAnimation
// hide the node, or hides it directly. Hiding leads to OnDisable, which undoes what OnEnable set
// up.
engine::StaticEvent<> WindowCloser::OnShopClosed;
engine::StaticEvent<WindowCloser*, bool> WindowCloser::OnWindowCloserEnabled;

namespace {
// The window hides this long before its close clip ends.
constexpr double kHideBeforeClipEnd = 0.1;
}  // namespace

void WindowCloser::Awake() {
    myAnim = GetComponent<engine::Animator>();
}

bool WindowCloser::IsShopWindow() const {
    return GetComponent<ShopUIController>() != nullptr;
}

void WindowCloser::OnEnable() {
    InterruptAutoOpen = true;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayOpenSfx();
    // The shop's own window does not subscribe, since the store's opening would otherwise close
    // the store itself.
    if (!IsShopWindow()) storeWindowOpen = ShopUIController::OnStoreWindowOpen.Add([this] { CloseWindow(); });
    if (OnWindowCloserEnabled.HasListeners()) OnWindowCloserEnabled.Raise(this, true);
}

void WindowCloser::OnDisable() {
    // Clearing the flag keeps the window from going straight into its close animation when it is
    // next shown.
    if (myAnim) myAnim->SetBool("Close", false);
    if (IsShopWindow()) {
        OnShopClosed.Raise();
    } else {
        storeWindowOpen.Reset();
    }
    InterruptAutoOpen = false;
}

void WindowCloser::CloseWindow() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayCloseSfx();
    if (myAnim) {
        myAnim->SetBool("Close", true);
        if (GetNode()->ActiveInHierarchy()) StartRoutine(EndOfAnimation());
    } else {
        GetNode()->SetActive(false);
    }
    if (OnWindowCloserEnabled.HasListeners()) OnWindowCloserEnabled.Raise(this, false);
}

engine::Routine WindowCloser::EndOfAnimation() {
    // The animator gets a frame to act on "Close"; read at once, the clip length could still be
    // that of the previous clip.
    co_await engine::Wait::NextFrame();
    // Real time: a window closed while the game is paused still goes away.
    const double wait = std::max(0.0, static_cast<double>(myAnim->GetCurrentClipLength(0)) - kHideBeforeClipEnd);
    // A 0.5 s clip waits 0.4 s; one shorter than 0.1 s waits 0 instead of a negative time.
    co_await engine::Wait::RealSeconds(wait);
    GetNode()->SetActive(false);
}
