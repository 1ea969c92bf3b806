// The tutorial spotlight: its holes' parameters at two screen shapes, the margins of holes and rings, the
// reset and backdrop switches, and the picture the renderer draws from the material.
#include "tutorial/tutorial_highlight_element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/node.h"
#include "platform/render/frame_image.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_hand.h"

namespace {

using engine::Vec2;

class HighlightTest : public EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
        overlay = TutorialHighlightElement::Create(canvas->GetNode(), false);
        overlay->GetNode()->SetActive(true);
    }

    // A target centred at `centre` in canvas units.
    engine::RectTransform* Target(Vec2 centre, Vec2 size) {
        auto* rect = engine::RectTransform::Create("Target", canvas->GetNode());
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return rect;
    }
    float Param(const std::string& name) const { return overlay->GetMaterial()->GetFloat(name); }

    engine::Canvas* canvas = nullptr;
    TutorialHighlightElement* overlay = nullptr;
};

struct ScreenCase {
    const char* name;
    int width, height;
    float radiusX;  // of a target half the canvas wide
    float radiusY;  // of a target a quarter of the canvas high
};

class HighlightScreenTest : public HighlightTest, public ::testing::WithParamInterface<ScreenCase> {};

// The horizontal radius is in units of the screen's height: the target's share of the overlay times the screen's
// aspect, plus the margin; the vertical one the share of the overlay's height plus the margin.
TEST_P(HighlightScreenTest, RadiiFollowTheTargetsShareAndTheScreensAspect) {
    const ScreenCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    overlay->SetScreenScale();
    overlay->HighlightElement(Target({180, 960}, {360, 320}));
    EXPECT_NEAR(Param("_RadiusX1"), c.radiusX, 1e-4);
    EXPECT_NEAR(Param("_RadiusY1"), c.radiusY, 1e-4);
    EXPECT_NEAR(Param("_PosX1"), 0.25f, 1e-4);
    EXPECT_NEAR(Param("_PosY1"), 0.75f, 1e-4);
    EXPECT_NEAR(Param("_ScaleX"), static_cast<float>(c.width) / static_cast<float>(c.height), 1e-5);
    EXPECT_EQ(Param("_ScaleY"), 1);
    EXPECT_EQ(Param("_RadiusX2"), 0);
    EXPECT_EQ(Param("_RadiusY2"), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, HighlightScreenTest,
                         ::testing::Values(ScreenCase{"Phone1080x1920", 1080, 1920, 0.33125f, 0.3f},
                                           // Wider than the layout: the canvas is letterboxed, the aspect is the
                                           // whole screen's.
                                           ScreenCase{"Tablet1440x1920", 1440, 1920, 0.425f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlightTest, AddedMarginWidensTheHoleAndTheRing) {
    engine::RectTransform* target = Target({360, 640}, {200, 100});
    overlay->HighlightElement(target);
    const float plainX = Param("_RadiusX1"), plainY = Param("_RadiusY1");
    const Vec2 plainRing = overlay->firstCircle->SizeDelta();
    EXPECT_EQ(plainRing.x, 200 + 80);
    EXPECT_EQ(plainRing.y, 100 + 80);
    overlay->HighlightElement(target, 0.05f);
    EXPECT_NEAR(Param("_RadiusX1") - plainX, 0.05f, 1e-5);
    EXPECT_NEAR(Param("_RadiusY1") - plainY, 0.05f, 1e-5);
    EXPECT_NEAR(overlay->firstCircle->SizeDelta().x, 200 + 80 + 80, 1e-3);
    EXPECT_NEAR(overlay->firstCircle->SizeDelta().y, 100 + 80 + 80, 1e-3);
    EXPECT_TRUE(overlay->firstCircle->GetNode()->ActiveSelf());
    EXPECT_FALSE(overlay->secondCircle->GetNode()->ActiveSelf());
}

TEST_F(HighlightTest, TwoHolesAndTheirRings) {
    overlay->HighlightTwoElements(Target({180, 320}, {100, 100}), Target({540, 960}, {100, 100}));
    EXPECT_NEAR(Param("_PosX1"), 0.25f, 1e-4);
    EXPECT_NEAR(Param("_PosY2"), 0.75f, 1e-4);
    EXPECT_GT(Param("_RadiusX2"), 0);
    EXPECT_TRUE(overlay->secondCircle->GetNode()->ActiveSelf());
    ASSERT_EQ(overlay->OpenHoles().size(), 2u);
    EXPECT_NEAR(overlay->OpenHoles()[1].centre.x, 810, 0.5);
    EXPECT_NEAR(overlay->OpenHoles()[1].centre.y, 1440, 0.5);
}

TEST_F(HighlightTest, ResetClosesTheHolesAndKeepsTheBackdrop) {
    overlay->HighlightElement(Target({360, 640}, {100, 100}));
    for (bool faded : {true, false}) {
        overlay->ChangeBackgroundAlpha(faded);
        overlay->ResetHighlightElement();
        EXPECT_EQ(Param("_RadiusX1"), 0);
        EXPECT_EQ(Param("_RadiusY1"), 0);
        EXPECT_TRUE(overlay->OpenHoles().empty());
        EXPECT_EQ(overlay->m_image->color.a, faded ? 0 : 0.5f);
        EXPECT_FALSE(overlay->firstCircle->GetNode()->ActiveSelf());
    }
}

TEST_F(HighlightTest, MissingTargetOrMaterialChangesNothing) {
    overlay->HighlightElement(Target({360, 640}, {100, 100}));
    const float before = Param("_RadiusX1");
    overlay->HighlightElement(nullptr);
    overlay->HighlightTwoElements(nullptr, nullptr);
    EXPECT_EQ(Param("_RadiusX1"), before);

    auto* bare =
        engine::RectTransform::Create("Bare", canvas->GetNode())->GetNode()->AddComponent<TutorialHighlightElement>();
    EXPECT_FALSE(bare->EnsureInitialized());
    bare->HighlightElement(Target({360, 640}, {100, 100}));  // no image: skipped, no crash
}

// The picture: darkened outside the hole, the backdrop's own colour inside it, in the window and the screenshots
// alike (both draw through the same renderer).
TEST_F(HighlightTest, RendererLeavesTheHoleClear) {
    auto library = std::make_shared<engine::SpriteLibrary>();
    library->LoadText(R"({"sprites": [{"id": "UI/Ring", "background": "ring", "thickness": 0.16}]})", "test");
    auto renderer = engine::Renderer::CreateSoftware(180, 320, library);
    renderer->background = {1, 1, 1, 1};
    overlay->firstCircle = nullptr;  // only the material's picture
    overlay->HighlightElement(Target({180, 960}, {160, 160}));
    Frames(1);
    renderer->DrawFrame();
    engine::FrameImage frame = renderer->ReadFrame();
    // Canvas (180, 960) is pixel (45, 80) from the top at this size.
    engine::Rgba8 inside = frame.At(45, 80);
    engine::Rgba8 outside = frame.At(150, 280);
    EXPECT_GT(inside.r, 240) << "the hole is clear";
    EXPECT_NEAR(outside.r, 128, 6) << "black at half alpha over white";
    overlay->ChangeBackgroundAlpha(true);
    renderer->DrawFrame();
    EXPECT_GT(renderer->ReadFrame().At(150, 280).r, 240) << "a clear backdrop shows nothing";
}

struct HandCase {
    const char* name;
    float x;
    float scaleY;
};

class HandTest : public HighlightTest, public ::testing::WithParamInterface<HandCase> {};

// Right of the middle the hand is mirrored so that it points inward; at the middle it is not.
TEST_P(HandTest, MirroredOnTheRightHalf) {
    TutorialHand* hand = TutorialHand::Create(canvas->GetNode());
    engine::RectTransform* target = Target({GetParam().x, 640}, {100, 100});
    hand->SetTarget(target);
    EXPECT_NEAR(hand->GetNode()->Position().x, GetParam().x, 1e-3);
    EXPECT_EQ(hand->GetNode()->LocalRotation(), -45);
    EXPECT_EQ(hand->GetNode()->LocalScale().y, GetParam().scaleY);
    hand->SetTarget(nullptr);  // stays
    EXPECT_NEAR(hand->GetNode()->Position().x, GetParam().x, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Sides, HandTest,
                         ::testing::Values(HandCase{"Left", 100, 1}, HandCase{"Middle", 360, 1},
                                           HandCase{"Right", 600, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
