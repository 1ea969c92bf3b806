#pragma once
// The desktop's sound: plays the engine's audio sources through SDL_mixer. The device opens on the first sound;
// each voice gets a mixer channel of its own until it stops (looping voices, music among them, loop on their
// channel), with the clip decoded once from the in-memory sound bank. A voice's volume is its source's volume
// times its mixer group's gain, re-read every frame, since the game sets mixer parameters (the player's mutes)
// without telling the sources. When no audio device can be opened the output stays silent and harmless, and says
// so once in the log.

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/audio/audio_output.h"

struct Mix_Chunk;

namespace engine {
class AudioMixer;
class Engine;
}  // namespace engine

class SdlAudioOutput : public engine::AudioOutput {
public:
    SdlAudioOutput();
    // Stops every channel and closes the device when this output opened it.
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(int voice, const engine::AudioClip& clip, float volume, bool loop,
               const engine::AudioMixerGroup* group) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    void OpenAhead() override;

    // Applies the mixer groups' current gains to every voice (also done once per frame).
    void RefreshGains();

    // The device opened; false before the first sound and after a failed open.
    bool DeviceOpen() const { return state == State::Open; }
    // The mixer channel a voice plays on, -1 when it plays on none.
    int ChannelOf(int voice) const;
    // The channel's volume as the device applies it, 0..128; -1 for no channel.
    int ChannelVolume(int voice) const;

private:
    enum class State { Closed, Open, Failed };
    // What opening the device came to; the warning is logged on the main thread.
    struct Opened {
        bool open = false;
        int channels = 0;
        std::string warning;
        std::vector<std::pair<std::string, Mix_Chunk*>> chunks;  // decoded ahead
    };
    static Opened OpenDevice();
    // Takes over what opening came to; false when it failed.
    bool Adopt(Opened opened);

    struct Voice {
        int channel = -1;
        float volume = 1;
        // The group as a name in its mixer, so a voice never holds a dangling group.
        std::weak_ptr<const engine::AudioMixer> mixer;
        std::string groupName;
    };

    bool EnsureOpen();
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
    int FreeChannel();
    float GroupGain(const Voice& voice) const;
    void Apply(const Voice& voice) const;
    void KeepRefreshing();

    State state = State::Closed;
    std::future<Opened> opening;  // OpenAhead's worker, joined by the first sound
    std::map<int, Voice> voices;
    std::vector<int> channelOwners;  // voice id per channel, 0 when free
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::vector<std::string> missingClips;  // warned about once each
    engine::Engine* tickerEngine = nullptr;
    int tickerToken = 0;
    int resetToken = 0;
};
