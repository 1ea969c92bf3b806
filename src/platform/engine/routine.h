#pragma once
// Resumable routines: C++ coroutines that run on a component and wait across frames.
//
//   Routine Blink(Node* n) {
//       n->SetActive(false);
//       co_await Wait::Seconds(0.5f);   // scaled game time: stands still at time scale 0
//       n->SetActive(true);
//   }
//   handle = StartRoutine(Blink(node));  // runs at once up to its first wait
//
// A routine started on a component ends when that component's node leaves the active hierarchy,
// when the component is destroyed, or when stopped by handle. A routine that deactivates its own
// node runs on to its next wait and ends there. Awaiting another Routine runs it inline (it starts at
// once, and the caller resumes in the same frame it ends). An exception ends the routine with an
// error line in the log.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        Handle continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it as part of the caller.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    friend class Engine;
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// What a started routine is waiting for.
enum class WaitKind { None, Frames, EndOfFrame, ScaledSeconds, RealSeconds, Until, While, Routine };

// Handle of a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}

    bool IsRunning() const;
    explicit operator bool() const { return !task.expired(); }
    bool operator==(const RoutineHandle& other) const { return task.lock() == other.task.lock(); }
    // The text of a handle as diagnostics print it; empty for none.
    std::string ToString() const;
    std::shared_ptr<RoutineTask> Task() const { return task.lock(); }

private:
    std::weak_ptr<RoutineTask> task;
};

// One wait of a routine; made by the functions of Wait and awaited with co_await.
class WaitFor {
public:
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    friend class Wait;
    friend class Engine;
    // Any wait, its condition or target included (and a routine that kept one from an earlier wait).
    bool SuspendFully(Routine::Handle h);
    WaitKind kind = WaitKind::None;
    int frames = 0;
    double seconds = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineTask> target;
    RoutineTask* targetTask = nullptr;  // what target points at, read only while target is alive
};

class Wait {
public:
    // Inline: busy routines wait every frame, and these make a wait without touching its condition or target.
    // Resumes in the next frame, after the per-frame hooks.
    static WaitFor NextFrame() { return Frames(1); }
    static WaitFor Frames(int count) { return Plain(WaitKind::Frames, count, 0); }
    // Resumes later in this frame, after drawing (next frame's end when asked during that stage).
    static WaitFor EndOfFrame() { return Plain(WaitKind::EndOfFrame, 0, 0); }
    // Scaled game seconds; never ends while the time scale is 0.
    static WaitFor Seconds(double seconds) { return Plain(WaitKind::ScaledSeconds, 0, seconds); }
    // Real seconds; runs while the game is paused.
    static WaitFor RealSeconds(double seconds) { return Plain(WaitKind::RealSeconds, 0, seconds); }
    // Tested at once and then once per frame (also at time scale 0).
    static WaitFor Until(std::function<bool()> condition);
    static WaitFor While(std::function<bool()> condition);
    // Until another started routine has ended (finished or stopped).
    static WaitFor For(const RoutineHandle& routine);

private:
    static WaitFor Plain(WaitKind kind, int frames, double seconds) {
        WaitFor w;
        w.kind = kind;
        w.frames = frames;
        w.seconds = seconds;
        return w;
    }
};

// The scheduler's record of one started routine.
// What every resume and wait reads comes first, so that it shares the task's first cache line.
struct RoutineTask {
    Routine::Handle root;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    int framesLeft = 0;
    int64_t waitFrame = 0;
    uint64_t waitSerial = 0;
    size_t place = 0;  // index in the scheduler's list
    double until = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool hasTarget = false;  // target was set by a wait for a routine (and not cleared since)

    Component* owner = nullptr;
    std::weak_ptr<int> ownerLife;
    std::function<bool()> condition;
    std::weak_ptr<RoutineTask> target;
    RoutineTask* targetTask = nullptr;  // what target points at, read only while target is alive

    bool Over() const { return stopped || finished; }
};

}  // namespace engine
