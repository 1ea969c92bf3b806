// An achievement record counts from the level's events its type follows: the won level's counters, the boosts
// spent in won levels, combos, likes, served customers and dishes, the clean wins that a burn, a thrown plate or
// an unserved customer breaks, and the stars of the record's world.
#include "data/player/achievement_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/player/new_player_data.h"
#include "kitchen/customers/customer.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/plates/plate.h"
#include "data/content/plate_data_so.h"
#include "platform/engine/node.h"
#include "support/level_script.h"
#include "support/player_record_fixture.h"

namespace {

// W won, L lost, b a product burnt, g a plate thrown away, u a customer left unserved, c a customer served, l a
// like, 3 a combo of three, i an instant-cook boost spent in a won level, I one in a lost level, e an egg sold.
struct AchievementRun {
    const char* name;
    AchievementType type;
    int quantity;  // before
    const char* level;
    int after;
};

class AchievementRunTest : public PlayerRecordTest, public ::testing::WithParamInterface<AchievementRun> {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        kitchen = std::make_unique<engine::Node>("Kitchen");
        level = kitchen->AddComponent<GameManager>();
        level->currentCoins = 75;
        level->threeClients = 2;
        level->freeze = 1;
        GameManager::Instance.Set(level);
        script.servedKind = 1;
        script.leaving = kitchen->AddChild("Customer")->AddComponent<Customer>();
        script.egg = kitchen->AddChild("Egg")->AddComponent<Plate>();
        script.egg->plateData = db.Get<PlateDataSO>("DonutCafe.Eggs");
    }
    void TearDown() override {
        GameManager::Instance.ClearIf(level);
        EngineTest::TearDown();
    }

    std::unique_ptr<engine::Node> kitchen;
    GameManager* level = nullptr;
    LevelScript script;
};

TEST_P(AchievementRunTest, CountsWhatItsTypeFollows) {
    const AchievementRun& c = GetParam();
    SerializableAchievementData stored;
    stored.a = static_cast<int>(c.type);
    stored.p = static_cast<int>(PlateType::Egg);
    stored.q = c.quantity;
    AchievementData record(stored, Start().DayOfYear());
    script.Play(c.level);
    EXPECT_EQ(record.CurrentQuantity(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AchievementRunTest,
    ::testing::Values(AchievementRun{"CoinsOfEachWonLevel", AchievementType::GetCoins, 10, "WLW", 160},
                      AchievementRun{"ExtraCustomersBoughtInAWonLevel", AchievementType::PowerUpCustomers, 0, "W", 2},
                      AchievementRun{"FreezesUsedInAWonLevel", AchievementType::PowerUpFreeze, 1, "LW", 2},
                      AchievementRun{"BoostsSpentInWonLevels", AchievementType::PowerUpInstacook, 0, "iIi", 2},
                      AchievementRun{"WonLevelsOfTheDay", AchievementType::WinLevelsDay, 1, "WLW", 3},
                      AchievementRun{"CombosOfItsSize", AchievementType::Combo3, 0, "33", 2},
                      AchievementRun{"ServedCustomers", AchievementType::ServeCustomers, 0, "clc", 2},
                      AchievementRun{"LikesOnly", AchievementType::GetLikes, 0, "clc", 1},
                      AchievementRun{"ItsDishSold", AchievementType::Plates, 0, "ee", 2},
                      AchievementRun{"ACleanWinAddsOne", AchievementType::WinWithoutBurn, 2, "W", 3},
                      AchievementRun{"ABurnMakesTheWinCountZero", AchievementType::WinWithoutBurn, 2, "bW", 0},
                      AchievementRun{"ALossRestartsTheRow", AchievementType::WinWithoutGarbage, 2, "L", 0},
                      AchievementRun{"AThrownPlateBreaksTheRow", AchievementType::WinWithoutGarbage, 2, "gWW", 1},
                      AchievementRun{"AnUnservedCustomerBreaksTheRow", AchievementType::WinWithoutLoseCustomers, 4,
                                     "uW", 0},
                      AchievementRun{"AMarkOutlivesALoss", AchievementType::WinWithoutBurn, 4, "bLW", 0}),
    [](const ::testing::TestParamInfo<AchievementRun>& info) { return std::string(info.param.name); });

TEST_F(AchievementRunTest, WinStarsFollowsOnlyItsOwnWorldWhenItIsCurrent) {
    std::unique_ptr<NewPlayerData> player = Fresh();
    UnlockLevels(*player, 0, 0, 3, 2);
    const int stars = player->Progress().GetStarsInWorld(0);
    ASSERT_GT(stars, 0);
    controller->SetPlayerData(std::move(player));
    AchievementData own(AchievementType::WinStars, 0, 0, Start().DayOfYear());
    AchievementData other(AchievementType::WinStars, 0, 1, Start().DayOfYear());
    GameManager::OnGameWin.Raise();
    EXPECT_EQ(own.CurrentQuantity(), controller->PlayerData()->Progress().GetStarsInWorld(0));
    EXPECT_EQ(other.CurrentQuantity(), 0);
}

}  // namespace
