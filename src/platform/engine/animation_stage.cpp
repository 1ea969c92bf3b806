#include "platform/engine/animation_stage.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/reset_registry.h"

namespace engine {

namespace {

constexpr size_t kSystems = static_cast<size_t>(AnimationStage::System::Audio) + 1;

struct Entry {
    int token;
    bool hasMember;
    Ref<Object> member;
    std::function<void()> tick;
    // Left entries keep their tick until the pass ends: the one running may be the one leaving.
    bool left = false;
};

struct StageState {
    // A deque, so that an entry joining during the pass does not move the tick that is running.
    std::array<std::deque<Entry>, kSystems> systems;
    int nextToken = 1;
    bool registered = false;
    // Some entry is marked left and waits to be dropped at the pass's end; most frames none is.
    bool anyLeft = false;
    // A reset (new engine, restart) leaves the old ticker behind; it sees a newer generation and removes itself.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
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
            ++*generation;
        });
    }
};

StageState& State() {
    static StageState state;
    return state;
}

void RunStage() {
    auto& s = State();
    s.ticking = true;
    for (auto& list : s.systems) {
        // Entries that join during the pass run in it; the list may grow, so index it afresh each time.
        for (size_t i = 0; i < list.size(); ++i) {
            Entry& e = list[i];
            if (e.left) continue;
            if (e.hasMember && !e.member) {
                e.left = true;
                s.anyLeft = true;
                continue;
            }
            e.tick();
        }
    }
    s.ticking = false;
    if (!s.anyLeft) return;
    s.anyLeft = false;
    for (auto& list : s.systems) std::erase_if(list, [](const Entry& e) { return e.left; });
}

void EnsureRegistered() {
    auto& s = State();
    if (s.registered) return;
    s.registered = true;
    Engine& engine = Engine::Current();
    int mine = *s.generation;
    std::weak_ptr<int> generation = s.generation;
    auto token = std::make_shared<int>(0);
    *token = engine.AddTicker(Engine::Stage::Animation, [mine, generation, token] {
        auto g = generation.lock();
        if (!g || *g != mine) {
            if (Engine::Exists()) Engine::Current().RemoveTicker(*token);
            return;
        }
        RunStage();
    });
}

}  // namespace

int AnimationStage::Join(System system, Object* member, std::function<void()> tick) {
    auto& s = State();
    EnsureRegistered();
    int token = s.nextToken++;
    const bool left = !tick;
    s.anyLeft = s.anyLeft || left;
    s.systems[static_cast<size_t>(system)].push_back(
        {token, member != nullptr, Ref<Object>(member), std::move(tick), left});
    return token;
}

void AnimationStage::Leave(int token) {
    if (token <= 0) return;
    auto& s = State();
    for (auto& list : s.systems) {
        auto it = std::find_if(list.begin(), list.end(), [token](const Entry& e) { return e.token == token; });
        if (it == list.end()) continue;
        // During the pass the list is being walked; it is compacted when the pass ends.
        if (s.ticking) {
            it->left = true;
            s.anyLeft = true;
        } else {
            list.erase(it);
        }
        return;  // tokens are never shared
    }
}

double AnimationStage::Delta(AnimationUpdateMode mode) {
    Engine& engine = Engine::Current();
    return mode == AnimationUpdateMode::UnscaledTime ? engine.UnscaledDelta() : engine.ScaledDelta();
}

}  // namespace engine
