#pragma once
// Handles of running tweens and sequences (made by Tweens). A handle is a cheap copy that reads as inactive once
// its tween has completed or been killed; every call on an inactive handle does nothing. Settings are meant to be
// made in the frame the tween is created, before its first advance.
//
// Timing (see tweens.h for the frame rule): delay first, then the duration once per loop; OnUpdate after every
// advance that moved it, OnComplete once when the last loop ends, OnKill whenever it dies (completed or killed)
// except when it dies with its linked object, when no callback runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/engine/ease.h"

namespace engine {

class Object;
namespace tweening {
class TweenCore;
}

enum class LoopType { Restart, Yoyo };  // Yoyo: every second loop plays backwards

// What a tween is known by for Tweens::Kill: a pointer (a node, an image, any object), a text or a number.
class TweenId {
public:
    TweenId() = default;
    TweenId(std::nullptr_t) {}                               // NOLINT
    TweenId(const void* pointer) : value(pointer) {}         // NOLINT
    TweenId(const char* text) : value(std::string(text)) {}  // NOLINT
    TweenId(std::string text) : value(std::move(text)) {}    // NOLINT
    TweenId(int number) : value(number) {}                   // NOLINT

    bool Empty() const { return std::holds_alternative<std::monostate>(value); }
    const void* Pointer() const;
    bool operator==(const TweenId& other) const = default;

private:
    std::variant<std::monostate, const void*, std::string, int> value;
};

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);  // OutQuad unless set
    Tween& SetDelay(float seconds);
    // count -1 loops without end; Restart starts each loop from the start values.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: advances on real time, also at time scale 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetId(TweenId id);
    // The object animated (node helpers set their node); Tweens::Kill with that pointer finds it too.
    Tween& SetTarget(const void* target);
    // Killed, without callbacks, once owner is destroyed (node helpers link their node).
    Tween& SetLink(Object* owner);
    // The end value is an offset from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // complete: first jumps to the end (finite loops), running the callbacks on the way and OnComplete. A tween
    // inside a sequence is killed only with its sequence.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    bool IsActive() const;   // neither completed nor killed
    bool IsPlaying() const;  // active and not paused
    // One pass, or with the delay and every loop (-1 without end).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;  // seconds advanced, the delay included
    explicit operator bool() const { return IsActive(); }

protected:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(std::weak_ptr<tweening::TweenCore> core) : core(std::move(core)) {}
    std::shared_ptr<tweening::TweenCore> Core() const;

    std::weak_ptr<tweening::TweenCore> core;
};

// Tweens and callbacks laid out on one timeline. Building ends at the sequence's first advance; a tween put in a
// sequence is driven by it from then on (its own time-scale setting and endless loops do not apply).
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the start of the tween added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class Tweens;
    using Tween::Tween;
    bool Place(const Tween& tween, double at, const char* what);
};

}  // namespace engine
