// The new-restaurant window of the world map.
#include "ui/worldmap/new_restaurant_panel.h"

#include <string>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/widgets/unlock_restaurant_event_listener.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/save/data_manager.h"
#include "platform/device/log.h"
#include "platform/engine/animation_clip.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/worldmap/input_pause.h"
#include "ui/worldmap/map_player.h"

// Shows the keys for the next restaurant and runs its unlock ceremony. UpdateText must bind the
// picture and index first, because the ceremony works on those stored values. OnUnlockButton
// subscribes to the picture's colour cue and starts UnlockAnimation, which holds the map's input,
// waits for the cue or a timeout, restores the colours and raises the event. m_waitForAnimation
// links the two: the button sets it, and the cue or the timeout clears it.
engine::StaticEvent<int> NewRestaurantPanel::OnNewRestaurantUnlocked;

void NewRestaurantPanel::UpdateText(int targetKeys, int restaurantIndex, engine::Image* nextRestaurantImage) {
    m_restaurantImage = nextRestaurantImage;
    m_restaurantIndex = restaurantIndex;
    const int keys = WorldKeys();
    if (neededKeys) neededKeys->text = std::to_string(keys) + "/" + std::to_string(targetKeys);
    if (unlockParticles) {
        if (m_restaurantImage) unlockParticles->SetPosition(m_restaurantImage->GetNode()->Position());
        // Moved to the picture but kept off until the ceremony turns them on.
        unlockParticles->SetActive(false);
    }
    // With 7 keys against 7 the picture waits in grey behind a visible button. With 6 this call
    // touches neither.
    if (keys >= targetKeys) {
        if (m_restaurantImage) {
            m_restaurantImage->SetMaterial(greyMat);
            // The renderer draws no materials: the waiting look is also a grey tint.
            m_restaurantImage->color = engine::Color{0.6f, 0.6f, 0.6f, 1};
            m_restaurantImage->SetMaterialDirty();
        }
        if (unlockButton) unlockButton->SetActive(true);
    }
}

engine::Button* NewRestaurantPanel::GetUnlockButton() const {
    return unlockButton ? unlockButton->GetComponent<engine::Button>() : nullptr;
}

void NewRestaurantPanel::OnUnlockButton() {
    // A second tap during the ceremony would start a second routine over the same picture and
    // flag.
    if (unlocking || !GetNode()->ActiveInHierarchy()) return;
    // Set before subscribing and starting the routine, so a cue that comes early is not
    // overwritten and then waited for in vain.
    m_waitForAnimation = true;
    engine::Node* picture = m_restaurantImage ? m_restaurantImage->GetNode() : nullptr;
    // Without a relay nothing can clear the flag, and the ceremony goes on after the timeout.
    auto* relay = picture ? picture->GetComponentInParent<UnlockRestaurantEventListener>() : nullptr;
    if (relay) colourCue = relay->OnSetImageColor.Add([this] { SetRestaurantImageColor(); });
    if (unlockButton) unlockButton->SetActive(false);
    StartRoutine(UnlockAnimation());
}

engine::Routine NewRestaurantPanel::UnlockAnimation() {
    unlocking = true;
    InputPause input;
    float half = 0;
    if (unlockAnimation) {
        unlockAnimation->Play(kUnlockClip);
        // The picture starts halfway through the window's clip: a clip of 1.2 s gives a wait of
        // 0.6 s. A missing clip gives 0.
        if (const engine::AnimationClip* clip = unlockAnimation->GetClip(kUnlockClip)) half = clip->length * 0.5f;
    }
    co_await engine::Wait::Seconds(half);
    if (unlockRestaurantClip && AudioManager::Instance) AudioManager::Instance->PlayUiClip(unlockRestaurantClip);
    engine::Node* picture = m_restaurantImage ? m_restaurantImage->GetNode() : nullptr;
    if (auto* animator = picture ? picture->GetComponentInParent<engine::Animator>() : nullptr) {
        animator->SetTrigger("Unlock");
    }
    // A picture whose animation never gives its cue must not hold the map without input.
    float waited = 0;
    // Skipped at once if the cue already came. Unscaled time keeps the limit in real seconds even
    // when game time is slowed or paused.
    while (m_waitForAnimation && waited < kColourCueTimeout) {
        co_await engine::Wait::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    if (m_waitForAnimation) {
        Log::Warning("NewRestaurantPanel: the restaurant picture gave no colour cue within " +
                     std::to_string(static_cast<int>(kColourCueTimeout)) + " s; the unlock goes on");
        m_waitForAnimation = false;
    }
    if (unlockParticles) unlockParticles->SetActive(true);
    // The particles get a frame on screen before the grey look is taken off under them.
    co_await engine::Wait::EndOfFrame();
    if (m_restaurantImage) {
        m_restaurantImage->SetMaterial(nullptr);
        m_restaurantImage->color = engine::Color::White();
        m_restaurantImage->SetMaterialDirty();
    }
    // Ends the subscription made in OnUnlockButton, so a later cue from this picture no longer
    // reaches the window.
    colourCue.Reset();
    co_await engine::Wait::Seconds(waitForParticlesTime);
    Log::Info("NewRestaurantPanel: restaurant " + std::to_string(m_restaurantIndex) + " unlocked");
    // Raised while input is still held, so listeners can open the restaurant before the player can
    // tap again.
    OnNewRestaurantUnlocked.Raise(m_restaurantIndex);
    co_await engine::Wait::EndOfFrame();
    input.Release();
    if (GameController* gc = GameController::Instance.Get(); gc && gc->DataManager()) {
        // Asked for after the listeners have had their turn, so the save can include what they
        // changed.
        gc->DataManager()->RequestLocalSave();
    }
    // As long as this is set OnUnlockButton ignores taps, so it has to be cleared for the next
    // restaurant.
    unlocking = false;
    GetNode()->SetActive(false);
}
