// The bin's answer to throw-aways.
#include "kitchen/stations/bin.h"

#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/plates/plate.h"
#include "kitchen/stations/station_sounds.h"
#include "platform/engine/animation_player.h"

// Answers thrown-away plates and burnt products with one sound and one animation. Awake publishes
// the instance, and the two subscriptions last from OnEnable to OnDisable, so a disabled bin does
// not react.
engine::InstanceSlot<Bin> Bin::Instance;

void Bin::Awake() {
    animation = GetComponent<engine::AnimationPlayer>();
    Instance.Set(this);
}

void Bin::OnDestroy() {
    Instance.ClearIf(this);
}

void Bin::OnEnable() {
    // The position that the event carries is not used.
    subscriptions += Plate::OnPlateToGarbage.Add([this](engine::Vec2) { Throw(); });
    subscriptions += Cooker::OnGarbageCooker.Add([this](engine::Vec2) { Throw(); });
}

void Bin::OnDisable() {
    subscriptions.Reset();
}

void Bin::Throw() {
    StationSounds::Play(StationSound::Food2Bin);
    if (animation) animation->Play();
}
