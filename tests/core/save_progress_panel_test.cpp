// A progress summary: every count in its own text, a card per world with the list sized to the cards, the arrows
// at first and at the far end of the list, and the choose button after its squeeze.
#include "core/save_progress_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization.h"
#include "core/progress_record_builder.h"
#include "core/world_progress_panel.h"
#include "platform/engine/resources.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using L = LEVEL_DIFFICULTY;

// Each test builds a fresh panel from its own builder on the fixture's canvas and feeds it records
// made here, then reads the panel's texts, list node and arrows directly.
class SaveProgressPanelTest : public UiTest {
protected:
    // The label table is parsed before the panel exists, as the cards take "World" from it for
    // names such as "World 1". One frame then runs before a test touches the panel.
    SaveProgressPanelTest() {
        Localization::Parse("Key,English\nLabel.World,World\n");
        engine::Node* node = engine::Instantiate(
            BuildSaveProgressPanel("LocalProgress", "ProgressChoice.Local", "UI/Icon/Device"), CanvasNode());
        node->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
        panel = node->GetComponent<SaveProgressPanel>();
        Frames(1);
    }

    // All worlds share one plan, so only their number varies. Tests dereference the result inside
    // the UpdatePanel call, which means the record is gone once that statement ends.
    std::unique_ptr<NewPlayerData> Worlds(int count) {
        return records.Record(std::vector<WorldPlan>(static_cast<size_t>(count), WorldPlan{10, {{L::ONE_STAR}}}));
    }
    engine::Node* Content() const { return panel->worldsProgressParent->GetNode(); }
    bool LeftShown() const { return panel->scrollLeft->ActiveSelf(); }
    bool RightShown() const { return panel->scrollRight->ActiveSelf(); }
    // The part of the list's width that is not cards: n cards have n - 1 gaps, so three cards add
    // two spacings and one card adds none. Callers add the card widths.
    float PaddingAndSpacing(int cards) const {
        return static_cast<float>(panel->layout->padding.Horizontal()) + panel->layout->spacing * (cards - 1);
    }

    ProgressRecordBuilder records;
    SaveProgressPanel* panel = nullptr;
};

TEST_F(SaveProgressPanelTest, WritesEachCountOfTheInventoryInItsOwnText) {
    // Replaces the panel's source of counts and ignores the record, so the expected numbers are
    // fixed here. The seven power-up counts all differ, so two swapped texts would fail.
    panel->inventory = [](const NewPlayerData&) {
        ShownInventory shown;
        shown.gems = 1234;
        shown.powerUps = {1, 2, 3, 4, 5, 6, 7};
        shown.cakes = 8900;
        return shown;
    };
    panel->UpdatePanel(*Worlds(1));
    // The power-up texts follow the order of the powerUps list, from time (1) to second chance
    // (7). Counts of a thousand or more are shown with a comma.
    std::vector<std::pair<engine::Ref<engine::Text>, const char*>> texts = {
        {panel->gemsAmount, "1,234"},   {panel->timeAmount, "1"},         {panel->customersAmount, "2"},
        {panel->multiplierAmount, "3"}, {panel->instantCookAmount, "4"},  {panel->noBurnAmount, "5"},
        {panel->freezeAmount, "6"},     {panel->secondChanceAmount, "7"}, {panel->cakeAmount, "8,900"},
    };
    for (const auto& [text, shown] : texts) EXPECT_EQ(text->text, shown) << text->GetNode()->Path();
}

TEST_F(SaveProgressPanelTest, OneWorldShowsOneCardAndNoArrow) {
    panel->UpdatePanel(*Worlds(1));
    ASSERT_EQ(Content()->ChildCount(), 1);
    EXPECT_EQ(ui.TextOf(Content()->Child(0)->Find("WorldName")), "World 1");
    EXPECT_EQ(panel->worldsProgressParent->SizeDelta(), (engine::Vec2{PaddingAndSpacing(1) + 526, 0}));
    EXPECT_FALSE(LeftShown());
    EXPECT_FALSE(RightShown());
}

TEST_F(SaveProgressPanelTest, ThreeWorldsShowOnlyTheRightArrowUntilTheListIsScrolledToItsEnd) {
    panel->UpdatePanel(*Worlds(3));
    ASSERT_EQ(Content()->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ui.TextOf(Content()->Child(i)->Find("WorldName")), "World " + std::to_string(i + 1));
    }
    // Three cards of 526 make 1578.
    EXPECT_EQ(panel->worldsProgressParent->SizeDelta(), (engine::Vec2{PaddingAndSpacing(3) + 1578, 0}));
    EXPECT_EQ(panel->worldsProgressParent->AnchoredPosition(), (engine::Vec2{-5, 0}));
    Frames(2);
    EXPECT_FALSE(LeftShown());
    EXPECT_TRUE(RightShown());

    // The drag starts on a card, not on an arrow, so the arrows must follow the list's position.
    ui.Drag(Content()->Child(0), {-1500, 0});
    Frames(1);
    EXPECT_TRUE(LeftShown());
    EXPECT_FALSE(RightShown());
}

TEST_F(SaveProgressPanelTest, TheChooseButtonReportsTheChoiceOnceItHasSprungBack) {
    int chosen = 0;
    engine::Subscription listener = panel->OnProgressChosen.Add([&] { ++chosen; });
    ui.Tap(panel->GetNode()->Find("ChooseButton"));
    // Pins the exact frame: nothing is reported through the 22nd frame after the tap, and the 23rd
    // reports once.
    Frames(22);
    EXPECT_EQ(chosen, 0);
    Frames(1);
    EXPECT_EQ(chosen, 1);
}

}  // namespace
