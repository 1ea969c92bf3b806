// The window chain of an arrival on the map: the due windows open one after another, each from the close of the
// one before; a reward window that ends the chain keeps the step for the next arrival; a window destroyed in the
// meantime is skipped; after the last window the current restaurant opens. The rate window takes its place first.
#include "ui/worldmap/game_window_flux.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/i_window_flux.h"
#include "core/rate_panel.h"
#include "data/player/player_rate_data.h"
#include "platform/engine/node.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

// A chain window of the map: due or not, ending the chain or not; it shows when opened and raises its one-shot
// close actions when hidden, as every chained window does.
class ChainWindow : public engine::Component, public IWindowFlux {
public:
    bool due = true;
    bool ends = false;
    int opened = 0;
    bool ShouldShow() override { return due; }
    void AddToCloseAction(std::function<void()> action) override { closeActions.push_back(std::move(action)); }
    void OpenWindow() override {
        ++opened;
        GetNode()->SetActive(true);
    }
    void CancelFlux() override { closeActions.clear(); }
    void SetGameWindowFlux(GameWindowFlux* chain) override { gwf = chain; }
    bool EndFlux() override { return ends; }
    bool OpenRestaurantAfter() override { return true; }
    GameWindowFlux* gwf = nullptr;

protected:
    void OnDisable() override {
        auto actions = std::move(closeActions);
        closeActions.clear();
        for (auto& action : actions) action();
    }

private:
    std::vector<std::function<void()>> closeActions;
};

class ChainTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // The map with no window due opens the restaurant: the test's windows join before the arrival.
        ArriveOnMap({D::ONE_STAR});
        ui.Tap("Canvas/WorldInterface/RestaurantPanel/CloseButton");
        Seconds(1);
        interface = ui.Find("Canvas/WorldInterface")->GetComponent<WorldInterface>();
    }
    using D = LEVEL_DIFFICULTY;

    ChainWindow* Make(const std::string& name, bool due, bool ends = false) {
        engine::Node* node = engine::Node::Create(name, ui.Find("Canvas"));
        auto* window = node->AddComponent<ChainWindow>();
        window->due = due;
        window->ends = ends;
        node->SetActive(false);
        return window;
    }
    bool PanelShown() const { return IsShown("Canvas/WorldInterface/RestaurantPanel"); }
    void Close(ChainWindow* window) {
        window->GetNode()->SetActive(false);
        Frames(1);
    }

    WorldInterface* interface = nullptr;
};

TEST_F(ChainTest, WithNoWindowDueTheRestaurantOpensAtOnceAndTheStepAdvances) {
    interface->windows = {GameWindowStep{{Make("A", false)}}, GameWindowStep{{Make("B", false)}}};
    const int step = controller->FluxIndex();
    interface->SetUpGameWindowFlux();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(controller->FluxIndex(), (step + 1) % 2);
}

TEST_F(ChainTest, DueWindowsOpenOneAfterAnotherSkippingTheOnesNotDueThenTheRestaurant) {
    ChainWindow* first = Make("First", true);
    ChainWindow* skipped = Make("Skipped", false);
    ChainWindow* second = Make("Second", true);
    interface->windows = {GameWindowStep{{first, skipped, second}}};
    interface->SetUpGameWindowFlux();
    EXPECT_EQ(first->opened, 1);
    EXPECT_EQ(second->opened, 0);
    EXPECT_EQ(first->gwf, interface->CurrentWindowFlux());
    Close(first);
    EXPECT_EQ(second->opened, 1);
    EXPECT_EQ(skipped->opened, 0);
    EXPECT_FALSE(PanelShown());
    Close(second);
    EXPECT_TRUE(PanelShown());
}

// A step index kept from a longer chain (the map had more steps when it was saved) wraps into this chain's steps.
TEST_F(ChainTest, AStepIndexPastTheChainsEndWrapsIntoIt) {
    interface->windows = {GameWindowStep{}, GameWindowStep{}, GameWindowStep{}, GameWindowStep{}};
    for (int i = 0; i < 4 && controller->FluxIndex() != 3; ++i) interface->SetUpGameWindowFlux();
    ASSERT_EQ(controller->FluxIndex(), 3);
    ChainWindow* first = Make("First", true);
    ChainWindow* second = Make("Second", true);
    interface->windows = {GameWindowStep{{first}}, GameWindowStep{{second}}};
    interface->SetUpGameWindowFlux();
    EXPECT_EQ(first->opened + second->opened, 1) << "index 3 of a two-step chain is its second step";
    EXPECT_EQ(second->opened, 1);
}

TEST_F(ChainTest, ARewardWindowThatEndsTheChainIsLastAndKeepsTheStepForTheNextArrival) {
    ChainWindow* gift = Make("Gift", true, true);
    ChainWindow* later = Make("LaterGift", true);
    ChainWindow* stepWindow = Make("Step", true);
    interface->fluxThatGiveRewards = {gift, later};
    interface->windows = {GameWindowStep{{stepWindow}}, GameWindowStep{}};
    const int step = controller->FluxIndex();
    interface->SetUpGameWindowFlux();
    EXPECT_EQ(controller->FluxIndex(), step);
    Close(gift);
    EXPECT_EQ(later->opened, 0);
    EXPECT_EQ(stepWindow->opened, 0);
    EXPECT_TRUE(PanelShown());
}

TEST_F(ChainTest, AWindowDestroyedBeforeItsTurnIsSkippedAndTheChainGoesOn) {
    ChainWindow* first = Make("First", true);
    ChainWindow* gone = Make("Gone", true);
    ChainWindow* last = Make("Last", true);
    interface->windows = {GameWindowStep{{first, gone, last}}};
    interface->SetUpGameWindowFlux();
    engine::Destroy(gone->GetNode());
    Frames(1);
    Close(first);
    EXPECT_EQ(last->opened, 0) << "the link to a destroyed window opens nothing";
    EXPECT_FALSE(PanelShown());
}

TEST_F(ChainTest, ArrivalsTakeTheStepsInTurn) {
    std::vector<ChainWindow*> byStep = {Make("S0", true), Make("S1", true), Make("S2", true)};
    interface->windows = {GameWindowStep{{byStep[0]}}, GameWindowStep{{byStep[1]}}, GameWindowStep{{byStep[2]}}};
    const int start = controller->FluxIndex();
    for (int arrival = 0; arrival < 4; ++arrival) {
        ChainWindow* expected = byStep[(start + arrival) % 3];
        const int before = expected->opened;
        interface->SetUpGameWindowFlux();
        EXPECT_EQ(expected->opened, before + 1) << arrival;
        Close(expected);
    }
}

TEST_F(ChainTest, TheRateWindowComesFirstWhenDueAndHandsOverToTheStepOnItsClose) {
    PlayerRateData& rate = controller->PlayerData()->RateData();
    rate.DateToNow();
    Seconds(1);
    rate.UpdateShouldShow(controller->PlayerData()->WelcomeBack());
    ASSERT_TRUE(rate.ShouldShow());
    ChainWindow* stepWindow = Make("Step", true);
    interface->windows = {GameWindowStep{{stepWindow}}};
    interface->SetUpGameWindowFlux();
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/Rate"));
    EXPECT_EQ(stepWindow->opened, 0);
    EXPECT_FALSE(rate.ShouldShow()) << "shown in the chain";
    ui.Tap("Canvas/WorldInterface/Rate/Window/CloseButton");
    Seconds(1);
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/Rate"));
    EXPECT_EQ(stepWindow->opened, 1);
}

}  // namespace
