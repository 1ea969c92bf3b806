// Achievement definitions bound to the player's records: tier completion, claims and the claim event.
#include "data/content/achievement_so.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/device/log.h"
#include "settings_content_files.h"

namespace {

// The player's record as the achievement list keeps it.
class FakeRecord : public IAchievementRecord {
public:
    // Open to the tests, which set progress here directly instead of playing for it.
    int quantity = 0;
    int level = 0;
    bool shown = false;
    bool complete = false;
    const AchievementSO* definition = nullptr;

    int CurrentQuantity() const override { return quantity; }
    int CurrentLevel() const override { return level; }
    bool AchievementShown() const override { return shown; }
    bool CompleteAchievement() const override { return complete; }
    void SetAchievementShown(bool value) override { shown = value; }
    // The level goes up before completion is worked out again, so the flag already speaks of the
    // next tier when the claim returns.
    void ClaimAchievement() override {
        shown = false;
        ++level;
        CheckAchievementComplete();
    }
    void SetAchievementSO(const AchievementSO* value) override { definition = value; }
    // A record without a definition has no targets to meet and stays incomplete.
    void CheckAchievementComplete() override { complete = definition && definition->IsTierComplete(level, quantity); }
};

class FakeRecords : public IAchievementRecords {
public:
    std::vector<std::tuple<AchievementType, int, int>> keys;
    // Runs parallel to the keys: the record at an index belongs to the key at that index. Holding
    // pointers keeps a record at its address when the list grows, so references handed out earlier
    // remain valid.
    std::vector<std::unique_ptr<FakeRecord>> records;

    // Finds the record for the exact triple of type, plate type and world, or adds a fresh one.
    // Asking twice with the same triple gives the same record.
    IAchievementRecord& GetAchievementData(AchievementType type, int plateType, int world) override {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == std::tuple(type, plateType, world)) return *records[i];
        }
        keys.emplace_back(type, plateType, world);
        records.push_back(std::make_unique<FakeRecord>());
        return *records.back();
    }
};

// Works on the real content, with fake records in place of the player's, and counts each raising
// of the shared claim event.
class AchievementTest : public settings_content::RealContent {
protected:
    void SetUp() override {
        RealContent::SetUp();
        claims = AchievementSO::OnClaimAchievement.Add([this] { ++claimed; });
    }
    // Eggs served: tiers at 50, 250 and 1000.
    AchievementSO& eggs() { return *db.Get<AchievementSO>("AchievementEggs"); }

    FakeRecords records;
    int claimed = 0;
    engine::Subscription claims;
};

TEST_F(AchievementTest, BindsToTheRecordOfItsKindAndDish) {
    auto* stars = db.Get<AchievementSO>("AchievementStarsWorld2");
    stars->InitAchievement(nullptr, records);
    eggs().InitAchievement(nullptr, records);
    eggs().InitAchievement(nullptr, records);  // a second binding finds the same record
    ASSERT_EQ(records.keys.size(), 2u);
    // World 2 in the definition's name is world index 1 in the key; the plate type is 0 for an
    // achievement without a dish.
    EXPECT_EQ(records.keys[0], std::tuple(AchievementType::WinStars, 0, 1));
    EXPECT_EQ(records.keys[1], std::tuple(AchievementType::Plates, 0, 0));  // Egg is plate type 0
    EXPECT_EQ(records.records[1]->definition, &eggs());
}

TEST_F(AchievementTest, CountPastTwoTargetsCompletesTheNextTierRightAfterTheClaim) {
    // Creates the record under the key the eggs will bind to, so that its quantity is in place
    // before binding checks for completion.
    records.GetAchievementData(AchievementType::Plates, 0, 0);
    records.records[0]->quantity = 260;
    eggs().InitAchievement(nullptr, records);
    EXPECT_TRUE(eggs().CompleteAchievement());

    eggs().SetAchievementShown(true);
    eggs().ClaimAchievement();
    EXPECT_EQ(eggs().CurrentLevel(), 1);
    EXPECT_FALSE(eggs().AchievementShown());
    EXPECT_TRUE(eggs().CompleteAchievement()) << "260 also meets the second target, 250";

    // Level 2 asks for 1000, so 260 no longer suffices and the chain of claims stops here.
    eggs().ClaimAchievement();
    EXPECT_EQ(eggs().CurrentLevel(), 2);
    EXPECT_FALSE(eggs().CompleteAchievement());
    EXPECT_EQ(claimed, 2);
}

// Levels count from 0, so level 2 is the third tier and 1000 meets its target exactly. Level 3 has
// no target and no quantity completes it; 49 is one short of the first.
TEST_F(AchievementTest, NothingIsCompleteAfterTheThirdTier) {
    EXPECT_TRUE(eggs().IsTierComplete(2, 1000));
    EXPECT_FALSE(eggs().IsTierComplete(3, 1000000));
    EXPECT_FALSE(eggs().IsTierComplete(0, 49));
}

TEST_F(AchievementTest, UnboundDefinitionAnswersNothingAndClaimsNothing) {
    LogCapture log;
    EXPECT_FALSE(eggs().CompleteAchievement());
    EXPECT_EQ(eggs().CurrentQuantity(), 0);
    // The claim must stop before the event is raised, since listeners would otherwise count a
    // claim that has no record behind it.
    eggs().ClaimAchievement();
    EXPECT_EQ(claimed, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AchievementEggs claimed before it was bound"));
}

}  // namespace
