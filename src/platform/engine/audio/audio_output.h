#pragma once
// Where audio sources send their sounds: the device's mixer in the game, a silent recorder (AudioRecorder)
// headless. Sources number their voices; volumes are 0..1 with the source's mute applied; the output reads the
// group's mixer parameters itself.

#include <memory>

namespace engine {

struct AudioClip;
class AudioMixerGroup;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // A voice starts the clip from its beginning; group may be null.
    virtual void Start(int voice, const AudioClip& clip, float volume, bool loop, const AudioMixerGroup* group) = 0;
    // The voice ends: stopped, or its clip played out.
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Starts opening the sound device, and making the sounds it will play, on a worker, so that the first sound
    // (a level's music) does not stall its frame; nothing for outputs without a device.
    virtual void OpenAhead() {}

    // The output in use: a recorder until one is installed; kept across engine resets.
    static AudioOutput& Current();
    // Null puts a fresh recorder back.
    static void Install(std::unique_ptr<AudioOutput> output);
};

}  // namespace engine
