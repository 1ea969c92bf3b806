#pragma once
// The working parts behind Tween handles: timing, loops and nesting shared by value tweens and sequences. Only
// the tween files use this header.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/ease.h"
#include "platform/engine/tween.h"

namespace engine::tweening {

// Times are sums of frame steps: marks this close count as reached.
constexpr double kEpsilon = 1e-6;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    double duration = 0;  // one pass, in seconds
    double delay = 0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    TweenId id;
    const void* target = nullptr;
    bool linked = false;
    std::weak_ptr<int> link;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;

    double position = 0;   // seconds advanced, the delay included, within 0..Total
    bool started = false;  // advanced at least once (a started sequence takes no more items)
    bool paused = false;
    bool dead = false;    // completed or killed
    bool nested = false;  // driven by a sequence

    double Total() const;
    bool AtEnd() const { return atEnd; }
    // This tween's link and those of the tweens it holds are alive. Asked every frame: once all were seen alive,
    // they stay so until some object is destroyed.
    bool LinksAlive() const;
    // A link or a held tween was added: the next LinksAlive looks at them all again.
    void ForgetLinksSeen() { linksSeenAliveAt = kNotSeen; }
    // Moves to p (clamped to 0..Total), forwards or backwards: shows the value there, runs the callbacks crossed,
    // OnUpdate, and OnComplete on reaching the end forwards. The first move after creation or Rewind includes
    // the start itself.
    void MoveTo(double p);
    // Back to the start without showing anything (a sequence's restart loop); start values are kept.
    void Rewind();
    // Dies: OnKill unless quietly.
    void Die(bool quietly);

protected:
    // Looks at every link now.
    virtual bool CheckLinks() const;
    // Once, when the delay has passed: take start values.
    virtual void Begin() {}
    // Shows one pass at local time `to` (0..duration), coming from `from`; includeFrom: `from` itself is crossed.
    virtual void Render(double from, double to, bool includeFrom) = 0;
    // A new Restart loop begins.
    virtual void LoopStarted() {}

private:
    void Segments(double from, double to, bool includeFrom);

    static constexpr uint64_t kNotSeen = std::numeric_limits<uint64_t>::max();

    bool begun = false;
    bool fresh = true;
    bool atEnd = false;
    // Object::DestroyedCount when every link was last seen alive.
    mutable uint64_t linksSeenAliveAt = kNotSeen;
};

// A value between a start read when the tween begins and an end, through a setter.
template <class T>
class ValueTween : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T end{};
    // How start and end blend at the eased progress; a plain blend when empty.
    std::function<T(const T& start, const T& end, float eased)> shape;

protected:
    void Begin() override;
    void Render(double from, double to, bool includeFrom) override;

private:
    T start{};
    T finish{};
};

class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
    };
    std::vector<Item> items;
    double lastStart = 0;      // where a Join goes
    bool begunSorted = false;  // items sorted by start: Begin ran, and none was added since

protected:
    bool CheckLinks() const override;
    void Begin() override;
    void Render(double from, double to, bool includeFrom) override;
    void LoopStarted() override;
};

}  // namespace engine::tweening
