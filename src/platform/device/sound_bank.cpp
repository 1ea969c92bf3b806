// In-memory sounds by clip name.
#include "platform/device/sound_bank.h"

#include <map>
#include <mutex>

#include "platform/device/log.h"

namespace {

// Keeps the program's sounds in one process-wide map behind one mutex, each name tied to a clip
// object and its WAV bytes or a maker for them. Both ways of registering end in Put, which builds
// the clip and files the entry. Wav runs a waiting maker on the first request and keeps what it
// gives. WavSeconds is the shared format check: bytes given up front pass it before they are
// filed, made ones when they are made.
struct Entry {
    std::shared_ptr<const engine::AudioClip> clip;
    std::vector<uint8_t> wav;
    // Until the WAV is made.
    std::function<std::vector<uint8_t>()> make;
};

struct Bank {
    // Guards `entries`.
    std::mutex lock;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, Entry, std::less<>> entries;
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

// Does no bounds check, so the caller must know that `count` bytes (at most 4) exist from `at`.
// The bytes 0x22 0x56 read as 0x5622, which is 22050.
uint32_t ReadLittleEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

bool TagAt(const std::vector<uint8_t>& bytes, size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Files the entry under its clip's name, replacing any earlier one.
std::shared_ptr<const engine::AudioClip> Put(std::string name, float seconds, Entry entry) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = seconds;
    entry.clip = clip;
    Bank& bank = TheBank();
    std::lock_guard guard(bank.lock);
    bank.entries[std::move(name)] = std::move(entry);
    return clip;
}

}  // namespace

float SoundBank::WavSeconds(const std::vector<uint8_t>& wav) {
    // The size at offset 4 is not looked at; the walk below is bounded by the real byte count.
    if (wav.size() < 12 || !TagAt(wav, 0, "RIFF") || !TagAt(wav, 8, "WAVE")) return -1;
    uint32_t rate = 0;
    uint32_t channels = 0;
    uint32_t bits = 0;
    size_t at = 12;
    while (at + 8 <= wav.size()) {
        // Chunks other than these two are stepped over, but the format must come before the data,
        // or rate is still 0 and the result is -1.
        const uint32_t size = ReadLittleEndian(wav, at + 4, 4);
        const size_t body = at + 8;
        if (TagAt(wav, at, "fmt ") && size >= 16 && body + 16 <= wav.size()) {
            if (ReadLittleEndian(wav, body, 2) != 1) return -1;  // PCM only
            channels = ReadLittleEndian(wav, body + 2, 2);
            rate = ReadLittleEndian(wav, body + 4, 4);
            bits = ReadLittleEndian(wav, body + 14, 2);
        } else if (TagAt(wav, at, "data")) {
            if (rate == 0 || channels == 0 || bits != 16 || body + size > wav.size()) return -1;
            // 44100 data bytes at 22050 Hz mono give 44100 / (22050 * 1 * 2) = 1 second.
            return static_cast<float>(size) / static_cast<float>(rate * channels * 2);
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return -1;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Register(std::string name, std::vector<uint8_t> wav) {
    const float seconds = WavSeconds(wav);
    if (seconds < 0) {
        Log::Warning("SoundBank: '" + name + "' is not a 16-bit PCM WAV; not registered");
        return nullptr;
    }
    return Put(std::move(name), seconds, Entry{nullptr, std::move(wav), nullptr});
}

std::shared_ptr<const engine::AudioClip> SoundBank::RegisterMadeOnUse(std::string name, float seconds,
                                                                      std::function<std::vector<uint8_t>()> make) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0) || !make) {
        Log::Warning("SoundBank: '" + name + "' has no length or no maker; not registered");
        return nullptr;
    }
    return Put(std::move(name), seconds, Entry{nullptr, {}, std::move(make)});
}

std::shared_ptr<const engine::AudioClip> SoundBank::Clip(std::string_view name) {
    Bank& bank = TheBank();
    std::lock_guard guard(bank.lock);
    auto it = bank.entries.find(name);
    return it == bank.entries.end() ? nullptr : it->second.clip;
}

const std::vector<uint8_t>* SoundBank::Wav(std::string_view name) {
    Bank& bank = TheBank();
    std::lock_guard guard(bank.lock);
    auto it = bank.entries.find(name);
    if (it == bank.entries.end()) return nullptr;
    Entry& entry = it->second;
    if (entry.make) {
        // Runs with the bank locked, so a maker must not call back into Put, Clip, Wav or Names.
        entry.wav = entry.make();
        // Cleared before the check, so a maker whose bytes are refused is not run again.
        entry.make = nullptr;
        if (WavSeconds(entry.wav) < 0) {
            Log::Warning("SoundBank: '" + std::string(name) + "' made no 16-bit PCM WAV; it stays silent");
            entry.wav.clear();
        }
    }
    // Points into the map's own entry, which stays in place as other names are added; registering
    // this name again changes the bytes behind it.
    return entry.wav.empty() ? nullptr : &entry.wav;
}

std::vector<std::string> SoundBank::Names() {
    Bank& bank = TheBank();
    std::lock_guard guard(bank.lock);
    std::vector<std::string> names;
    for (const auto& [name, entry] : bank.entries) names.push_back(name);
    return names;
}
