/*
 * Keeps a process-wide map of reset callbacks under rising integer tokens, guarded by a mutex;
 * ResetAll copies it under the lock and calls the copies in token order after unlocking, so a
 * callback may register or unregister without deadlocking.
 */
#include "platform/engine/reset_registry.h"

#include <map>
#include <mutex>

namespace engine {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<int, std::function<void()>> resets;
    int next = 1;
};
Registry& Get() {
    static Registry registry;
    return registry;
}
}  // namespace

int ResetRegistry::Register(std::function<void()> reset) {
    auto& r = Get();
    std::lock_guard lock(r.mutex);
    int token = r.next++;
    r.resets.emplace(token, std::move(reset));
    return token;
}

void ResetRegistry::Unregister(int token) {
    auto& r = Get();
    std::lock_guard lock(r.mutex);
    r.resets.erase(token);
}

void ResetRegistry::ResetAll() {
    // A callback unregistered during this pass still runs from the copy.
    std::map<int, std::function<void()>> copy;
    {
        auto& r = Get();
        std::lock_guard lock(r.mutex);
        copy = r.resets;
    }
    for (auto& [token, reset] : copy) reset();
}

}  // namespace engine
