#include "platform/engine/tweens.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/engine/animation_stage.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/tween_core.h"

namespace engine {

using tweening::SequenceCore;
using tweening::TweenCore;
using tweening::ValueTween;

namespace {

struct TweenState {
    std::vector<std::shared_ptr<TweenCore>> running;
    // What a reset during the pass cleared: kept until the pass ends, as the tween being advanced may be among them.
    std::vector<std::shared_ptr<TweenCore>> retired;
    bool joined = false;
    bool ticking = false;

    TweenState() {
        ResetRegistry::Register([this] {
            // A new engine or a restart: no callback of the old world runs.
            if (ticking) std::move(running.begin(), running.end(), std::back_inserter(retired));
            running.clear();
            joined = false;
        });
    }
};

TweenState& State() {
    static TweenState state;
    return state;
}

bool Matches(const TweenCore& t, const TweenId& id) {
    if (id.Empty()) return false;
    return t.id == id || (id.Pointer() && t.target == id.Pointer());
}

void Compact() {
    auto& s = State();
    if (s.ticking) return;
    std::erase_if(s.running, [](const std::shared_ptr<TweenCore>& t) { return t->dead || t->nested; });
}

void TickAll() {
    auto& s = State();
    s.ticking = true;
    // Most frames no tween ends or goes into a sequence: the list is compacted only after one was seen to. One
    // ended by a later tween's callback is seen, and dropped, in the next pass.
    bool seenEnded = false;
    // Tweens created by callbacks during the pass join it (they were created before this stage ended).
    for (size_t i = 0; i < s.running.size(); ++i) {
        // Not copied: during the pass no tween is freed (Compact waits for its end, a reset retires the list).
        TweenCore* t = s.running[i].get();
        if (t->dead || t->nested) {
            seenEnded = true;
            continue;
        }
        if (!t->LinksAlive()) {
            t->Die(true);  // what it animates is gone, and so may be whatever its callbacks touch
            seenEnded = true;
            continue;
        }
        if (t->paused) continue;
        t->started = true;
        t->MoveTo(t->position +
                  AnimationStage::Delta(t->unscaled ? AnimationUpdateMode::UnscaledTime : AnimationUpdateMode::Normal));
        if (!t->dead && t->AtEnd()) t->Die(false);
        seenEnded = seenEnded || t->dead;
    }
    s.ticking = false;
    s.retired.clear();
    if (seenEnded) Compact();
}

std::shared_ptr<TweenCore> Run(std::shared_ptr<TweenCore> t) {
    auto& s = State();
    if (!s.joined) {
        s.joined = true;
        AnimationStage::Join(AnimationStage::System::Tweens, nullptr, TickAll);
    }
    s.running.push_back(t);
    return t;
}

// A wave that starts and ends at 0 with `swings` half-swings dying away linearly; those against the first swing
// are scaled by elasticity.
float PunchWave(float t, int swings, float elasticity) {
    float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t);
    if (wave < 0) wave *= elasticity;
    return (1 - t) * wave;
}

}  // namespace

template <class T>
Tween Tweens::MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->end = end;
    t->duration = std::max(0.0f, duration);
    return Tween(Run(t));
}

template Tween Tweens::MakeTo<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::MakeTo<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Tweens::MakeTo<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween Tweens::MakeTo<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeTo<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::Scale(Node* node, Vec3 end, float duration) {
    if (!node) return {};
    return MakeTo<Vec3>([node] { return node->LocalScale(); }, [node](Vec3 v) { node->SetLocalScale(v); }, end,
                        duration)
        .SetTarget(node)
        .SetLink(node);
}

Tween Tweens::Scale(Node* node, float end, float duration) {
    return Scale(node, Vec3(end, end, end), duration);
}

Tween Tweens::Move(Node* node, Vec3 worldEnd, float duration) {
    if (!node) return {};
    return MakeTo<Vec3>([node] { return node->Position(); }, [node](Vec3 v) { node->SetPosition(v); }, worldEnd,
                        duration)
        .SetTarget(node)
        .SetLink(node);
}

Tween Tweens::LocalMove(Node* node, Vec3 end, float duration) {
    if (!node) return {};
    return MakeTo<Vec3>([node] { return node->LocalPosition(); }, [node](Vec3 v) { node->SetLocalPosition(v); }, end,
                        duration)
        .SetTarget(node)
        .SetLink(node);
}

Tween Tweens::Rotate(Node* node, float degrees, float duration) {
    if (!node) return {};
    return MakeTo<float>([node] { return node->LocalRotation(); }, [node](float v) { node->SetLocalRotation(v); },
                         degrees, duration)
        .SetTarget(node)
        .SetLink(node);
}

Tween Tweens::PunchScale(Node* node, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!node) return {};
    Tween tween = Scale(node, punch, duration).SetEase(Ease::Linear);
    int swings = std::max(1, vibrato);
    float give = Clamp01(elasticity);
    auto core = std::static_pointer_cast<ValueTween<Vec3>>(tween.Core());
    core->shape = [swings, give](const Vec3& start, const Vec3& amount, float t) {
        return start + amount * PunchWave(t, swings, give);
    };
    return tween;
}

Sequence Tweens::NewSequence() {
    return Sequence(Run(std::make_shared<SequenceCore>()));
}

int Tweens::Kill(const TweenId& targetOrId, bool complete) {
    // Most calls find nothing to kill (a node stopping tweens it may not have): the list is only copied for a match.
    if (!IsTweening(targetOrId)) {
        Compact();
        return 0;
    }
    // Copied: completing a tween may create or kill others.
    auto list = State().running;
    int killed = 0;
    for (auto& t : list) {
        if (t->dead || t->nested || !Matches(*t, targetOrId)) continue;
        Tween(t).Kill(complete);
        ++killed;
    }
    Compact();
    return killed;
}

void Tweens::KillAll(bool complete) {
    auto list = State().running;
    for (auto& t : list) {
        if (!t->dead && !t->nested) Tween(t).Kill(complete);
    }
    Compact();
}

bool Tweens::IsTweening(const TweenId& targetOrId) {
    auto& list = State().running;
    return std::any_of(list.begin(), list.end(), [&](const std::shared_ptr<TweenCore>& t) {
        return !t->dead && !t->nested && Matches(*t, targetOrId);
    });
}

int Tweens::ActiveCount() {
    auto& list = State().running;
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const std::shared_ptr<TweenCore>& t) { return !t->dead && !t->nested; }));
}

}  // namespace engine
