#pragma once
// The sounds the program holds in memory, by clip name: the clip that game code plays (name and length) and the
// WAV bytes the device's mixer decodes for it. Sounds are content: they stay registered across engine resets. A sound
// may be registered by its length and a maker, its WAV made when the device first asks for it: a run without sound
// output never makes one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/audio_clip.h"

class SoundBank {
public:
    // Registers the WAV under its clip name (a second registration replaces the first) and returns the clip,
    // whose length is read from the WAV's header; null, with a warning, for bytes that are not 16-bit PCM WAV.
    static std::shared_ptr<const engine::AudioClip> Register(std::string name, std::vector<uint8_t> wav);
    // Registers a clip of that length whose WAV `make` gives at the first Wav call (which checks it as Register
    // does). Null, with a warning, for a negative length.
    static std::shared_ptr<const engine::AudioClip> RegisterMadeOnUse(std::string name, float seconds,
                                                                      std::function<std::vector<uint8_t>()> make);
    // Null when no sound has that name.
    static std::shared_ptr<const engine::AudioClip> Clip(std::string_view name);
    // The WAV, made now when it was registered with a maker; null when there is none or it is not a 16-bit PCM WAV.
    static const std::vector<uint8_t>* Wav(std::string_view name);
    static std::vector<std::string> Names();

    // Seconds of sound in a 16-bit PCM WAV; negative when the bytes are not one.
    static float WavSeconds(const std::vector<uint8_t>& wav);
};
