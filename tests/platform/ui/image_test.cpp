// Image fill limits and shared, swappable materials.
#include "platform/ui/image.h"

#include <cmath>
#include <memory>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

TEST(ImageFill, AmountIsKeptWithinZeroAndOne) {
    struct Case {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.75f, 1}, {0, 0}, {1, 1}, {NAN, 0}, {INFINITY, 1}};
    Image image;
    for (const Case& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.expected) << "set " << c.set;
    }
}

TEST_F(EngineTest, MaterialParametersReachEveryImageSharingItAndSwapsTakeEffect) {
    Node* node = Node::Create("Overlay");
    auto* first = node->AddComponent<Image>();
    auto* second = Node::Create("Other")->AddComponent<Image>();
    EXPECT_EQ(first->GetMaterial(), nullptr);  // the default look

    auto mask = std::make_shared<Material>("Mask");
    first->SetMaterial(mask);
    second->SetMaterial(mask);
    first->GetMaterial()->SetFloat("_AnimValue", 0.75f);
    EXPECT_FLOAT_EQ(second->GetMaterial()->GetFloat("_AnimValue"), 0.75f);
    EXPECT_FALSE(second->GetMaterial()->HasFloat("_PosX1"));

    auto grey = std::make_shared<Material>(*mask);  // a copy is independent
    grey->SetFloat("_AnimValue", 0);
    second->SetMaterial(grey);
    EXPECT_FLOAT_EQ(first->GetMaterial()->GetFloat("_AnimValue"), 0.75f);
    EXPECT_FLOAT_EQ(second->GetMaterial()->GetFloat("_AnimValue"), 0);
    second->SetMaterial(nullptr);
    EXPECT_EQ(second->GetMaterial(), nullptr);
}

}  // namespace
