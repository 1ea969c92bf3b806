/*
 * Plays one clip at a time out of a list and sends its events to the node. Play chooses a clip and
 * Start hands it to playback, but time moves only in Tick, which the animation stage calls while
 * the component is joined to it. OnEnable joins and may start the default clip; OnDisable leaves
 * and clears playback, so a clip does not resume where it was when the component is enabled again.
 */
#include "platform/engine/animation_player.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace engine {

AnimationPlayer::AnimationPlayer(std::vector<std::shared_ptr<const AnimationClip>> list) {
    for (auto& clip : list) AddClip(std::move(clip));
}

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // The first clip that is not null becomes the default, and later additions leave it alone.
    if (!defaultClip) defaultClip = clip;
    clips.push_back(std::move(clip));
}

void AnimationPlayer::SetDefaultClip(std::string_view name) {
    for (const auto& c : clips) {
        // Of several clips with one name the first added wins. An unknown name only warns and
        // keeps the present default.
        if (c->name == name) {
            defaultClip = c;
            return;
        }
    }
    Log::Warning("Animation player on '" + (GetNode() ? GetNode()->Path() : std::string("?")) + "' has no clip '" +
                 std::string(name) + "'");
}

const AnimationClip* AnimationPlayer::GetClip(std::string_view clipName) const {
    for (const auto& c : clips) {
        if (c->name == clipName) return c.get();
    }
    return nullptr;
}

// The clip must not be null, as its loop flag is read here; AddClip keeps null out of the list and
// callers check defaultClip.
bool AnimationPlayer::Start(const std::shared_ptr<const AnimationClip>& clip) {
    playback.Start(clip, clip->loop);
    return true;
}

bool AnimationPlayer::Play() {
    if (!defaultClip) {
        Log::Warning("Animation player on '" + (GetNode() ? GetNode()->Path() : std::string("?")) +
                     "' has no clip to play");
        return false;
    }
    return Start(defaultClip);
}

bool AnimationPlayer::Play(std::string_view clipName) {
    for (const auto& c : clips) {
        if (c->name == clipName) return Start(c);
    }
    Log::Warning("Animation player on '" + (GetNode() ? GetNode()->Path() : std::string("?")) + "' has no clip '" +
                 std::string(clipName) + "'");
    return false;
}

void AnimationPlayer::Stop() {
    playback.Clear();
}

bool AnimationPlayer::IsPlaying() const {
    return playback.Active() && !playback.Finished();
}

bool AnimationPlayer::IsPlaying(std::string_view clipName) const {
    return IsPlaying() && playback.Clip() && playback.Clip()->name == clipName;
}

float AnimationPlayer::PlayingClipLength() const {
    return IsPlaying() ? playback.Length() : 0.0f;
}

void AnimationPlayer::OnEnable() {
    // The lambda captures nothing, so it converts to the plain function pointer that Join takes,
    // and this comes back to it as self.
    stageToken = AnimationStage::Join(
        AnimationStage::System::Players, this, [](void* self) { static_cast<AnimationPlayer*>(self)->Tick(); }, this);
    if (playAutomatically && defaultClip) Start(defaultClip);
}

void AnimationPlayer::OnDisable() {
    AnimationStage::Leave(stageToken);
    // Tokens given out are above 0, so 0 marks a player that has not joined, and Leave ignores it.
    stageToken = 0;
    playback.Clear();
}

void AnimationPlayer::Tick() {
    if (!IsPlaying()) return;
    // Generation and clip are taken before any handler runs, so they describe the playback these
    // events came from; the shared pointer also keeps clip->name valid if a handler replaces the
    // clip.
    uint64_t generation = playback.Generation();
    auto clip = playback.ClipShared();  // an event handler may start another clip
    // At speed 0.5 a step of 0.02 advances the clip by 0.01; a speed of -1 advances it by 0.
    auto result = playback.Advance(AnimationStage::Delta(updateMode) * std::max(0.0f, speed));
    if (!result.events.empty()) SendClipEvents(this, &playback, generation, result.events, clip->name);
}

}  // namespace engine
