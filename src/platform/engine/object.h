#pragma once
// Base of nodes and components: an identity that handles can test for liveness, so a reference to a
// destroyed object reads as empty instead of dangling.

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        destroyedCount.fetch_add(1, std::memory_order_relaxed);
        if (watchedCount) ForgetWatched(this);
    }

    // Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroying() const { return destroying; }

    // How many objects have gone so far. While it stands still, an object seen alive is still alive: a per-frame
    // walk over many handles can skip their liveness checks (each a read of a block elsewhere on the heap).
    static uint64_t DestroyedCount() { return destroyedCount.load(std::memory_order_relaxed); }

protected:
    Object() = default;

private:
    template <class T>
    friend class Ref;
    friend class ObjectWatch;
    friend class Node;
    friend class Component;
    friend class Engine;

    static void ForgetWatched(const Object* gone) {
        for (int i = 0; i < watchedCount; ++i) {
            if (watched[i] == gone) watched[i] = nullptr;
        }
    }

    std::shared_ptr<int> life = std::make_shared<int>(0);
    bool destroying = false;
    static inline std::atomic<uint64_t> destroyedCount{0};
    // The objects this thread's ObjectWatch guards are watching, innermost last.
    static constexpr int kWatchDepth = 64;
    static inline thread_local const Object* watched[kWatchDepth] = {};
    static inline thread_local int watchedCount = 0;
};

// Tells a walk through hooks whether the object it is on was destroyed by one of them, without a handle: the
// destructor clears its place on a small stack, where a handle's check would read a block elsewhere on the heap.
// Only as a local variable (the watches of a thread end in the reverse order of their start).
class ObjectWatch {
public:
    explicit ObjectWatch(const Object* object) {
        if (Object::watchedCount < Object::kWatchDepth) {
            slot = Object::watchedCount++;
            Object::watched[slot] = object;
        } else {
            life = object->life;  // deeper than the stack: a handle instead
        }
    }
    ~ObjectWatch() {
        if (slot >= 0) --Object::watchedCount;
    }
    ObjectWatch(const ObjectWatch&) = delete;
    ObjectWatch& operator=(const ObjectWatch&) = delete;

    bool Alive() const { return slot >= 0 ? Object::watched[slot] != nullptr : !life.expired(); }

private:
    int slot = -1;
    std::weak_ptr<int> life;
};

// Non-owning handle to a node or component; empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}          // NOLINT
    Ref(T* object) : ptr(object) {  // NOLINT
        if (object) life = static_cast<const Object*>(object)->life;
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return life.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    std::weak_ptr<int> Life() const { return life; }

private:
    T* ptr = nullptr;
    std::weak_ptr<int> life;
};

}  // namespace engine
