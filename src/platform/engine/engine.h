#pragma once
// The engine: owns the scenes and runs one frame per Step, in this order:
//   1. clocks advance (scaled by the time scale, the scaled step capped), frame count + 1
//   2. work posted from other threads
//   3. a pending scene load activates
//   4. Start of components enabled since the last frame
//   5. input tickers (pointer and key events reach the interface)
//   6. Update
//   7. routines waiting for frames, seconds or conditions
//   8. animation tickers (animators, animation events, tweens, particles)
//   9. LateUpdate
//  10. render tickers
//  11. routines waiting for the end of the frame
//  12. deferred destroys
// Tests make one Engine per test and call Step with the frame's real length.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class Component;
class Node;
class Scene;
class AsyncSceneLoad;

class Engine {
public:
    enum class Stage { Input, Animation, Render };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. Without one the call is an error: it is logged (once until an engine is made) and answered
    // with an inert stand-in that is never current, so the caller does not crash and no single instance is reset.
    // Inline: nearly every component asks for it (the clocks) each frame.
    static Engine& Current() { return current ? *current : Missing(); }
    static bool Exists() { return current != nullptr; }

    // One frame whose real length is realDelta seconds.
    void Step(double realDelta);
    void StepFrames(int frames, double realDelta = 1.0 / 60.0);
    // Sets both clocks before the first frame (tests start well above 0).
    void SetClockStart(double seconds);

    // Runs work on the main thread at the start of the next frame; callable from any thread.
    void Post(std::function<void()> work);

    // Platform systems that run once per frame at a stage of their own; returns a token.
    int AddTicker(Stage stage, std::function<void()> tick);
    void RemoveTicker(int token);

    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Read by Time.
    double ScaledTime() const { return scaledTime; }
    double UnscaledTime() const { return unscaledTime; }
    double ScaledDelta() const { return scaledDelta; }
    double UnscaledDelta() const { return unscaledDelta; }
    int64_t Frame() const { return frame; }
    float timeScale = 1;
    int targetFrameRate = -1;

    size_t RoutineCount() const;

private:
    struct StandIn {};
    explicit Engine(StandIn);
    static Engine& Missing();
    static inline Engine* current = nullptr;
    friend class Node;
    friend class Component;
    friend class SceneManager;
    friend class WaitFor;
    friend struct Routine::promise_type;
    friend Node* Instantiate(std::unique_ptr<Node>, Node*);
    friend void Destroy(Node*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(Node*);

    Node* InstantiateTree(std::unique_ptr<Node> tree, Node* parent);
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);

    // Hooks and activation.
    void ActivateTree(Node* node);
    void DeactivateTree(Node* node);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void AwakeComponent(Component* c);
    void DestroyNodeNow(Node* node);
    void DestroyComponentNow(Component* c);
    void CallDestroyHooks(Node* node);
    // Runs a hook; an exception is logged and goes no further. A template so the per-frame calls stay direct.
    template <class Call>
    void Guard(Component* c, const char* hook, Call&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            LogHookException(c, hook, e.what());
        } catch (...) {
            LogHookException(c, hook, nullptr);
        }
    }
    static void LogHookException(Component* c, const char* hook, const char* what);

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineTask>& task);
    void StopAllRoutines(Component* owner);
    // Raw pointers: a task stays in `tasks` until CompactTasks at the frame's end, so it outlives every stage.
    void Resume(RoutineTask* task);
    // A routine ran to its end: its error is logged and the routines waiting for it go on.
    void FinishTask(RoutineTask* task);
    void EndTask(RoutineTask* task);
    bool ReadyInRoutineStage(RoutineTask& t);
    void RunRoutineStage();
    void RunEndOfFrameStage();
    void CompactTasks();

    void RunStartStage();
    void RunTickers(Stage stage);
    void RunDestroyStage();
    void ActivatePendingScene();
    void UnloadScene(Scene& scene);

    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;

    std::vector<Component*> updateList;  // every enabled component, in the order enabled
    size_t updateListHoles = 0;
    // Those of them whose Update, and whose LateUpdate, may be their own; each leaves its list once its hook is
    // known to be the base one, so a frame visits only components with work in that pass.
    std::vector<Component*> updateHooks;
    bool updateHooksDirty = false;
    std::vector<Component*> lateHooks;
    bool lateHooksDirty = false;
    static void DropHook(std::vector<Component*>& hooks, int& slot, bool& dirty);
    // Closes up a component list's holes and renumbers each member's place in it.
    static void CloseUp(std::vector<Component*>& list, int Component::*slot);
    std::vector<Ref<Component>> startQueue;

    // A started routine, with what the frame's walks read to pass over it without touching the task (tasks lie
    // apart on the heap, and most of them wait): its wait, kept equal to the task's, and a seconds wait's end.
    struct TaskEntry {
        std::shared_ptr<RoutineTask> task;
        double until = 0;
        WaitKind wait = WaitKind::None;
    };
    // The entry of a task of this engine's list; null for another's.
    TaskEntry* EntryOf(const RoutineTask* task) {
        return task->place < tasks.size() && tasks[task->place].task.get() == task ? &tasks[task->place] : nullptr;
    }
    void NoteWait(RoutineTask* task) {
        if (TaskEntry* entry = EntryOf(task)) {
            entry->wait = task->wait;
            entry->until = task->until;
        }
    }
    std::vector<TaskEntry> tasks;  // in start order, the order routines resume in

    // Runs a routine that is neither over nor running up to its next wait; entry is its place in `tasks` (or null),
    // read only before it runs, as the routine may start others and move the list.
    void RunTask(RoutineTask* task, TaskEntry* entry) {
        task->wait = WaitKind::None;
        if (entry) entry->wait = WaitKind::None;
        task->running = true;
        task->current.resume();
        task->running = false;
        if (task->root && task->root.done()) {
            FinishTask(task);
        } else if (task->stopped) {
            EndTask(task);
        }
    }

    uint64_t nextWaitSerial = 1;
    // Set when a task ends or starts waiting for the frame's end, so idle frames skip those walks of `tasks`.
    bool tasksEnded = false;
    bool endOfFrameWaits = false;

    std::vector<Ref<Node>> nodeDestroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
    std::atomic<bool> anyPosted{false};  // read without the lock each frame

    struct Ticker {
        int token;
        std::function<void()> tick;
        bool removed = false;
    };
    // Each stage's own, in the order added; held by pointer so that a ticker added while another runs never moves
    // the running one.
    std::array<std::vector<std::unique_ptr<Ticker>>, 3> tickers;
    int nextTickerToken = 1;
    bool tickersRemoved = false;  // some ticker waits to be dropped

    std::string pendingSceneName;
    std::shared_ptr<AsyncSceneLoad> pendingAsync;
    bool pendingSync = false;
    int asyncLoadFrames = 2;

    double scaledTime = 0;
    double unscaledTime = 0;
    double scaledDelta = 0;
    double unscaledDelta = 0;
    int64_t frame = 0;
    bool quitRequested = false;
    bool tearingDown = false;
};

}  // namespace engine
