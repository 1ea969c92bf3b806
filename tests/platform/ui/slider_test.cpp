// Slider values stay in range, report changes and drive the fill.
#include "platform/ui/slider.h"

#include <vector>

#include "support/ui_fixture.h"

using namespace engine;

namespace {

TEST_F(UiTest, SliderClampsReportsChangesAndMovesItsFill) {
    auto* bar = AddRect(CanvasNode(), "Bar", {360, 640}, {200, 20});
    auto* fill = RectTransform::Create("Fill", bar->GetNode());
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    auto* slider = bar->GetNode()->AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> reported;
    auto sub = slider->onValueChanged.Add([&](float v) { reported.push_back(v); });

    struct Case {
        float set, value;
    } cases[] = {{0.25f, 0.25f}, {-3, 0}, {0, 0}, {1.5f, 1}, {1, 1}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << "set " << c.set;
    }
    // Setting the value it already has reports nothing.
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(fill->Width(), 100);

    slider->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(reported.size(), 4u);
    EXPECT_FLOAT_EQ(fill->Width(), 150);

    slider->SetRange(0, 0.5f);  // the value is clamped into the new range
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
    slider->SetRange(2, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "range"));
    EXPECT_FLOAT_EQ(slider->MaxValue(), 0.5f);
}

}  // namespace
