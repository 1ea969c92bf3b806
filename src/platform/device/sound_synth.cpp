// The game's synthesised sounds and their WAV packing.
#include "platform/device/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Turns short descriptions of notes into samples and packs samples as a WAV. The functions at the
// end only build scores; rendering a score renders its lines one by one and sums them with
// MixInto, and ToWav converts the sum to 16-bit. Lengths and rendering both go through
// NoteSamples, which is what makes SampleCount agree with Render, so any change to the timing
// belongs there. Nothing is kept between calls.
constexpr double kTwoPi = 2 * std::numbers::pi;

// One period of the wave at phase 0..1.
float Shape(SoundSynth::Wave wave, double phase, uint32_t& noise) {
    switch (wave) {
        case SoundSynth::Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case SoundSynth::Wave::Square:
            return phase < 0.5 ? 0.6f : -0.6f;  // squares are loud: kept below the sine's peak
        case SoundSynth::Wave::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back, crossing 0 at 0.25 and 0.75.
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case SoundSynth::Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // the same hiss on every run
            // The top 24 bits, divided by 2^23, span 0 to just under 2; taking 1 away centres them
            // on zero.
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

float Semitones(float root, int semitones) {
    return root * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

// The samples of the note starting at `clock` seconds, which it moves past the note. Rounding each end to a sample
// keeps a long line of notes on the beat.
size_t NoteSamples(double& clock, const SoundSynth::Note& note) {
    // Two notes of 0.09 s are 1984.5 samples each: the first ends at 1985 and the second at 3969,
    // so they get 1985 and 1984 samples, where rounding each alone would give 3970 in all.
    const auto first = static_cast<size_t>(std::lround(clock * SoundSynth::kSampleRate));
    // A negative length counts as zero, so the clock never runs backwards.
    clock += std::max(0.0f, note.seconds);
    const auto last = static_cast<size_t>(std::lround(clock * SoundSynth::kSampleRate));
    return last > first ? last - first : 0;
}

}  // namespace

std::vector<float> SoundSynth::Render(const std::vector<Note>& notes) {
    std::vector<float> out;
    double clock = 0;
    uint32_t noise = 22222;
    out.reserve(SampleCount(notes));
    for (const Note& note : notes) {
        const size_t count = NoteSamples(clock, note);
        // Each note starts its wave afresh, while the noise state runs on through the whole line.
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // A single-sample note would divide 0 by 0 here, so it stays at the start pitch.
            const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
            const double hz = note.startHz + (note.endHz - note.startHz) * progress;
            double envelope = 1;
            if (note.attack > 0 && t < note.attack) envelope = t / note.attack;
            // The fade-out is measured back from the note's end. Where it overlaps the fade-in,
            // the lower of the two wins. With seconds 0.06 and release 0.036, at t = 0.042 there
            // is 0.018 left and the envelope is 0.5.
            const double left = note.seconds - t;
            if (note.release > 0 && left < note.release)
                envelope = std::min(envelope, std::max(0.0, left / note.release));
            out.push_back(note.volume * static_cast<float>(envelope) * Shape(note.wave, phase, noise));
            // Adding up the phase sample by sample, rather than computing it from t, keeps the
            // wave continuous while the pitch slides. At 441 Hz each sample adds 0.02, so a period
            // takes 50 samples.
            phase += hz / kSampleRate;
            // Shape compares the phase with 0.5 and expects it within 0..1.
            phase -= std::floor(phase);
        }
    }
    return out;
}

std::vector<float> SoundSynth::Render(const Score& score) {
    std::vector<float> out;
    out.reserve(SampleCount(score));
    // Sums are not limited here; loud overlaps can pass 1 and are clipped in ToWav.
    for (const Line& line : score) MixInto(out, Render(line.notes), line.at);
    return out;
}

size_t SoundSynth::SampleCount(const std::vector<Note>& notes) {
    double clock = 0;
    size_t count = 0;
    for (const Note& note : notes) count += NoteSamples(clock, note);
    return count;
}

size_t SoundSynth::SampleCount(const Score& score) {
    size_t count = 0;
    for (const Line& line : score) {
        // As MixInto, a line grows the sound to its start even without samples.
        count = std::max(count, line.at + SampleCount(line.notes));
    }
    return count;
}

void SoundSynth::MixInto(std::vector<float>& into, const std::vector<float>& sound, size_t at) {
    // Starting beyond the current end leaves silence in the gap.
    if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i];
}

std::vector<uint8_t> SoundSynth::ToWav(const std::vector<float>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav;
    // The header is 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // chunk's tag and size.
    wav.reserve(44 + dataBytes);
    auto tag = [&](const char* fourCharacters) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(fourCharacters[i]));
    };
    tag("RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the data.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(wav, 16, 4);               // format block size
    PutLittleEndian(wav, 1, 2);                // PCM
    PutLittleEndian(wav, 1, 2);                // mono
    PutLittleEndian(wav, kSampleRate, 4);      // samples per second
    PutLittleEndian(wav, kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(wav, 2, 2);                // bytes per sample frame
    PutLittleEndian(wav, 16, 2);               // bits per sample
    tag("data");
    PutLittleEndian(wav, dataBytes, 4);
    for (float s : samples) {
        // Clamping first keeps the result within int16_t: 1.5 becomes 32767 and -1 becomes -32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(wav, static_cast<uint16_t>(value), 2);
    }
    return wav;
}

// The pitch climbs by 15 percent over the note, and the fade-out takes the last 60 percent of it.
SoundSynth::Score SoundSynth::Blip(float hz, float seconds, Wave wave) {
    return {{{{hz, hz * 1.15f, seconds, wave, 0.45f, 0.002f, seconds * 0.6f}}}};
}

SoundSynth::Score SoundSynth::Ding(float hz) {
    std::vector<Note> strike = {{hz, hz, 0.09f, Wave::Sine, 0.5f, 0.002f, 0.05f}};
    // Must be taken before `strike` is moved from below. The strike has 1985 samples, so the
    // second tone enters at 1323, about 0.06 s in, while the first is already fading.
    const size_t ring = SampleCount(strike) * 2 / 3;
    return {{std::move(strike), 0}, {{{hz * 1.5f, hz * 1.5f, 0.35f, Wave::Sine, 0.45f, 0.002f, 0.3f}}, ring}};
}

SoundSynth::Score SoundSynth::Buzz() {
    // The slide from 180 to 90 Hz drops exactly one octave.
    return {{{{180, 90, 0.45f, Wave::Square, 0.55f, 0.01f, 0.15f}}}};
}

SoundSynth::Score SoundSynth::Jingle(const std::vector<float>& hz, float noteSeconds) {
    std::vector<Note> notes;
    for (size_t i = 0; i < hz.size(); ++i) {
        const bool last = i + 1 == hz.size();
        // The last note is held three times as long and fades over most of it: with 0.09 s notes
        // it lasts 0.27 s and fades for about 0.22 s. An empty list gives a line without samples.
        const float seconds = last ? noteSeconds * 3 : noteSeconds;
        notes.push_back({hz[i], hz[i], seconds, Wave::Square, 0.4f, 0.003f, last ? seconds * 0.8f : 0.02f});
    }
    return {{std::move(notes), 0}};
}

SoundSynth::Score SoundSynth::Hiss(float seconds, float volume) {
    // Noise ignores the phase, so the pitches stay 0. The swell takes 30 percent and the fade 50
    // percent; a 2 s hiss rises for 0.6 s, holds for 0.4 s and fades for 1 s.
    return {{{{0, 0, seconds, Wave::Noise, volume, seconds * 0.3f, seconds * 0.5f}}}};
}

SoundSynth::Score SoundSynth::MusicLoop(float root, int bars, float beatsPerMinute) {
    // The floor of 1 avoids dividing by zero. At 120 beats a minute a beat is 0.5 s, an eighth
    // 0.25 s and a bar 2 s.
    const float beat = 60.0f / std::max(1.0f, beatsPerMinute);
    const float eighth = beat / 2;
    // I - V - vi - IV, one chord a bar: the chord's root and its triad in semitones above the key.
    static constexpr int kChordRoots[] = {0, 7, 9, 5};
    static constexpr int kTriads[][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    // The lead, eight eighths a bar (semitones above the key's upper octave, -1 rests).
    static constexpr int kLead[][8] = {
        {4, 2, 0, 2, 4, 4, 4, -1}, {2, 2, 2, -1, 4, 7, 7, -1}, {9, 7, 4, 2, 0, 2, 4, -1}, {5, 4, 2, 4, 0, -1, 0, -1}};

    std::vector<Note> bass;
    std::vector<Note> chords;
    std::vector<Note> lead;
    for (int bar = 0; bar < std::max(1, bars); ++bar) {
        const int chord = bar % 4;
        for (int half = 0; half < 2; ++half) {
            const float hz = Semitones(root / 2, kChordRoots[chord]);
            // Two notes of two beats fill the bar just as eight eighths do, so all lines end
            // together and the loop has no ragged end.
            bass.push_back({hz, hz, beat * 2, Wave::Triangle, 0.35f, 0.01f, 0.12f});
        }
        for (int step = 0; step < 8; ++step) {
            // Chords stab on the off-beats.
            chords.push_back({0, 0, eighth, Wave::Sine, step % 2 == 1 ? 1.0f : 0.0f, 0.005f, eighth * 0.5f});
            const int degree = kLead[chord][step];
            // A rest still adds a silent note of full length, which keeps the notes after it on
            // the beat.
            const float hz = degree < 0 ? 0 : Semitones(root * 2, degree);
            lead.push_back({hz, hz, eighth, Wave::Square, degree < 0 ? 0.0f : 0.16f, 0.004f, eighth * 0.35f});
        }
    }

    Score music = {{std::move(bass), 0}, {std::move(lead), 0}};
    // Each stab is a triad: the three voices of every stab at their own pitches.
    for (int voice = 0; voice < 3; ++voice) {
        std::vector<Note> line = chords;
        for (size_t i = 0; i < line.size(); ++i) {
            // The notes were pushed eight to a bar, so i / 8 is the bar: note 17 lies in bar 2 and
            // takes the third chord.
            const int chord = static_cast<int>(i / 8) % 4;
            const float hz = Semitones(root, kTriads[chord][voice]);
            line[i].startHz = line[i].endHz = hz;
            // Silent on-beats stay at 0 and the stabs drop to 0.1. At worst the parts add up to
            // 0.35 bass, 0.096 lead (0.16 times the square's 0.6) and 0.3 chords, about 0.75, so
            // the tune is not clipped.
            line[i].volume *= 0.1f;
        }
        music.push_back({std::move(line), 0});
    }
    return music;
}
