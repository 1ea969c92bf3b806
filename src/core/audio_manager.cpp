// The sound service: sources, pools, the music fade and the mixer's mute parameters.
#include "core/audio_manager.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "platform/engine/time.h"

engine::InstanceSlot<AudioManager> AudioManager::Instance;
engine::StaticEvent<> AudioManager::OnAudioManagerInit;

namespace {
// SetParameter hands these strings to the mixer by name, so they have to stay identical to the
// parameter names in the mixer asset.
constexpr const char* kVolumeMusic = "VolumeMusic";
constexpr const char* kVolumeSfx = "VolumeSfx";
constexpr const char* kVolumeUi = "VolumeUI";
// The fade counts as done within a microsecond of its end, as the engine's own waits do.
constexpr double kFadeEpsilon = 1e-6;
}  // namespace

// The duplicate check comes first so that a later copy leaves before it builds sources or takes
// the slot. audioMixer has to be set by then, because AddSource reads it while the sources are
// created.
void AudioManager::Awake() {
    if (engine::DestroyIfDuplicate(Instance, this)) return;
    Instance.Set(this);
    musicAudioSources = AddSource(Kind::Music);
    for (int i = 0; i < kSfxSourcesAtStart; ++i) sfxAudioSources.push_back(AddSource(Kind::Sfx));
    for (int i = 0; i < kUiSourcesAtStart; ++i) uiAudioSources.push_back(AddSource(Kind::Ui));
    // Climbs to the topmost ancestor, so the whole tree this node hangs in is kept across scenes,
    // not just the node itself.
    engine::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    engine::SceneManager::DontDestroyOnLoad(root);
}

void AudioManager::OnDestroy() {
    Instance.ClearIf(this);
}

void AudioManager::SubscribeEvents(engine::Event<>& onMusicSwitch, engine::Event<>& onSFXSwitch,
                                   engine::Event<>& onNewPlayerData) {
    // A second hand-over replaces the first, so that a switch never flips twice.
    subscriptions.Reset();
    // The handlers capture this manager, so none of them may outlive it.
    subscriptions += onMusicSwitch.Add([this] { ToggleAudioMixerMusic(); });
    subscriptions += onSFXSwitch.Add([this] { ToggleAudioMixerSfx(); });
    subscriptions += onNewPlayerData.Add([this] { Init(); });
}

// Without a mixer, or when no group matches, the source is still created and returned, just
// without an output group. Only the music source loops and plays on awake.
engine::AudioSource* AudioManager::AddSource(Kind kind) {
    auto* source = GetNode()->AddComponent<engine::AudioSource>();
    const char* group = kind == Kind::Music ? "Music" : (kind == Kind::Sfx ? "Sfx" : "UI");
    if (audioMixer) {
        auto groups = audioMixer->FindMatchingGroups(group);
        if (!groups.empty()) source->outputAudioMixerGroup = groups.front();
    }
    source->playOnAwake = kind == Kind::Music;
    source->loop = kind == Kind::Music;
    source->mute = false;
    return source;
}

// Takes the first source that is not playing, else adds one. With the ten effect sources of the
// start all busy, an eleventh sound makes an eleventh source, which stays in the pool for reuse.
engine::AudioSource* AudioManager::FreeSource(Kind kind) {
    auto& pool = kind == Kind::Sfx ? sfxAudioSources : uiAudioSources;
    for (engine::AudioSource* source : pool) {
        if (!source->IsPlaying()) return source;
    }
    pool.push_back(AddSource(kind));
    return pool.back();
}

void AudioManager::PlayMusic(std::shared_ptr<const engine::AudioClip> clip) {
    if (!musicAudioSources) return;
    // Set before the clip comparison, so that asking for the clip already on the source also
    // brings it back to full volume.
    musicAudioSources->volume = 1;
    if (musicAudioSources->clip == clip) return;
    musicAudioSources->clip = std::move(clip);
    musicAudioSources->Play();
}

void AudioManager::PauseMusic() {
    if (musicAudioSources) musicAudioSources->Pause();
}

void AudioManager::ResumeMusic() {
    if (musicAudioSources) musicAudioSources->UnPause();
}

void AudioManager::DisableMusic(float fadeTime) {
    if (musicAudioSources) musicAudioSources->StartRoutine(FadeOut(fadeTime));
}

engine::Routine AudioManager::FadeOut(float fadeTime) {
    engine::AudioSource* music = musicAudioSources;
    // p is the faded share, from 0 to 1. A length of zero or less starts at 1 and skips the loop,
    // which also keeps the division below from seeing a zero.
    double p = fadeTime > 0 ? 0 : 1;  // no length: at once
    while (p < 1 - kFadeEpsilon) {
        p += engine::Time::UnscaledDeltaTime() / fadeTime;
        // With a fadeTime of 2 and frames of 0.5 seconds, p goes 0.25, 0.5, 0.75, 1 and the volume
        // 0.75, 0.5, 0.25, 0. The max keeps a long last frame from giving a negative volume.
        music->volume = static_cast<float>(std::max(0.0, 1 - p));
        co_await engine::Wait::NextFrame();
    }
    music->volume = 1;
    // With the clip gone, PlayMusic sees a difference even for the same track and starts it again.
    music->clip = nullptr;
    music->Stop();
}

void AudioManager::PlaySfxClip(std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip) {
        Log::Warning("AudioManager: PlaySfxClip without a clip");
        return;
    }
    engine::AudioSource* source = FreeSource(Kind::Sfx);
    source->loop = false;
    source->clip = std::move(clip);
    source->Play();
}

void AudioManager::PlayUiClip(std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip) {
        Log::Warning("AudioManager: PlayUiClip without a clip");
        return;
    }
    engine::AudioSource* source = FreeSource(Kind::Ui);
    // Looping is not touched here, since AddSource already turned it off for this pool.
    source->clip = std::move(clip);
    source->Play();
}

void AudioManager::PauseSfx() {
    // Sources that FreeSource added later are in this list too, so they pause with the rest.
    for (engine::AudioSource* source : sfxAudioSources) source->Pause();
}

void AudioManager::ResumeSfx() {
    for (engine::AudioSource* source : sfxAudioSources) source->UnPause();
}

void AudioManager::SetParameter(const char* parameter, bool muted) {
    if (!audioMixer) {
        Log::Warning(std::string("AudioManager: no mixer to set '") + parameter + "' on");
        return;
    }
    // Reads the switches only for a muted group; the callers check that they are set before coming
    // here.
    audioMixer->SetFloat(parameter, muted ? switches->MuteAudio() : 0.0f);
}

void AudioManager::ToggleAudioMixerMusic() {
    if (!switches) {
        Log::Warning("AudioManager: no player settings to switch the music in");
        return;
    }
    // The record is flipped first and then read back for the mixer, so the mixer follows what was
    // stored. Without a mixer the switch still changes.
    switches->SetMuteMusic(!switches->MuteMusic());
    SetParameter(kVolumeMusic, switches->MuteMusic());
}

void AudioManager::ToggleAudioMixerSfx() {
    if (!switches) {
        Log::Warning("AudioManager: no player settings to switch the sound effects in");
        return;
    }
    switches->SetMuteSFX(!switches->MuteSFX());
    // One switch drives two groups, so effects and interface sounds are muted together.
    SetParameter(kVolumeSfx, switches->MuteSFX());
    SetParameter(kVolumeUi, switches->MuteSFX());
}

// Only reads the switches, so unlike the toggles it can run repeatedly without changing the
// record.
void AudioManager::Init() {
    if (!switches) {
        Log::Warning("AudioManager: no player settings; the mixer keeps its stored volumes");
        return;
    }
    SetParameter(kVolumeMusic, switches->MuteMusic());
    SetParameter(kVolumeSfx, switches->MuteSFX());
    SetParameter(kVolumeUi, switches->MuteSFX());
    // Raised after all three parameters are set; the early return above raises nothing.
    if (OnAudioManagerInit.HasListeners()) OnAudioManagerInit.Raise();
}
