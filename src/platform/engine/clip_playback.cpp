#include "platform/engine/clip_playback.h"

#include <algorithm>
#include <cmath>

#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace engine {

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> c, bool looping, double startTime) {
    clip = std::move(c);
    double length = Length();
    loop = looping && length > 0;  // a looping clip without length would loop forever within one frame
    active = true;
    fresh = true;
    time = std::max(0.0, startTime);
    if (!loop) time = std::min(time, length);
    ++generation;
    quietUntil = -std::numeric_limits<double>::infinity();
}

void ClipPlayback::Clear() {
    clip.reset();
    active = false;
    fresh = true;
    time = 0;
    ++generation;
    quietUntil = -std::numeric_limits<double>::infinity();
}

double ClipPlayback::NormalizedTime() const {
    double length = Length();
    return length > 0 ? time / length : 1.0;
}

ClipPlayback::Step ClipPlayback::AdvanceCrossing(double dt) {
    Step step;
    if (!active) return step;
    double length = Length();
    double from = time;
    double to = time + std::max(0.0, dt);
    if (!loop) to = std::min(to, length);
    bool includeFrom = fresh;

    auto crossed = [&](double at) {
        bool afterFrom = includeFrom ? at >= from - kEpsilon : at > from + kEpsilon;
        return afterFrom && at <= to + kEpsilon;
    };
    // The loop counts are worked out once each: every playing clip advances every frame.
    auto wraps = [&](double t) { return static_cast<long>(std::floor((t + kEpsilon) / length)); };
    const long wrapsTo = loop ? wraps(to) : 0;
    if (clip && !clip->events.empty()) {
        long first = 0;
        long last = 0;
        if (loop) {
            first = std::max(0L, static_cast<long>(std::floor((from - kEpsilon) / length)));
            last = wrapsTo;
        }
        for (long k = first; k <= last; ++k) {
            for (const auto& e : clip->events) {
                if (crossed(k * length + e.time)) step.events.push_back(e.message);
            }
        }
    }
    if (loop) {
        const long wrapsFrom = from == wrapsTime && length == wrapsLength ? wrapsAtTime : wraps(from);
        step.completions = static_cast<int>(wrapsTo - wrapsFrom);
        wrapsTime = to;
        wrapsLength = length;
        wrapsAtTime = wrapsTo;
    } else if ((fresh || from + kEpsilon < length) && to + kEpsilon >= length) {
        step.completions = 1;
    }
    time = to;
    fresh = false;
    FindQuietUntil(to, wrapsTo);
    return step;
}

void ClipPlayback::FindQuietUntil(double to, long wrapsTo) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double length = Length();
    const double reached = to + kEpsilon;
    if (!loop) {
        // Its end is the last mark a step can reach; once held there, every step takes the long way (crossing
        // nothing).
        double until = length;
        if (clip) {
            for (const auto& e : clip->events) {
                if (e.time > reached) {
                    until = std::min(until, static_cast<double>(e.time));
                    break;  // sorted by time
                }
            }
        }
        quietUntil = until;
        return;
    }
    if (length < 1e-3) {
        quietUntil = -kInfinity;  // too short for the rounding margins below
        return;
    }
    // The next loop begins where its count would reach wrapsTo + 1; a little earlier, so that rounding in the
    // division cannot make it reach that count first.
    const double nextLoop = static_cast<double>(wrapsTo + 1) * length;
    double until = nextLoop - nextLoop * 1e-9;
    if (clip) {
        // Events are reached at k × length + their time, as the crossing step computes them. From loop wrapsTo + 1
        // on, none comes before that loop's start; before loop wrapsTo - 1, all were passed a loop ago.
        for (long k = std::max(0L, wrapsTo - 1); k <= wrapsTo; ++k) {
            for (const auto& e : clip->events) {
                const double at = k * length + e.time;
                if (at > reached) {
                    until = std::min(until, at);
                    break;
                }
            }
        }
    }
    quietUntil = until;
}

void SendClipEvents(Component* owner, const ClipPlayback* playback, uint64_t generation,
                    const std::vector<std::string>& messages, const std::string& clipName) {
    Ref<Component> alive(owner);
    for (const auto& message : messages) {
        if (!alive || !owner->IsActiveAndEnabled() || playback->Generation() != generation) return;
        Node* node = owner->GetNode();
        if (!node->SendMessage(message))
            Log::Warning("Animation event '" + message + "' of clip '" + clipName + "' on '" + node->Path() +
                         "' has no receiver");
    }
}

}  // namespace engine
