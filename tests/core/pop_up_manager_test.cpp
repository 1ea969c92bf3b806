// The popup service on the game's popup layer: message heights by description length, messages held during a
// close and shown in order, reward rows and their claim events, the count-up of a doubled reward, the
// pay-with-gems prompt paid or declined, closes on real time at time scale 0, and a message asked for while
// another popup closes staying on screen.
#include "core/pop_up_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/audio_manager.h"
#include "core/auto_localizing_text.h"
#include "core/game_sounds.h"
#include "core/localization.h"
#include "core/widgets/reward_element.h"
#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

// Drives the popup service the way a player does: a test prompts a window, steps frames, taps
// buttons and reads the scene nodes back. The fixture brings in the audio node first, then the
// popup layer from its template, and gives the layer FakeHost, which answers for coins, coin
// sprite and gem rate. It then sets the time scale to 0, so a close that ends within the stepped
// frames must run on real time. A close takes frames to finish, so tests step past it before they
// check the result or start the next case.
class FakeHost : public PopUpManager::Host {
public:
    std::string CurrentWorldCoinSprite() override { return "Coins/World0Generic"; }
    int CurrentWorldCoins() override { return coins; }
    float GemToCoin() override { return gemToCoin; }

    int coins = 0;
    float gemToCoin = 10;
};

class PopUpManagerTest : public UiTest {
protected:
    PopUpManagerTest() {
        // The mixer is set while the node is still outside the scene, so the component already has
        // it when Instantiate brings the node in.
        auto audioTree = std::make_unique<engine::Node>("AudioManager");
        audioTree->AddComponent<AudioManager>()->audioMixer = GameSounds::CreateMixer();
        engine::Instantiate(std::move(audioTree));
        // The template must be registered before it is instantiated by path, and Instance() is
        // read only after the layer exists.
        PopUpManager::RegisterTemplates();
        engine::Resources::Instantiate(PopUpManager::kTemplatePath);
        manager = PopUpManager::Instance();
        // The layer gets the address of a fixture member, so a test can change host.coins between
        // prompts.
        manager->SetHost(&host);
        engine::Time::SetTimeScale(0);  // the level-end windows prompt with the game paused
    }

    bool Shown(const engine::Node* node) const { return ui.IsShown(node); }
    // The first child is the part that shrinks during a close; the popup node around it is what
    // gets switched on and off.
    engine::Node* Window(engine::Node* popup) const { return popup->Child(0); }
    // Reads the rows afresh from the content node in child order, so call it again after a claim
    // or a close rather than keep an old result.
    std::vector<RewardElement*> Rows() const {
        std::vector<RewardElement*> rows;
        for (int i = 0; i < manager->rewardsContent->ChildCount(); ++i) {
            rows.push_back(manager->rewardsContent->Child(i)->GetComponent<RewardElement>());
        }
        return rows;
    }
    // Claims once the buttons animator has revealed the claim button.
    void Claim() {
        Frames(3);
        ui.Tap(manager->claimButton->GetNode());
    }

    FakeHost host;
    // Points into the scene and is not owned here.
    PopUpManager* manager = nullptr;
};

// The name also becomes the suffix of the generated test name, so it must be unique and hold only
// letters, digits or underscores.
struct HeightCase {
    const char* name;
    std::string desc;
    float height;
};

class MessageHeightTest : public PopUpManagerTest, public ::testing::WithParamInterface<HeightCase> {};

// The unit may be several bytes long: 60 accented letters make a string of 120 bytes. Zero times
// gives an empty string.
std::string Repeat(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

// From 90 units on, the expected heights follow 750 + 25 * (units / 30) with whole division: 90
// gives 825, 119 still 825, 120 gives 850 and 150 gives 875. Below 90 the height is a flat 600, so
// the first step is a jump of 225 and the later ones are 25 each.
TEST_P(MessageHeightTest, TheWindowIsSixHundredHighUpToNinetyUnitsThenGrowsALineEveryThirty) {
    manager->PromptPopUp("Title", GetParam().desc);
    EXPECT_FLOAT_EQ(manager->generalPopupWindow->Height(), GetParam().height);
    EXPECT_FLOAT_EQ(manager->generalPopupWindow->Width(), 600);
    EXPECT_EQ(manager->desc->text, GetParam().desc);
    EXPECT_TRUE(Shown(manager->desc->GetNode()));
}

// The plain lengths sit on both sides of each step. The last two cases pin down what is counted:
// 60 accented letters would reach 850 if bytes counted, and 45 emoji would stay at 600 if whole
// characters did.
INSTANTIATE_TEST_SUITE_P(Lengths, MessageHeightTest,
                         ::testing::Values(HeightCase{"Empty", "", 600}, HeightCase{"Units89", Repeat("a", 89), 600},
                                           HeightCase{"Units90", Repeat("a", 90), 825},
                                           HeightCase{"Units119", Repeat("a", 119), 825},
                                           HeightCase{"Units120", Repeat("a", 120), 850},
                                           HeightCase{"Units149", Repeat("a", 149), 850},
                                           HeightCase{"Units150", Repeat("a", 150), 875},
                                           // Accented letters take one unit (two bytes), emoji two units (four bytes).
                                           HeightCase{"Accents60", Repeat("\xC3\xA9", 60), 600},
                                           HeightCase{"Emoji45", Repeat("\xF0\x9F\x8D\xB3", 45), 825}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

// At 60 frames a second a sixth of a second is ten frames. The close ends in two stages: the popup
// and the overlay canvas go off on the tenth frame, and the closing flag is checked as cleared one
// frame later.
TEST_F(PopUpManagerTest, AMessageClosesInASixthOfASecondOfRealTimeAtTimeScaleZero) {
    manager->PromptPopUp("Title", "Text");
    Frames(1);
    ui.Tap(manager->acceptButton->GetNode());
    EXPECT_TRUE(manager->IsClosing());
    Frames(9);
    EXPECT_TRUE(manager->popUp->ActiveSelf());
    // One frame before the end a linear shrink would stand at 0.1, so the bound leaves a little
    // room without fixing the exact curve.
    EXPECT_LT(Window(manager->popUp.Get())->LocalScale().x, 0.15f);
    Frames(1);
    EXPECT_FALSE(manager->popUp->ActiveSelf());
    EXPECT_FALSE(manager->overlayCanvas->Enabled());
    Frames(1);
    EXPECT_FALSE(manager->IsClosing());
    // The scale must be back at one after the close, or the next opening would start from a
    // shrunken window.
    EXPECT_EQ(Window(manager->popUp.Get())->LocalScale(), engine::Vec3::One());
    EXPECT_TRUE(manager->AllPopUpClosed());
}

// The message popup has one window and one place for a waiting message. A prompt during its close
// leaves the closing text alone and opens by itself once the close is over.
TEST_F(PopUpManagerTest, MessagesAskedForDuringACloseOpenAfterItInOrderTheLastOfEachCloseWinning) {
    std::vector<std::string> accepted;
    auto prompt = [&](const std::string& name) {
        // The name is captured by value because the callback runs on a later tap, after this
        // lambda's argument is gone; the list is captured by reference so that all messages write
        // to the same one.
        manager->PromptPopUp(name, name + " text", [&accepted, name] { accepted.push_back(name); });
    };
    prompt("A");
    Frames(1);
    ui.Tap(manager->acceptButton->GetNode());
    prompt("B");
    prompt("C");  // replaces B: one message is held
    // The closing window still shows its own text, so the held message has not overwritten it.
    EXPECT_EQ(manager->title->text, "A");
    // Ten frames for the shrink, one for the closing flag and one to spare.
    Frames(12);
    ASSERT_TRUE(Shown(manager->popUp.Get()));
    EXPECT_EQ(manager->title->text, "C");
    EXPECT_EQ(manager->desc->text, "C text");

    // A second close with a new message shows that the waiting place is emptied when C opens and
    // can be used again.
    ui.Tap(manager->acceptButton->GetNode());
    prompt("D");
    Frames(12);
    ASSERT_TRUE(Shown(manager->popUp.Get()));
    EXPECT_EQ(manager->title->text, "D");
    ui.Tap(manager->acceptButton->GetNode());
    Frames(12);
    EXPECT_FALSE(manager->popUp->ActiveSelf());
    // B is missing because its accept callback was dropped together with its text when C took its
    // place.
    EXPECT_EQ(accepted, (std::vector<std::string>{"A", "C", "D"}));
}

// The reward list has twelve slots. Slot 0 gives the coin row, slot 1 the gem row and slot 9 the
// freeze row; a zero or a negative count, such as the -3 in the last slot, gives no row. The
// accept callback comes before the events, and a boost alone raises neither event.
TEST_F(PopUpManagerTest, RewardRowsShowThePositiveCountsAndTheClaimRaisesCoinsThenGemsWithNoAmount) {
    struct Case {
        const char* name;
        std::vector<int> rewards;
        std::vector<std::pair<std::string, std::string>> rows;  // icon, quantity
        std::vector<std::string> claimed;
    };
    const Case cases[] = {
        {"CoinsAndGems",
         {100, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{"Coins/World0Generic", "100"}, {"Rewards/Gems", "5"}},
         {"accept", "coins 0", "gems 0"}},
        {"OnlyABoost", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0}, {{"Rewards/Freeze", "2"}}, {"accept"}},
        {"ManyCoins",
         {1500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -3},
         {{"Coins/World0Generic", "1,500"}},
         {"accept", "coins 0"}},
    };
    // An arbitrary point, not the origin, so that an event which lost the position would be
    // noticed.
    const engine::Vec3 feedback{120, 340, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> claimed;
        // The subscription lives for one pass of the loop, like the list it writes to. A listener
        // that outlived the pass would write into a destroyed vector.
        auto coins = PopUpManager::OnCoinsClaimed.Add([&](engine::Vec3 at, int amount) {
            EXPECT_EQ(at, feedback);
            // The amount is expected to be 0 even for 1,500 coins, so a listener cannot learn the
            // sum from this event.
            claimed.push_back("coins " + std::to_string(amount));
        });
        auto gems = PopUpManager::OnGemsClaimed.Add([&](engine::Vec3 at, int amount) {
            EXPECT_EQ(at, feedback);
            claimed.push_back("gems " + std::to_string(amount));
        });
        manager->PromptRewardPopUp(
            "Rewards", [&] { claimed.push_back("accept"); }, nullptr, "", feedback, c.rewards);
        // A fatal check, because the loop below indexes Rows() by the expected count.
        ASSERT_EQ(Rows().size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(Rows()[i]->icon->sprite, c.rows[i].first);
            EXPECT_EQ(Rows()[i]->quantityText->text, c.rows[i].second);
        }
        EXPECT_FALSE(manager->doubleButton->GetNode()->ActiveSelf());

        Claim();
        EXPECT_EQ(claimed, c.claimed);
        // The close must be over before the next case prompts, and the rows must be gone or the
        // next count would include them.
        Frames(20);
        EXPECT_FALSE(manager->rewardsPopUp->ActiveSelf());
        EXPECT_TRUE(Rows().empty());
        EXPECT_FALSE(manager->IsClosing());
    }
}

// Three positive values meet two rows. The first two retarget their rows from 100 to 200 and from
// 5 to 10; the 3 has no row and is logged once instead of adding one. The zeros after it log
// nothing.
TEST_F(PopUpManagerTest, ADoubledRewardCountsTheRowsUpOnGameTimeAndReportsRowsItDoesNotHave) {
    manager->PromptRewardPopUp("Rewards", nullptr, nullptr, "", {}, {100, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Frames(1);
    // The fixture pauses the game, and the count-up only moves on game time, so the scale has to
    // be raised first.
    engine::Time::SetTimeScale(1);
    manager->UpdateRewardsValue({200, 10, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(log.Count("Out child bounds"), 1);
    Frames(10);
    const int halfway = std::stoi(Rows()[0]->quantityText->text);
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 200);
    engine::Time::SetTimeScale(0);
    // One frame passes after the pause before the text is taken, so a last update under way cannot
    // upset the comparison.
    Frames(1);
    const std::string paused = Rows()[0]->quantityText->text;
    Frames(30);
    EXPECT_EQ(Rows()[0]->quantityText->text, paused);  // stands still while the game is paused
    engine::Time::SetTimeScale(1);
    // With the ten frames before the pause this makes 25 frames of game time, by which the count
    // must have reached its target.
    Frames(15);
    EXPECT_EQ(Rows()[0]->quantityText->text, "200");
    EXPECT_EQ(Rows()[0]->CurrentQuantity(), 200);
    EXPECT_EQ(Rows()[1]->quantityText->text, "10");
}

// With 30 of 100 coins at 10 coins a gem, 70 are missing and the price is 7 gems. With 1234 of
// 5000, 3766 are missing, and 376.6 rounds up to 377. The total line shows plain numbers, while
// the coin amount has a thousands separator.
TEST_F(PopUpManagerTest, PayWithGemsPricesTheMissingCoinsAndPaysOnlyAfterItStartedClosing) {
    struct Case {
        const char* name;
        int coins, price, gems;
        bool accept;
        std::string total, coinText, gemText;
        int gemsLeft;
        bool paid;
        bool refusal;  // the caller answers with a message
    };
    const Case cases[] = {
        {"EnoughGemsPaid", 30, 100, 10, true, "30/100", "30", "7", 3, true, false},
        {"EnoughGemsDeclined", 30, 100, 10, false, "30/100", "30", "7", 10, false, false},
        {"TooFewGemsRefused", 30, 100, 6, true, "30/100", "30", "7", 6, false, true},
        {"TooFewGemsDeclined", 1234, 5000, 5, false, "1234/5000", "1,234", "377", 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the prompt, since the texts checked right after it already depend on the
        // coins held.
        host.coins = c.coins;
        int gems = c.gems;
        bool paid = false;
        bool closingWhenPaid = false;
        // The caller pays: the missing coins in gems at the game's rate, rounded up.
        manager->PromptPayWithGemsPopUp(c.price, [&] {
            // Recorded inside the callback, as the order matters: the pay window must already be
            // closing so that the refusal prompted from here can open. A declined prompt never
            // runs this, which leaves the flag false.
            closingWhenPaid = manager->IsClosing();
            // The rate is a float, so the division keeps its fraction and the ceiling can round it
            // up; whole division would lose it first.
            const int needed = static_cast<int>(std::ceil((c.price - host.coins) / host.gemToCoin));
            if (gems < needed) {
                manager->PromptPopUp("Not enough gems", "Get more gems in the shop.");
                return;
            }
            gems -= needed;
            paid = true;
        });
        EXPECT_EQ(manager->totalCoins->text, c.total);
        EXPECT_EQ(manager->coinAmount->text, c.coinText);
        EXPECT_EQ(manager->gemAmount->text, c.gemText);
        EXPECT_EQ(manager->totalCoinsIcon->sprite, "Coins/World0Generic");
        EXPECT_EQ(manager->coinAmountIcon->sprite, "Coins/World0Generic");
        Frames(1);

        ui.Tap(c.accept ? manager->payButton->GetNode() : manager->payCloseButton->GetNode());
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(gems, c.gemsLeft);
        EXPECT_EQ(closingWhenPaid, c.accept);
        Frames(12);
        EXPECT_FALSE(manager->payWithGemsPopUp->ActiveSelf());
        EXPECT_EQ(Shown(manager->popUp.Get()), c.refusal);
        if (c.refusal) {
            EXPECT_EQ(manager->title->text, "Not enough gems");
            // The refusal would otherwise stay on screen and fail the next case, which expects no
            // message.
            manager->CloseAllPopUps();
        }
    }
}

// Here the message popup itself is free, so nothing is held back, unlike a message prompted during
// another message's close. Both popups share the overlay canvas, so the end of the rewards close
// must not switch it off under the message.
TEST_F(PopUpManagerTest, AMessageAskedForWhileTheRewardsPopupClosesShowsAtOnceAndStaysOnScreen) {
    manager->PromptRewardPopUp("Rewards", nullptr, nullptr, "", {}, {50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Claim();
    ASSERT_TRUE(manager->IsClosing());
    manager->PromptPopUp("Title", "Shown while the rewards close");
    EXPECT_TRUE(Shown(manager->popUp.Get()));
    Frames(20);
    EXPECT_FALSE(manager->IsClosing());
    EXPECT_FALSE(manager->rewardsPopUp->ActiveSelf());
    EXPECT_TRUE(manager->overlayCanvas->Enabled());
    EXPECT_TRUE(Shown(manager->desc->GetNode()));
    // The message still counts as open even though the close that was running has finished.
    EXPECT_FALSE(manager->AllPopUpClosed());

    manager->CallPopUpCloseButton();
    Frames(12);
    EXPECT_FALSE(manager->popUp->ActiveSelf());
    EXPECT_TRUE(manager->AllPopUpClosed());
}

TEST_F(PopUpManagerTest, EveryLabelOfTheLayerIsATextOfTheShippedTable) {
    const std::filesystem::path previous = engine::Resources::ContentRoot();
    // Goes two folders up from the golden folder and into content: root/tests/golden leads to
    // root/content. The content root is shared state, so it is put back as soon as the table is
    // loaded.
    engine::Resources::SetContentRoot(std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() /
                                      "content");
    Localization::Initialize();
    engine::Resources::SetContentRoot(previous);
    // The windows are switched on and given a frame so that their labels get to fill in their
    // texts before they are read.
    for (engine::Node* popup : {manager->popUp.Get(), manager->rewardsPopUp.Get(), manager->payWithGemsPopUp.Get(),
                                manager->offerPopUp.Get(), manager->bundlePopUp.Get()}) {
        popup->SetActive(true);
    }
    Frames(1);
    const auto labels = manager->GetNode()->GetComponentsInChildren<AutoLocalizingText>(true);
    // Guards the loop below, which would pass without checking anything if no labels were found.
    EXPECT_GE(labels.size(), 8u);
    for (AutoLocalizingText* label : labels) {
        const std::string shown = label->GetComponent<engine::Text>()->text;
        // Two ways to fail: the key is not in the table, or the label was never translated and
        // still shows its key.
        EXPECT_EQ(shown.find("Key not found"), std::string::npos) << label->StartingKey();
        EXPECT_NE(shown, label->StartingKey());
    }
}

// The extra layer is given one frame to go. After that the instance is still the first one, and a
// single prompt starts the reward sound once.
TEST_F(PopUpManagerTest, ASecondPopupLayerRemovesItselfAndTheFirstKeepsServing) {
    engine::Resources::Instantiate(PopUpManager::kTemplatePath);
    Frames(1);
    EXPECT_EQ(PopUpManager::Instance(), manager);
    manager->PromptRewardPopUp("Rewards", nullptr, nullptr, "", {}, {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(engine::AudioRecorder::Installed()->Count(engine::AudioRecorder::Kind::Start, GameSounds::kReward), 1);
    EXPECT_TRUE(Shown(Rows().front()->GetNode()));
}

}  // namespace
