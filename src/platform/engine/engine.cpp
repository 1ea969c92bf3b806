/*
 * Drives components, tickers and coroutine routines through one fixed frame order: posted work, a
 * pending scene, Start, input, Update, routines, animation, LateUpdate, render, end-of-frame waits
 * and destruction. Components join the hook lists when enabled and leave empty places when
 * disabled, so a loop under way keeps its indexes; the lists are closed up after the stages. A
 * routine runs until a wait suspends it. The wait notes its kind and its due time or frame on the
 * task, and a later stage resumes the task once that is met. Queued destroys mark the object at
 * once and free it in the destroy stage.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/device/log.h"
#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
// Cleared by the public constructor, so a missing engine is reported once until another engine has
// been made.
bool missingReported = false;
// Waits end when their time is reached within this margin: sums of frame lengths round, and a
// 0.25 s wait at 60 frames per second must end on its 15th frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Engine::Engine() {
    if (current) Log::Error("A second engine was made; the newest one is now current.");
    current = this;
    missingReported = false;
    ResetRegistry::ResetAll();
    activeScene = std::make_unique<Scene>("Untitled", -1);
    persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
}

Engine::Engine(StandIn) {
    activeScene = std::make_unique<Scene>("Untitled", -1);
    persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
}

Engine::~Engine() {
    // Set before the scenes unload, so that OnDisable and OnDestroy hooks cannot start routines
    // while the tasks are being taken down. `current` is cleared last, because those hooks may
    // still ask for the engine.
    tearingDown = true;
    UnloadScene(*activeScene);
    UnloadScene(*persistentScene);
    for (auto& entry : tasks) {
        RoutineTask* t = entry.task.get();
        if (t->root) {
            t->stopped = true;
            t->root.destroy();
            t->root = nullptr;
        }
    }
    tasks.clear();
    ResetRegistry::ResetAll();
    if (current == this) current = nullptr;
}

Engine& Engine::Missing() {
    if (!missingReported) {
        missingReported = true;
        Log::Error("No engine is running: engine work is answered by an inert stand-in.");
    }
    // Never destroyed: it must outlive every caller, up to the process's end.
    static Engine* standIn = new Engine(StandIn{});
    return *standIn;
}

void Engine::SetClockStart(double seconds) {
    // Due times of waits already noted are absolute and do not move with the clock.
    scaledTime = seconds;
    unscaledTime = seconds;
}

size_t Engine::RoutineCount() const {
    size_t n = 0;
    // Ended tasks stay in the list until CompactTasks runs, so the list's size would count too
    // many.
    for (auto& entry : tasks) n += entry.task->Over() ? 0 : 1;
    return n;
}

// ---------------------------------------------------------------- frame

void Engine::StepFrames(int frames, double realDelta) {
    for (int i = 0; i < frames; ++i) Step(realDelta);
}

void Engine::Step(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++frame;
    unscaledDelta = realDelta;
    unscaledTime += realDelta;
    // A long frame is capped before scaling, while the unscaled clock takes it whole. With a time
    // scale of 0.5, a 0.02 s frame under the cap adds 0.01 s here and 0.02 s to the unscaled time.
    // A scale of 0 stops scaled waits, but frame and real-time waits go on.
    scaledDelta = std::min(realDelta, Time::kMaximumDeltaTime) * std::max(0.0f, timeScale);
    scaledTime += scaledDelta;

    std::vector<std::function<void()>> work;
    // The flag spares frames without posted work the lock. The list is swapped out under the lock
    // and run after it is released, so work that posts again neither blocks on the mutex nor runs
    // before the next frame.
    if (anyPosted.load(std::memory_order_acquire)) {
        std::lock_guard lock(postedMutex);
        work.swap(posted);
        anyPosted.store(false, std::memory_order_relaxed);
    }
    for (auto& w : work) {
        try {
            w();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in posted work: ") + e.what());
        }
    }

    ActivatePendingScene();
    RunStartStage();
    RunTickers(Stage::Input);

    // The count is taken once: components enabled during this stage are appended behind it and
    // wait for the next frame. The list is read by index each time because such an append can move
    // its buffer.
    size_t n = updateHooks.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateHooks[i];
        if (!c || !c->started || c->IsDestroying()) continue;
        Guard(c, "Update", [c] { c->Update(); });
        // The base hook: later frames need not visit it (read only while the component is still in its place).
        if (updateHooks[i] == c && c->inheritsUpdate) DropHook(updateHooks, c->updateHookSlot, updateHooksDirty);
    }

    RunRoutineStage();
    RunTickers(Stage::Animation);

    n = lateHooks.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateHooks[i];
        if (!c || !c->started || c->IsDestroying()) continue;
        Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
        if (lateHooks[i] == c && c->inheritsLateUpdate) DropHook(lateHooks, c->lateHookSlot, lateHooksDirty);
    }

    RunTickers(Stage::Render);
    RunEndOfFrameStage();
    RunDestroyStage();
    // Comes after the destroy stage, so that routines ended by a destroy leave the list in the
    // same frame, and outside the stage loops, whose indexes it would upset.
    CompactTasks();

    // Only the pause and focus hooks walk this list, and they pass over holes: it is closed up once they are many.
    if (updateListHoles * 2 > updateList.size()) {
        CloseUp(updateList, &Component::updateSlot);
        updateListHoles = 0;
    }
    if (updateHooksDirty) {
        CloseUp(updateHooks, &Component::updateHookSlot);
        updateHooksDirty = false;
    }
    if (lateHooksDirty) {
        CloseUp(lateHooks, &Component::lateHookSlot);
        lateHooksDirty = false;
    }
}

void Engine::Post(std::function<void()> work) {
    std::lock_guard lock(postedMutex);
    // The work is stored before the flag is raised, both under the lock, so a frame that sees the
    // flag also finds the work.
    posted.push_back(std::move(work));
    anyPosted.store(true, std::memory_order_release);
}

int Engine::AddTicker(Stage stage, std::function<void()> tick) {
    int token = nextTickerToken++;
    tickersRemoved = tickersRemoved || !tick;  // an empty one is dropped at once
    // Each ticker has its own allocation: one that adds another while running may move the list's
    // pointers, but not the function being called.
    tickers[static_cast<size_t>(stage)].push_back(std::make_unique<Ticker>(Ticker{token, std::move(tick)}));
    return token;
}

void Engine::RemoveTicker(int token) {
    // Only marked: the ticker may be the one running now.
    for (auto& list : tickers) {
        for (auto& t : list) {
            if (t->token == token) t->removed = true;
        }
    }
    tickersRemoved = true;
}

void Engine::RunTickers(Stage stage) {
    auto& list = tickers[static_cast<size_t>(stage)];
    // Tickers added during the stage lie beyond this count and first run the next time the stage
    // comes round.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Ticker& ticker = *list[i];
        if (ticker.removed || !ticker.tick) continue;
        try {
            ticker.tick();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in an engine system: ") + e.what());
        }
    }
    if (!tickersRemoved) return;
    tickersRemoved = false;
    // Erasing waits until the loop above is done, since it would shift the places still to be
    // visited. The removed flag is shared by the stages, so the lists are swept together.
    for (auto& each : tickers) {
        std::erase_if(each, [](const std::unique_ptr<Ticker>& t) { return t->removed || !t->tick; });
    }
}

void Engine::RunStartStage() {
    // Components enabled during a Start get their own Start in the same stage.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i].Get();
        if (!c) continue;
        // Cleared before the checks below: a component disabled before its Start is passed over
        // here, and its next enabling queues it again.
        c->startQueued = false;
        if (c->started || !c->enableCalled || c->IsDestroying()) continue;
        c->started = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
    startQueue.clear();
}

void Engine::SetApplicationPause(bool paused) {
    // A copy is walked because a hook may enable components and so grow the list.
    auto list = updateList;
    for (Component* c : list) {
        if (c && !c->IsDestroying()) Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::SetApplicationFocus(bool focused) {
    auto list = updateList;
    for (Component* c : list) {
        if (c && !c->IsDestroying()) Guard(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    }
}

void Engine::LogHookException(Component* c, const char* hook, const char* what) {
    if (!what) {
        Log::Error(std::string("Unknown exception in ") + hook);
        return;
    }
    Log::Error(std::string("Exception in ") + hook + " of '" + (c->GetNode() ? c->GetNode()->Path() : "?") +
               "': " + what);
}

// ---------------------------------------------------------------- activation

void Engine::AwakeComponent(Component* c) {
    if (c->awoken) return;
    // Set before the hook, so that an Awake which leads back to activating its own node does not
    // run twice.
    c->awoken = true;
    Guard(c, "Awake", [c] { c->Awake(); });
}

void Engine::EnableComponent(Component* c) {
    if (c->enableCalled || c->IsDestroying()) return;
    // The flag and the list places are set before OnEnable runs. A hook that disables its own
    // component therefore finds them in place, and OnDisable follows properly.
    c->enableCalled = true;
    c->updateSlot = static_cast<int>(updateList.size());
    updateList.push_back(c);
    // A component known to have only the base hook stays out of the list when it is enabled again.
    if (!c->inheritsUpdate) {
        c->updateHookSlot = static_cast<int>(updateHooks.size());
        updateHooks.push_back(c);
    }
    if (!c->inheritsLateUpdate) {
        c->lateHookSlot = static_cast<int>(lateHooks.size());
        lateHooks.push_back(c);
    }
    if (!c->started && !c->startQueued) {
        c->startQueued = true;
        startQueue.emplace_back(c);
    }
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
}

void Engine::CloseUp(std::vector<Component*>& list, int Component::*slot) {
    // The holes are erased and the later components learn their new index: [A, null, B] becomes
    // [A, B], and B's slot goes from 2 to 1. Without that, disabling B would look in the wrong
    // place.
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
}

void Engine::DropHook(std::vector<Component*>& hooks, int& slot, bool& dirty) {
    // Emptied rather than erased, as the frame loop may be walking this list right now.
    hooks[slot] = nullptr;
    slot = -1;
    dirty = true;
}

void Engine::DisableComponent(Component* c) {
    if (!c->enableCalled) return;
    // Cleared before OnDisable, so the hook may enable the component again; it then takes new
    // places at the ends of the lists.
    c->enableCalled = false;
    if (c->updateSlot >= 0 && c->updateSlot < static_cast<int>(updateList.size()) && updateList[c->updateSlot] == c) {
        updateList[c->updateSlot] = nullptr;
        ++updateListHoles;
    }
    c->updateSlot = -1;
    if (c->updateHookSlot >= 0 && c->updateHookSlot < static_cast<int>(updateHooks.size()) &&
        updateHooks[c->updateHookSlot] == c)
        DropHook(updateHooks, c->updateHookSlot, updateHooksDirty);
    c->updateHookSlot = -1;
    if (c->lateHookSlot >= 0 && c->lateHookSlot < static_cast<int>(lateHooks.size()) && lateHooks[c->lateHookSlot] == c)
        DropHook(lateHooks, c->lateHookSlot, lateHooksDirty);
    c->lateHookSlot = -1;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::ActivateTree(Node* node) {
    // A node's own components come before its children, and each gets Awake and OnEnable before
    // the next one's Awake. Disabled components get Awake too, but no OnEnable. The sizes are read
    // anew at each turn because hooks may add components or children. Visiting a component twice
    // does no harm: both calls skip what has already been done.
    ObjectWatch keep(node);
    // Each hook may destroy or hide the node: it is asked after each one, before the node is read again.
    for (size_t i = 0;; ++i) {
        if (!keep.Alive() || !node->ActiveInHierarchy()) return;
        if (i >= node->components.size()) break;
        Component* c = node->components[i].get();
        if (c->IsDestroying()) continue;
        AwakeComponent(c);
        if (!keep.Alive() || !node->ActiveInHierarchy()) return;
        if (c->enabled) EnableComponent(c);
    }
    for (size_t i = 0;; ++i) {
        if (!keep.Alive() || !node->ActiveInHierarchy()) return;
        if (i >= node->children.size()) break;
        Node* child = node->children[i].get();
        if (child->activeSelf && !child->IsDestroying()) ActivateTree(child);
    }
}

void Engine::DeactivateTree(Node* node) {
    // Hiding a node stops its components' routines, whereas disabling a single component leaves
    // them running. They are stopped after OnDisable, so one that is still going during that hook
    // ends here as well. Children that are inactive themselves are passed over, since they were
    // deactivated earlier.
    for (size_t i = 0; i < node->components.size(); ++i) {
        Component* c = node->components[i].get();
        DisableComponent(c);
        // Asked here: most components of a hidden tree run none, and the call would cost more than the question.
        if (!c->routines.empty()) StopAllRoutines(c);
    }
    for (size_t i = 0; i < node->children.size(); ++i) {
        Node* child = node->children[i].get();
        if (child->activeSelf) DeactivateTree(child);
    }
}

// ---------------------------------------------------------------- destruction

void Engine::CallDestroyHooks(Node* node) {
    for (size_t i = 0; i < node->components.size(); ++i) {
        Component* c = node->components[i].get();
        if (!c->routines.empty()) StopAllRoutines(c);
        if (c->awoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        // Keeps OnDestroy from running again for this component. The nodes are freed only after
        // the hooks of the whole tree have run, parents first, so a hook can still reach its
        // children.
        c->awoken = false;
    }
    for (size_t i = 0; i < node->children.size(); ++i) CallDestroyHooks(node->children[i].get());
}

void Engine::DestroyNodeNow(Node* node) {
    if (!node) return;
    // The mark comes first, so a hook that queues this node for destruction again changes nothing.
    // OnDisable and OnDestroy then run while the node is still in its scene; only after them is it
    // taken from its owner and freed.
    node->destroying = true;
    if (node->InScene() && node->ActiveInHierarchy()) DeactivateTree(node);
    if (node->InScene()) CallDestroyHooks(node);
    auto owned = node->TakeFromOwner();
    owned.reset();
}

void Engine::DestroyComponentNow(Component* c) {
    Node* node = c->node;
    // The order is OnDisable, the end of its routines, OnDestroy if Awake ran, and then removal
    // from the node, which frees the component. The pointer must not be used after that.
    c->destroying = true;
    DisableComponent(c);
    StopAllRoutines(c);
    if (c->awoken && node && node->InScene()) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (!node) return;
    auto& list = node->components;
    auto it = std::find_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != list.end()) {
        node->lookedUpType = nullptr;
        list.erase(it);
    }
}

Node* Engine::InstantiateTree(std::unique_ptr<Node> tree, Node* parent) {
    if (!tree) return nullptr;
    Node* raw = tree.get();
    if (parent) {
        // Parent, scene and ownership are settled before ActivateTree, so that Awake and OnEnable
        // already find the tree in its place. The returned pointer does not own the node: the
        // parent or the active scene does.
        raw->parent = parent;
        raw->MarkWorldDirty();
        raw->SetSceneRecursive(parent->scene);
        parent->children.push_back(std::move(tree));
    } else {
        raw->parent = nullptr;
        raw->MarkWorldDirty();
        raw->SetSceneRecursive(activeScene.get());
        activeScene->roots.push_back(std::move(tree));
    }
    if (raw->InScene() && raw->ActiveInHierarchy()) ActivateTree(raw);
    return raw;
}

void Engine::QueueDestroy(Node* node) {
    if (!node || node->destroying) return;
    // Hooks and activation skip the object from now on, and a second request for it returns above.
    // It stays in memory until the destroy stage.
    node->destroying = true;
    nodeDestroyQueue.emplace_back(node);
}

void Engine::QueueDestroy(Component* component) {
    if (!component || component->destroying) return;
    component->destroying = true;
    componentDestroyQueue.emplace_back(component);
}

void Engine::RunDestroyStage() {
    // Destroys can queue more destroys (OnDestroy of a manager destroying its pool).
    while (!nodeDestroyQueue.empty() || !componentDestroyQueue.empty()) {
        // Each batch is moved out, so hooks that queue more destroys fill fresh lists, which the
        // outer loop takes up next. References are asked again because an earlier destroy may have
        // freed a later entry, such as a child of a destroyed node.
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyComponentNow(c);
        }
        auto nodes = std::move(nodeDestroyQueue);
        nodeDestroyQueue.clear();
        for (auto& ref : nodes) {
            if (Node* n = ref.Get()) DestroyNodeNow(n);
        }
    }
}

void Engine::UnloadScene(Scene& scene) {
    while (!scene.roots.empty()) DestroyNodeNow(scene.roots.back().get());
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    // When a start is refused, the Routine parameter still owns the coroutine frame and frees it
    // on return.
    if (!routine.handle) return {};
    Node* node = owner ? owner->GetNode() : nullptr;
    if (!node || !node->InScene() || !node->ActiveInHierarchy() || owner->IsDestroying() || tearingDown) {
        Log::Warning("Routine couldn't be started because the object '" + (node ? node->Name() : std::string("?")) +
                     "' is inactive.");
        return {};
    }
    auto task = std::make_shared<RoutineTask>();
    RoutineTask* raw = task.get();
    // From here the task owns the coroutine frame; the handle left behind is null, so the
    // Routine's destructor does not free it as well.
    raw->root = std::exchange(routine.handle, nullptr);
    raw->current = raw->root;
    raw->root.promise().task = raw;
    raw->owner = owner;
    raw->ownerLife = owner->life;
    raw->place = tasks.size();
    // A component that starts a routine per event keeps no trail of ended ones: they go when the list would grow.
    if (owner->routines.size() == owner->routines.capacity())
        std::erase_if(owner->routines, [](const std::weak_ptr<RoutineTask>& r) { return r.expired(); });
    owner->routines.push_back(task);
    RoutineHandle handle(task);
    tasks.push_back({std::move(task)});
    // The routine runs to its first wait before the caller gets the handle, so a routine without
    // waits is already over by then.
    Resume(raw);
    return handle;
}

void Engine::StopRoutine(const std::shared_ptr<RoutineTask>& task) {
    if (!task || task->Over()) return;
    task->stopped = true;
    tasksEnded = true;
    // A routine that stops itself is still running, and destroying its frame now would take away
    // the code and locals in use. It is only marked.
    if (!task->running) EndTask(task.get());
}

void Engine::StopAllRoutines(Component* owner) {
    if (owner->routines.empty()) return;
    // Taken out first, since ending a routine runs the destructors of its locals, and those may
    // reach this component's list again.
    auto list = std::move(owner->routines);
    owner->routines.clear();
    for (auto& weak : list) {
        if (auto t = weak.lock()) StopRoutine(t);
    }
    // The buffer goes back: a pooled component starts its routines again at its next showing.
    if (owner->routines.empty()) {
        list.clear();
        owner->routines.swap(list);
    }
}

void Engine::EndTask(RoutineTask* task) {
    tasksEnded = true;
    if (TaskEntry* entry = EntryOf(task)) entry->wait = WaitKind::None;
    if (task->root) {
        // The handle is cleared before the frame is destroyed, so that destructors leading back
        // here cannot destroy it twice. A nested Routine held in that frame goes with it, as its
        // own destructor frees its coroutine.
        auto root = std::exchange(task->root, nullptr);
        task->current = nullptr;
        root.destroy();
    }
    task->condition = nullptr;
}

void Engine::Resume(RoutineTask* task) {
    if (task->Over() || task->running || !task->current) return;
    RunTask(task, EntryOf(task));
}

// Apart from Resume, so that the resume of a routine that only waits stays small.
[[gnu::noinline]] void Engine::FinishTask(RoutineTask* task) {
    // An exception that reaches the root ends only this routine: it is logged, and the routines
    // waiting for it still go on.
    if (auto error = task->root.promise().error) {
        std::string where = "?";
        if (!task->ownerLife.expired() && task->owner && task->owner->GetNode()) where = task->owner->GetNode()->Path();
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("Routine of '" + where + "' ended by an exception: " + e.what());
        } catch (...) {
            Log::Error("Routine of '" + where + "' ended by an unknown exception");
        }
    }
    task->finished = true;
    EndTask(task);
    // Routines waiting for this one go on in the same frame.
    size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        if (tasks[i].wait != WaitKind::Routine) continue;
        RoutineTask* w = tasks[i].task.get();
        // The plain pointer finds the match quickly; the weak one tells whether that address still
        // belongs to the task that was waited for, as memory of a freed task can be used again.
        if (w->wait != WaitKind::Routine || w->Over() || w->targetTask != task || w->target.expired()) continue;
        Resume(w);
    }
}

bool Engine::ReadyInRoutineStage(RoutineTask& t) {
    // A wait noted in this frame is not answered in it: a wait of 0 seconds asked for in frame 10
    // ends in frame 11 at the earliest.
    if (t.waitFrame >= frame) return false;
    switch (t.wait) {
        case WaitKind::Frames:
            return --t.framesLeft <= 0;
        case WaitKind::ScaledSeconds:
            return scaledTime + kTimeEpsilon >= t.until;
        case WaitKind::RealSeconds:
            return unscaledTime + kTimeEpsilon >= t.until;
        case WaitKind::Until:
        case WaitKind::While: {
            bool value = false;
            try {
                value = t.condition();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a routine's wait condition: ") + e.what());
                // False leaves the task suspended, and RunRoutineStage then sees the mark and ends
                // it.
                t.stopped = true;
                return false;
            }
            return t.wait == WaitKind::Until ? value : !value;
        }
        case WaitKind::Routine:
            // Alive while the handle says so: tasks end only on this thread.
            return t.target.expired() || t.targetTask->Over();
        default:
            return false;
    }
}

void Engine::RunRoutineStage() {
    // Routines started during the stage have already run to their first wait and lie beyond this
    // count, so they are first asked in the next frame.
    size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        const TaskEntry& entry = tasks[i];
        switch (entry.wait) {
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                continue;
            // Not due yet: the task need not be read.
            case WaitKind::ScaledSeconds:
                if (scaledTime + kTimeEpsilon < entry.until) continue;
                break;
            case WaitKind::RealSeconds:
                if (unscaledTime + kTimeEpsilon < entry.until) continue;
                break;
            default:
                break;
        }
        // The task itself, not its place: the resumed routine may start others and move the list.
        RoutineTask* t = entry.task.get();
        if (t->Over() || t->running || t->wait == WaitKind::EndOfFrame || t->wait == WaitKind::None) continue;
        // A frames wait, the most common, is counted here; the other kinds are asked.
        const bool ready =
            t->wait == WaitKind::Frames ? t->waitFrame < frame && --t->framesLeft <= 0 : ReadyInRoutineStage(*t);
        if (ready) {
            // Neither over nor running, and `entry` is its own.
            if (t->current) RunTask(t, &tasks[i]);
        } else if (t->stopped) {
            EndTask(t);
        }
    }
}

void Engine::RunEndOfFrameStage() {
    if (!endOfFrameWaits) return;
    endOfFrameWaits = false;
    // Waits noted from here on get this serial or a higher one. A later task can be resumed early,
    // when the routine it waits for ends, and then ask for the frame's end itself; without the
    // limit it would be resumed twice in one stage.
    uint64_t limit = nextWaitSerial;
    size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        if (tasks[i].wait != WaitKind::EndOfFrame) continue;
        RoutineTask* t = tasks[i].task.get();
        if (t->Over() || t->running || t->wait != WaitKind::EndOfFrame) continue;
        // Asked for during this stage: next frame's end.
        if (t->waitSerial >= limit) {
            endOfFrameWaits = true;
            continue;
        }
        Resume(t);
    }
}

void Engine::CompactTasks() {
    if (!tasksEnded) return;
    tasksEnded = false;
    // A waiting task is live: only those with no wait are read. The ones that move learn their new place.
    size_t kept = 0;
    // Order is kept, so routines go on being resumed in the order they were started. With [A,
    // ended, C], C moves from place 2 to 1. A task that is over but still running stays, because
    // its frame is in use.
    for (size_t i = 0; i < tasks.size(); ++i) {
        TaskEntry& entry = tasks[i];
        if (entry.wait == WaitKind::None && entry.task->Over() && !entry.task->running) continue;
        if (kept != i) {
            tasks[kept] = std::move(entry);
            tasks[kept].task->place = kept;
        }
        ++kept;
    }
    tasks.resize(kept);
}

// ---------------------------------------------------------------- coroutine glue

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested routine that ends hands control straight to the routine that awaited it, which
    // becomes the task's current one. The root has no continuation, so control returns to whoever
    // resumed the task.
    if (p.continuation) {
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineTask* task = parent.promise().task;
    // The nested routine shares its parent's task, so its waits suspend the whole chain and
    // stopping the task ends both. It starts at once, unless the task was stopped meanwhile; then
    // control goes back to the resumer and the nested body does not begin.
    handle.promise().task = task;
    handle.promise().continuation = parent;
    if (task && task->stopped) return std::noop_coroutine();
    if (task) task->current = handle;
    return handle;
}

void Routine::await_resume() {
    // Passes a nested routine's exception on into its parent, which may catch it; uncaught, it
    // climbs to the root and is logged in FinishTask.
    if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

bool WaitFor::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    Engine* e = Engine::current;
    // Frames, seconds and the frame's end (the kinds from Frames to RealSeconds), in a routine that kept no condition
    // or target: the wait is only noted.
    const bool plain = static_cast<unsigned>(kind) - static_cast<unsigned>(WaitKind::Frames) <=
                       static_cast<unsigned>(WaitKind::RealSeconds) - static_cast<unsigned>(WaitKind::Frames);
    // Kinds below Frames wrap round to large unsigned values, so the single comparison above
    // covers both ends of the range.
    if (!plain || !task || !e || task->hasTarget || task->condition) return SuspendFully(h);
    task->current = h;
    // Returning false lets the routine go on without suspending. A stopped one is suspended even
    // for 0 frames, so that it runs no further.
    if (kind == WaitKind::Frames && frames <= 0 && !task->stopped) return false;
    task->wait = kind;
    task->framesLeft = frames;
    // Keeps the current frame from counting: a wait for 3 frames noted in frame 10 counts down to
    // 2, 1 and 0 in frames 11, 12 and 13, and ends in frame 13.
    task->waitFrame = e->frame;
    switch (kind) {
        case WaitKind::EndOfFrame:
            // Only the end-of-frame stage reads the serial.
            task->waitSerial = e->nextWaitSerial++;
            e->endOfFrameWaits = true;
            break;
        case WaitKind::ScaledSeconds:
            // A 0.25 s wait noted at scaled time 2.0 is due at 2.25; at a time scale of 0.5 that
            // takes 0.5 s of real time.
            task->until = e->scaledTime + seconds;
            break;
        case WaitKind::RealSeconds:
            task->until = e->unscaledTime + seconds;
            break;
        default:
            break;
    }
    e->NoteWait(task);
    return true;
}

bool WaitFor::SuspendFully(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) {
        Log::Error("A wait was awaited outside a started routine; it ends at once.");
        return false;
    }
    Engine& e = Engine::Current();
    task->current = h;
    // What is already met does not suspend: a true Until, a false While, an empty condition, or a
    // routine that is over or gone. A stopped task skips these tests and suspends, so it cannot
    // run on.
    if (!task->stopped) {
        switch (kind) {
            case WaitKind::Frames:
                if (frames <= 0) return false;
                break;
            case WaitKind::Until:
            case WaitKind::While: {
                bool value = false;
                try {
                    value = condition && condition();
                } catch (const std::exception& ex) {
                    Log::Error(std::string("Exception in a routine's wait condition: ") + ex.what());
                    task->stopped = true;
                    return true;
                }
                if (!condition) return false;
                if (kind == WaitKind::Until ? value : !value) return false;
                break;
            }
            case WaitKind::Routine: {
                auto t = target.lock();
                if (!t || t->Over()) return false;
                break;
            }
            default:
                break;
        }
    }
    task->wait = kind;
    task->framesLeft = frames;
    // Most waits are for frames or seconds: the condition and target are only touched when one is or was set.
    if (condition || task->condition) task->condition = std::move(condition);
    if (kind == WaitKind::Routine || task->hasTarget) {
        // A wait of another kind after a routine wait overwrites the old target with an empty one
        // and clears hasTarget, so later plain waits can take the short way again.
        task->target = target;
        task->targetTask = targetTask;
        task->hasTarget = kind == WaitKind::Routine;
    }
    task->waitFrame = e.frame;
    task->waitSerial = e.nextWaitSerial++;
    if (kind == WaitKind::EndOfFrame) e.endOfFrameWaits = true;
    if (kind == WaitKind::ScaledSeconds) task->until = e.scaledTime + seconds;
    if (kind == WaitKind::RealSeconds) task->until = e.unscaledTime + seconds;
    e.NoteWait(task);
    return true;
}

WaitFor Wait::Until(std::function<bool()> condition) {
    WaitFor w;
    w.kind = WaitKind::Until;
    w.condition = std::move(condition);
    return w;
}

WaitFor Wait::While(std::function<bool()> condition) {
    WaitFor w;
    w.kind = WaitKind::While;
    w.condition = std::move(condition);
    return w;
}

WaitFor Wait::For(const RoutineHandle& routine) {
    // An empty handle, or one whose task is gone, gives an expired target, and awaiting it goes on
    // at once.
    WaitFor w;
    w.kind = WaitKind::Routine;
    auto task = routine.Task();
    w.target = task;
    w.targetTask = task.get();
    return w;
}

bool RoutineHandle::IsRunning() const {
    auto t = task.lock();
    return t && !t->Over();
}

std::string RoutineHandle::ToString() const {
    return task.expired() ? std::string() : std::string("Routine");
}

// ---------------------------------------------------------------- time

float Time::Now() {
    // A float grows coarse over a long session: at 100,000 s its steps are about 0.008 s.
    // NowDouble keeps the full precision.
    return static_cast<float>(Engine::Current().ScaledTime());
}
double Time::NowDouble() {
    return Engine::Current().ScaledTime();
}
float Time::DeltaTime() {
    return static_cast<float>(Engine::Current().ScaledDelta());
}
float Time::UnscaledNow() {
    return static_cast<float>(Engine::Current().UnscaledTime());
}
double Time::UnscaledNowDouble() {
    return Engine::Current().UnscaledTime();
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(Engine::Current().UnscaledDelta());
}
float Time::TimeScale() {
    return Engine::Current().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales count as 0. The change shows in the scaled delta from the next Step on, as
    // the current frame's was worked out at its start.
    Engine::Current().timeScale = scale < 0 ? 0 : scale;
}
int64_t Time::FrameCount() {
    return Engine::Current().Frame();
}
int Time::TargetFrameRate() {
    return Engine::Current().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Current().targetFrameRate = fps;
}

}  // namespace engine
