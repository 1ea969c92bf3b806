#pragma once
// Behaviour attached to a node. The engine calls the hooks below in a fixed order (see
// docs/ARCHITECTURE.md): Awake once when the node is first active in a scene, OnEnable at every
// activation, Start once before the first Update, then Update and LateUpdate every frame while the
// node is active and the component enabled.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class Node;

class Component : public Object {
public:
    ~Component() override;

    Node* GetNode() const { return node; }
    const std::string& NodeName() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine on this component; refused (empty handle, warning) while the node is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Operations named by animation events and messages (see Node::SendMessage).
    void OnMessage(std::string name, std::function<void()> handler);
    bool HandleMessage(std::string_view name);

protected:
    Component() = default;

    // Once, the first time the node is active in a scene (at instantiation when it is active).
    virtual void Awake() {}
    // Each time the component becomes enabled on an active node.
    virtual void OnEnable() {}
    // Once, at the next frame step, before the first Update.
    virtual void Start() {}
    // The base versions mark the component so the frame loop stops calling them.
    virtual void Update() { inheritsUpdate = true; }
    // After routines and animations of the frame.
    virtual void LateUpdate() { inheritsLateUpdate = true; }
    virtual void OnDisable() {}
    // When destroyed, only if Awake ran.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class Node;
    friend class Engine;

    Node* node = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not
    bool started = false;
    bool startQueued = false;
    bool inheritsUpdate = false;
    bool inheritsLateUpdate = false;
    int updateSlot = -1;
    int updateHookSlot = -1;  // places in the per-frame lists; -1 once the hook is known to be the base one
    int lateHookSlot = -1;
    std::vector<std::weak_ptr<RoutineTask>> routines;
    std::vector<std::pair<std::string, std::function<void()>>> messages;
};

}  // namespace engine

// Component::GetComponent needs the whole node.
#include "platform/engine/node.h"
