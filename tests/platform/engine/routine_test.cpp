// Routine waits and their ends: the semantics every level, timer and window relies on.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Starts coroutines on a host component, steps the engine a frame at a time and checks on which
// frame each wait ends. The fixture creates one node with one host, and small helper coroutines
// set a flag, note a frame number or add a name once their wait is over. Parameterised tests run
// the same steps over different kinds of wait. The rest cover nesting, stopping, deactivation,
// destruction and exceptions, where a routine ends early.
class Host : public Component {};

class RoutineTest : public EngineTest {
protected:
    RoutineTest() {
        node = Node::Create("Host");
        host = node->AddComponent<Host>();
    }
    // Frame number (counted from 1 after the start) on which `done` first became true.
    int FramesUntil(const bool& done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done) return i;
        }
        // The same value that WaitCase uses for a wait that does not end within the limit.
        return -1;
    }
    Node* node;
    Host* host;
};

// The wait is taken by value so that the coroutine owns it. The flag is a reference, so the
// caller's variable must outlive the routine.
Routine SetAfter(WaitFor wait, bool& done) {
    co_await std::move(wait);
    done = true;
}

// A coroutine's captures would die with its lambda: what it needs comes in as parameters.
Routine NoteEndsOf(const RoutineHandle& first, const RoutineHandle& second, std::vector<int64_t>& ends) {
    // Both handles and the list are references that are read again after each wait, so they must
    // stay alive in the caller.
    co_await Wait::For(first);
    ends.push_back(Time::FrameCount());
    co_await Wait::NextFrame();  // a wait of another kind between the two
    co_await Wait::For(second);
    ends.push_back(Time::FrameCount());
}

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    std::vector<int> steps;
    // The coroutine reads its captures through this lambda object, so the lambda is kept in a
    // named local that lasts until the last resume.
    auto body = [&]() -> Routine {
        steps.push_back(1);
        co_await Wait::NextFrame();
        steps.push_back(2);
    };
    auto handle = host->StartRoutine(body());
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(handle.IsRunning());
}

struct WaitCase {
    const char* name;
    // A function rather than a ready wait, so that the wait is made inside the test, after the
    // time scale is set.
    std::function<WaitFor()> wait;
    float timeScale;
    int expectedFrame;  // -1: never within the limit
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, EndsOnTheExpectedFrame) {
    const auto& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    bool done = false;
    host->StartRoutine(SetAfter(c.wait(), done));
    // 200 frames are over three seconds, far past the longest expected wait of 30 frames, so the
    // frozen case gives -1.
    EXPECT_EQ(FramesUntil(done, 200), c.expectedFrame);
}

// At sixty frames a second a quarter second is 15 frames. Half a second at double speed also takes
// 15, and half a real second takes 30 whatever the scale.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"NextFrame", [] { return Wait::NextFrame(); }, 1, 1},
                      WaitCase{"ThreeFrames", [] { return Wait::Frames(3); }, 1, 3},
                      WaitCase{"FramesAtScaleZero", [] { return Wait::Frames(2); }, 0, 2},
                      WaitCase{"QuarterSecond", [] { return Wait::Seconds(0.25); }, 1, 15},
                      WaitCase{"ZeroSecondsStillWaitsAFrame", [] { return Wait::Seconds(0); }, 1, 1},
                      WaitCase{"ScaledSecondsFrozenAtScaleZero", [] { return Wait::Seconds(0.25); }, 0, -1},
                      WaitCase{"ScaledSecondsAtDoubleSpeed", [] { return Wait::Seconds(0.5); }, 2, 15},
                      WaitCase{"RealSecondsAtScaleZero", [] { return Wait::RealSeconds(0.5); }, 0, 30},
                      WaitCase{"EndOfFrameIsNextFrameWhenStartedBetweenFrames", [] { return Wait::EndOfFrame(); }, 1,
                               1}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ConditionIsTestedAtOnceThenOncePerFrameAlsoAtScaleZero) {
    Time::SetTimeScale(0);
    int tests = 0;
    bool flag = true;
    bool done = false;
    // The comma expression counts the call and then yields the flag, so the number of tests can be
    // checked as well as the result.
    host->StartRoutine(SetAfter(Wait::Until([&] { return ++tests, flag; }), done));
    EXPECT_TRUE(done);  // already true: no frame passes
    EXPECT_EQ(tests, 1);

    flag = false;
    done = false;
    tests = 0;
    host->StartRoutine(SetAfter(Wait::Until([&] { return ++tests, flag; }), done));
    Frames(3);
    // One test when the routine starts plus one in each of the three frames.
    EXPECT_EQ(tests, 4);
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);

    bool busy = true;
    bool doneWhile = false;
    host->StartRoutine(SetAfter(Wait::While([&] { return busy; }), doneWhile));
    Frames(2);
    EXPECT_FALSE(doneWhile);
    busy = false;
    Frames(1);
    EXPECT_TRUE(doneWhile);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameWhenAskedDuringIt) {
    std::vector<std::string> order;
    class Probe : public Component {
    public:
        // A local class cannot use the variables of the function around it, so it is handed a
        // pointer. It is set after AddComponent, in time for the first Update.
        std::vector<std::string>* order;
        Routine Body() {
            order->push_back("update-frame");
            co_await Wait::EndOfFrame();
            order->push_back("end-of-frame");
        }

    protected:
        void Update() override {
            // The routine must start from inside Update: the same wait begun between frames would
            // not show that it ends in the frame that asked for it.
            if (!fired) StartRoutine(Body());
            fired = true;
        }
        void LateUpdate() override { order->push_back("late"); }
        bool fired = false;
    };
    auto* probe = node->AddComponent<Probe>();
    probe->order = &order;
    Frames(2);
    ASSERT_GE(order.size(), 3u);
    // Indexes 0 to 2 belong to the first frame; the second frame adds a further late line that is
    // not checked.
    EXPECT_EQ(order[0], "update-frame");
    EXPECT_EQ(order[1], "late");
    EXPECT_EQ(order[2], "end-of-frame");
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndTheCallerGoesOnInTheSameFrame) {
    std::vector<std::string> steps;
    auto child = [&]() -> Routine {
        steps.push_back("child-start");
        co_await Wait::Frames(2);
        steps.push_back("child-end");
    };
    auto parent = [&]() -> Routine {
        steps.push_back("parent-start");
        // The child starts here without a frame in between, and the parent is held until the child
        // ends.
        co_await child();
        steps.push_back("parent-after:" + std::to_string(Time::FrameCount()));
    };
    host->StartRoutine(parent());
    EXPECT_EQ(steps, (std::vector<std::string>{"parent-start", "child-start"}));
    int64_t start = Time::FrameCount();
    Frames(2);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[2], "child-end");
    // The parent goes on in the frame where the child's two-frame wait ends, start + 2, and not
    // one frame later.
    EXPECT_EQ(steps[3], "parent-after:" + std::to_string(start + 2));
}

TEST_F(RoutineTest, WaitingForAStartedRoutineEndsWhenItFinishesOrIsStopped) {
    bool done = false;
    // The lambda is a temporary that is gone after this statement, which is fine because it
    // captures nothing.
    auto other = host->StartRoutine([]() -> Routine { co_await Wait::Frames(3); }());
    host->StartRoutine(SetAfter(Wait::For(other), done));
    // The waiter ends in the same third frame as the routine it waits for.
    EXPECT_EQ(FramesUntil(done), 3);

    bool doneStopped = false;
    auto longOne = host->StartRoutine([]() -> Routine { co_await Wait::Seconds(100); }());
    host->StartRoutine(SetAfter(Wait::For(longOne), doneStopped));
    Frames(1);
    // Stopped between frames, far short of its 100 seconds; the waiter has gone on by the end of
    // the next frame.
    host->StopRoutine(longOne);
    Frames(1);
    EXPECT_TRUE(doneStopped);
}

TEST_F(RoutineTest, OneRoutineWaitsForTwoOthersInTurn) {
    auto first = host->StartRoutine([]() -> Routine { co_await Wait::Frames(2); }());
    auto second = host->StartRoutine([]() -> Routine { co_await Wait::Frames(5); }());
    std::vector<int64_t> ends;
    host->StartRoutine(NoteEndsOf(first, second, ends));
    const int64_t start = Time::FrameCount();
    Frames(6);
    // The first wait ends at frame 2 and the next-frame wait at 3. The second routine has been
    // running since the start, so it ends at 5 and not five frames after that.
    EXPECT_EQ(ends, (std::vector<int64_t>{start + 2, start + 5}));
}

TEST_F(RoutineTest, StopByHandleAndStopAllEndRoutinesAndRunTheirDestructors) {
    int alive = 0;
    // Counts live coroutine frames: the guard sits inside the routine's body, so its destructor
    // runs when the frame is destroyed.
    struct Guard {
        int& alive;
        explicit Guard(int& a) : alive(a) { ++alive; }
        ~Guard() { --alive; }
    };
    auto body = [&]() -> Routine {
        Guard g(alive);
        // The loop does not finish by itself, so a drop in the count can come from a stop alone.
        for (;;) co_await Wait::NextFrame();
    };
    auto a = host->StartRoutine(body());
    host->StartRoutine(body());
    EXPECT_EQ(alive, 2);
    host->StopRoutine(a);
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(a.IsRunning());
    host->StopAllRoutines();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheNodeEndsItsRoutinesButDisablingTheComponentDoesNot) {
    bool done = false;
    host->StartRoutine(SetAfter(Wait::Frames(2), done));
    // Disabling the component leaves the node active, and the two-frame wait runs out as usual.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(done);

    done = false;
    host->SetEnabled(true);
    auto handle = host->StartRoutine(SetAfter(Wait::Frames(2), done));
    node->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Showing the node again does not revive the routine: three frames, more than its wait needed,
    // leave the flag unset.
    node->SetActive(true);
    Frames(3);
    EXPECT_FALSE(done);
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnNodeRunsOnToItsNextWaitAndEndsThere) {
    std::vector<int> steps;
    auto body = [&]() -> Routine {
        steps.push_back(1);
        node->SetActive(false);
        steps.push_back(2);  // still runs: the routine ends at its next wait
        co_await Wait::NextFrame();
        steps.push_back(3);
    };
    host->StartRoutine(body());
    // Active again before any frame runs, so a routine that was merely paused would go on to push
    // 3.
    node->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    bool done = false;
    host->StartRoutine(SetAfter(Wait::Frames(3), done));
    // Takes effect at the end of the first frame, ahead of the routine's third, so the flag stays
    // unset.
    Destroy(node);
    Frames(5);
    EXPECT_FALSE(done);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveNodeIsRefused) {
    node->SetActive(false);
    bool done = false;
    auto handle = host->StartRoutine(SetAfter(Wait::NextFrame(), done));
    // The refused routine gives an empty handle, and its body does not run later either.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "couldn't be started"));
    Frames(2);
    EXPECT_FALSE(done);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithAnErrorLine) {
    bool otherDone = false;
    auto thrower = []() -> Routine {
        co_await Wait::NextFrame();
        throw std::runtime_error("kaboom");
    };
    // The exception leaves the child coroutine and passes through this parent, which has no
    // handler, so it ends the started routine as a whole.
    auto nestedThrower = [&]() -> Routine { co_await thrower(); };
    auto h = host->StartRoutine(nestedThrower());
    host->StartRoutine(SetAfter(Wait::Frames(2), otherDone));
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(otherDone);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kaboom"));
}

TEST_F(RoutineTest, AConditionThatThrowsEndsTheRoutine) {
    bool armed = false;
    bool done = false;
    // The condition is false at the start and in the first frame. It throws when polled after
    // armed is set, and the statement behind the wait is not reached.
    auto h = host->StartRoutine(SetAfter(Wait::Until([&]() -> bool {
                                             if (armed) throw std::runtime_error("bad condition");
                                             return false;
                                         }),
                                         done));
    Frames(1);
    armed = true;
    Frames(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad condition"));
}

// Waits a quarter second, then the wait made then; notes the frame it ends on.
Routine QuarterThen(std::function<WaitFor()> then, int64_t& endFrame) {
    // The second wait is made after this one ends, on frame 15, so its own length counts from
    // there.
    co_await Wait::Seconds(0.25);
    co_await then();
    endFrame = Time::FrameCount();
}

struct LaterWaitCase {
    const char* name;
    // Receives the handle at the moment the wait is made; most cases ignore it.
    std::function<WaitFor(const RoutineHandle& twentyFrames)> wait;
    int64_t expectedFrame;  // counted from the start
};

class LaterWaitTest : public RoutineTest, public ::testing::WithParamInterface<LaterWaitCase> {};

// Routines started before it end at once, so the scheduler's list closes up under the waiting one: its next wait,
// of any kind, still ends on its own frame (a routine it waits for is started after it).
TEST_P(LaterWaitTest, AWaitAfterEarlierRoutinesEndedEndsOnItsFrame) {
    const auto& c = GetParam();
    // These three end on the first frame, while the routine under test is still in its quarter
    // second.
    for (int i = 0; i < 3; ++i) host->StartRoutine([]() -> Routine { co_await Wait::NextFrame(); }());
    const int64_t start = Time::FrameCount();
    int64_t endFrame = -1;
    RoutineHandle twentyFrames;
    // Captures the handle by reference because it is still empty here. The next line fills it,
    // well before the lambda is called on frame 15.
    host->StartRoutine(QuarterThen([&] { return c.wait(twentyFrames); }, endFrame));
    twentyFrames = host->StartRoutine([]() -> Routine { co_await Wait::Frames(20); }());
    Frames(30);
    EXPECT_EQ(endFrame - start, c.expectedFrame);
}

// From frame 15 the next frame is 16, while the end of the frame is still 15. A tenth of a second
// is 6 frames, giving 21. The twenty-frame routine ends at 20, as it was started at the beginning.
INSTANTIATE_TEST_SUITE_P(
    Waits, LaterWaitTest,
    ::testing::Values(LaterWaitCase{"NextFrame", [](const RoutineHandle&) { return Wait::NextFrame(); }, 16},
                      LaterWaitCase{"EndOfFrame", [](const RoutineHandle&) { return Wait::EndOfFrame(); }, 15},
                      LaterWaitCase{"Seconds", [](const RoutineHandle&) { return Wait::Seconds(0.1); }, 21},
                      LaterWaitCase{"RealSeconds", [](const RoutineHandle&) { return Wait::RealSeconds(0.1); }, 21},
                      LaterWaitCase{"AnotherRoutine", [](const RoutineHandle& h) { return Wait::For(h); }, 20}),
    [](const ::testing::TestParamInfo<LaterWaitCase>& info) { return std::string(info.param.name); });

// Wait and name are parameters by value, so they live in the coroutine and survive the temporaries
// they came from.
Routine NoteAfter(WaitFor wait, std::string name, std::vector<std::string>& order) {
    co_await std::move(wait);
    order.push_back(std::move(name));
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInTheOrderTheyStarted) {
    std::vector<std::string> order;
    const int64_t due = Time::FrameCount() + 15;
    host->StartRoutine(NoteAfter(Wait::RealSeconds(0.25), "real", order));
    host->StartRoutine(NoteAfter(Wait::Frames(15), "frames", order));
    host->StartRoutine(NoteAfter(Wait::Seconds(0.25), "seconds", order));
    // The frame number is captured by value because the condition is stored and polled in later
    // frames.
    host->StartRoutine(NoteAfter(Wait::Until([due] { return Time::FrameCount() >= due; }), "until", order));
    // A fifth of a second is 12 frames, so this one resumes first although it was started last.
    host->StartRoutine(NoteAfter(Wait::Seconds(0.2), "earlier", order));
    Frames(14);
    EXPECT_EQ(order, std::vector<std::string>{"earlier"});
    Frames(1);
    // The other four fall due together on frame 15 through four kinds of wait. They resume in the
    // order they were started, not grouped by kind.
    EXPECT_EQ(order, (std::vector<std::string>{"earlier", "real", "frames", "seconds", "until"}));
}

}  // namespace
