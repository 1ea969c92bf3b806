#include "platform/engine/animation_stage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/reset_registry.h"

namespace engine {

namespace {

constexpr size_t kSystems = static_cast<size_t>(AnimationStage::System::Audio) + 1;
// A token names its system in its low bits, so Leave, Sleep and Wake search that system's list alone.
constexpr int kSystemBits = 3;
static_assert(kSystems <= (size_t{1} << kSystemBits));
size_t SystemOf(int token) {
    return static_cast<size_t>(token & ((1 << kSystemBits) - 1));
}

std::atomic<uint64_t> contentEdits{0};

// An awake entry's sleep mark: no count of edits reaches it.
constexpr uint64_t kAwake = ~uint64_t{0};

// What the pass reads of every entry comes first.
struct Entry {
    // Asleep: contentEdits when it went to sleep, so one compare passes over a sleeper while nothing was edited.
    uint64_t sleepMark = kAwake;
    // A member's own tick (call with self), or else a std::function on the heap, whose place stays put when the
    // list grows during the pass (the one running may be the one that makes others join).
    void (*call)(void*);
    void* self;
    int token;
    bool hasMember;
    // Left entries keep their tick until the pass ends: the one running may be the one leaving.
    bool left = false;
    Ref<Object> member;
    std::unique_ptr<std::function<void()>> tick;
};

struct StageState {
    // Entries joining during the pass may move the others: a tick is reached afresh by index each time, and nothing
    // of an entry is used once its tick has been called.
    std::array<std::vector<Entry>, kSystems> systems;
    int nextToken = 1;
    bool registered = false;
    // Some entry is marked left and waits to be dropped at the pass's end; most frames none is.
    bool anyLeft = false;
    // Every member was alive when this many objects had gone: until another goes, no member needs checking.
    uint64_t membersAliveAt = 0;
    // A reset (new engine, restart) leaves the old ticker behind; it sees a newer generation and removes itself.
    int generation = 0;
    bool ticking = false;

    StageState() {
        ResetRegistry::Register([this] {
            for (auto& list : systems) {
                if (ticking) {
                    for (auto& e : list) e.left = true;
                    anyLeft = true;
                } else {
                    list.clear();
                }
            }
            registered = false;
            ++generation;
        });
    }
};

StageState& State() {
    static StageState state;
    return state;
}

void RunStage(StageState& s) {
    s.ticking = true;
    const Engine& engine = Engine::Current();
    AnimationStage::pass = {true, engine.ScaledDelta(), engine.UnscaledDelta()};
    for (auto& list : s.systems) {
        // Entries that join during the pass run in it; only a tick can make the list grow, so it is read afresh
        // after each one.
        Entry* entries = list.data();
        size_t count = list.size();
        uint64_t edits = contentEdits.load(std::memory_order_relaxed);
        for (size_t i = 0; i < count; ++i) {
            Entry& e = entries[i];
            // Asleep since the last edit (a sleeping member that went is dropped after the pass), or left.
            if (e.sleepMark == edits || e.left) continue;
            e.sleepMark = kAwake;  // a sleeper from before the last edit wakes
            if (e.hasMember && Object::DestroyedCount() != s.membersAliveAt && !e.member) {
                e.left = true;
                s.anyLeft = true;
                continue;
            }
            if (e.call) {
                e.call(e.self);
            } else {
                (*e.tick)();
            }
            entries = list.data();
            count = list.size();
            edits = contentEdits.load(std::memory_order_relaxed);
        }
    }
    s.ticking = false;
    // An engine step inside a tick has ended its own pass: asking the engine is always right.
    AnimationStage::pass.on = false;
    if (Object::DestroyedCount() != s.membersAliveAt) {
        // Some object went: the members of that are gone leave now, and the rest are known alive again.
        const uint64_t destroyed = Object::DestroyedCount();
        for (auto& list : s.systems) {
            for (auto& e : list) {
                if (e.left || !e.hasMember || e.member) continue;
                e.left = true;
                s.anyLeft = true;
            }
        }
        s.membersAliveAt = destroyed;
    }
    if (!s.anyLeft) return;
    s.anyLeft = false;
    for (auto& list : s.systems) std::erase_if(list, [](const Entry& e) { return e.left; });
}

void EnsureRegistered() {
    auto& s = State();
    if (s.registered) return;
    s.registered = true;
    Engine& engine = Engine::Current();
    const int mine = s.generation;
    auto token = std::make_shared<int>(0);
    // The state is a static that outlives every engine's frames.
    StageState* state = &s;
    *token = engine.AddTicker(Engine::Stage::Animation, [mine, state, token] {
        if (state->generation != mine) {
            if (Engine::Exists()) Engine::Current().RemoveTicker(*token);
            return;
        }
        RunStage(*state);
    });
}

}  // namespace

namespace {
int Add(AnimationStage::System system, Object* member, void (*call)(void*), void* self,
        std::unique_ptr<std::function<void()>> tick, bool left) {
    auto& s = State();
    EnsureRegistered();
    const int token = (s.nextToken++ << kSystemBits) | static_cast<int>(system);
    s.anyLeft = s.anyLeft || left;
    s.systems[static_cast<size_t>(system)].push_back(
        {kAwake, call, self, token, member != nullptr, left, Ref<Object>(member), std::move(tick)});
    return token;
}
}  // namespace

int AnimationStage::Join(System system, Object* member, std::function<void()> tick) {
    const bool left = !tick;
    return Add(system, member, nullptr, nullptr, std::make_unique<std::function<void()>>(std::move(tick)), left);
}

int AnimationStage::Join(System system, Object* member, void (*tick)(void*), void* self) {
    return Add(system, member, tick, self, nullptr, tick == nullptr);
}

namespace {
// The entry of a token in its system's list, which holds its entries in the order they joined, so by token; null
// for none.
Entry* Find(int token) {
    if (token <= 0) return nullptr;
    if (SystemOf(token) >= kSystems) return nullptr;
    auto& list = State().systems[SystemOf(token)];
    auto it = std::lower_bound(list.begin(), list.end(), token, [](const Entry& e, int t) { return e.token < t; });
    return it != list.end() && it->token == token ? &*it : nullptr;
}

void SetAsleep(int token, bool asleep) {
    if (Entry* e = Find(token)) e->sleepMark = asleep ? contentEdits.load(std::memory_order_relaxed) : kAwake;
}
}  // namespace

void AnimationStage::Sleep(int token) {
    SetAsleep(token, true);
}

void AnimationStage::Wake(int token) {
    SetAsleep(token, false);
}

void AnimationStage::ContentChanged() {
    contentEdits.fetch_add(1, std::memory_order_relaxed);
}

void AnimationStage::Leave(int token) {
    Entry* found = Find(token);
    if (!found) return;
    auto& s = State();
    // During the pass the list is being walked; it is compacted when the pass ends.
    if (s.ticking) {
        found->left = true;
        s.anyLeft = true;
        return;
    }
    auto& list = s.systems[SystemOf(token)];
    list.erase(list.begin() + (found - list.data()));
}

double AnimationStage::DeltaOutsidePass(AnimationUpdateMode mode) {
    Engine& engine = Engine::Current();
    return mode == AnimationUpdateMode::UnscaledTime ? engine.UnscaledDelta() : engine.ScaledDelta();
}

}  // namespace engine
