#pragma once
// The game's one sound service, kept across scenes: the current screen's music on one looping source, sound
// effects on a pool of effect sources and interface sounds on a pool of interface sources, all routed to the
// mixer's "Music", "Sfx" and "UI" groups. The player's two switches (music, sound effects) mute groups through
// the mixer's exposed volume parameters; nothing else about volume is adjustable. The pools grow by one source
// whenever every source is busy, so a sound never waits or fails for lack of one.
//
// Scene references (audioMixer and the three clips) are set before the object enters the scene.

#include <memory>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class AudioManager : public engine::Component {
public:
    // Where the manager reads and writes the player's two switches (the settings record's `muteMusic` and
    // `muteSFX`) and the mixer level of a muted group (the game settings' `muteAudio`). The root controller
    // provides it over the live player record.
    class Switches {
    public:
        virtual ~Switches() = default;
        virtual bool MuteMusic() = 0;
        virtual void SetMuteMusic(bool muted) = 0;
        virtual bool MuteSFX() = 0;
        virtual void SetMuteSFX(bool muted) = 0;
        virtual float MuteAudio() = 0;
    };

    static constexpr int kSfxSourcesAtStart = 10;
    static constexpr int kUiSourcesAtStart = 5;

    static engine::InstanceSlot<AudioManager> Instance;
    // Raised each time the mixer has been set from a new player record; raised only when someone listens.
    static engine::StaticEvent<> OnAudioManagerInit;

    // Scene references.
    std::shared_ptr<engine::AudioMixer> audioMixer;
    std::shared_ptr<const engine::AudioClip> clickSfx;
    std::shared_ptr<const engine::AudioClip> openSfx;
    std::shared_ptr<const engine::AudioClip> closeSfx;

    // Built at creation.
    engine::AudioSource* musicAudioSources = nullptr;  // the one music source
    std::vector<engine::AudioSource*> sfxAudioSources;
    std::vector<engine::AudioSource*> uiAudioSources;

    // The switches' source; not owned. Without one the mixer keeps the values stored in it.
    void SetSwitches(Switches* source) { switches = source; }
    // The creation's subscriptions: the settings window's two switch events and the save manager's new-record
    // event, handed over by the root controller that owns both. A later hand-over replaces the earlier one.
    void SubscribeEvents(engine::Event<>& onMusicSwitch, engine::Event<>& onSFXSwitch,
                         engine::Event<>& onNewPlayerData);

    // Volume 1; a clip other than the one on the source is put on it and started, the same clip plays on.
    void PlayMusic(std::shared_ptr<const engine::AudioClip> clip);
    void PauseMusic();
    void ResumeMusic();
    // Fades the music out over fadeTime seconds of real time (a paused game still fades), then removes the clip.
    void DisableMusic(float fadeTime);

    // Once, on a free effect source (looping off).
    void PlaySfxClip(std::shared_ptr<const engine::AudioClip> clip);
    // On a free interface source.
    void PlayUiClip(std::shared_ptr<const engine::AudioClip> clip);
    void PlayClickSfx() { PlaySfxClip(clickSfx); }
    void PlayOpenSfx() { PlaySfxClip(openSfx); }
    void PlayCloseSfx() { PlaySfxClip(closeSfx); }
    // Every effect source; interface sounds still play while the level is paused.
    void PauseSfx();
    void ResumeSfx();

    // Listeners of the settings window's switches: invert the switch in the record and set the mixer.
    void ToggleAudioMixerMusic();
    void ToggleAudioMixerSfx();
    // Listener of the save manager's new record: sets the mixer from the record's switches.
    void Init();

protected:
    // Becomes the instance, builds the sources and survives scene changes; a later copy destroys itself.
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Kind { Music, Sfx, Ui };

    engine::AudioSource* AddSource(Kind kind);
    engine::AudioSource* FreeSource(Kind kind);
    void SetParameter(const char* parameter, bool muted);
    engine::Routine FadeOut(float fadeTime);

    Switches* switches = nullptr;
    engine::SubscriptionSet subscriptions;
};
