// Templates, scene loads (at once and held at 90 %), persistent single instances, reparenting and component look-ups.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Steps a test engine frame by frame and checks what scenes, templates, nodes and components do.
// Tagged components write their Awake, Start and OnDestroy into the shared trace, which outlives a
// single test, so the SceneTest constructor empties it before the test body runs. The two scenes
// are registered once for the suite, while the icon template is registered again for each test. A
// test asks for a load or a destroy, runs Frames so that it takes effect, then compares the trace,
// the active scene and the persistent scene.
std::vector<std::string> trace;

class Tagged : public Component {
public:
    explicit Tagged(std::string tag) : tag(std::move(tag)) {}
    std::string tag;

protected:
    void Awake() override { trace.push_back(tag + ".Awake"); }
    void Start() override { trace.push_back(tag + ".Start"); }
    void OnDestroy() override { trace.push_back(tag + ".OnDestroy"); }
};

class Root : public Component {
public:
    static InstanceSlot<Root> Instance;
    int copy = 0;

protected:
    // The first Root to wake takes the slot and makes its node persistent. A later one finds the
    // slot held by another, logs that and destroys its own node. Without the early return the
    // duplicate would take over Instance and become persistent too.
    void Awake() override {
        if (Instance && Instance.Get() != this) {
            trace.push_back("duplicate destroyed");
            Destroy(GetNode());
            return;
        }
        Instance.Set(this);
        SceneManager::DontDestroyOnLoad(GetNode());
    }
    // Passing this ties the clearing to the holder: a duplicate on its way out must leave the
    // first Root in the slot.
    void OnDestroy() override { Instance.ClearIf(this); }
};
InstanceSlot<Root> Root::Instance;

std::unique_ptr<Node> BuildRoot() {
    auto n = std::make_unique<Node>("GameController");
    n->AddComponent<Root>();
    return n;
}

class SceneTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        // Order matters: InitScene comes first, so its build index is 0, as the load test expects.
        // Loads use the bare name, without folder or extension.
        SceneManager::SetBuildList({"Assets/Scenes/InitScene.unity", "Assets/Scenes/World1.unity"});
        // The builder makes new nodes on every call, so loading InitScene a second time brings a
        // second GameController and with it the duplicate that Root must remove.
        SceneManager::Register("InitScene", [] {
            std::vector<std::unique_ptr<Node>> roots;
            roots.push_back(BuildRoot());
            auto menu = std::make_unique<Node>("Menu");
            // The component sits on a child, so play.Awake in the trace also shows that waking
            // reaches below the scene's root nodes.
            menu->AddChild("PlayButton")->AddComponent<Tagged>("play");
            roots.push_back(std::move(menu));
            return roots;
        });
        SceneManager::Register("World1", [] {
            std::vector<std::unique_ptr<Node>> roots;
            roots.push_back(std::make_unique<Node>("Map"));
            roots.back()->AddComponent<Tagged>("map");
            return roots;
        });
    }
    SceneTest() {
        trace.clear();
        // Templates go with each engine, so every test registers its own.
        Resources::RegisterTemplate("UI/Test/Icon", [] {
            auto n = std::make_unique<Node>("Icon");
            n->AddChild("Check");
            n->AddComponent<Tagged>("icon");
            return n;
        });
    }
};

TEST_F(SceneTest, TemplateInstantiatesUnderItsParentAndCopiesComeFromTheTemplate) {
    Node* parent = Node::Create("Pool");
    Node* icon = Resources::Instantiate("UI/Test/Icon", parent);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Parent(), parent);
    EXPECT_NE(icon->Find("Check"), nullptr);
    // No frame has run since the instantiation, so Awake has been called but Start has not.
    EXPECT_EQ(trace, std::vector<std::string>{"icon.Awake"});

    icon->Find("Check")->SetName("Changed");
    Node* copy = Instantiate(*icon, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Find("Check"), nullptr);  // made afresh, not from the changed state
    EXPECT_EQ(parent->ChildCount(), 2);

    EXPECT_EQ(Resources::Instantiate("UI/Missing", parent), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI/Missing"));
}

// A builder may point at what its registering code owns (a test's content, a loaded library): it must not be
// there for the next engine to call.
TEST(TemplateLifetimeTest, ATemplateGoesWithTheEngineItWasRegisteredUnder) {
    // The builder below keeps only a raw pointer to this string, so calling it after the reset
    // would read freed memory.
    auto dish = std::make_unique<std::string>("Burger");
    {
        Engine first;
        Resources::RegisterTemplate("UI/Test/Dish", [name = dish.get()] { return std::make_unique<Node>(*name); });
        auto tree = Resources::Build("UI/Test/Dish");
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->Name(), "Burger");
    }
    dish.reset();
    // The first engine ended with its block, and the template must have gone with it. HasTemplate
    // asks for the name without building anything.
    EXPECT_FALSE(Resources::HasTemplate("UI/Test/Dish"));
    // Registered while no engine is alive: making the next engine must drop it as well.
    Resources::RegisterTemplate("UI/Test/Early", [] { return std::make_unique<Node>("Early"); });
    Engine second;
    EXPECT_FALSE(Resources::HasTemplate("UI/Test/Early")) << "a new engine starts without the old templates";
    EXPECT_FALSE(Resources::HasTemplate("UI/Test/Dish"));
}

TEST_F(SceneTest, LoadSceneActivatesNextFrameKeepsPersistentObjectsAndDropsDuplicates) {
    SceneManager::LoadScene("InitScene");
    // The load is only requested so far; the switch happens in the next frame.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Untitled");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "InitScene");
    EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 0);
    // Awake of every scene object, then Start in the same frame before any Update.
    EXPECT_EQ(trace, (std::vector<std::string>{"play.Awake", "play.Start"}));
    // Kept to compare by address after the later loads, which must leave this very object in
    // place.
    Root* root = Root::Instance.Get();
    ASSERT_NE(root, nullptr);

    trace.clear();
    SceneManager::LoadScene("World1");
    Frames(1);
    EXPECT_EQ(Root::Instance.Get(), root);
    EXPECT_EQ(SceneManager::PersistentScene().Find("GameController"), root->GetNode());
    EXPECT_NE(SceneManager::ActiveScene().Find("Map"), nullptr);
    // The old scene is torn down before the new one wakes. GameController outlives the change, so
    // only the button's component reports OnDestroy.
    EXPECT_EQ(trace, (std::vector<std::string>{"play.OnDestroy", "map.Awake", "map.Start"}));

    trace.clear();
    SceneManager::LoadScene("InitScene");  // brings a second root controller
    // The first frame brings the scene in, and the second leaves time for the duplicate's Destroy,
    // which does not act at once.
    Frames(2);
    EXPECT_EQ(Root::Instance.Get(), root);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "duplicate destroyed"), 1);
    // The duplicate returned from Awake before DontDestroyOnLoad, so it never joined the first one
    // here.
    EXPECT_EQ(SceneManager::PersistentScene().RootCount(), 1);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::SetAsyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("World1");
    ASSERT_TRUE(op);
    // Must come before the frames run, or the load would activate as soon as it was ready.
    op->SetAllowActivation(false);
    bool completed = false;
    Subscription s = op->Completed.Add([&] { completed = true; });
    Frames(3);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    // Waiting longer changes nothing: while activation is held the progress stays at 0.9 and the
    // old scene stays active.
    Frames(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(SceneManager::ActiveScene().Name(), "World1");

    op->SetAllowActivation(true);
    // A single frame after the permission is enough to switch scenes, raise Completed and bring
    // the progress to 1.
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "World1");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnError) {
    // This form returns nothing to check, so its refusal shows in the unchanged scene and the log;
    // the asynchronous form answers with null.
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Untitled");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPositionAndSiblingOrderCanChange) {
    Node* a = Node::Create("A");
    a->SetLocalPosition({10, 20});
    a->SetLocalScale({2, 2, 1});
    Node* b = Node::Create("B");
    b->SetLocalPosition({1, 1});
    b->SetParent(a, true);
    EXPECT_NEAR(b->Position().x, 1, 1e-5);
    // With the world position kept, the local one is worked out backwards through the parent: (1 -
    // 10) / 2 = -4.5.
    EXPECT_NEAR(b->LocalPosition().x, -4.5, 1e-5);
    Node* c = Node::Create("C");
    c->SetLocalPosition({1, 1});
    c->SetParent(a, false);
    // Here the local position is kept instead, so the node moves in the world: 10 + 2 * 1 = 12.
    EXPECT_NEAR(c->Position().x, 12, 1e-5);
    EXPECT_EQ(c->SiblingIndex(), 1);
    c->SetAsFirstSibling();
    EXPECT_EQ(a->Child(0), c);
    a->SetParent(c);  // a cycle is refused
    EXPECT_TRUE(log.Contains(LogLevel::Error, "own subtree"));
}

// Look-ups remember their last find, so this checks that the answer stays the first component of the kind in order
// as components are destroyed and added.
TEST_F(SceneTest, GetComponentAnswersTheFirstOfItsKindAsComponentsComeAndGo) {
    struct Plain : Component {};
    struct Special : Plain {};
    Node* node = Node::Create("Node");
    auto* special = node->AddComponent<Special>();
    auto* plain = node->AddComponent<Plain>();
    // The second round asks the same questions again, so the remembered answers are checked as
    // well as the first search.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(node->GetComponent<Plain>(), special);  // a base class finds the derived one before it
        EXPECT_EQ(node->GetComponent<Special>(), special);
    }
    Destroy(special);
    // Destroy takes effect in the course of a frame, so the look-ups are asked again only after
    // one has run.
    Frames(1);
    EXPECT_EQ(node->GetComponent<Plain>(), plain);
    EXPECT_EQ(node->GetComponent<Special>(), nullptr);
    auto* later = node->AddComponent<Special>();
    EXPECT_EQ(node->GetComponent<Special>(), later);
    // The new Special is a Plain too, but it was added after plain, and the first in order wins.
    EXPECT_EQ(node->GetComponent<Plain>(), plain);
    // The node has no such component above it, so this shows that the search starts at the node
    // itself.
    EXPECT_EQ(node->GetComponentInParent<Special>(), later);
}

// A final kind is told apart by its type alone: it must still be found under a base's name, and be told from a
// sibling kind of the same base.
TEST_F(SceneTest, AFinalKindIsFoundByItsOwnAndItsBasesName) {
    struct Plain : Component {};
    struct Sealed final : Plain {};
    struct Other final : Plain {};
    Node* root = Node::Create("Root");
    root->AddComponent<Other>();
    Node* child = root->AddChild("Child");
    auto* sealed = child->AddComponent<Sealed>();
    // The root holds only Other, which shares the base Plain with Sealed; a match here would mean
    // that sibling kinds are mixed up.
    EXPECT_EQ(root->GetComponent<Sealed>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Sealed>(), sealed);
    EXPECT_EQ(child->GetComponent<Plain>(), sealed);
    EXPECT_EQ(root->GetComponentsInChildren<Sealed>(), std::vector<Sealed*>{sealed});
    // Searching by the base gathers both kinds: Other on the root itself and Sealed on its child.
    EXPECT_EQ(root->GetComponentsInChildren<Plain>().size(), 2u);
}

}  // namespace
