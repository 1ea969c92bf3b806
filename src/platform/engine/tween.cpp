/*
 * Turns calls on a handle into edits of the shared core that the frame pass advances. Each call
 * first locks the weak pointer through Core(), so on an ended tween setters change nothing and
 * still return the handle for chaining. The sequence builders append items with absolute start
 * times and stretch the duration to cover them, which is where the next Append begins.
 */
#include "platform/engine/tween.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/engine/object.h"
#include "platform/engine/tween_core.h"

namespace engine {

using tweening::SequenceCore;
using tweening::TweenCore;

// Null for text and number ids as well as for a null pointer, so the target comparison in Matches
// is skipped for them.
const void* TweenId::Pointer() const {
    auto* p = std::get_if<const void*>(&value);
    return p ? *p : nullptr;
}

// An ended core can stay in the running list until it is compacted, so a successful lock is not
// enough and the dead flag is checked too.
std::shared_ptr<TweenCore> Tween::Core() const {
    auto c = core.lock();
    return c && !c->dead ? c : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Core()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = Core()) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto c = Core()) {
        // Any negative count becomes -1 and zero becomes one pass: -5 gives -1, 0 gives 1.
        c->loops = count < 0 ? -1 : std::max(1, count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto c = Core()) c->unscaled = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (auto c = Core()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto c = Core()) c->target = target;
    return *this;
}

Tween& Tween::SetLink(Object* owner) {
    if (auto c = Core(); c && owner) {
        c->linked = true;
        c->link = Ref<Object>(owner).Life();
        // LinksAlive skips its check while no object has been destroyed since the last one;
        // without this, a link that had already expired could go unnoticed.
        c->ForgetLinksSeen();
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Core()) c->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto c = Core()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto c = Core()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto c = Core()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = Core();
    if (!c) return;
    if (c->nested) {
        Log::Warning("A tween inside a sequence is killed only with its sequence");
        return;
    }
    // Endless loops have an infinite total, so there is no end to jump to. A callback run here may
    // kill the tween itself; Die then returns at once, and OnKill still runs only once.
    if (complete && c->loops >= 0) c->MoveTo(c->Total());
    c->Die(false);
}

void Tween::Pause() {
    if (auto c = Core()) c->paused = true;
}

void Tween::Play() {
    if (auto c = Core()) c->paused = false;
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

bool Tween::IsPlaying() const {
    auto c = Core();
    return c && !c->paused;
}

float Tween::Duration(bool includeLoops) const {
    auto c = Core();
    if (!c) return 0;
    if (!includeLoops) return static_cast<float>(c->duration);
    // With delay 0.5, duration 2 and 3 loops this gives 6.5; without loops the answer is 2, delay
    // left out.
    return c->loops < 0 ? -1.0f : static_cast<float>(c->Total());
}

float Tween::Elapsed() const {
    auto c = Core();
    return c ? static_cast<float>(c->position) : 0.0f;
}

// ---------------------------------------------------------------- sequences

bool Sequence::Place(const Tween& tween, double at, const char* what) {
    auto sequence = std::static_pointer_cast<SequenceCore>(Core());
    if (!sequence) return false;
    if (sequence->started) {
        Log::Warning(std::string("Sequence already playing: ") + what + " ignored");
        return false;
    }
    auto child = tween.Core();
    // A sequence holding itself would also be an ownership cycle.
    if (!child || child->nested || child->started || child == sequence) {
        Log::Warning(std::string("Sequence ") + what + " ignored: the tween is gone, playing or in a sequence");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("A tween looping without end plays once inside a sequence");
        // An infinite total would make the sequence's own duration infinite.
        child->loops = 1;
    }
    // The frame pass now skips the child and drops it from the running list; the item's shared
    // pointer keeps it alive.
    child->nested = true;
    sequence->items.push_back({at, child, {}});
    sequence->ForgetLinksSeen();  // the new item's link may already be gone
    sequence->begunSorted = false;
    sequence->lastStart = at;
    // A 2 s Append at 0 followed by a 3 s Join gives max(2, 0 + 3) = 3, so the next Append starts
    // at 3.
    sequence->duration = std::max(sequence->duration, at + child->Total());
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto s = std::static_pointer_cast<SequenceCore>(Core())) Place(tween, s->duration, "Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = std::static_pointer_cast<SequenceCore>(Core())) Place(tween, s->lastStart, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    Place(tween, std::max(0.0f, atTime), "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto s = std::static_pointer_cast<SequenceCore>(Core());
    // No item is added and lastStart stays, so a later Join still lines up with the last tween.
    if (s && !s->started) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto s = std::static_pointer_cast<SequenceCore>(Core()))
        InsertCallback(static_cast<float>(s->duration), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    auto s = std::static_pointer_cast<SequenceCore>(Core());
    if (!s) return *this;
    if (s->started) {
        Log::Warning("Sequence already playing: callback ignored");
        return *this;
    }
    double at = std::max(0.0f, atTime);
    // The null tween marks the item as a callback. Begin's sort is stable, so items with equal
    // times keep the order they were added in.
    s->items.push_back({at, nullptr, std::move(callback)});
    s->begunSorted = false;
    s->duration = std::max(s->duration, at);
    return *this;
}

}  // namespace engine
