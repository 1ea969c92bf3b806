#pragma once
// The headless audio output: plays nothing and notes what the sources asked for, for tests to read. Its notes are
// cleared whenever the engine resets.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/audio_output.h"

namespace engine {

class AudioRecorder : public AudioOutput {
public:
    enum class Kind { Start, Stop, Pause, Resume, Volume };
    struct Entry {
        Kind kind;
        int voice;
        std::string clip;
        float volume;  // at Start and Volume
        bool loop;
        std::string group;  // empty without one
        double time;        // the engine's real clock
    };

    void Start(int voice, const AudioClip& clip, float volume, bool loop, const AudioMixerGroup* group) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;

    const std::vector<Entry>& Entries() const { return entries; }
    // Clips of the voices started and not stopped, in start order.
    std::vector<std::string> Playing() const;
    int Count(Kind kind, std::string_view clip) const;
    void Clear();

    // The installed output when it is a recorder, else null.
    static AudioRecorder* Installed();

private:
    void Note(Kind kind, int voice, float volume);

    std::vector<Entry> entries;
    std::map<int, Entry> voices;  // started and not stopped
};

}  // namespace engine
