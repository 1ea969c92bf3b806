// The world-map lessons' selection on arrival, against the real first world: which lesson the player's progress
// and the device's flags arm, and how it holds the map's openings.
#include "tutorial/tutorial_selection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/player/level_data.h"
#include "data/player/player_progress_data.h"
#include "support/game_content_fixture.h"

namespace {

using Hold = TutorialSelection::Hold;

// One arrival at the map, and what the selection must answer to it. The rows below fill it by
// position, so the order of the fields is part of the table: a new field in the middle shifts the
// values of each row after it.
struct SelectionCase {
    // Becomes the test's suffix through the name generator, so gtest needs it unique and made of
    // letters, digits or underscores.
    const char* name;
    int restaurant;         // 0 or 1 of the first world
    // Counts from 0, and must be at least 1 when justWonFirstStar is set, because the level before
    // it is then looked up.
    int nextLevel;          // the first level left unlocked and untouched (earlier ones are beaten)
    bool justWonFirstStar;  // the level before nextLevel holds one star and no attempts instead
    std::set<std::string> flags;
    bool piggyBankDone;
    bool socialLogged;
    const char* lesson;  // "" for none
    // The rows without a lesson expect None; those with one expect Both, except the fan page's
    // FirstOnly.
    Hold hold;
    bool scroll;
    // Expected apart from the lesson: the rows that set it have no lesson at all.
    bool piggyBank;
};

// Each row runs as a test of its own with a new fixture object, so SetUp loads the content and
// starts the player again before every arrival.
class TutorialSelectionTest : public GameContentTest, public ::testing::WithParamInterface<SelectionCase> {
protected:
    void SetUp() override {
        LoadGameFolder();
        StartPlayer();
    }
};

TEST_P(TutorialSelectionTest, ArmsTheLessonOfTheNextLevel) {
    const SelectionCase& c = GetParam();
    // The second restaurant is reached by finishing the first. That one has to be entered before
    // the loop, because the loop's bound is the level count of the current restaurant.
    if (c.restaurant == 1) {
        EnterRestaurant(0, 0, 0);
        for (size_t l = 0; l < Progress().CurrentRestaurantData()->Levels().size(); ++l) {
            Progress().GetLevel(0, 0, static_cast<int>(l))->SetLevelDifficulty(LEVEL_DIFFICULTY::THREE_STAR);
        }
    }
    EnterRestaurant(0, c.restaurant, 0);
    // With nextLevel 1 and justWonFirstStar this is 0: the loop beats nothing, and level 0 gets
    // its one star and zero attempts below. Without the flag it is 1: level 0 gets two stars and
    // level 1 is set to unlocked.
    const int beatenUpTo = c.justWonFirstStar ? c.nextLevel - 1 : c.nextLevel;
    for (int l = 0; l < beatenUpTo; ++l) {
        Progress().GetLevel(0, c.restaurant, l)->SetLevelDifficulty(LEVEL_DIFFICULTY::TWO_STAR);
    }
    if (c.justWonFirstStar) {
        LevelData* won = Progress().GetLevel(0, c.restaurant, c.nextLevel - 1);
        won->SetLevelDifficulty(LEVEL_DIFFICULTY::ONE_STAR);
        won->SetAttempts(0);
    } else {
        Progress().GetLevel(0, c.restaurant, c.nextLevel)->SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
    }
    TutorialFacts facts;
    // The set is keyed by std::string and has no lookup by string_view, hence the copy of the key.
    // A flag that the row doesn't list reads as not set.
    facts.flag = [&](std::string_view key) { return c.flags.count(std::string(key)) > 0; };
    facts.piggyBankTutorialDone = c.piggyBankDone;
    facts.socialUserLogged = c.socialLogged;
    // Held true for all rows, so the two fan page rows differ only in socialLogged and show that
    // the login decides.
    facts.canReceiveFanPageReward = true;

    TutorialSelection selection = CheckTutorial(Progress(), facts);
    EXPECT_EQ(selection.lesson, c.lesson);
    EXPECT_EQ(selection.hold, c.hold);
    EXPECT_EQ(selection.scroll, c.scroll);
    EXPECT_EQ(selection.piggyBank, c.piggyBank);
    // Expected by restaurant alone, whether or not a lesson is armed and whatever flags are set.
    EXPECT_EQ(selection.unlockRestaurantLesson, c.restaurant == 0) << "the first restaurant always listens";
}

// Rows about lessons keep piggyBankDone true so that the piggy bank stays out of them; with it
// false, the second restaurant expects it at next levels 9 and 11 but not at 3. The number in a
// lesson's name need not be the next level: next level 2 arms TutorialAfter5_1 and is silenced by
// After2_1. Level 9 of the first restaurant is armed even with After9_1 set, while After1_1
// silences the lesson of level 1.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, TutorialSelectionTest,
    ::testing::Values(
        SelectionCase{"FreshPlayerFirstLevel", 0, 0, false, {}, true, false, "", Hold::None, false, false},
        SelectionCase{
            "FirstWinArmsThePlayLesson", 0, 1, true, {}, true, false, "TutorialAfter1_1", Hold::Both, true, false},
        SelectionCase{
            "UntouchedSecondLevel", 0, 1, false, {}, true, false, "TutorialAfter1_1", Hold::Both, true, false},
        SelectionCase{"PlayLessonDone", 0, 1, false, {"After1_1"}, true, false, "", Hold::None, false, false},
        SelectionCase{"FirstPlateLevel", 0, 2, false, {}, true, false, "TutorialAfter5_1", Hold::Both, true, false},
        SelectionCase{"PlateLessonDone", 0, 2, false, {"After2_1"}, true, false, "", Hold::None, false, false},
        SelectionCase{"ToolsUpgrade", 0, 3, false, {}, true, false, "TutorialAfter3_1", Hold::Both, false, false},
        SelectionCase{
            "DailyRewardWaitsForItsCheck", 0, 6, false, {}, true, false, "TutorialAfter6_1", Hold::Both, false, false},
        SelectionCase{"KeysLesson", 0, 7, false, {}, true, false, "TutorialAfter7_1", Hold::Both, true, false},
        SelectionCase{"Level9OpensTheRestaurantEveryTime",
                      0,
                      9,
                      false,
                      {"After9_1"},
                      true,
                      false,
                      "TutorialAfter9_1",
                      Hold::Both,
                      true,
                      false},
        SelectionCase{"NoBurnBoost", 0, 11, false, {}, true, false, "TutorialAfter11_1", Hold::Both, false, false},
        SelectionCase{"UnlistedLevel", 0, 5, false, {}, false, false, "", Hold::None, false, false},
        // The burger joint, the first world's second restaurant.
        SelectionCase{"DailyMissions", 1, 1, false, {}, true, false, "TutorialAfter16_1", Hold::Both, false, false},
        SelectionCase{"LevelDialogue", 1, 2, false, {}, true, false, "ShowLevelDialogue", Hold::Both, true, false},
        SelectionCase{
            "FanPageForALoggedPlayer", 1, 4, false, {}, true, true, "TutorialAfter14_1", Hold::FirstOnly, false, false},
        SelectionCase{"FanPageNeedsTheLogin", 1, 4, false, {}, true, false, "", Hold::None, false, false},
        SelectionCase{"PiggyBankAtLevel9", 1, 9, false, {}, false, false, "", Hold::None, false, true},
        SelectionCase{"PiggyBankNotBeforeLevel10", 1, 3, false, {}, false, false, "", Hold::None, false, false},
        SelectionCase{"PiggyBankFromLevel10", 1, 11, false, {}, false, false, "", Hold::None, false, true},
        SelectionCase{"CoinsMultiplier", 1, 19, false, {}, true, false, "TutorialAfter19_1", Hold::Both, false, false},
        SelectionCase{"FreezeBoost", 1, 22, false, {}, true, false, "TutorialAfter22_1", Hold::Both, false, false},
        SelectionCase{
            "InstantCookAlreadyGiven", 1, 23, false, {"GivenInstantCook"}, true, false, "", Hold::None, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
