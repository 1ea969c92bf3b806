// Upgrade-level pictures: which picture objects show for an item's level, and pieces that move
// onto the slots of their level.
#include "kitchen/scene/kitchen_element_level.h"

#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "kitchen/scene/kitchen_element_level_upgradable.h"
#include "kitchen/scene/tranform_kitchen_element_level.h"
#include "support/engine_fixture.h"

namespace {

// An item of kind Base whose level is the number the test passes, so no player record is needed; a
// level without a picture, such as -1, is allowed.
template <class Base>
class Fixed : public Base {
public:
    explicit Fixed(int level) : level(level) {}
    int GetUpgradableLevel() const override { return level; }
    int level;
};

class KitchenElementLevelTest : public EngineTest {
protected:
    // Adds the pictures in order, so the number in a picture's name is its index in elementLevels.
    template <class T>
    T* Make(int pictures) {
        engine::Node* node = engine::Node::Create("Element");
        T* element = node->template AddComponent<T>();
        for (int i = 0; i < pictures; ++i) {
            engine::Node* picture = node->AddChild("Level" + std::to_string(i));
            element->elementLevels.push_back(picture);
        }
        return element;
    }
    // Lists the indexes of the pictures whose own flag is on, in rising order, whatever the state
    // of their parents.
    template <class T>
    static std::vector<int> Shown(const T& element) {
        std::vector<int> shown;
        for (size_t i = 0; i < element.elementLevels.size(); ++i) {
            if (element.elementLevels[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
};

// One element is set up three times, so each call must also turn off what the call before it
// showed. Levels -1 and 7 lie outside the indexes 0 to 3 and leave nothing on.
TEST_F(KitchenElementLevelTest, ShowsOnlyThePictureOfTheCurrentLevel) {
    auto* element = Make<KitchenElementLevel>(4);
    Fixed<ToolSO> pan(2), locked(-1), beyond(7);
    element->InitElementLevel(&pan);
    EXPECT_EQ(Shown(*element), std::vector<int>{2});
    element->InitElementLevel(&locked);
    EXPECT_TRUE(Shown(*element).empty());
    element->InitElementLevel(&beyond);
    EXPECT_TRUE(Shown(*element).empty());
}

// The ingredient variant shows one picture, at the dependency's level times three plus the item's
// own level: 1 * 3 + 2 = 5.
TEST_F(KitchenElementLevelTest, DependencyPicturesComeInGroupsOfThree) {
    auto* topping = Make<KitchenElementDependencyLevel>(9);
    Fixed<IngredientSO> sauce(1);
    topping->dependencyIngredient = &sauce;
    Fixed<IngredientSO> cheese(2);
    topping->InitElementLevel(&cheese);
    EXPECT_EQ(Shown(*topping), std::vector<int>{5});

    // In the tool variant the item's level picks the group: level 1 starts at 1 * 3 = 3, and with
    // the tray at level 2 the group's three pictures show.
    auto* stack = Make<KitchenElementDependencyLevelTool>(9);
    Fixed<ToolSO> tray(2);
    stack->dependencyTool = &tray;
    Fixed<IngredientSO> pancakes(1);
    stack->InitElementLevel(&pancakes);
    EXPECT_EQ(Shown(*stack), (std::vector<int>{3, 4, 5}));
}

// The oven's level 1 shows picture 1 in the plain member, and 1 * 3 + 1 = 4 in the member that
// depends on the base.
TEST_F(KitchenElementLevelTest, AMultiElementPassesTheItemToEachMember) {
    auto* multi = Make<MultiKitchenElementLevel>(0);
    auto* first = Make<KitchenElementLevel>(3);
    auto* second = Make<KitchenElementDependencyLevel>(6);
    Fixed<IngredientSO> base(1);
    second->dependencyIngredient = &base;
    multi->kitchenElementLevels = {first, second};
    Fixed<ToolSO> oven(1);
    multi->InitElementLevel(&oven);
    EXPECT_EQ(Shown(*first), std::vector<int>{1});
    EXPECT_EQ(Shown(*second), std::vector<int>{4});
}

TEST_F(KitchenElementLevelTest, SelfInitialisingPicturesSetThemselvesUpOnTheFirstFrame) {
    auto* element = Make<KitchenElementLevelUpgradable>(3);
    Fixed<ToolSO> juicer(1);
    // Set before the first frame, because the test never calls InitElementLevel: the element reads
    // this field by itself.
    element->upgradable = &juicer;
    Frames(1);
    EXPECT_EQ(Shown(*element), std::vector<int>{1});
}

TEST_F(KitchenElementLevelTest, PiecesMoveOntoTheSlotsOfTheirLevelOnly) {
    // Builds a fresh counter for a level and returns each piece's parent name and position after
    // one frame. Levels count from 0, so level 1 picks the list level2, whose slots stand at x 10
    // with y 0 and 1.
    auto run = [&](int level) {
        engine::Node* root = engine::Node::Create("Counter");
        auto* mover = root->AddComponent<TranformKitchenElementLevel>();
        for (int set = 0; set < 3; ++set) {
            auto& slots = set == 0 ? mover->level1 : set == 1 ? mover->level2 : mover->level3;
            for (int i = 0; i < 2; ++i) {
                engine::Node* slot = root->AddChild("Slot" + std::to_string(set) + std::to_string(i));
                slot->SetLocalPosition({10.0f * set, 1.0f * i, 0});
                slots.push_back(slot);
            }
        }
        for (int i = 0; i < 2; ++i) {
            engine::Node* piece = root->AddChild("Stool" + std::to_string(i));
            // A place that no slot uses, so a piece that was not moved can be told apart.
            piece->SetLocalPosition({-5, -5, 0});
            mover->elements.push_back(piece);
        }
        auto tool = std::make_unique<Fixed<ToolSO>>(level);
        mover->upgradable = tool.get();
        Frames(1);
        std::vector<std::pair<std::string, engine::Vec3>> where;
        for (auto& piece : mover->elements) where.emplace_back(piece->Parent()->Name(), piece->Position());
        return where;
    };
    auto atOne = run(1);
    EXPECT_EQ(atOne[0].first, "Slot10");
    EXPECT_EQ(atOne[1].first, "Slot11");
    EXPECT_FLOAT_EQ(atOne[1].second.x, 10);
    EXPECT_FLOAT_EQ(atOne[1].second.y, 1);
    // Level 3 has no slot list, so the pieces keep their parent and place, and the log names the
    // counter and the level.
    auto atThree = run(3);
    EXPECT_EQ(atThree[0].first, "Counter");
    EXPECT_FLOAT_EQ(atThree[0].second.x, -5);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Counter - 3"));
}

}  // namespace
