// The once-per-version rating prompt: shown after an update (or on a first run), never again in that version,
// and its two buttons.
#include "core/rate_game.h"

#include <gtest/gtest.h>

#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "support/engine_fixture.h"

namespace {

// Compares the version stored in the preferences with the running one and shows or hides a prompt
// node. Start seeds the preference, hides the prompt and steps one frame so the component can
// decide; the tests then read the node or call the button handlers.
class RateGameTest : public EngineTest {
protected:
    RateGame* Start(const char* storedVersion) {
        // A null version leaves the preference unset, which stands for a first run.
        if (storedVersion) Preferences::SetString(RateGame::kLastRatedVersion, storedVersion);
        prompt = engine::Node::Create("RatingPrompt");
        prompt->SetActive(false);
        auto* rate = engine::Node::Create("RateGame")->AddComponent<RateGame>();
        rate->ratingPromptText = prompt;
        Frames(1);
        return rate;
    }

    engine::Node* prompt = nullptr;
};

TEST_F(RateGameTest, ShowsOnceForEachNewVersion) {
    struct Case {
        const char* stored;
        bool shown;
    };
    // The running version is 1.0.0, so only the last case matches and stays hidden.
    for (Case c : {Case{nullptr, true}, Case{"0.9.0", true}, Case{"1.0.0", false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        Preferences::DeleteAll();
        Start(c.stored);
        EXPECT_EQ(prompt->ActiveSelf(), c.shown);
        EXPECT_EQ(Preferences::GetString(RateGame::kLastRatedVersion), DeviceInfo::ApplicationVersion());
    }
}

TEST_F(RateGameTest, NotNowHidesThePromptForTheVersionAndRateNowOpensTheAddress) {
    RateGame* rate = Start("0.9.0");
    rate->OnNotNowButtonClicked();
    Frames(5);
    EXPECT_FALSE(prompt->ActiveSelf());
    rate->OnRateNowButtonClicked();
    // One address in the list also shows that the first button opened none.
    EXPECT_EQ(DeviceInfo::OpenedURLs(), std::vector<std::string>{std::string(RateGame::kDefaultRatingURL)});
}

}  // namespace
