// The daily quests as the player record builds them: today's stored state is kept, another day starts over,
// and the daily limit (3 in the shipped settings) holds.
#include "data/player/daily_quest_manager.h"

#include <gtest/gtest.h>

#include "support/player_record_fixture.h"

namespace {

class DailyQuestTest : public PlayerRecordTest {
protected:
    // Unlocks the first level of the second restaurant, which is what opens the quests; a record
    // without it has none at all.
    void SetUp() override {
        PlayerRecordTest::SetUp();
        record = Fresh();
        UnlockLevels(*record, 0, 1, 0);
    }
    // The manager gets plain pointers into the record's progress and inventory, so the record has
    // to outlive it. A null stored form stands for a player with no earlier quest state.
    std::unique_ptr<DailyQuestManager> Build(const SerializableQuestManager* stored) {
        return std::make_unique<DailyQuestManager>(&record->Progress(), &record->Inventory(), stored, &Settings());
    }
    // A saved state with a dish quest at progress 7. The progress is fixed so that a test can tell
    // a kept quest (7) from a newly drawn one (0). A total of -1 means that no quest is stored.
    static SerializableQuestManager Stored(int day, int done, int total) {
        SerializableQuestManager form;
        form.day = day;
        form.cqd = done;
        form.cq = SerializableQuest{static_cast<int>(QUEST_OBJECTIVE::DISHES), 7, total, -1, -1, -1, -1};
        return form;
    }
    std::unique_ptr<NewPlayerData> record;
};

TEST_F(DailyQuestTest, QuestsStayLockedBeforeTheSecondRestaurant) {
    std::unique_ptr<NewPlayerData> beginner = Fresh();
    DailyQuestManager quests(&beginner->Progress(), &beginner->Inventory(), nullptr, &Settings());
    EXPECT_FALSE(quests.AreQuestsUnlocked());
    EXPECT_EQ(quests.CurrentQuest(), nullptr);
    // Even when locked the manager can be saved; it then writes the total of -1 that stands for no
    // quest.
    EXPECT_EQ(quests.Serialize(true).cq.tP, -1);
}

TEST_F(DailyQuestTest, TodaysStoredStateIsKeptAndAnotherDayStartsOver) {
    // The stored counts below are chosen around this limit: 1 and 2 leave room for another quest,
    // 3 uses up the day.
    ASSERT_EQ(Settings().MaxQuestPerDay(), 3);
    const int today = 61;
    SerializableQuestManager running = Stored(today, 1, 55);
    auto kept = Build(&running);
    EXPECT_TRUE(kept->IsAnyQuestActive());
    EXPECT_EQ(kept->CurrentQuest()->CurrentProgress(), 7);
    EXPECT_EQ(kept->QuestsDone(), 1);

    // With 3 of 3 done the stored quest is still loaded, with its target of 55, but it is not
    // active and no further one can be drawn.
    SerializableQuestManager finished = Stored(today, 3, 55);
    auto done = Build(&finished);
    EXPECT_FALSE(done->IsAnyQuestActive());
    EXPECT_EQ(done->CurrentQuest()->TotalProgress(), 55);
    EXPECT_FALSE(done->GenerateNewQuest());

    // Two done and no quest stored: there is room for one more, so building the manager draws it
    // at once.
    SerializableQuestManager noQuest = Stored(today, 2, -1);
    auto drawn = Build(&noQuest);
    ASSERT_NE(drawn->CurrentQuest(), nullptr);
    EXPECT_TRUE(drawn->IsAnyQuestActive());

    // Day 60 against today's 61: the count of 3 and the progress of 7 are both dropped, and a new
    // quest starts from 0.
    SerializableQuestManager yesterday = Stored(today - 1, 3, 55);
    auto fresh = Build(&yesterday);
    EXPECT_EQ(fresh->QuestsDone(), 0);
    EXPECT_TRUE(fresh->IsAnyQuestActive());
    EXPECT_EQ(fresh->CurrentQuest()->CurrentProgress(), 0);
}

TEST_F(DailyQuestTest, TheSameDayOfAnotherYearCountsAsToday) {
    SerializableQuestManager lastYear = Stored(61, 3, 55);
    // Only the day of the year is stored: 31 + 28 + 2 = 61. The state of a year ago therefore
    // matches, and its 3 finished quests still use up the limit.
    clock.SetNow(At(2025, 3, 2, 12));  // also day 61
    EXPECT_FALSE(Build(&lastYear)->IsAnyQuestActive());
}

TEST_F(DailyQuestTest, ARefreshCostsFiveGemsAndDrawsATargetFromTheObjectivesList) {
    auto quests = Build(nullptr);
    // The inventory holds no gems yet, so the refresh is refused; with exactly 5 it goes through
    // and leaves 0.
    EXPECT_FALSE(quests->RefreshByGems());
    record->Inventory().AddGems(5);
    EXPECT_TRUE(quests->RefreshByGems());
    EXPECT_EQ(record->Inventory().Gems(), 0);
    // Drawn many times because each draw may pick another objective, and every target has to come
    // from the list of the objective it was drawn with.
    for (int draw = 0; draw < 50; ++draw) {
        quests->RefreshByAd();
        const Quest* quest = quests->CurrentQuest();
        ASSERT_NE(quest, nullptr);
        const auto& targets = Quest::Targets(quest->Objective());
        EXPECT_NE(std::find(targets.begin(), targets.end(), quest->TotalProgress()), targets.end());
        // Not logged in to the social network: never a send-lives quest.
        EXPECT_NE(quest->Objective(), QUEST_OBJECTIVE::SEND_LIVES);
    }
}

// The reward goes to the root controller's player, so the quests here are that player's.
TEST_F(DailyQuestTest, ACompletedQuestPaysItsGemsDoubledAfterAVideoAndTheLimitEndsTheDay) {
    // The controller takes ownership, so the player is fetched back from it and the fixture's own
    // record plays no part here.
    controller->SetPlayerData(Fresh());
    NewPlayerData& player = *controller->PlayerData();
    UnlockLevels(player, 0, 1, 0);
    DailyQuestManager quests(&player.Progress(), &player.Inventory(), nullptr, &Settings());
    std::vector<bool> raised;
    auto subscription = quests.OnCompleteQuest.Add([&raised](bool cloud) { raised.push_back(cloud); });
    EXPECT_EQ(quests.GetQuestReward().AsRewardArray(), (std::vector<int>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    quests.CompleteCurrentQuest();
    EXPECT_EQ(player.Inventory().Gems(), 3);
    // The doubling holds for one reward only: 3 gems from the first quest plus 2 x 3 from this one
    // make 9, and the flag is down again afterwards.
    quests.SetDoubled();
    quests.CompleteCurrentQuest();
    EXPECT_EQ(player.Inventory().Gems(), 9);
    EXPECT_FALSE(quests.DoubledReward());
    EXPECT_EQ(quests.QuestsDone(), 2);
    EXPECT_TRUE(quests.IsAnyQuestActive());

    quests.CompleteCurrentQuest();  // the third and last of the day
    EXPECT_EQ(quests.QuestsDone(), 3);
    EXPECT_FALSE(quests.IsAnyQuestActive());
    EXPECT_NE(quests.CurrentQuest(), nullptr);  // the finished quest stays on show
    // Raised once per completion, the last one of the day included, each time with false.
    EXPECT_EQ(raised, (std::vector<bool>{false, false, false}));
}

}  // namespace
