#pragma once
// Multicast events. A handler is added with a Subscription token that removes it when reset or
// destroyed, so a handler owned by a destroyed object is never called. Handlers added during a raise
// wait for the next raise; handlers removed during a raise are skipped at once.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/reset_registry.h"

namespace engine {

class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> remove) : remove(std::move(remove)) {}  // NOLINT
    Subscription(Subscription&& other) noexcept : remove(std::exchange(other.remove, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove = std::exchange(other.remove, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (remove) std::exchange(remove, nullptr)();
    }
    bool Active() const { return static_cast<bool>(remove); }

private:
    std::function<void()> remove;
};

// Several subscriptions that end together (a component's handlers while it is enabled).
class SubscriptionSet {
public:
    void Add(Subscription s) { items.push_back(std::move(s)); }
    SubscriptionSet& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Reset() { items.clear(); }
    bool Empty() const { return items.empty(); }

private:
    std::vector<Subscription> items;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : impl(std::make_shared<Impl>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        impl->entries.push_back(entry);
        std::weak_ptr<Impl> weakImpl = impl;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakImpl, weakEntry] {
            auto i = weakImpl.lock();
            auto e = weakEntry.lock();
            if (!i || !e) return;
            e->alive = false;
            i->Compact();
        });
    }

    void Raise(Args... args) {
        auto keep = impl;  // a handler may destroy the owner of the event
        size_t count = keep->entries.size();
        ++keep->raising;
        for (size_t i = 0; i < count && i < keep->entries.size(); ++i) {
            auto entry = keep->entries[i];
            if (entry->alive) entry->handler(args...);
        }
        --keep->raising;
        keep->Compact();
    }

    bool HasListeners() const {
        for (auto& e : impl->entries) {
            if (e->alive) return true;
        }
        return false;
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& e : impl->entries) n += e->alive ? 1 : 0;
        return n;
    }
    void Clear() {
        for (auto& e : impl->entries) e->alive = false;
        impl->Compact();
    }
    // Exchanges the handlers of two events; their subscriptions follow them (a control whose actions are taken
    // over by another component).
    void SwapHandlers(Event& other) noexcept { impl.swap(other.impl); }

private:
    struct Entry {
        Handler handler;
        bool alive;
    };
    struct Impl {
        std::vector<std::shared_ptr<Entry>> entries;
        int raising = 0;
        void Compact() {
            if (raising > 0) return;
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
        }
    };
    std::shared_ptr<Impl> impl;
};

// A class-level event: cleared by the reset registry between tests and on a restart of the game.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() {
        ResetRegistry::Register([this] { this->Clear(); });
    }
};

// The static Instance of a single-instance manager: cleared by the reset registry, and empty once
// the object is destroyed when it is a node or component. Only for objects of static storage.
template <class T>
class InstanceSlot {
public:
    InstanceSlot() {
        ResetRegistry::Register([this] { Set(nullptr); });
    }
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    T* Get() const {
        if (tracked && life.expired()) return nullptr;
        return object;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(T* instance) {
        object = instance;
        tracked = false;
        life.reset();
        if constexpr (std::is_base_of_v<Object, T>) {
            if (instance) {
                Ref<T> ref(instance);
                life = ref.Life();
                tracked = true;
            }
        }
    }
    // Clears only when the slot still holds this object (a destroyed duplicate must not clear the original).
    void ClearIf(const T* instance) {
        if (object == instance) Set(nullptr);
    }

private:
    T* object = nullptr;
    std::weak_ptr<int> life;
    bool tracked = false;
};

}  // namespace engine
