#include "platform/engine/tween_core.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine::tweening {

namespace {

// Blends without clamping: back and elastic eases overshoot.
float Blend(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Blend(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
Vec3 Blend(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
Color Blend(Color a, Color b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

float Add(float a, float b) {
    return a + b;
}
Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

void Call(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback;  // the callback may replace or clear itself
    copy();
}

}  // namespace

double TweenCore::Total() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(1, loops);
}

bool TweenCore::LinksAlive() const {
    const uint64_t destroyed = Object::DestroyedCount();
    if (linksSeenAliveAt == destroyed) return true;
    if (!CheckLinks()) return false;
    linksSeenAliveAt = destroyed;
    return true;
}

bool TweenCore::CheckLinks() const {
    return !linked || !link.expired();
}

void TweenCore::Rewind() {
    position = 0;
    fresh = true;
    atEnd = false;
}

void TweenCore::Die(bool quietly) {
    if (dead) return;
    dead = true;
    if (auto* sequence = dynamic_cast<SequenceCore*>(this)) {
        for (auto& item : sequence->items) {
            if (item.tween) item.tween->Die(true);
        }
    }
    if (!quietly) Call(onKill);
}

void TweenCore::MoveTo(double p) {
    double total = Total();
    p = std::clamp(p, 0.0, total);
    if (p > total - kEpsilon) p = total;
    double prev = position;
    bool first = fresh;
    if (p == prev && !first) return;
    position = p;
    if (p + kEpsilon < delay) {
        // Within the delay: nothing shows, unless a backward pass brings a begun tween back to its start.
        if (begun && prev + kEpsilon >= delay) Segments(prev - delay, 0, false);
        return;
    }
    fresh = false;
    bool includeFrom = first;
    if (!begun) {
        begun = true;
        Begin();
        if (dead) return;
        includeFrom = true;
        prev = delay;
    }
    double from = std::max(0.0, prev - delay);
    double to = p - delay;
    if (to < from) atEnd = false;
    Segments(from, to, includeFrom);
    if (dead) return;
    Call(onUpdate);
    if (dead) return;
    if (to >= from && !atEnd && p >= total) {
        atEnd = true;
        Call(onComplete);
    }
}

void TweenCore::Segments(double from, double to, bool includeFrom) {
    const double d = duration;
    if (d <= kEpsilon) {
        Render(0, d, includeFrom);
        return;
    }
    const long last = loops < 0 ? std::numeric_limits<long>::max() : std::max(1, loops) - 1;
    // A single pass (most tweens): both ends lie in loop 0, so no loop needs finding.
    auto snap = [d](double l) {
        if (l > d - kEpsilon) l = d;
        if (l < kEpsilon) l = 0;
        return l;
    };
    if (last == 0) {
        Render(snap(std::clamp(from, 0.0, d)), snap(std::clamp(to, 0.0, d)), includeFrom);
        return;
    }
    // The loop holding x: moving up, a loop boundary belongs to the loop it starts; moving down, to the one it ends.
    auto loopAt = [&](double x, bool down) {
        double k = down ? std::ceil((x - kEpsilon) / d) - 1 : std::floor((x + kEpsilon) / d);
        return std::clamp(static_cast<long>(std::max(0.0, k)), 0L, last);
    };
    auto local = [&](long k, double x) {
        double l = snap(std::clamp(x - static_cast<double>(k) * d, 0.0, d));
        return loopType == LoopType::Yoyo && k % 2 == 1 ? d - l : l;
    };
    if (to >= from) {
        long k0 = loopAt(from, false);
        long k1 = loopAt(to, false);
        for (long k = k0; k <= k1; ++k) {
            if (k > k0 && loopType == LoopType::Restart) LoopStarted();
            double a = k == k0 ? from : static_cast<double>(k) * d;
            double b = k == k1 ? to : static_cast<double>(k + 1) * d;
            Render(local(k, a), local(k, b), k == k0 ? includeFrom : true);
            if (dead) return;
        }
    } else {
        long k0 = loopAt(from, true);
        long k1 = loopAt(to, false);
        for (long k = k0; k >= k1; --k) {
            double a = k == k0 ? from : static_cast<double>(k + 1) * d;
            double b = k == k1 ? to : static_cast<double>(k) * d;
            Render(local(k, a), local(k, b), k == k0 ? includeFrom : true);
            if (dead) return;
        }
    }
}

// ---------------------------------------------------------------- values

template <class T>
void ValueTween<T>::Begin() {
    start = getter ? getter() : T{};
    finish = relative ? Add(start, end) : end;
}

template <class T>
void ValueTween<T>::Render(double /*from*/, double to, bool /*includeFrom*/) {
    if (!LinksAlive() || !setter) return;
    float t = duration > kEpsilon ? static_cast<float>(to / duration) : 1.0f;
    float eased = EaseValue(ease, t);
    setter(shape ? shape(start, finish, eased) : Blend(start, finish, eased));
}

template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

// ---------------------------------------------------------------- sequences

bool SequenceCore::CheckLinks() const {
    if (!TweenCore::CheckLinks()) return false;
    return std::all_of(items.begin(), items.end(), [](const Item& i) { return !i.tween || i.tween->LinksAlive(); });
}

void SequenceCore::Begin() {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    begunSorted = true;
}

void SequenceCore::LoopStarted() {
    for (auto& item : items) {
        if (item.tween) item.tween->Rewind();
    }
}

namespace {

// Moves a sequence's tween along, or calls its callback if crossed. Runs for every item of every playing sequence,
// every frame: inlined in both of the sequence's walks.
[[gnu::always_inline]] inline void Visit(SequenceCore::Item& item, double from, double to, bool includeFrom,
                                         bool forward) {
    if (item.tween) {
        double s = item.at;
        double span = item.tween->Total();
        bool touched =
            forward ? s <= to + kEpsilon && (s + span > from + kEpsilon || (includeFrom && s + span >= from - kEpsilon))
                    : s + span >= to - kEpsilon && (s < from - kEpsilon || (includeFrom && s <= from + kEpsilon));
        if (touched) item.tween->MoveTo(std::clamp(to - s, 0.0, span));
    } else {
        double c = item.at;
        bool crossed = forward ? (includeFrom ? c >= from - kEpsilon : c > from + kEpsilon) && c <= to + kEpsilon
                               : (includeFrom ? c <= from + kEpsilon : c < from - kEpsilon) && c >= to - kEpsilon;
        if (crossed) Call(item.callback);
    }
}

}  // namespace

void SequenceCore::Render(double from, double to, bool includeFrom) {
    const bool forward = to >= from;
    // Items are visited by start time (forwards) or the other way round (a Yoyo loop playing back).
    if (forward) {
        for (size_t i = 0; i < items.size(); ++i) {
            // Sorted by start once begun: an item starting past `to` is neither touched nor crossed, nor any after it.
            if (begunSorted && items[i].at > to + kEpsilon) return;
            Visit(items[i], from, to, includeFrom, true);
            if (dead) return;
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            Visit(items[i], from, to, includeFrom, false);
            if (dead) return;
        }
    }
}

}  // namespace engine::tweening
