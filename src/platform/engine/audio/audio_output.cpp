/*
 * Holds the one output that sources play through, created as a recorder at first use and replaced
 * by Install, which destroys the previous output.
 */
#include "platform/engine/audio/audio_output.h"

#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/reset_registry.h"

namespace engine {

namespace {

struct OutputSlot {
    std::unique_ptr<AudioOutput> output = std::make_unique<AudioRecorder>();
    OutputSlot() {
        ResetRegistry::Register([this] {
            // The output is examined at each reset, not at registration, so this follows later
            // Install calls; other kinds of output are left alone.
            if (auto* recorder = dynamic_cast<AudioRecorder*>(output.get())) recorder->Clear();
        });
    }
};

OutputSlot& Slot() {
    static OutputSlot slot;
    return slot;
}

}  // namespace

AudioOutput& AudioOutput::Current() {
    return *Slot().output;
}

void AudioOutput::Install(std::unique_ptr<AudioOutput> output) {
    Slot().output = output ? std::move(output) : std::make_unique<AudioRecorder>();
}

}  // namespace engine
