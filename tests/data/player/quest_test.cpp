// A running quest counts from the level's events: what a level counts is credited only when it is won, a loss
// drops it, a streak steps on each win and starts again on a loss, and boosts count only in won levels.
#include "data/player/quest.h"

#include <gtest/gtest.h>

#include <string>

#include "data/content/plate_data_so.h"
#include "platform/engine/node.h"
#include "support/level_script.h"
#include "support/player_record_fixture.h"

namespace {

// The level as the quest hears it: e an egg sold, j a juice sold, l a like, 3/4 a combo of 3/4, c customer 2
// served, p a boost spent in a won level, P one spent in a lost level, W won, L lost.
struct QuestRun {
    const char* name;
    QUEST_OBJECTIVE objective;
    int progress;  // before the level
    const char* level;
    int after;
    int reference = -1;
    int plateType = -1;
    int targetWorld = -1;
};

class QuestRunTest : public PlayerRecordTest, public ::testing::WithParamInterface<QuestRun> {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        record = Fresh();
        UnlockLevels(*record, 0, 1, 0);
    }
    std::unique_ptr<NewPlayerData> record;
};

TEST_P(QuestRunTest, CreditsTheLevelOnlyWhenItIsWon) {
    const QuestRun& c = GetParam();
    SerializableQuest stored{static_cast<int>(c.objective), c.progress, 6, c.reference, c.targetWorld, -1, c.plateType};
    Quest quest(stored, &record->Progress());
    engine::Node kitchen("Kitchen");
    LevelScript script;
    script.servedKind = 2;
    ASSERT_TRUE(script.AddPlates(kitchen, db));
    script.Play(c.level);
    EXPECT_EQ(quest.CurrentProgress(), c.after);
    EXPECT_EQ(quest.AccumulatedProgress(), 0);
}

const int kEgg = static_cast<int>(PlateType::Egg);

INSTANTIATE_TEST_SUITE_P(
    Runs, QuestRunTest,
    ::testing::Values(
        QuestRun{"DishesAreCreditedOnAWin", QUEST_OBJECTIVE::DISHES, 1, "eejW", 4},
        QuestRun{"ALossDropsTheLevelsDishes", QUEST_OBJECTIVE::DISHES, 1, "eejL", 1},
        QuestRun{"ALostLevelsDishesDoNotReachTheNextWin", QUEST_OBJECTIVE::DISHES, 0, "eeLeW", 1},
        QuestRun{"TheCreditStopsAtTheTarget", QUEST_OBJECTIVE::DISHES, 5, "eeeW", 6},
        QuestRun{"AMealCountsOnlyItsDish", QUEST_OBJECTIVE::COOK_MEAL, 0, "ejeW", 2, -1, kEgg},
        QuestRun{"LikesAreCreditedOnAWin", QUEST_OBJECTIVE::GET_LIKES, 0, "llW", 2},
        QuestRun{"ACombosQuestCountsOnlyItsSize", QUEST_OBJECTIVE::COMBO_3, 0, "3343W", 3},
        QuestRun{"ServedCustomersOfTheKindInTheTargetWorld", QUEST_OBJECTIVE::SERVE_CLIENT, 0, "ccW", 2, 2, -1, 0},
        QuestRun{"ServedCustomersOfAnotherWorldDoNotCount", QUEST_OBJECTIVE::SERVE_CLIENT, 0, "ccW", 0, 2, -1, 1},
        QuestRun{"AStreakStepsOnEachWin", QUEST_OBJECTIVE::WIN_STREAK, 1, "WW", 3},
        QuestRun{"AStreakStartsAgainOnALoss", QUEST_OBJECTIVE::WIN_STREAK, 3, "WL", 0},
        QuestRun{"BoostsCountOnlyInWonLevels", QUEST_OBJECTIVE::USE_POWERUPS, 0, "ppPW", 2}),
    [](const ::testing::TestParamInfo<QuestRun>& info) { return std::string(info.param.name); });

}  // namespace
