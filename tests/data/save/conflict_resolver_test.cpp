// Local against cloud progress: stars, then gems, then the power-up counts.
#include "data/save/conflict_resolver.h"

#include <gtest/gtest.h>

#include "data/save/player_documents.h"
#include "support/save_manager_fixture.h"

namespace {

using L = LEVEL_DIFFICULTY;

// Sets up a local and a cloud record with chosen levels and inventories and checks which side the
// resolver prefers. Levels are written into real records, while inventories come from a callback
// given to the resolver. More stars decide first, then more gems; with both equal, the power-up
// counts must match or the conflict stays open. The last test compares again on the same resolver,
// whose earlier answer is kept unless the stars now differ.
struct Sides {
    std::vector<L> levels;
    ComparedInventory inventory;
};

struct Conflict {
    const char* name;
    Sides local;
    Sides cloud;
    CONFLICTSTATE expected;
};

// GoogleTest finds this by its name and prints the case name on a failure instead of the raw
// bytes.
void PrintTo(const Conflict& conflict, std::ostream* os) {
    *os << conflict.name;
}

// Both sides start from the same power-up counts, so they differ just by the gems and the extra
// freezes a case asks for.
ComparedInventory Inventory(int gems, int extraFreeze = 0) {
    ComparedInventory inventory{gems, {2, 1, 0, 3, 1, 4, 0}};
    inventory.powerUps[static_cast<int>(POWERUPS::FREEZE)] += extraFreeze;
    return inventory;
}

// The stars are 3 + 2 + 0 = 5 here and 3 + 2 + 1 = 6 in the next list.
const std::vector<L> kFiveStars = {L::THREE_STAR, L::TWO_STAR, L::UNLOCKED};
const std::vector<L> kSixStars = {L::THREE_STAR, L::TWO_STAR, L::ONE_STAR};

class ConflictResolverTest : public SaveManagerTest, public ::testing::WithParamInterface<Conflict> {
protected:
    // A resolver of the manager's record against a cloud record, each with its levels and inventory.
    std::unique_ptr<ConflictResolver> Resolver(const Sides& local, const Sides& cloud) {
        SetLevels(*manager->PlayerData(), local.levels);
        auto cloudRecord = PlayerDocuments::FreshRecord(*controller);
        SetLevels(*cloudRecord, cloud.levels);
        const NewPlayerData* localRecord = manager->PlayerData();
        // The callback tells the sides apart by address: the manager's own record gets the local
        // inventory and another record the cloud one. The inventories are captured by value
        // because the resolver outlives this call.
        return std::make_unique<ConflictResolver>(*manager, std::move(cloudRecord),
                                                  [localRecord, local, cloud](const NewPlayerData& record) {
                                                      return &record == localRecord ? local.inventory : cloud.inventory;
                                                  });
    }
};

TEST_P(ConflictResolverTest, MoreStarsWinThenMoreGemsAndOtherwiseThePowerUpsMustBeEqual) {
    auto resolver = Resolver(GetParam().local, GetParam().cloud);
    // The state before a comparison is the same as the one for an undecided conflict, so
    // NOT_RESOLVED alone does not tell whether a comparison took place.
    EXPECT_EQ(resolver->GetConflictState(), CONFLICTSTATE::NOT_RESOLVED);
    resolver->CompareProgress();
    EXPECT_EQ(resolver->GetConflictState(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Conflicts, ConflictResolverTest,
    ::testing::Values(
        Conflict{"SameStarsGemsAndPowerUps",
                 {kFiveStars, Inventory(12)},
                 {kFiveStars, Inventory(12)},
                 CONFLICTSTATE::SAME_PROGRESS},
        Conflict{"OneFreezeMoreInTheCloud",
                 {kFiveStars, Inventory(12)},
                 {kFiveStars, Inventory(12, 1)},
                 CONFLICTSTATE::NOT_RESOLVED},
        Conflict{"OneFreezeMoreLocally",
                 {kFiveStars, Inventory(12, 1)},
                 {kFiveStars, Inventory(12)},
                 CONFLICTSTATE::NOT_RESOLVED},
        Conflict{"MoreLocalStarsBeatMoreCloudGems",
                 {kSixStars, Inventory(0)},
                 {kFiveStars, Inventory(900)},
                 CONFLICTSTATE::LOCAL_STARS},
        Conflict{"MoreCloudStars", {kFiveStars, Inventory(900)}, {kSixStars, Inventory(0)}, CONFLICTSTATE::CLOUD_STARS},
        Conflict{"MoreLocalGemsBeatOtherPowerUps",
                 {kFiveStars, Inventory(13)},
                 {kFiveStars, Inventory(12, 5)},
                 CONFLICTSTATE::LOCAL_DIAMONDS},
        Conflict{
            "MoreCloudGems", {kFiveStars, Inventory(12)}, {kFiveStars, Inventory(13)}, CONFLICTSTATE::CLOUD_DIAMONDS}),
    [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, because GoogleTest does not allow TEST_F and TEST_P in one suite. GetParam
// must not be called here.
class ConflictResolverAgainTest : public ConflictResolverTest {};

TEST_F(ConflictResolverAgainTest, ASecondComparisonWithEqualStarsKeepsTheFirstAnswerAndTheStarsAreLogged) {
    auto resolver = Resolver({kFiveStars, Inventory(13)}, {kFiveStars, Inventory(12)});
    resolver->CompareProgress();
    ASSERT_EQ(resolver->GetConflictState(), CONFLICTSTATE::LOCAL_DIAMONDS);
    EXPECT_TRUE(log.Contains("QUIBEX: 5"));
    EXPECT_TRUE(log.Contains("QUIBEX: 0, 0"));  // the cloud's last world and its last restaurant with a level open

    // Puts the same five stars back, so the next comparison finds the stars equal.
    SetLevels(*manager->PlayerData(), kFiveStars);
    resolver->CompareProgress();  // the gems are not looked at again
    EXPECT_EQ(resolver->GetConflictState(), CONFLICTSTATE::LOCAL_DIAMONDS);
    // The local side drops to 2 stars against 5, and a difference in stars does replace the
    // earlier answer.
    SetLevels(*manager->PlayerData(), {L::TWO_STAR, L::UNLOCKED, L::LOCKED});
    resolver->CompareProgress();
    EXPECT_EQ(resolver->GetConflictState(), CONFLICTSTATE::CLOUD_STARS);
}

}  // namespace
