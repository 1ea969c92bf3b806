// Multicast events: removal during a raise, tokens that drop with their owner, reset between tests.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Drives multicast events by raising them around removals, additions, swaps and resets, then
// checks which handlers ran. The plain tests use local events, while the engine tests share this
// namespace-scope event and slot. Listener ties its subscription to being enabled, and Manager
// fills its slot in Awake and empties it in OnDestroy. Destruction is deferred, so those tests
// step a frame before they look at the result.
StaticEvent<int> OnScore;
InstanceSlot<int> NumberSlot;

TEST(EventTest, RaiseReachesHandlersInOrderAndRemovalDuringRaiseSkipsAtOnce) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler so that the lambda can capture it by reference; it is
    // filled in below, before any raise.
    Subscription second;
    Subscription first = event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        second.Reset();  // removes a later handler in the middle of the raise
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    Subscription self;
    self = event.Add([&](int) {
        calls.push_back("self");
        self.Reset();
    });
    event.Raise(1);
    event.Raise(2);
    // Raise(1) runs first, which drops second before its turn, then self, which drops itself.
    // Raise(2) finds one handler left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "self", "first2"}));
    EXPECT_EQ(event.ListenerCount(), 1);
}

TEST(EventTest, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
    Event<> event;
    int late = 0;
    Subscription adder;
    Subscription added;
    adder = event.Add([&] {
        // Without the Active check the second raise would subscribe again and replace the handler
        // that this test counts.
        if (!added.Active()) added = event.Add([&] { ++late; });
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, RaisingWithoutListenersIsSafeAndHasListenersTellsTheTruth) {
    Event<std::string> event;
    EXPECT_FALSE(event.HasListeners());
    event.Raise("nobody");
    {
        Subscription s = event.Add([](std::string) {});
        EXPECT_TRUE(event.HasListeners());
    }
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, SwappedHandlersRaiseFromTheOtherEventAndStillUnsubscribe) {
    Event<> button;
    Event<> taken;
    int calls = 0;
    Subscription kept = button.Add([&] { ++calls; });
    button.SwapHandlers(taken);
    button.Raise();
    EXPECT_EQ(calls, 0);
    taken.Raise();
    EXPECT_EQ(calls, 1);
    // The token was issued by button, yet it must now remove the handler from taken.
    kept.Reset();
    taken.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(taken.HasListeners());
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> event;
        s = event.Add([] {});
    }
    s.Reset();
    SUCCEED();
}

class Listener : public Component {
public:
    int* hits = nullptr;

protected:
    void OnEnable() override {
        // The counter is still null when AddComponent first enables the component; the handler
        // reads it at a raise, so it must be set before then.
        subscription = OnScore.Add([this](int v) { *hits += v; });
    }
    void OnDisable() override { subscription.Reset(); }

private:
    Subscription subscription;
};

class EventEngineTest : public EngineTest {};

TEST_F(EventEngineTest, ADestroyedOrHiddenListenerIsNeverCalled) {
    int hits = 0;
    Node* node = Node::Create("Listener");
    auto* listener = node->AddComponent<Listener>();
    listener->hits = &hits;
    listener->SetEnabled(false);
    listener->SetEnabled(true);  // re-subscribes with the hit counter set
    OnScore.Raise(1);
    node->SetActive(false);
    OnScore.Raise(10);
    node->SetActive(true);
    OnScore.Raise(100);
    Destroy(node);
    Frames(1);
    OnScore.Raise(1000);
    // 1 + 100: the 10 was raised while the node was hidden and the 1000 after it was destroyed.
    EXPECT_EQ(hits, 101);
}

TEST_F(EventEngineTest, ResetRegistryClearsStaticEventsAndInstances) {
    int hits = 0;
    // The token stays held across the reset, so the silence afterwards comes from the reset and
    // not from an unsubscribe.
    Subscription keep = OnScore.Add([&](int) { ++hits; });
    static int value = 7;
    NumberSlot.Set(&value);
    ResetRegistry::ResetAll();
    OnScore.Raise(1);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(NumberSlot);
}

class Manager : public Component {
public:
    static InstanceSlot<Manager> Instance;

protected:
    void Awake() override {
        if (Instance && Instance.Get() != this) {
            // A second manager leaves before Set, so the slot keeps pointing at the first one.
            Destroy(GetNode());
            return;
        }
        Instance.Set(this);
        SceneManager::DontDestroyOnLoad(GetNode());
    }
    void OnDestroy() override { Instance.ClearIf(this); }
};
InstanceSlot<Manager> Manager::Instance;

TEST_F(EventEngineTest, InstanceSlotEmptiesWhenItsObjectIsDestroyed) {
    Node* node = Node::Create("Root");
    node->AddComponent<Manager>();
    ASSERT_TRUE(Manager::Instance);
    Destroy(node);
    Frames(1);
    EXPECT_FALSE(Manager::Instance);
}

}  // namespace
