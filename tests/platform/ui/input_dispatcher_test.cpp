// Which element a tap reaches, when it reaches none, and how drags begin.
#include "platform/ui/input_dispatcher.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/pointer_input.h"
#include "support/ui_fixture.h"

using namespace engine;

namespace {

// Receives every pointer event and notes it.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Grows in step with data: data[i] belongs to events[i]. A test that goes on to index data
    // after clearing must clear both.
    std::vector<std::string> events;
    std::vector<PointerEventData> data;

    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* what, PointerEventData& d) {
        events.push_back(what);
        // Stores a copy, so an entry keeps the values the event had when it was delivered,
        // whatever later events of the same press carry.
        data.push_back(d);
    }
};

using Strings = std::vector<std::string>;

// Two overlapping buttons: Front, the later sibling, is drawn over Back.
class OverlapTest : public UiTest {
protected:
    // Back is created first, which makes Front the later sibling. Front lies wholly inside Back,
    // so a point on Front is also on Back, and the two counters tell which button took the tap.
    OverlapTest() {
        panel = AddRect(CanvasNode(), "Panel", {360, 640}, {720, 1280})->GetNode();
        back = AddButton(panel, "Back", {360, 640}, {300, 300});
        front = AddButton(panel, "Front", {360, 640}, {100, 100});
        subs += back->onClick.Add([this] { ++backClicks; });
        subs += front->onClick.Add([this] { ++frontClicks; });
    }
    Node* panel = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    int backClicks = 0;
    int frontClicks = 0;
    SubscriptionSet subs;
};

// Declared ahead because OverlapCase takes a ClickTest& in its setUp, while ClickTest in turn
// derives from a template over OverlapCase.
class ClickTest;

struct OverlapCase {
    std::string name;
    std::function<void(ClickTest&, Button* front)> setUp;
    // Clicks expected from one tap aimed at Front. Both are 0 when something takes the tap without
    // a click or when input is off.
    int frontClicks, backClicks;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class ClickTest : public OverlapTest, public ::testing::WithParamInterface<OverlapCase> {
public:
    // Public and static so that the lambdas in the case table, which are not members of the
    // fixture, can call it.
    static void Disable(ClickTest& t) { t.dispatcher->SetEnabled(false); }
    static void AddBlockingCanvas(ClickTest&) {
        auto* top = Node::Create("Popups")->AddComponent<Canvas>();
        // Ranks this canvas above the one with the buttons. The blocker spans the full 720 x 1280
        // layout and has no handler, so the tap ends there and neither button counts it.
        top->sortOrder = 1;
        auto* blocker = AddImage(top->GetNode(), "Blocker", {360, 640}, {720, 1280});
        blocker->color = Color::Clear();  // invisible, still in the way
    }
};

TEST_P(ClickTest, TapReachesOnlyTheTopMostTarget) {
    GetParam().setUp(*this, front);
    // Aimed at Front in every case, even when Front is hidden or moved behind Back, so what
    // differs between cases is who receives the same tap.
    ui.Tap(front->GetNode());
    EXPECT_EQ(frontClicks, GetParam().frontClicks);
    EXPECT_EQ(backClicks, GetParam().backClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTest,
    ::testing::Values(
        OverlapCase{"FrontIsOnTop", [](ClickTest&, Button*) {}, 1, 0},
        OverlapCase{"LaterSiblingWins", [](ClickTest&, Button* f) { f->GetNode()->SetAsFirstSibling(); }, 0, 1},
        OverlapCase{"NotInteractableSwallowsTheTap", [](ClickTest&, Button* f) { f->interactable = false; }, 0, 0},
        OverlapCase{"GroupAboveNotInteractable",
                    [](ClickTest&, Button* f) { f->GetNode()->AddComponent<CanvasGroup>()->interactable = false; }, 0,
                    0},
        OverlapCase{"GroupLetsTapsThrough",
                    [](ClickTest&, Button* f) { f->GetNode()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0,
                    1},
        OverlapCase{"TransparentStillCatchesTheTap",
                    [](ClickTest&, Button* f) {
                        // Clears both sources of transparency, the image's own colour and the
                        // group's alpha. Neither takes the button out of hit testing;
                        // raycastTarget and blocksRaycasts do that in the neighbouring cases.
                        f->GetComponent<Image>()->color.a = 0;
                        f->GetNode()->AddComponent<CanvasGroup>()->SetAlpha(0);
                    },
                    1, 0},
        OverlapCase{"NotARaycastTarget", [](ClickTest&, Button* f) { f->GetComponent<Image>()->raycastTarget = false; },
                    0, 1},
        OverlapCase{"InactiveIsSkipped", [](ClickTest&, Button* f) { f->GetNode()->SetActive(false); }, 0, 1},
        OverlapCase{"HigherCanvasBlocks", [](ClickTest& t, Button*) { ClickTest::AddBlockingCanvas(t); }, 0, 0},
        OverlapCase{"DispatcherSwitchedOff", [](ClickTest& t, Button*) { ClickTest::Disable(t); }, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(OverlapTest, TapsMadeWhileSwitchedOffNeverArrive) {
    ui.Press(front->GetNode());
    dispatcher->SetEnabled(false);  // mid-press, as a panel opening switches input off
    // The press arrived while input was on but its release did not, so the pair must not count as
    // a click, neither now nor once input is back.
    ui.Release();
    ui.Tap(front->GetNode());
    dispatcher->SetEnabled(true);
    // Gives anything still held back from the time switched off a chance to arrive before the
    // count is checked.
    Frames(2);
    EXPECT_EQ(frontClicks, 0);
    // Shows that input works again, so the zero above does not come from a dispatcher that stayed
    // off.
    ui.Tap(front->GetNode());
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiTest, EventsGoToTheNearestAncestorWithAHandler) {
    Node* card = AddRect(CanvasNode(), "Card", {360, 640}, {300, 300})->GetNode();
    auto* outer = card->AddComponent<Recorder>();
    Node* row = AddRect(card, "Row", {150, 150}, {300, 100})->GetNode();
    auto* inner = row->AddComponent<Recorder>();
    // The icon has no handler of its own, so a tap on it has to climb: first to the row, and to
    // the card only if the row has no enabled handler.
    Node* icon = AddImage(row, "Icon", {150, 50}, {50, 50})->GetNode();
    row->AddComponent<Recorder>()->SetEnabled(false);  // a disabled handler is passed over

    ui.Tap(icon);
    EXPECT_EQ(inner->events, (Strings{"down", "up", "click"}));
    EXPECT_TRUE(outer->events.empty());
    // The target stays the element that was hit, although an ancestor handles the event.
    EXPECT_EQ(inner->data[0].pressTarget.Get(), icon);
    EXPECT_EQ(inner->data[0].position, ui.ScreenPointOf(icon));

    // Now both recorders on the row are disabled, so the search goes on to the card. The card had
    // recorded nothing so far, so its three events all come from the second tap.
    inner->SetEnabled(false);
    ui.Tap(icon);
    EXPECT_EQ(outer->events, (Strings{"down", "up", "click"}));
}

TEST_F(UiTest, ReleaseOverAnotherElementIsNoClick) {
    auto* a = AddImage(CanvasNode(), "A", {200, 640}, {100, 100})->GetNode()->AddComponent<Recorder>();
    auto* b = AddImage(CanvasNode(), "B", {500, 640}, {100, 100})->GetNode()->AddComponent<Recorder>();
    // A and B are 300 pixels apart. The high threshold keeps that distance from starting a drag,
    // so the missing click can only come from releasing over another element.
    dispatcher->dragThreshold = 1000;
    ui.Press(a->GetNode());
    PointerInput::Up(ui.ScreenPointOf(b->GetNode()));
    // The release is handled when the next frame runs, so the events are complete only after it.
    Frames(1);
    // The release goes to the element that was pressed, not to the one under the pointer.
    EXPECT_EQ(a->events, (Strings{"down", "up"}));
    EXPECT_TRUE(b->events.empty());
}

TEST_F(UiTest, DragBeginsOnlyPastTheThresholdAndCancelsTheClick) {
    auto* pad = AddImage(CanvasNode(), "Pad", {360, 640}, {400, 400})->GetNode()->AddComponent<Recorder>();
    dispatcher->dragThreshold = 20;

    // Three moves of 5 pixels end at 15, short of the 20 needed.
    ui.Drag(pad->GetNode(), {15, 0}, 3);  // within the threshold: still a tap
    EXPECT_EQ(pad->events, (Strings{"down", "up", "click"}));

    pad->events.clear();
    pad->data.clear();
    Vec2 start = ui.ScreenPointOf(pad->GetNode());
    ui.Drag(pad->GetNode(), {0, 30}, 3);  // 10 px a frame: the drag begins on the second move
    // The moves reach 10, 20 and 30 pixels. The second equals the threshold, which is enough: it
    // sends begin and the first drag together, and the third sends another drag. On release, up
    // comes before end and no click follows.
    EXPECT_EQ(pad->events, (Strings{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(pad->data[1].position, (start + Vec2{0, 20}));
    // The first drag carries the movement of its own frame, not the 20 pixels since the press.
    EXPECT_EQ(pad->data[2].delta, Vec2(0, 10));
    EXPECT_EQ(pad->data[3].position, (start + Vec2{0, 30}));
    EXPECT_EQ(pad->data[5].pressPosition, start);
    // The drag still counts as running while its end is delivered.
    EXPECT_TRUE(pad->data[5].dragging);
}

TEST_F(UiTest, WorldObjectsTakeTapsThroughTheMainCameraUnlessTheInterfaceCoversThem) {
    Node* eye = Node::Create("Main Camera");
    eye->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographicSize = 5;  // 5.625 x 10 units on 720 x 1280 pixels
    Node* cooker = Node::Create("Cooker");
    cooker->SetPosition({1, 2, 0});
    // A box of 1 x 1 units around the node reaches 0.5 units each way. At 1280 / 10 = 128 pixels a
    // unit, that is 64 pixels from the centre.
    cooker->AddComponent<HitArea2D>()->size = {1, 1};
    auto* recorder = cooker->AddComponent<Recorder>();

    // (1, 2) is at ((1 / 5.625 + 0.5) * 720, (2 / 10 + 0.5) * 1280) = (488, 896).
    Vec2 onScreen = ui.ScreenPointOf(cooker);
    EXPECT_NEAR(onScreen.x, 488, 1e-3);
    EXPECT_NEAR(onScreen.y, 896, 1e-3);
    ui.TapAt({488 + 0.4f * 128, 896});  // 0.4 units right: inside the box
    EXPECT_EQ(recorder->events, (Strings{"down", "up", "click"}));
    recorder->events.clear();
    // 0.6 * 128 = 76.8 pixels to the right, past the 64 the box reaches.
    ui.TapAt({488 + 0.6f * 128, 896});
    EXPECT_TRUE(recorder->events.empty());

    // Covers pixels 438 to 538 across and 846 to 946 up, right over the cooker's centre. An
    // interface element under the pointer ends the search before world objects are tried.
    AddImage(CanvasNode(), "TopBar", {488, 896}, {100, 100});  // no handler, but in the way
    ui.Tap(cooker);
    EXPECT_TRUE(recorder->events.empty());
}

}  // namespace
