// The installed answer, reset with the engine's single instances.
#include "data/content/running_level.h"

#include "platform/engine/component.h"
#include "platform/engine/reset_registry.h"

namespace {

struct Installed {
    engine::Ref<engine::Component> owner;
    std::function<const LevelDifficultySO*()> level;
};

Installed& Current() {
    // Built on first use. The reset is registered once, in the same first call, and empties the
    // object in place, so references to it stay valid.
    static Installed installed;
    static const int reset = engine::ResetRegistry::Register([] { installed = {}; });
    (void)reset;
    return installed;
}

}  // namespace

void RunningLevel::Set(engine::Component* owner, std::function<const LevelDifficultySO*()> level) {
    Current() = {owner, std::move(level)};
}

void RunningLevel::ClearIf(const engine::Component* owner) {
    // Only the current owner can clear, so a level that goes away after its successor called Set
    // does not wipe the successor's answer.
    if (Current().owner.Get() == owner) Current() = {};
}

const LevelDifficultySO* RunningLevel::Get() {
    const Installed& installed = Current();
    // The owner is tested before the call, since the function may use it; an empty std::function
    // would throw if called.
    return installed.owner && installed.level ? installed.level() : nullptr;
}
