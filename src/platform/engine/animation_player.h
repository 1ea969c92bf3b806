#pragma once
// Single-clip animation player: plays one clip of its list by name on demand, reports whether it plays and its
// length, and calls the clip's events on the node. Frames follow the animator's rule (animator.h): a clip played
// before the Animation stage of frame F counts F's step, its events fire in the first frame at whose end its time
// has reached theirs, and a non-looping clip stops playing in the frame it reaches its end (after its end event).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation_stage.h"
#include "platform/engine/clip_playback.h"
#include "platform/engine/component.h"

namespace engine {

class AnimationPlayer : public Component {
public:
    AnimationPlayer() = default;
    explicit AnimationPlayer(std::vector<std::shared_ptr<const AnimationClip>> clips);

    // The default clip (the first of the list unless set); played by Play() and when enabled.
    void SetDefaultClip(std::string_view name);
    const AnimationClip* DefaultClip() const { return defaultClip.get(); }

    // Restarts the clip; false with a warning when the list has no clip of that name.
    bool Play();
    bool Play(std::string_view clipName);
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view clipName) const;
    // The playing clip, or null; its length in seconds (0 when none).
    const AnimationClip* PlayingClip() const { return IsPlaying() ? playback.Clip() : nullptr; }
    float PlayingClipLength() const;
    // A clip of the list by name, or null.
    const AnimationClip* GetClip(std::string_view clipName) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return clips; }
    void AddClip(std::shared_ptr<const AnimationClip> clip);

    bool playAutomatically = true;  // plays the default clip each time it is enabled
    float speed = 1;                // below 0 counts as 0
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();
    bool Start(const std::shared_ptr<const AnimationClip>& clip);

    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::shared_ptr<const AnimationClip> defaultClip;
    ClipPlayback playback;
    int stageToken = 0;
};

}  // namespace engine
