/*
 * Builds and edits the scene tree and works out where each node stands in the world. A node is
 * owned by its parent's child list or by its scene's root list, while its parent and scene
 * pointers only point back. World placement is worked out on demand in World() and kept; setters
 * mark the subtree stale through MarkMoved. Changes that alter whether a node is active in its
 * scene are handed to the engine, after the tree and flags already hold their new state.
 */
#include "platform/engine/node.h"

#include <cmath>
#include <numbers>

#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace engine {

namespace {
// Turns x and y about the z axis and passes z through: (1, 0, 5) by 90 degrees gives about (0, 1,
// 5).
[[gnu::noinline]] Vec3 RotateBy(Vec3 v, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// Most nodes are not turned: that case costs no call.
inline Vec3 Rotate(Vec3 v, float degrees) {
    return degrees == 0 ? v : RotateBy(v, degrees);
}
}  // namespace

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    // Components go before children; neither runs hooks here (destruction ran them already).
    lookedUpType = nullptr;
    tearingDown = true;
    components.clear();
    children.clear();
}

Node* Node::Create(std::string name, Node* parent) {
    if (parent) return parent->AddChild(std::move(name));
    auto node = std::make_unique<Node>(std::move(name));
    Node* raw = node.get();
    Scene& scene = SceneManager::ActiveScene();
    raw->scene = &scene;
    scene.roots.push_back(std::move(node));
    return raw;
}

// The returned pointer stays good when the child list grows, because the list holds owning
// pointers and the node itself does not move.
Node* Node::AddChild(std::string childName) {
    auto node = std::make_unique<Node>(std::move(childName));
    Node* raw = node.get();
    raw->parent = this;
    raw->scene = scene;
    children.push_back(std::move(node));
    return raw;
}

std::string Node::Path() const {
    std::string path = name;
    for (Node* p = parent; p; p = p->parent) path = p->name + "/" + path;
    return "/" + path;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent) {
        if (!n->activeSelf) return false;
    }
    return true;
}

void Node::SetActive(bool active) {
    if (active == activeSelf) return;
    // Before and after differ only in this node's own flag: the ancestors are walked once.
    const bool ancestorsActive = !parent || parent->ActiveInHierarchy();
    const bool was = ancestorsActive && activeSelf;
    // The flag is written before the engine is called, so code run by that call already sees the
    // new state. Under an inactive parent both was and now are false, and only the flag changes.
    activeSelf = active;
    if (!scene) return;
    const bool now = ancestorsActive && active;
    Engine& e = Engine::Current();
    if (was && !now) e.DeactivateTree(this);
    if (!was && now) e.ActivateTree(this);
}

// A detached root gets one shared empty list, so callers must not insert without first finding the
// node in it.
std::vector<std::unique_ptr<Node>>& Node::Siblings() {
    if (parent) return parent->children;
    static std::vector<std::unique_ptr<Node>> none;
    return scene ? scene->roots : none;
}

int Node::SiblingIndex() const {
    auto& list = const_cast<Node*>(this)->Siblings();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    // Zero also means "not found", so a caller that needs certainty compares the entry, as
    // SetSiblingIndex does.
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& list = Siblings();
    int from = SiblingIndex();
    if (list.empty() || list[from].get() != this) return;
    // The index is the final place, counted after removal: in [A, B, C], moving A to 2 leaves [B,
    // C] and inserts at its end, giving [B, C, A]. The empty list was turned away above because
    // clamp needs a low bound no greater than the high one.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

// Hands ownership to the caller, or returns null for a detached root. The parent link is cut here
// but scene is left as it was; SetParent updates it once the node has a new owner.
std::unique_ptr<Node> Node::TakeFromOwner() {
    auto& list = Siblings();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            auto self = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            parent = nullptr;
            MarkWorldDirty();
            return self;
        }
    }
    return nullptr;
}

void Node::SetSceneRecursive(Scene* s) {
    // A subtree always shares its root's scene, so one already there needs no walk.
    if (scene == s) return;
    scene = s;
    for (auto& c : children) c->SetSceneRecursive(s);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Walking up from the new parent finds this node if the move would close a loop, in which case
    // the subtree would own itself. A null parent skips the walk.
    for (Node* p = newParent; p; p = p->parent) {
        if (p == this) {
            Log::Error("SetParent refused: '" + name + "' cannot become a child of its own subtree.");
            return;
        }
    }
    // Read before the move, since these values depend on the old parent chain.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool was = ActiveInHierarchy();
    Scene* oldScene = scene;

    auto self = TakeFromOwner();
    if (!self) {
        // A detached root being adopted has no owner list; it is owned by nobody here.
        Log::Error("SetParent refused: '" + name + "' is a detached root; use Instantiate or AddChild.");
        return;
    }
    parent = newParent;
    MarkWorldDirty();
    if (newParent) {
        newParent->children.push_back(std::move(self));
        SetSceneRecursive(newParent->scene);
    } else {
        Scene* target = oldScene ? oldScene : &SceneManager::ActiveScene();
        target->roots.push_back(std::move(self));
        SetSceneRecursive(target);
    }
    // Local values are solved against the new parent: a world rotation of 90 under a parent at 30
    // becomes 60, and a world scale of 2 under 4 becomes 0.5. Otherwise the local values stay and
    // the node follows its new parent's placement.
    if (worldPositionStays) {
        SetPosition(worldPos);
        localRotation = worldRot - (parent ? parent->Rotation() : 0.0f);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
        MarkMoved();
    }
    if (!scene || IsDestroying()) return;
    bool now = ActiveInHierarchy();
    Engine& e = Engine::Current();
    // The active flags ignore the scene, so a child of a detached tree can read as active without
    // having been activated; oldScene tells the cases apart. A node active in a scene before and
    // after gets neither call.
    if (was && !now && oldScene) e.DeactivateTree(this);
    if ((!was || !oldScene) && now) e.ActivateTree(this);
}

// Takes the first child of each name and does not go back to try a namesake. Empty parts are
// skipped, so "Panel//Button" equals "Panel/Button" and an empty path gives this node.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : n->children) {
            if (c->name == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

Node* Node::FindDeep(std::string_view childName) const {
    for (auto& c : children) {
        if (c->name == childName) return c.get();
        // The first child's whole subtree is searched before the second child is tested, so a deep
        // match can win over a direct child.
        if (Node* found = c->FindDeep(childName)) return found;
    }
    return nullptr;
}

const Node::WorldPlacement& Node::World() const {
    if (!worldDirty) return worldCache;
    if (!parent) {
        worldCache = {localPosition, localRotation, localScale};
    } else {
        // Scale, then turn, then shift: under a parent at (10, 0) turned by 90 with scale 2, local
        // (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
        const WorldPlacement& p = parent->World();
        Vec3 scaled{localPosition.x * p.scale.x, localPosition.y * p.scale.y, localPosition.z * p.scale.z};
        worldCache = {p.position + Rotate(scaled, p.rotation),
                      localRotation + p.rotation,
                      {p.scale.x * localScale.x, p.scale.y * localScale.y, p.scale.z * localScale.z}};
    }
    // The parent was refreshed first, so a clean node has clean ancestors; MarkMoved depends on
    // this to stop early.
    worldDirty = false;
    return worldCache;
}

void Node::MarkMoved() {
    if (worldDirty) return;
    worldDirty = true;
    for (auto& child : children) child->MarkMoved();
}

void Node::MarkRectsDirty() {
    if (rectsStale) return;
    rectsStale = true;
    // Repeated marks raise the stamp once until RectsWorkedOut runs.
    ++rectStamp;
    for (auto& child : children) child->MarkRectsDirty();
}

void Node::MarkChildRectsDirty() {
    if (tearingDown) return;
    for (auto& child : children) child->MarkRectsDirty();
}

Vec3 Node::TransformPoint(Vec3 local) const {
    const WorldPlacement& w = World();
    Vec3 scaled{local.x * w.scale.x, local.y * w.scale.y, local.z * w.scale.z};
    return w.position + Rotate(scaled, w.rotation);
}

// Undoes TransformPoint in reverse order. An axis with zero scale cannot be undone and gives 0.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    const WorldPlacement& w = World();
    Vec3 s = w.scale;
    Vec3 v = Rotate(world - w.position, -w.rotation);
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vec3 Node::Position() const {
    return World().position;
}

void Node::SetPosition(Vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    MarkMoved();
}

// Angles add up without wrapping: 270 under 180 gives 450.
float Node::Rotation() const {
    return localRotation + (parent ? parent->Rotation() : 0.0f);
}

Vec3 Node::LossyScale() const {
    if (!parent) return localScale;
    Vec3 p = parent->LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node = this;
    components.push_back(std::move(c));
    MarkChildRectsDirty();
    if (scene && ActiveInHierarchy() && !IsDestroying()) {
        Engine& e = Engine::Current();
        e.AwakeComponent(raw);
        // Checked again because the awake call may have changed the node's or the component's
        // state.
        if (ActiveInHierarchy() && raw->enabled) e.EnableComponent(raw);
    }
    return raw;
}

bool Node::SendMessage(std::string_view message) {
    bool answered = false;
    // Goes by index and reads the size again each time, so a handler may add components; those
    // receive the message too.
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i]->HandleMessage(message)) answered = true;
    }
    return answered;
}

}  // namespace engine
