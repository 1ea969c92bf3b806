// Sound through SDL_mixer, one channel per voice.
#include "platform/device/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/device/log.h"
#include "platform/device/sound_bank.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/engine.h"
#include "platform/engine/reset_registry.h"

namespace {
// Turns numbered voices into sounds on mixer channels. Start opens the device if needed, fetches
// the decoded chunk, takes a free channel and records the voice; the later calls look the voice up
// by its number. The voices map and channelOwners describe the same assignment from both sides, so
// a channel given or released must change in both. A voice that could not sound is still recorded,
// with channel -1, and calls on it reach no channel. An engine ticker reapplies volumes, and the
// worker started by OpenAhead hands its result over through a future, so members change only on
// the calling side.
constexpr int kFrequency = 44100;
constexpr int kChannelsAtOpen = 16;
constexpr int kChannelsPerGrowth = 8;
constexpr int kChunkSize = 1024;
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// SDL_mixer, and the dozens of codec libraries it pulls in, are loaded with the first sound rather than linked:
// loading them cost every start about 10 ms, and a headless run never opens the device.
struct MixerLibrary {
    // Only the types of the SDL_mixer functions are used, through decltype, so nothing here needs
    // the library at link time. The pointers stay null until LoadMixer has succeeded.
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

MixerLibrary mixer;

// Once per process; the reason when the library or one of its functions is missing, empty when loaded.
const std::string& LoadMixer() {
    // A function-local static is initialised once even if the worker and the main thread arrive
    // together; the later one waits and reads the same result.
    static const std::string failure = [] {
        void* library = SDL_LoadObject(kMixerLibrary);
        if (!library) return std::string(SDL_GetError());
        std::string missing;
        const auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
            // Only the first missing name is reported, though the remaining lookups still run.
            if (function || !missing.empty()) return;
            // Appended piece by piece: GCC 12 warns wrongly on a chain of + here.
            missing = name;
            missing += " is missing from ";
            missing += kMixerLibrary;
        };
        find(mixer.OpenAudio, "Mix_OpenAudio");
        find(mixer.CloseAudio, "Mix_CloseAudio");
        find(mixer.AllocateChannels, "Mix_AllocateChannels");
        find(mixer.LoadWAV_RW, "Mix_LoadWAV_RW");
        find(mixer.FreeChunk, "Mix_FreeChunk");
        find(mixer.PlayChannel, "Mix_PlayChannel");
        find(mixer.HaltChannel, "Mix_HaltChannel");
        find(mixer.Pause, "Mix_Pause");
        find(mixer.Resume, "Mix_Resume");
        find(mixer.Volume, "Mix_Volume");
        return missing;
    }();
    return failure;
}
}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    // A new engine has no ticker of ours: note it so the next sound adds one there.
    resetToken = engine::ResetRegistry::Register([this] {
        // Without this, a new engine placed at the old one's address would look already served in
        // KeepRefreshing, and gains would stop refreshing.
        tickerEngine = nullptr;
        tickerToken = 0;
    });
}

SdlAudioOutput::~SdlAudioOutput() {
    engine::ResetRegistry::Unregister(resetToken);
    // The token means something only to the engine that issued it, so it is given back only if
    // that engine is still the current one.
    if (tickerEngine && engine::Engine::Exists() && &engine::Engine::Current() == tickerEngine) {
        tickerEngine->RemoveTicker(tickerToken);
    }
    // get() waits for the worker, and adopting its result lets the code below free the chunks and
    // close the device as if a sound had opened it.
    if (opening.valid()) Adopt(opening.get());  // opened ahead, never used
    if (state != State::Open) return;
    // -1 halts all channels, so nothing is playing from a chunk when it is freed.
    mixer.HaltChannel(-1);
    for (auto& [name, chunk] : chunks) mixer.FreeChunk(chunk);
    chunks.clear();
    mixer.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioOutput::Opened SdlAudioOutput::OpenDevice() {
    if (const std::string& failure = LoadMixer(); !failure.empty()) {
        return {false, 0, "Audio: the sound mixer cannot be loaded (" + failure + "); the game plays silently", {}};
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return {false, 0, std::string("Audio: no sound device (") + SDL_GetError() + "); the game plays silently", {}};
    }
    if (mixer.OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        // The error text is copied into the warning before the subsystem is shut down.
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the function table.
        std::string warning =
            std::string("Audio: the sound device did not open (") + Mix_GetError() + "); the game plays silently";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {false, 0, warning, {}};
    }
    return {true, mixer.AllocateChannels(kChannelsAtOpen), "", {}};
}

void SdlAudioOutput::OpenAhead() {
    if (state != State::Closed || opening.valid()) return;
    // The lambda captures nothing: it fills the function table and its own Opened, and leaves the
    // members to whoever calls get().
    opening = std::async(std::launch::async, [] {
        Opened opened = OpenDevice();
        // The sounds too, made and decoded: on the frame that first played it, the level's music stalled it.
        if (opened.open) {
            for (const std::string& name : SoundBank::Names()) {
                const std::vector<uint8_t>* wav = SoundBank::Wav(name);
                if (!wav || wav->empty()) continue;
                SDL_RWops* bytes = SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size()));
                // The 1 makes the loader close the stream, also on failure. A sound that fails to
                // decode is skipped quietly here; ChunkFor tries it again when it is played and
                // logs it then.
                if (Mix_Chunk* chunk = mixer.LoadWAV_RW(bytes, 1)) opened.chunks.emplace_back(name, chunk);
            }
        }
        SDL_TLSCleanup();  // not one of SDL's threads: its error text would stay behind
        return opened;
    });
}

bool SdlAudioOutput::EnsureOpen() {
    // A failed open is final for this output, which is why the warning below appears once and
    // later sounds do not retry the device.
    if (state != State::Closed) return state == State::Open;
    Opened opened = opening.valid() ? opening.get() : OpenDevice();
    // Copied first, because opened is moved from on the next line.
    const std::string warning = opened.warning;
    if (Adopt(std::move(opened))) return true;
    Log::Warning(warning);
    return false;
}

bool SdlAudioOutput::Adopt(Opened opened) {
    if (!opened.open) {
        state = State::Failed;
        return false;
    }
    channelOwners.assign(static_cast<size_t>(opened.channels), 0);
    for (auto& [name, chunk] : opened.chunks) chunks.emplace(std::move(name), chunk);
    state = State::Open;
    return true;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const engine::AudioClip& clip) {
    if (auto it = chunks.find(clip.name); it != chunks.end()) return it->second;
    const std::vector<uint8_t>* wav = SoundBank::Wav(clip.name);
    Mix_Chunk* chunk = nullptr;
    if (wav && !wav->empty()) {
        chunk = mixer.LoadWAV_RW(SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size())), 1);
    }
    if (!chunk) {
        // A failed clip is not cached in chunks, so each Start tries it again; this list only
        // keeps the log to one line per name.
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
    // Every channel is owned, so the pool grows. With 16 taken, 24 are requested and channel 16 is
    // returned; if the mixer still grants only 16, the result is -1 and the voice stays silent. A
    // one-shot that has finished playing keeps its channel until Stop, so it counts as taken here.
    const int first = static_cast<int>(channelOwners.size());
    channelOwners.resize(static_cast<size_t>(mixer.AllocateChannels(first + kChannelsPerGrowth)), 0);
    return first < static_cast<int>(channelOwners.size()) ? first : -1;
}

float SdlAudioOutput::GroupGain(const Voice& voice) const {
    if (voice.groupName.empty()) return 1;
    // This local mixer hides the function table of the same name. A voice whose mixer is gone, or
    // whose group is not found, plays at its own volume.
    auto mixer = voice.mixer.lock();
    if (!mixer) return 1;
    for (const auto& group : mixer->FindMatchingGroups(voice.groupName)) {
        // The search may return other groups too, so the exact name decides.
        if (group->Name() == voice.groupName) return group->Gain();
    }
    return 1;
}

void SdlAudioOutput::Apply(const Voice& voice) const {
    if (voice.channel < 0) return;
    // The product is clamped before scaling to the mixer's 0 to 128: volume 0.5 with gain 0.5
    // gives 0.25 and so 32, while volume 1 with gain 2 stays at 128.
    const float level = std::clamp(voice.volume * GroupGain(voice), 0.0f, 1.0f);
    mixer.Volume(voice.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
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
    // Starting a voice number again first releases its old channel, which would otherwise stay
    // owned with no voice pointing to it.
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
                // The volume is set before playing, because a channel keeps the level of its
                // previous voice and the sound would begin at that level.
                Apply(v);
                // The loop count is -1 for endless and 0 for playing once. The channel is marked
                // as owned only on success, so a failed start leaves it free.
                if (mixer.PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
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
        mixer.HaltChannel(it->second.channel);
        channelOwners[static_cast<size_t>(it->second.channel)] = 0;
    }
    voices.erase(it);
}

void SdlAudioOutput::SetPaused(int voice, bool paused) {
    auto it = voices.find(voice);
    if (it == voices.end() || it->second.channel < 0) return;
    if (paused) {
        mixer.Pause(it->second.channel);
    } else {
        mixer.Resume(it->second.channel);
    }
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    // Stored even for a silent voice; RefreshGains starts from this value each time, so gains
    // never accumulate.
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
    // A volume of -1 asks the mixer for the current level without changing it.
    return channel < 0 ? -1 : mixer.Volume(channel, -1);
}
