// The rating window in the world-map chain: due only when the rate record says so, each of the three choices
// marks the player as rated and hands over to the next window (at once for close, on the return of focus for the
// store and the mail), a focus return without a choice changes nothing, and the chef's cue shines for a second.
#include "core/rate_panel.h"

#include <gtest/gtest.h>

#include "core/core_host.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/player/player_rate_data.h"
#include "platform/device/device_info.h"
#include "platform/engine/resources.h"
#include "platform/services/store_review_service.h"
#include "platform/ui/text.h"
#include "support/fake_core_host.h"
#include "support/game_content_fixture.h"
#include "support/ui_fixture.h"

namespace {

// Runs the rating window on the shipped content with a real player record, a fixed clock and a
// local store service. SetUp loads the content, creates the controller and its player data, and
// places the window under the canvas. MakeDue makes the record ask for the prompt, OpenInChain
// adds a counting close action and opens the window, and a tap makes the choice. Choices that
// leave the game need LeaveAndComeBack before the window closes and the counter moves.
class RatePanelTest : public UiTest {
protected:
    // The old content root is saved in the initializer list, before the body replaces it; the
    // destructor puts it back because the root is shared with other tests.
    RatePanelTest() : previousRoot(engine::Resources::ContentRoot()) {
        engine::Resources::SetContentRoot(GameContentFolder());
        Localization::Initialize();
        StoreReviewService::Install(store);
    }
    ~RatePanelTest() override { engine::Resources::SetContentRoot(previousRoot); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on missing content.
        ASSERT_TRUE(LoadGameContent(db, GameContentFolder())) << db.ErrorReport();
        core.ids = db.Get<GameIDsSO>("GameIDs");
        controller = engine::Node::Create("GameController")->AddComponent<GameController>();
        // The root installs itself as the core host; these tests answer through their own.
        CoreHost::Set(&core);
        // The settings are in place before the player data, whose constructor receives the
        // controller.
        controller->gameSettings = db.Get<GameSettingsSO>("GameSettings");
        controller->SetPlayerData(std::make_unique<NewPlayerData>(controller));
        RatePanel::RegisterTemplates();
        window = engine::Resources::Instantiate(RatePanel::kTemplatePath, CanvasNode());
        panel = window->GetComponent<RatePanel>();
    }

    PlayerRateData& Rate() const { return controller->PlayerData()->RateData(); }
    // The prompt became due a moment ago.
    void MakeDue() {
        Rate().DateToNow();
        // The due date is 12:00:00 and the update runs at 12:00:01, so the date already lies in
        // the past. The flag is worked out by UpdateShouldShow, which is why it comes last.
        clock.Advance(TimeSpan::FromSeconds(1));
        Rate().UpdateShouldShow(controller->PlayerData()->WelcomeBack());
    }
    // Opened by the chain, whose next step counts here.
    void OpenInChain() {
        MakeDue();
        ASSERT_TRUE(panel->ShouldShow());
        // Added before the window opens, so the action is in place for whichever way it closes.
        panel->AddToCloseAction([this] { ++nextWindowOpened; });
        panel->OpenWindow();
        Frames(1);
    }
    // No frame is stepped after the focus returns: the callers check at once, so the window must
    // react within the focus call itself.
    void LeaveAndComeBack() {
        engine.SetApplicationFocus(false);
        Frames(1);
        engine.SetApplicationFocus(true);
    }
    // Takes a path below the Window child, such as Header/Title, and turns it into a full path
    // from the canvas.
    engine::Node* Find(const std::string& path) const { return ui.Find("Canvas/Rate/Window/" + path); }

    std::filesystem::path previousRoot;
    // Dates come from this clock and move only when a test advances it, so the results do not
    // depend on the real time.
    ScopedGameClock clock{DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc)};
    ContentDatabase db;
    FakeCoreHost core;
    // Shared with the installed service, so the tests can read the requests it recorded.
    std::shared_ptr<LocalStoreReviewService> store = std::make_shared<LocalStoreReviewService>();
    GameController* controller = nullptr;
    engine::Node* window = nullptr;
    RatePanel* panel = nullptr;
    int nextWindowOpened = 0;
};

TEST_F(RatePanelTest, IsDueOnlyWhenTheRateRecordSaysSoAndOpeningUsesThatUp) {
    // A new player record is not due by itself; this is the state before MakeDue.
    EXPECT_FALSE(panel->ShouldShow());
    EXPECT_FALSE(panel->EndFlux());
    EXPECT_TRUE(panel->OpenRestaurantAfter());

    MakeDue();
    EXPECT_TRUE(panel->ShouldShow());
    EXPECT_FALSE(ui.IsShown(window));
    panel->OpenWindow();
    EXPECT_TRUE(ui.IsShown(window));
    // Opening clears the flag, so the same due date does not bring the window up twice.
    EXPECT_FALSE(Rate().ShouldShow());
    EXPECT_EQ(ui.TextOf(Find("Header/Title")), "Enjoying the game?");
    // Hidden texts are included, so a missing key is found even in parts not shown yet.
    for (engine::Text* text : window->GetComponentsInChildren<engine::Text>(true)) {
        EXPECT_EQ(text->text.find("Key not found"), std::string::npos) << text->GetNode()->Path();
    }
}

// The mode also steers the test: NONE expects an immediate close, the others a wait for focus. At
// most one of store and mail is set, and with neither no address may be opened.
struct ChoiceCase {
    const char* name;
    const char* button;
    RatePanel::MODE mode;  // NONE: the window closes at once
    bool store;
    bool mail;
};

class RateChoiceTest : public RatePanelTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RateChoiceTest, MarksThePlayerRatedAndHandsOverToTheNextWindowOnceClosed) {
    OpenInChain();
    int closed = 0;
    auto listening = RatePanel::OnRateClosed.Add([&] { ++closed; });
    // Counts how often the date is reported as changed; a choice must report it exactly once.
    int dateChanges = 0;
    auto saving = Rate().OnDateChanged.Add([&](bool) { ++dateChanges; });

    ui.Tap(Find(GetParam().button));
    // The latest possible date never falls into the past, so the prompt cannot become due again.
    EXPECT_EQ(Rate().Date(), DateTime::MaxValue);
    EXPECT_EQ(dateChanges, 1);
    const std::vector<std::string> opened = DeviceInfo::OpenedURLs();
    if (GetParam().store) {
        EXPECT_EQ(store->Requests(), std::vector<std::string>{"com.cookgame.app"});
        EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.cookgame.app"});
    } else if (GetParam().mail) {
        // The subject is percent-encoded and reads "Support Cook Game (1.0.0 - NOT_CONNECTED)":
        // %20 is a space, %28 and %29 are the brackets.
        EXPECT_EQ(opened, std::vector<std::string>{"mailto:" + core.ids->SupportEmail() +
                                                   "?subject=Support%20Cook%20Game%20%281.0.0%20-%20NOT_CONNECTED%29"});
    } else {
        EXPECT_TRUE(opened.empty());
    }

    if (GetParam().mode != RatePanel::MODE::NONE) {
        EXPECT_EQ(panel->Mode(), GetParam().mode);
        EXPECT_TRUE(ui.IsShown(window));
        // The next window must wait while the player is away in the store or the mail.
        EXPECT_EQ(nextWindowOpened, 0);
        LeaveAndComeBack();
    }
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(nextWindowOpened, 1);

    // Offered again later, it is not due.
    Rate().UpdateShouldShow(controller->PlayerData()->WelcomeBack());
    // The flag is worked out again just before this, so the check rests on the new date and not on
    // the flag cleared at opening.
    EXPECT_FALSE(panel->ShouldShow());
}

INSTANTIATE_TEST_SUITE_P(Choices, RateChoiceTest,
                         ::testing::Values(ChoiceCase{"Close", "CloseButton", RatePanel::MODE::NONE, false, false},
                                           ChoiceCase{"Rate", "RateButton", RatePanel::MODE::RATE, true, false},
                                           ChoiceCase{"Feedback", "FeedbackButton", RatePanel::MODE::FEEDBACK, false,
                                                      true}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(RatePanelTest, AFocusReturnWithoutAChoiceLeavesTheWindowOpen) {
    OpenInChain();
    // Taken before the focus change, to show that coming back neither marks the player as rated
    // nor moves the date.
    const DateTime due = Rate().Date();
    LeaveAndComeBack();
    EXPECT_TRUE(ui.IsShown(window));
    EXPECT_EQ(nextWindowOpened, 0);
    EXPECT_EQ(Rate().Date(), due);
}

// The close action was already added when the chain is cancelled, so cancelling must drop it while
// the window itself still closes.
TEST_F(RatePanelTest, ACancelledChainOpensNothingAfterTheWindow) {
    OpenInChain();
    panel->CancelFlux();
    ui.Tap(Find("CloseButton"));
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(nextWindowOpened, 0);
}

TEST_F(RatePanelTest, TheChefsCueShinesForOneSecondOfGameTime) {
    OpenInChain();
    engine::Node* shine = panel->shineParticles.Get();
    // -1 means not seen yet, which keeps the two transitions apart and serves as the loop's
    // condition.
    int firstShown = -1, firstHiddenAgain = -1;
    // The limit of 240 frames, four seconds, ends the loop if the shine never comes or never goes;
    // the checks below then fail on -1.
    for (int frame = 1; frame <= 240 && firstHiddenAgain < 0; ++frame) {
        Frames(1);
        if (firstShown < 0 && shine->ActiveSelf()) firstShown = frame;
        // Only counts once the shine has been seen, since it is hidden at the start as well.
        if (firstShown >= 0 && !shine->ActiveSelf()) firstHiddenAgain = frame;
    }
    // The cue is 1.5 s into the idle loop, 90 frames after the opening (one of them stepped by OpenInChain); the
    // shine lasts 60 frames.
    EXPECT_EQ(firstShown, 89);
    EXPECT_EQ(firstHiddenAgain - firstShown, 60);
}

}  // namespace
