#pragma once
// Stand-in for a 2D skeletal character: animations chosen by name on track 0, each a named length with events
// (the bones are not modelled). Frames follow the animator's rule (animator.h): an animation set before the
// Animation stage of frame F counts F's step; its events and its completion fire in the first frame at whose end
// its time has reached them. Events go to OnEvent and as messages to the node; OnComplete follows each pass.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/animation_stage.h"
#include "platform/engine/clip_playback.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {

// A character's animations by name (their loop flags are unused: SetAnimation chooses).
struct SkeletonData {
    std::string name;
    std::vector<std::shared_ptr<const AnimationClip>> animations;

    const AnimationClip* FindAnimation(std::string_view animation) const;
    std::shared_ptr<const AnimationClip> FindAnimationShared(std::string_view animation) const;
    // {"name": "Customer", "animations": [clip objects as AnimationClip::FromJson reads them]}; null when malformed.
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& json, std::string_view source);
};

class SkeletonAnimation : public Component {
public:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data = nullptr) : skeletonData(std::move(data)) {}

    // Starts the animation on track 0 from its beginning; another track or an unknown name logs a warning.
    bool SetAnimation(int track, std::string_view animation, bool loop);
    // The animation set on track 0 (it stays there, holding its last pose, once a non-looping one completes).
    const std::string& CurrentAnimationName() const;
    // The clip behind that name (null when none): a caller holding it may compare clips by identity.
    const std::shared_ptr<const AnimationClip>& CurrentClip() const { return playback.ClipShared(); }
    float CurrentAnimationLength() const { return playback.Length(); }
    bool CurrentLoop() const { return playback.Loop(); }
    float CurrentTime() const { return static_cast<float>(playback.Time()); }
    bool CurrentComplete() const { return playback.Finished(); }

    std::shared_ptr<const SkeletonData> skeletonData;
    std::string startingAnimation;  // set when the component wakes, if nothing was set before
    bool startingLoop = false;
    float timeScale = 1;  // below 0 counts as 0
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

    Event<const std::string&> OnEvent;     // an animation event's name
    Event<const std::string&> OnComplete;  // the animation's name, at its end and at every loop

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();

    ClipPlayback playback;
    int stageToken = 0;
};

}  // namespace engine
