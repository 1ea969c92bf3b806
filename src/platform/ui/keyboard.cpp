// Key state stamped with the frame a press belongs to.
#include "platform/ui/keyboard.h"

#include <array>
#include <cstdint>

#include "platform/engine/reset_registry.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
constexpr int kKeyCount = static_cast<int>(Key::Space) + 1;

struct KeyState {
    int64_t downFrame = -1;
    bool held = false;
};

// Set up before main, with nothing to construct: screens ask every frame, and a guarded local static would be tested
// on each call.
std::array<KeyState, kKeyCount> keys;
const int keysReset = ResetRegistry::Register([] { keys = {}; });

KeyState& Of(Key key) {
    return keys[static_cast<size_t>(key)];
}
}  // namespace

void Keyboard::Press(Key key) {
    KeyState& k = Of(key);
    if (k.held) return;
    k.held = true;
    k.downFrame = Time::FrameCount() + 1;
}

void Keyboard::Release(Key key) {
    Of(key).held = false;
}

bool Keyboard::GetKeyDown(Key key) {
    return Of(key).downFrame == Time::FrameCount();
}

bool Keyboard::GetKey(Key key) {
    const KeyState& k = Of(key);
    return k.downFrame == Time::FrameCount() || (k.held && k.downFrame <= Time::FrameCount());
}

}  // namespace engine
