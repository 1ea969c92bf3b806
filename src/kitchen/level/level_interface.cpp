/*
 * Holds the single slot for the live interface and the window events' storage, and routes clips to
 * AudioManager.
 */
#include "kitchen/level/level_interface.h"

#include "core/audio_manager.h"

engine::StaticEvent<> LevelWindowEvents::OnUseSecondChance;
engine::StaticEvent<> LevelWindowEvents::OnQuitGamePlay;

namespace {
engine::InstanceSlot<LevelInterface> current;
}  // namespace

void LevelInterface::PlaySfx(const Clip& clip) {
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && clip) audio->PlaySfxClip(clip);
}

LevelInterface* LevelInterface::Current() {
    return current.Get();
}

void LevelInterface::SetCurrent(LevelInterface* ui) {
    current.Set(ui);
}

void LevelInterface::ClearCurrent(const LevelInterface* ui) {
    // Passing the caller lets a late teardown leave a newer interface in the slot.
    current.ClearIf(ui);
}
