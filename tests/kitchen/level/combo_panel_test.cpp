// The combo counter: steps and bonuses over a run of sales, its window running out, and its sounds.
#include "kitchen/level/combo_panel.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <utility>
#include <vector>

#include "core/audio_manager.h"
#include "core/game_sounds.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

// Raises plate sales by hand and checks how the combo panel answers: the step and coins it
// announces, the clip it starts, its text and its draining timer. The fixture sets up the sound
// service and a listener that collects the announcements in heard. MakePanel then puts a
// configured panel into the scene and has to come before the first sale that should count. Frames
// moves the time on, so a test decides how much of the combo window has passed between two sales.
struct Combo {
    int step;
    int coins;
    friend bool operator==(const Combo&, const Combo&) = default;
    // GoogleTest prints a failed comparison through this operator, so a mismatch reads as (3, 30)
    // rather than raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Combo& c) {
        return out << "(" << c.step << ", " << c.coins << ")";
    }
};

class ComboPanelTest : public EngineTest {
protected:
    ComboPanelTest() {
        auto sound = std::make_unique<engine::Node>("AudioManager");
        audio = sound->AddComponent<AudioManager>();
        // Set while the node is still outside the scene, so the service already has its mixer when
        // it is instantiated.
        audio->audioMixer = GameSounds::CreateMixer();
        engine::Instantiate(std::move(sound));
        plate = engine::Node::Create("Plate")->AddComponent<Plate>();
        combos = ComboPanel::OnCombo.Add([this](int step, int coins) { heard.push_back({step, coins}); });
    }

    ComboPanel* MakePanel(float window, int minCombo, int maxCombo) {
        auto tree = BuildComboPanel();
        auto* panel = tree->GetComponent<ComboPanel>();
        panel->timeBetweenProducts = window;
        panel->minCombo = minCombo;
        panel->maxCombo = maxCombo;
        // Coins by step, first to fifth: step 3 pays 30 if it lies between minCombo and maxCombo,
        // both ends included.
        panel->comboCoins = {10, 20, 30, 40, 50};
        for (int i = 1; i <= 5; ++i) {
            panel->comboClips.push_back(std::make_shared<engine::AudioClip>(
                engine::AudioClip{"Combo" + std::to_string(i), 0.3f, "Audio/Combo" + std::to_string(i)}));
        }
        // Moving the tree hands over ownership but leaves the node where it is, so panel stays
        // valid. It enters the scene fully configured, and the frame after this lets it start
        // before any sale.
        engine::Instantiate(std::move(tree));
        Frames(1);
        return panel;
    }
    void Sell() { GameManager::OnPlateSell.Raise(plate); }
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> sounds;
        for (const auto& e : engine::AudioRecorder::Installed()->Entries()) {
            if (e.kind == engine::AudioRecorder::Kind::Start) sounds.push_back(e.clip);
        }
        return sounds;
    }

    AudioManager* audio = nullptr;
    Plate* plate = nullptr;
    std::vector<Combo> heard;
    engine::Subscription combos;
};

struct PayoutCase {
    const char* name;
    int minCombo;
    int maxCombo;
    std::vector<Combo> expected;  // seven sales in a row
};

class ComboPanelPayouts : public ComboPanelTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(ComboPanelPayouts, StepsRunOneToFiveAndPayOnlyWithinTheRange) {
    const PayoutCase& c = GetParam();
    ComboPanel* panel = MakePanel(2, c.minCombo, c.maxCombo);
    for (int i = 0; i < 7; ++i) {
        Sell();
        // Twenty frames are a third of a second, well inside the 2 s window. The seventh sale
        // comes 120 frames after the first, as long as the whole window, so it is step 2 only
        // because later sales start the window again.
        Frames(20);
    }
    EXPECT_EQ(heard, c.expected);
    // The clip follows the step, not the payout: the same seven sounds are expected where the
    // steps pay 0.
    EXPECT_EQ(SoundsPlayed(),
              (std::vector<std::string>{"Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo1", "Combo2"}));
    EXPECT_EQ(panel->comboText->text, "x2");
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ComboPanelPayouts,
    ::testing::Values(PayoutCase{"EveryStep", 1, 5, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {1, 10}, {2, 20}}},
                      PayoutCase{"MiddleSteps", 3, 4, {{1, 0}, {2, 0}, {3, 30}, {4, 40}, {5, 0}, {1, 0}, {2, 0}}},
                      PayoutCase{"NoStepInRange", 6, 9, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 0}, {2, 0}}}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return std::string(info.param.name); });

// On the effects group of the sound service: the effects switch mutes them and the level's pause holds them.
TEST_F(ComboPanelTest, StepSoundsAreEffectsOfTheSoundService) {
    MakePanel(2, 1, 5);
    Sell();
    const auto& entries = engine::AudioRecorder::Installed()->Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().clip, "Combo1");
    EXPECT_EQ(entries.back().group, "Sfx");
    audio->PauseSfx();
    EXPECT_EQ(engine::AudioRecorder::Installed()->Count(engine::AudioRecorder::Kind::Pause, "Combo1"), 1);
}

TEST_F(ComboPanelTest, StartsEmptyAndTheWindowDrainsFromFull) {
    ComboPanel* panel = MakePanel(0.5f, 1, 5);
    EXPECT_FLOAT_EQ(panel->timer->FillAmount(), 0);
    EXPECT_EQ(panel->comboText->text, "");
    Sell();
    // No frame has run since the sale, so the panel has to fill the timer within the event call
    // itself.
    EXPECT_FLOAT_EQ(panel->timer->FillAmount(), 1);
    EXPECT_EQ(panel->comboText->text, "x1");
    // Half of the window's 30 frames, so half the timer is left; the tolerance takes up rounding
    // from adding frame times.
    Frames(15);
    EXPECT_NEAR(panel->timer->FillAmount(), 0.5f, 1e-5);
}

TEST_F(ComboPanelTest, ASaleInTheWindowsLastFrameGoesOnAndOneAfterItStartsOver) {
    // A 0.5 s window is 30 frames: alive after 29, run out in the 30th.
    ComboPanel* panel = MakePanel(0.5f, 1, 5);
    Sell();
    Frames(29);
    EXPECT_EQ(panel->ComboCounter(), 1);
    Sell();
    Frames(30);
    EXPECT_EQ(panel->ComboCounter(), 0);
    EXPECT_FLOAT_EQ(panel->timer->FillAmount(), 0);
    EXPECT_EQ(panel->comboText->text, "");
    Sell();
    // The second sale still counts as step 2; the third finds the counter at 0 and is step 1
    // again.
    EXPECT_EQ(heard, (std::vector<Combo>{{1, 10}, {2, 20}, {1, 10}}));
}

TEST_F(ComboPanelTest, DisablingStopsTheWindowAndKeepsTheStep) {
    ComboPanel* panel = MakePanel(0.5f, 1, 5);
    Sell();
    Sell();
    panel->GetNode()->SetActive(false);
    Sell();  // not heard while hidden
    // Long enough to run the 0.5 s window out four times over, so a step still at 2 shows that the
    // window stood still.
    Frames(120);
    panel->GetNode()->SetActive(true);
    EXPECT_EQ(panel->ComboCounter(), 2);
    Sell();
    EXPECT_EQ(heard, (std::vector<Combo>{{1, 10}, {2, 20}, {3, 30}}));
}

TEST_F(ComboPanelTest, AnEndlessWindowNeverRunsOutUntilTheScenesWindowIsBack) {
    ComboPanel* panel = MakePanel(0.5f, 1, 5);
    panel->SetTimeBetweenProducts(FLT_MAX);
    Sell();
    Frames(6000);
    EXPECT_EQ(panel->ComboCounter(), 1);
    // Brings back the 0.5 s given to MakePanel; the sale after it starts a window of that length,
    // gone after 30 frames.
    panel->ResetComboTime();
    Sell();
    Frames(30);
    EXPECT_EQ(panel->ComboCounter(), 0);
}

}  // namespace
