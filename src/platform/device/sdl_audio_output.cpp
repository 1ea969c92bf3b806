// Sound through SDL_mixer, one channel per voice.
#include "platform/device/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/device/log.h"
#include "platform/device/sound_bank.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/engine.h"
#include "platform/engine/reset_registry.h"

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannelsAtOpen = 16;
constexpr int kChannelsPerGrowth = 8;
constexpr int kChunkSize = 1024;
}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    // A new engine has no ticker of ours: note it so the next sound adds one there.
    resetToken = engine::ResetRegistry::Register([this] {
        tickerEngine = nullptr;
        tickerToken = 0;
    });
}

SdlAudioOutput::~SdlAudioOutput() {
    engine::ResetRegistry::Unregister(resetToken);
    if (tickerEngine && engine::Engine::Exists() && &engine::Engine::Current() == tickerEngine) {
        tickerEngine->RemoveTicker(tickerToken);
    }
    if (state != State::Open) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::EnsureOpen() {
    if (state != State::Closed) return state == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game plays silently");
        state = State::Failed;
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        Log::Warning(std::string("Audio: the sound device did not open (") + Mix_GetError() +
                     "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state = State::Failed;
        return false;
    }
    channelOwners.assign(static_cast<size_t>(Mix_AllocateChannels(kChannelsAtOpen)), 0);
    state = State::Open;
    return true;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const engine::AudioClip& clip) {
    if (auto it = chunks.find(clip.name); it != chunks.end()) return it->second;
    const std::vector<uint8_t>* wav = SoundBank::Wav(clip.name);
    Mix_Chunk* chunk = nullptr;
    if (wav && !wav->empty()) {
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size())), 1);
    }
    if (!chunk) {
        if (std::find(missingClips.begin(), missingClips.end(), clip.name) == missingClips.end()) {
            missingClips.push_back(clip.name);
            Log::Warning("Audio: no playable sound for clip '" + clip.name + "'; it stays silent");
        }
        return nullptr;
    }
    chunks[clip.name] = chunk;
    return chunk;
}

int SdlAudioOutput::FreeChannel() {
    for (size_t i = 0; i < channelOwners.size(); ++i) {
        if (channelOwners[i] == 0) return static_cast<int>(i);
    }
    const int first = static_cast<int>(channelOwners.size());
    channelOwners.resize(static_cast<size_t>(Mix_AllocateChannels(first + kChannelsPerGrowth)), 0);
    return first < static_cast<int>(channelOwners.size()) ? first : -1;
}

float SdlAudioOutput::GroupGain(const Voice& voice) const {
    if (voice.groupName.empty()) return 1;
    auto mixer = voice.mixer.lock();
    if (!mixer) return 1;
    for (const auto& group : mixer->FindMatchingGroups(voice.groupName)) {
        if (group->Name() == voice.groupName) return group->Gain();
    }
    return 1;
}

void SdlAudioOutput::Apply(const Voice& voice) const {
    if (voice.channel < 0) return;
    const float level = std::clamp(voice.volume * GroupGain(voice), 0.0f, 1.0f);
    Mix_Volume(voice.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::KeepRefreshing() {
    if (!engine::Engine::Exists()) return;
    engine::Engine& current = engine::Engine::Current();
    if (tickerEngine == &current) return;
    tickerEngine = &current;
    tickerToken = current.AddTicker(engine::Engine::Stage::Render, [this] { RefreshGains(); });
}

void SdlAudioOutput::Start(int voice, const engine::AudioClip& clip, float volume, bool loop,
                           const engine::AudioMixerGroup* group) {
    if (voices.count(voice)) Stop(voice);
    Voice v;
    v.volume = volume;
    if (group) {
        v.mixer = group->Mixer();
        v.groupName = group->Name();
    }
    if (EnsureOpen()) {
        KeepRefreshing();
        if (Mix_Chunk* chunk = ChunkFor(clip)) {
            const int channel = FreeChannel();
            if (channel >= 0) {
                v.channel = channel;
                Apply(v);
                if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
                    Log::Warning("Audio: clip '" + clip.name + "' did not start (" + Mix_GetError() + ")");
                    v.channel = -1;
                } else {
                    channelOwners[static_cast<size_t>(channel)] = voice;
                }
            }
        }
    }
    voices[voice] = std::move(v);
}

void SdlAudioOutput::Stop(int voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    if (it->second.channel >= 0) {
        Mix_HaltChannel(it->second.channel);
        channelOwners[static_cast<size_t>(it->second.channel)] = 0;
    }
    voices.erase(it);
}

void SdlAudioOutput::SetPaused(int voice, bool paused) {
    auto it = voices.find(voice);
    if (it == voices.end() || it->second.channel < 0) return;
    if (paused) {
        Mix_Pause(it->second.channel);
    } else {
        Mix_Resume(it->second.channel);
    }
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    it->second.volume = volume;
    Apply(it->second);
}

void SdlAudioOutput::RefreshGains() {
    for (const auto& [id, voice] : voices) Apply(voice);
}

int SdlAudioOutput::ChannelOf(int voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? -1 : it->second.channel;
}

int SdlAudioOutput::ChannelVolume(int voice) const {
    const int channel = ChannelOf(voice);
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}
