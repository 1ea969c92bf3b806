/*
 * Passes a component's enable changes and routine calls on to the current engine and runs the
 * message handlers registered on it. While its node is outside a scene or inactive, a change of
 * the enabled flag is only stored. The engine then reads the flag when it activates the tree.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"

namespace engine {

Component::~Component() {
    // A component can outlive its engine, hence the check.
    if (!routines.empty() && Engine::Exists()) Engine::Current().StopAllRoutines(this);
}

const std::string& Component::NodeName() const {
    static const std::string none;
    return node ? node->Name() : none;
}

void Component::SetEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    if (!node || !node->InScene() || !node->ActiveInHierarchy() || IsDestroying()) return;
    Engine& e = Engine::Current();
    if (on) {
        e.AwakeComponent(this);
        e.EnableComponent(this);
    } else {
        e.DisableComponent(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && node && node->InScene() && node->ActiveInHierarchy() && !IsDestroying();
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().StopRoutine(handle.Task()); }

void Component::StopAllRoutines() { Engine::Current().StopAllRoutines(this); }

void Component::OnMessage(std::string name, std::function<void()> handler) {
    messages.emplace_back(std::move(name), std::move(handler));
}

bool Component::HandleMessage(std::string_view name) {
    bool answered = false;
    // Walked by index and called through a copy, because a handler may register another one and so
    // move the list.
    for (size_t i = 0; i < messages.size(); ++i) {
        if (messages[i].first == name) {
            auto handler = messages[i].second;
            handler();
            answered = true;
        }
    }
    return answered;
}

}  // namespace engine
