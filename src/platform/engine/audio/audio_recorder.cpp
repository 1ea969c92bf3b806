/*
 * Keeps two records of what it is told: a log of calls in order, and a map of the voices still
 * started. Start fills both. The other calls name only a voice, so Note takes the rest from the
 * map and appends a completed entry to the log.
 */
#include "platform/engine/audio/audio_recorder.h"

#include <algorithm>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/engine.h"

namespace engine {

AudioRecorder* AudioRecorder::Installed() {
    return dynamic_cast<AudioRecorder*>(&AudioOutput::Current());
}

void AudioRecorder::Start(int voice, const AudioClip& clip, float volume, bool loop, const AudioMixerGroup* group) {
    Entry e{Kind::Start,
            voice,
            clip.name,
            volume,
            loop,
            group ? group->Name() : std::string(),
            Engine::Exists() ? Engine::Current().UnscaledTime() : 0.0};
    entries.push_back(e);
    voices[voice] = e;
}

void AudioRecorder::Note(Kind kind, int voice, float volume) {
    auto it = voices.find(voice);
    // A voice never started, already stopped or dropped by Clear leaves no entry, so stopping a
    // voice twice is logged once.
    if (it == voices.end()) return;
    // The copy keeps the clip, loop flag and group from Start, which lets Count match later calls
    // by clip name.
    Entry e = it->second;
    e.kind = kind;
    e.volume = volume;
    e.time = Engine::Exists() ? Engine::Current().UnscaledTime() : 0.0;
    entries.push_back(e);
}

void AudioRecorder::Stop(int voice) {
    auto it = voices.find(voice);
    // Noted before the erase, since Note finds the voice in the map.
    Note(Kind::Stop, voice, it == voices.end() ? 0.0f : it->second.volume);
    voices.erase(voice);
}

void AudioRecorder::SetPaused(int voice, bool paused) {
    auto it = voices.find(voice);
    Note(paused ? Kind::Pause : Kind::Resume, voice, it == voices.end() ? 0.0f : it->second.volume);
}

void AudioRecorder::SetVolume(int voice, float volume) {
    Note(Kind::Volume, voice, volume);
    // Remembered so that a later Stop or Pause entry carries the latest volume.
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

std::vector<std::string> AudioRecorder::Playing() const {
    std::vector<std::string> clips;
    for (const auto& [voice, e] : voices) clips.push_back(e.clip);  // voices are numbered in start order
    return clips;
}

int AudioRecorder::Count(Kind kind, std::string_view clip) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const Entry& e) { return e.kind == kind && e.clip == clip; }));
}

void AudioRecorder::Clear() {
    entries.clear();
    voices.clear();
}

}  // namespace engine
