#pragma once
// A small synthesiser for the game's sounds, so the desktop build needs no sound files: notes of simple waves
// with a short fade in and out, laid one after another or mixed over each other, and the result packed as an
// in-memory WAV file (16-bit mono PCM) that the device's mixer decodes like any other. A sound is first a score,
// whose length is known without making a sample, so the game can name its sounds at start-up and make each one
// only when it is first played.

#include <cstddef>
#include <cstdint>
#include <vector>

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    enum class Wave { Sine, Square, Triangle, Noise };

    struct Note {
        float startHz = 440;
        float endHz = 440;  // the pitch slides linearly from startHz to endHz
        float seconds = 0.1f;
        Wave wave = Wave::Sine;
        float volume = 0.5f;  // 0..1; 0 makes a rest
        float attack = 0.005f;
        float release = 0.03f;
    };

    // A line of notes one after another, starting at sample `at` of the sound.
    struct Line {
        std::vector<Note> notes;
        size_t at = 0;
    };
    // Lines mixed over each other.
    using Score = std::vector<Line>;

    // Samples in -1..1 at kSampleRate: the notes one after another.
    static std::vector<float> Render(const std::vector<Note>& notes);
    static std::vector<float> Render(const Score& score);
    // The number of samples Render makes, without making them.
    static size_t SampleCount(const std::vector<Note>& notes);
    static size_t SampleCount(const Score& score);
    // Adds `sound` into `into` from sample `at` on, growing `into` as needed.
    static void MixInto(std::vector<float>& into, const std::vector<float>& sound, size_t at);
    static float Seconds(const std::vector<float>& samples) { return Seconds(samples.size()); }
    static float Seconds(const Score& score) { return Seconds(SampleCount(score)); }
    static float Seconds(size_t samples) { return static_cast<float>(samples) / kSampleRate; }

    // A whole WAV file (RIFF header and data); samples beyond -1..1 are clipped.
    static std::vector<uint8_t> ToWav(const std::vector<float>& samples);

    // The game's kinds of sound.
    // A short tap or click at a pitch.
    static Score Blip(float hz, float seconds = 0.06f, Wave wave = Wave::Square);
    // Two bright bell tones, a coin landing.
    static Score Ding(float hz = 1318.5f);
    // A low falling buzz, something went wrong.
    static Score Buzz();
    // A rising run of notes (frequencies), a reward or a win.
    static Score Jingle(const std::vector<float>& hz, float noteSeconds = 0.09f);
    // A noisy hiss that swells and fades: frying, boiling, pouring.
    static Score Hiss(float seconds, float volume = 0.25f);
    // A cheerful tune in a major key that loops seamlessly: bass, chords and a lead over `bars` bars of four
    // beats; `root` picks the key (Hz of the tonic).
    static Score MusicLoop(float root, int bars, float beatsPerMinute);
};
