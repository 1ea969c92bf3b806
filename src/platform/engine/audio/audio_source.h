#pragma once
// A sound player on a node, like one channel of the device's mixer: a clip to play, loop, volume, mute and the
// mixer group it plays through, plus one-shot sounds on the side. Sounds run on real time, as a device does,
// whatever the time scale: a sound started during frame F has played (t - t_F) seconds at a frame of real clock
// t, and a non-looping one ends in the Animation stage of the first frame at which that reaches its clip's
// length (a 0.5 s clip started in frame F stops playing in frame F+30 at 60 frames per second).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;

    // Starts clip from its beginning (restarting it when it plays); refused with a warning on an inactive node.
    void Play();
    void Pause();
    void UnPause();
    // Ends the clip and the one-shot sounds.
    void Stop();
    // Plays a clip once beside the source's own, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // The clip or a one-shot sound plays (a paused source does not).
    bool IsPlaying() const;
    // Seconds into the source's clip.
    float Time() const;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1;  // 0..1
    bool mute = false;
    bool playOnAwake = true;  // plays clip each time it is enabled
    std::shared_ptr<const AudioMixerGroup> outputAudioMixerGroup;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float scale = 1;
        double position = 0;
        int64_t startFrame = 0;
        float sentVolume = 0;
    };

    void Tick();
    Voice StartVoice(std::shared_ptr<const AudioClip> sound, bool looping, float scale);
    float VolumeOf(const Voice& voice) const;
    bool CanPlay(const char* what) const;

    std::optional<Voice> main;
    std::vector<Voice> oneShots;
    bool paused = false;
    int stageToken = 0;
};

}  // namespace engine
