// The cheese-bread button bounces when a cooker takes the dough, and not when every cooker is busy.
#include "kitchen/stations/cheese_bread_cooker_button.h"

#include <gtest/gtest.h>

#include "kitchen/piece_fixture.h"
#include "data/content/taco_plate_so.h"
#include "platform/engine/animator.h"

namespace {

// Puts a single cooker and its button in one zone and taps the button twice, reading the button's
// animator state to tell a tap that started the cooker from one that was refused.
class CheeseBreadCookerButtonTest : public PieceTest {};

TEST_F(CheeseBreadCookerButtonTest, BouncesWhenACookerStartsOnly) {
    PlateDataSO* dish = NewDish<TacoPlateSO>(PlateType::CheeseBread, 3);
    auto root = std::make_unique<engine::Node>("CheeseBreadZone");
    auto* zone = root->AddComponent<Zone>();
    CookerZone* ovens = AddCookerZone(root.get(), "Ovens", 1);
    zone->cookerZones.emplace_back(ovens);
    auto* button = engine::Instantiate(BuildButton<CheeseBreadCookerButton>("Button", {0, -3.5f, 0}), root.get())
                       ->GetComponent<CheeseBreadCookerButton>();
    zone->cookerButtons.emplace_back(button);
    engine::Instantiate(std::move(root), kitchen);
    zone->InitZone(NewZoneData(dish, {NewTool({1, 1, 1, 1})}));
    auto* animator = button->GetComponent<engine::Animator>();
    auto state = [&] { return animator->GetCurrentStateInfo().name; };

    Tap(button);
    EXPECT_TRUE(ovens->cookers[0]->Enable());
    EXPECT_EQ(state(), "AddElement");
    EXPECT_EQ(Count(StationSound::Touch), 1);
    // The bounce has to be over before the second tap, or the Idle check after that tap could not
    // tell a refusal from a leftover state. A negative frame means Idle never came, and the test
    // stops here.
    ASSERT_GE(FrameWhen([&] { return state() == "Idle"; }), 0);

    // The oven still holds the first dough.
    Tap(button);
    EXPECT_EQ(state(), "Idle") << "the only oven is busy: no bounce";
    EXPECT_EQ(Count(StationSound::Touch), 2) << "the touch sound plays either way";
}

}  // namespace
