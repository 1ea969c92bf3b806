// Scroll views: drags move the content within its edges; inertia decides what happens on release.
#include "platform/ui/scroll_rect.h"

#include <vector>

#include "platform/ui/rect_mask.h"
#include "support/ui_fixture.h"

using namespace engine;

namespace {

// A 200 x 200 view over a 200 x 600 list whose top starts at the view's top.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        Node* view = AddImage(CanvasNode(), "Scroll", {360, 640}, {200, 200})->GetNode();
        view->AddComponent<RectMask>();
        content = RectTransform::Create("Content", view);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({200, 600});
        content->SetAnchoredPosition({0, 0});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        subs += scroll->onValueChanged.Add([this](Vec2 p) { reported.push_back(p.y); });
        Frames(1);
    }
    float Y() const { return content->AnchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
    SubscriptionSet subs;
};

TEST_F(ScrollTest, ReleaseStopsAtOnceWithoutInertiaAndGlidesWithIt) {
    for (bool inertia : {false, true}) {
        SCOPED_TRACE(inertia ? "inertia on" : "inertia off");
        content->SetAnchoredPosition({0, 0});
        Frames(1);
        scroll->inertia = inertia;
        ui.Drag(scroll->GetNode(), {20, 100}, 4);  // upwards: the list moves up, sideways is dropped
        float released = Y();
        EXPECT_GT(released, 50);
        EXPECT_EQ(content->AnchoredPosition().x, 0);
        Frames(10);
        if (inertia) {
            EXPECT_GT(Y(), released + 10);
            EXPECT_LE(Y(), 400);
        } else {
            EXPECT_EQ(Y(), released);
            EXPECT_EQ(scroll->velocity, Vec2(0, 0));
        }
    }
}

TEST_F(ScrollTest, ContentStopsAtItsEdgesAndReportsItsPosition) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);  // at the top
    scroll->inertia = false;
    ui.Drag(scroll->GetNode(), {0, 1000}, 4);
    EXPECT_FLOAT_EQ(Y(), 400);  // the list's bottom rests on the view's bottom
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back(), 0);

    ui.Drag(scroll->GetNode(), {0, -2000}, 4);
    EXPECT_FLOAT_EQ(Y(), 0);

    // Code moving the content is reported too, at the next LateUpdate.
    reported.clear();
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(Y(), 200);
    Frames(1);
    EXPECT_EQ(reported, (std::vector<float>{0.5f}));
}

}  // namespace
