/*
 * Plays a main clip and any number of one-shot sounds as numbered voices on the current output.
 * The source does its own timing: Tick adds the real-time step to each voice's position, and tells
 * the output to stop a voice whose clip has played out. One paused flag covers the main voice and
 * the one-shots alike. Voices exist only between enabling and disabling, since OnDisable leaves
 * the stage and stops them all.
 */
#include "platform/engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/device/log.h"
#include "platform/engine/animation_stage.h"
#include "platform/engine/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"

namespace engine {

namespace {

// Thirty steps of 1/60 s may sum to just under 0.5; the tolerance still ends a 0.5 s clip on the
// thirtieth step rather than a frame later.
constexpr double kEpsilon = 1e-6;

struct VoiceCounter {
    int next = 1;
    VoiceCounter() {
        ResetRegistry::Register([this] { next = 1; });
    }
};

int NextVoice() {
    static VoiceCounter counter;
    return counter.next++;
}

}  // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("Audio source on '") + (GetNode() ? GetNode()->Path() : "?") + "' cannot " + what +
                 " while disabled or inactive");
    return false;
}

float AudioSource::VolumeOf(const Voice& voice) const {
    // The source's volume is clamped before the scale is applied, so volume 2 with scale 0.5 gives
    // 0.5; a negative scale counts as 0.
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, voice.scale);
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<const AudioClip> sound, bool looping, float scale) {
    Voice v;
    v.id = NextVoice();
    v.clip = std::move(sound);
    v.loop = looping;
    v.scale = scale;
    v.startFrame = Engine::Current().Frame();
    // Tick compares against this value, so the output hears of a volume only when it changes.
    v.sentVolume = VolumeOf(v);
    AudioOutput::Current().Start(v.id, *v.clip, v.sentVolume, v.loop, outputAudioMixerGroup.get());
    // A one-shot started on a paused source is paused at once and waits with the others for
    // UnPause or Play.
    if (paused) AudioOutput::Current().SetPaused(v.id, true);
    return v;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (main) AudioOutput::Current().Stop(main->id);
    main.reset();
    paused = false;
    // Clearing the flag lets Tick advance the one-shots again, so the output has to resume them
    // too. They are not restarted.
    for (auto& v : oneShots) AudioOutput::Current().SetPaused(v.id, false);
    if (clip) main = StartVoice(clip, loop, 1);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called without a clip");
        return;
    }
    if (!CanPlay("play a one-shot sound")) return;
    oneShots.push_back(StartVoice(std::move(oneShot), false, volumeScale));
}

void AudioSource::Pause() {
    if (paused) return;
    paused = true;
    if (main) AudioOutput::Current().SetPaused(main->id, true);
    for (auto& v : oneShots) AudioOutput::Current().SetPaused(v.id, true);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    if (main) AudioOutput::Current().SetPaused(main->id, false);
    for (auto& v : oneShots) AudioOutput::Current().SetPaused(v.id, false);
}

void AudioSource::Stop() {
    if (main) AudioOutput::Current().Stop(main->id);
    for (auto& v : oneShots) AudioOutput::Current().Stop(v.id);
    main.reset();
    oneShots.clear();
    paused = false;
}

bool AudioSource::IsPlaying() const {
    return !paused && (main || !oneShots.empty());
}

float AudioSource::Time() const {
    return main ? static_cast<float>(main->position) : 0.0f;
}

void AudioSource::OnEnable() {
    stageToken = AnimationStage::Join(
        AnimationStage::System::Audio, this, [](void* self) { static_cast<AudioSource*>(self)->Tick(); }, this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    AnimationStage::Leave(stageToken);
    stageToken = 0;
    Stop();
}

void AudioSource::Tick() {
    if (paused) return;
    const int64_t frame = Engine::Current().Frame();
    const double step = Engine::Current().UnscaledDelta();
    // Advances a voice; false once it has played out.
    auto advance = [&](Voice& v) {
        // No time has passed yet in the frame a voice started, so its first step is added in the
        // next one.
        if (v.startFrame != frame) v.position += step;
        double length = v.clip->length;
        // A looping clip of length 0 takes the other branch and ends, which also keeps the
        // division below from dividing by zero.
        if (v.loop && length > 0) {
            // Drops whole loops and keeps the remainder: with length 0.5, position 1.2 becomes 1.2
            // - 0.5 * 2 = 0.2. The max catches a position that the tolerance wrapped slightly
            // early, which would come out just below 0.
            if (v.position + kEpsilon >= length)
                v.position = std::max(0.0, v.position - length * std::floor((v.position + kEpsilon) / length));
        } else if (v.position + kEpsilon >= length) {
            AudioOutput::Current().Stop(v.id);
            return false;
        }
        // Recomputed each tick, so changes to the public volume and mute fields reach voices that
        // are already playing.
        float now = VolumeOf(v);
        if (now != v.sentVolume) {
            v.sentVolume = now;
            AudioOutput::Current().SetVolume(v.id, now);
        }
        return true;
    };
    if (main) main->loop = loop;  // switching loop off lets the clip play out
    if (main && !advance(*main)) main.reset();
    // The predicate advances each voice as well as testing it, so every one-shot must pass through
    // it exactly once per tick.
    std::erase_if(oneShots, [&](Voice& v) { return !advance(v); });
}

}  // namespace engine
