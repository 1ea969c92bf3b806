// The record's three documents: what the saves write reads back into the same record, and the save manager's
// table follows every change event with its cloud flag.
#include "data/save/player_documents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/save/record_change_events.h"
#include "support/player_record_fixture.h"

namespace {

class PlayerDocumentsTest : public PlayerRecordTest {};

TEST_F(PlayerDocumentsTest, ARecordReadBackFromItsDocumentsWritesTheSameDocuments) {
    std::unique_ptr<NewPlayerData> record = PlayerDocuments::FreshRecord(*controller);
    UnlockLevels(*record, 0, 1, 4);
    record->Inventory().AddGems(33);
    // Quests unlocked since the record was built: draw today's quest now, as the next build would.
    record->QuestManager().CheckUnlockQuests();
    record->QuestManager().GenerateNewQuest();
    record->Achievements().GetAchievementData(AchievementType::GetCoins, 0, 0).SetQuantity(400);
    PlayerDocuments documents = PlayerDocuments::Of(*record, true, "2.3.4");
    EXPECT_EQ(documents.Check(), "");
    EXPECT_EQ(nlohmann::json::parse(documents.player)["v"], "2.3.4");
    std::string error;
    std::unique_ptr<NewPlayerData> rebuilt = documents.Rebuild(*controller, error);
    ASSERT_NE(rebuilt, nullptr) << error;
    EXPECT_EQ(rebuilt->LastVersion(), "2.3.4");
    PlayerDocuments again = PlayerDocuments::Of(*rebuilt, true, "2.3.4");
    EXPECT_EQ(again.player, documents.player);
    EXPECT_EQ(again.progress, documents.progress);
    EXPECT_EQ(again.achievements, documents.achievements);
    documents.achievements = "[1, 2";
    EXPECT_EQ(documents.Rebuild(*controller, error), nullptr);
    EXPECT_NE(error.find("achievements document"), std::string::npos);
}

TEST_F(PlayerDocumentsTest, TheSaveManagerFollowsTwentyEightEventsWithTheirCloudFlags) {
    ASSERT_EQ(RecordChangeEvents().size(), 28u);
    std::unique_ptr<NewPlayerData> record = PlayerDocuments::FreshRecord(*controller);
    UnlockLevels(*record, 0, 0, 0);
    auto life = std::make_shared<int>(0);
    std::vector<bool> saves;
    engine::SubscriptionSet subscriptions;
    SubscribeChangeEvents(
        *record, life, [&saves](bool cloud) { saves.push_back(cloud); }, subscriptions);
    record->Inventory().AddCoins(5);
    record->DailyRewardData().SetLastDayLogin(3);
    record->StarterPackData().StartOffer(0, 1);  // started (cloud), then its state (cloud)
    record->MarkSecondSessionRewardClaimed(false);
    EXPECT_EQ(saves, (std::vector<bool>{true, false, true, true, false}));
}

}  // namespace
