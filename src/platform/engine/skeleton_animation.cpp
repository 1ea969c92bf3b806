/*
 * Plays named clips from a shared SkeletonData through a ClipPlayback and reports what each step
 * crosses. SetAnimation looks the clip up and starts it; while the component is enabled, its
 * membership of the AnimationStage calls Tick, which advances the playback, then delivers events
 * and after them completions. Handlers may change the animation or destroy the component, so Tick
 * checks after each one whether its results still apply.
 */
#include "platform/engine/skeleton_animation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace engine {

// The raw pointer doesn't keep the clip alive; use the shared variant to hold one beyond the life
// of this data.
const AnimationClip* SkeletonData::FindAnimation(std::string_view animation) const {
    return FindAnimationShared(animation).get();
}

std::shared_ptr<const AnimationClip> SkeletonData::FindAnimationShared(std::string_view animation) const {
    for (const auto& a : animations) {
        // With duplicate names the first clip in the list wins.
        if (a && a->name == animation) return a;
    }
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const nlohmann::json& json, std::string_view source) {
    auto name = json.is_object() ? json.find("name") : json.end();
    auto list = json.is_object() ? json.find("animations") : json.end();
    if (!json.is_object() || name == json.end() || !name->is_string() || list == json.end() || !list->is_array()) {
        Log::Error("Skeleton in " + std::string(source) + " skipped: needs a name and a list of animations");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = name->get<std::string>();
    std::string where = "skeleton '" + data->name + "' in " + std::string(source);
    for (const auto& a : *list) {
        auto clip = AnimationClip::FromJson(a, where);
        // One unreadable clip discards the whole skeleton rather than leaving a partial one.
        if (!clip) return nullptr;
        data->animations.push_back(std::move(clip));
    }
    return data;
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
    // Only for warnings: customers set animations all the time, and the path walks up to the root.
    auto where = [this] { return GetNode() ? GetNode()->Path() : std::string("?"); };
    if (track != 0) {
        Log::Warning("Skeleton on '" + where() + "': only track 0 plays; track " + std::to_string(track) + " ignored");
        return false;
    }
    auto clip = skeletonData ? skeletonData->FindAnimationShared(animation) : nullptr;
    if (!clip) {
        Log::Warning("Skeleton on '" + where() + "' has no animation '" + std::string(animation) + "'");
        return false;
    }
    // Playback shares ownership of the clip, so replacing skeletonData doesn't pull it away in
    // mid-play.
    playback.Start(std::move(clip), loop);
    return true;
}

namespace {
const std::string kNoAnimation;  // asked every frame by walking customers: no guard of a local static
}  // namespace

// The reference points into the clip held by playback, or at the static empty string; copy it
// before starting another animation.
const std::string& SkeletonAnimation::CurrentAnimationName() const {
    return playback.Clip() ? playback.Clip()->name : kNoAnimation;
}

void SkeletonAnimation::Awake() {
    // An animation set before waking takes precedence over the starting one.
    if (!playback.Active() && !startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::OnEnable() {
    stageToken = AnimationStage::Join(
        AnimationStage::System::Skeletons, this, [](void* self) { static_cast<SkeletonAnimation*>(self)->Tick(); },
        this);
}

void SkeletonAnimation::OnDisable() {
    AnimationStage::Leave(stageToken);
    stageToken = 0;
}

void SkeletonAnimation::Tick() {
    if (!playback.Active() || playback.Finished()) return;
    // Identifies the playback these results belong to; a different value after a handler means the
    // remaining events and completions are dropped.
    uint64_t generation = playback.Generation();
    auto result = playback.Advance(AnimationStage::Delta(updateMode) * std::max(0.0f, timeScale));
    // Most frames cross nothing: the clip is held and the liveness handle taken only for handlers that may replace
    // or destroy them.
    if (result.events.empty() && result.completions == 0) return;
    // Holding a copy of the pointer keeps clip->name valid for the warning and for OnComplete even
    // if a handler replaces the clip.
    auto clip = playback.ClipShared();
    Ref<SkeletonAnimation> alive(this);
    // The liveness test must come first, as the other two read members of a component that a
    // handler may have destroyed.
    auto stillCurrent = [&] { return alive && IsActiveAndEnabled() && playback.Generation() == generation; };
    for (const auto& message : result.events) {
        if (!stillCurrent()) return;
        // Asked before raising, since a listener may unsubscribe during the call and would then
        // seem never to have heard it.
        bool heard = OnEvent.HasListeners();
        OnEvent.Raise(message);
        if (!stillCurrent()) return;
        // The node is sent the message even when a listener heard it; the warning needs both
        // routes to come up empty.
        if (!GetNode()->SendMessage(message) && !heard)
            Log::Warning("Skeleton event '" + message + "' of '" + clip->name + "' on '" + GetNode()->Path() +
                         "' has no receiver");
    }
    // Two completions in one step raise OnComplete twice, unless the first handler switches the
    // animation or disables the component.
    for (int i = 0; i < result.completions && stillCurrent(); ++i) OnComplete.Raise(clip->name);
}

}  // namespace engine
