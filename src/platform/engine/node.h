#pragma once
// A named object of the scene tree: active flag, transform, children and components. A node either
// belongs to a scene (hooks run, routines may start) or is detached, being built by a template.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Component;
class Scene;
struct TemplateOrigin;

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // A new empty node in the world: under parent, or a root of the active scene.
    static Node* Create(std::string name, Node* parent = nullptr);
    // A new child: in the world when this node is, detached otherwise.
    Node* AddChild(std::string name);

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    std::string Path() const;

    // Activation: active in the hierarchy needs this node and every ancestor active.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool InScene() const { return scene != nullptr; }
    Scene* GetScene() const { return scene; }

    // Hierarchy.
    Node* Parent() const { return parent; }
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Node* Child(int index) const {
        if (index < 0 || index >= ChildCount()) return nullptr;
        return children[static_cast<size_t>(index)].get();
    }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Relative path of child names, "Panel/Button"; null when missing.
    Node* Find(std::string_view path) const;
    // Depth-first search of the subtree (this node excluded) by name.
    Node* FindDeep(std::string_view childName) const;

    // Transform: 2D rotation about z in degrees; world values follow the parent chain.
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) {
        localPosition = p;
        MarkMoved();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) {
        localScale = s;
        MarkMoved();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        localRotation = degrees;
        MarkMoved();
    }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Interface rectangles on this node keep their worked-out size while RectStamp() holds the value it had then.
    // The stamp moves when the node changes parent, when its parent's components change, and when MarkRectsDirty
    // runs here or on an ancestor. A node whose stamp moved since its rectangles were last worked out has a subtree
    // that moved too, so marking stops there (a node without rectangles stops it as well: nothing below anchors
    // through it).
    uint32_t RectStamp() const { return rectStamp; }
    // A rectangle here was worked out under the current stamp, so the next change must move it.
    void RectsWorkedOut() const { rectsStale = false; }
    // A rectangle here changed shape: it and everything anchored in it are worked out again.
    void MarkRectsDirty();
    // The first rectangle of this node may have changed (a component came or went): the children anchor anew.
    void MarkChildRectsDirty();

    // Calls the handler of that name on every component of this node; false when none answered.
    bool SendMessage(std::string_view message);

    // Where this tree was built from, so it can be instantiated again.
    const std::shared_ptr<const TemplateOrigin>& Origin() const { return origin; }
    void SetOrigin(std::shared_ptr<const TemplateOrigin> o) { origin = std::move(o); }

private:
    // The world position, rotation and scale in one walk up the tree, with the same arithmetic as each alone.
    struct WorldPlacement {
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    // The node's own kept placement, worked out first when stale.
    const WorldPlacement& World() const;
    // The placement is kept until this node's or an ancestor's transform or parent changes; a dirty node's
    // whole subtree is dirty, so marking stops at a node that already is.
    void MarkMoved();
    // The node has a new parent (also when the engine places an instantiated tree): its placement and its
    // rectangles are worked out again.
    void MarkWorldDirty() {
        MarkMoved();
        MarkRectsDirty();
    }

    friend class Engine;
    friend class Component;
    friend class Scene;
    friend class SceneManager;

    Component* AttachComponent(std::unique_ptr<Component> c);
    // The walk behind GetComponent, apart so the remembered hit stays small enough to inline.
    template <class T>
    T* FindComponent() const;
    std::unique_ptr<Node> TakeFromOwner();
    std::vector<std::unique_ptr<Node>>& Siblings();
    void SetSceneRecursive(Scene* s);

    std::string name;
    bool activeSelf = true;
    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec3 localPosition;
    Vec3 localScale = Vec3::One();
    float localRotation = 0;
    mutable WorldPlacement worldCache{};
    mutable bool worldDirty = true;
    uint32_t rectStamp = 0;
    mutable bool rectsStale = true;
    bool tearingDown = false;  // its components go before its children: no child needs to anchor anew
    // The last component found by type: rectangles ask their parent's every frame. Only hits are kept, so a
    // component added later cannot come before one; a removal forgets it.
    mutable const std::type_info* lookedUpType = nullptr;
    mutable void* lookedUp = nullptr;
    std::shared_ptr<const TemplateOrigin> origin;
};

// The component as a T, or null. Most look-ups ask for the component's own class: the name pointers of the two
// types match then, and the walk of the class tree is needed only for a base class or a miss.
template <class T>
T* ComponentAs(Component* c) {
    if (typeid(*c).name() == typeid(T).name()) return static_cast<T*>(c);
    // Nothing derives from a final type, so no cast is needed to know a component is not one (a scene-wide search
    // casts every component it passes).
    if constexpr (std::is_final_v<T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    return static_cast<T*>(AttachComponent(std::move(c)));
}

template <class T>
T* Node::GetComponent() const {
    if (lookedUpType == &typeid(T)) return static_cast<T*>(lookedUp);
    return FindComponent<T>();
}

template <class T>
T* Node::FindComponent() const {
    for (auto& c : components) {
        if (auto* t = ComponentAs<T>(c.get())) {
            lookedUpType = &typeid(T);
            lookedUp = t;
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy() && InScene()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children) {
        if (!includeInactive && !child->activeSelf) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeSelf) return out;
    for (auto& c : components) {
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    for (auto& child : children) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent) {
        if (auto* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace engine
