// Achievement definitions and their binding to the player's records.
#include "data/content/achievement_so.h"

#include "data/content/achievement_counting.h"
#include "data/content/content_reader.h"
#include "data/content/plate_type.h"
#include "platform/device/log.h"

// Ties an achievement's fixed definition to the player's changing record of it. Read and Check
// load and validate the definition; InitAchievement then looks up the record and keeps a pointer
// to it, and from there the progress questions and claims are forwarded to that record. The
// dependency runs both ways, since the record gets the definition back to test its tiers. Before
// binding, the getters answer 0 or false.
engine::StaticEvent<> AchievementSO::OnClaimAchievement;

// With targets 10, 50, 100, level 1 is complete from a count of 50. Level 3, reached when all
// tiers are claimed, is never complete, and a short target list gives false instead of reading
// past its end.
bool AchievementSO::IsTierComplete(int currentLevel, int currentQuantity) const {
    return currentLevel >= 0 && currentLevel < kTiers && currentLevel < static_cast<int>(quantity.size()) &&
           currentQuantity >= quantity[static_cast<size_t>(currentLevel)];
}

void AchievementSO::InitAchievement(AchievementCounting* manager, IAchievementRecords& records) {
    _manager = manager;
    playerDataAchievement = &records.GetAchievementData(achievementType, plateType, winStarsWorld);
    // Must come before the completion check, which needs the definition's targets.
    playerDataAchievement->SetAchievementSO(this);
    playerDataAchievement->CheckAchievementComplete();
}

int AchievementSO::CurrentQuantity() const {
    return IsBound() ? playerDataAchievement->CurrentQuantity() : 0;
}
int AchievementSO::CurrentLevel() const {
    return IsBound() ? playerDataAchievement->CurrentLevel() : 0;
}
bool AchievementSO::AchievementShown() const {
    return IsBound() && playerDataAchievement->AchievementShown();
}
bool AchievementSO::CompleteAchievement() const {
    return IsBound() && playerDataAchievement->CompleteAchievement();
}

void AchievementSO::SetAchievementShown(bool shown) {
    if (IsBound()) playerDataAchievement->SetAchievementShown(shown);
}

void AchievementSO::ClaimAchievement() {
    if (!IsBound()) {
        Log::Error("Achievement " + AssetName() + " claimed before it was bound to the player's record");
        return;
    }
    playerDataAchievement->ClaimAchievement();
    // Raised last, so listeners already see the record after its claim.
    OnClaimAchievement.Raise();
}

void AchievementSO::Read(ContentReader& reader) {
    // Read first, because the kind decides whether the two fields below are allowed.
    reader.Enum("achievementType", achievementType, AchievementTypeNames());
    // The dish and the world are part of the record's identity only for the kinds that count them.
    if (achievementType == ::AchievementType::Plates) {
        reader.Enum("plateType", plateType, PlateTypeNames());
    } else if (reader.Has("plateType")) {
        reader.Fail("plateType", "counts only for Plates achievements; leave it out");
    }
    if (achievementType == ::AchievementType::WinStars) {
        reader.Field("winStarsWorld", winStarsWorld);
    } else if (reader.Has("winStarsWorld")) {
        reader.Fail("winStarsWorld", "counts only for WinStars achievements; leave it out");
    }
    reader.Field("tittle", tittle);
    reader.Field("description", description);
    reader.Field("quantity", quantity);
}

void AchievementSO::Check(ContentChecker& checker) const {
    checker.Require(achievementType != ::AchievementType::None, "achievementType", "None counts nothing");
    checker.Require(winStarsWorld >= 0, "winStarsWorld", "must be a world index from 0");
    checker.Require(!tittle.empty(), "tittle", "must name a localization key");
    checker.Require(!description.empty(), "description", "must name a localization key");
    // Stops here on a wrong size, since the checks below index the list and would read outside an
    // empty one.
    if (!checker.Require(quantity.size() == static_cast<size_t>(kTiers), "quantity", "needs one target per tier (3)"))
        return;
    checker.Require(quantity[0] > 0, "quantity", "the first target must be above 0");
    // Targets 10, 10, 30 fail at t = 1: a count of 10 would complete two tiers at once.
    for (size_t t = 1; t < quantity.size(); ++t) {
        checker.Require(quantity[t] > quantity[t - 1], "quantity",
                        "tier " + std::to_string(t) + " must ask for more than tier " + std::to_string(t - 1) +
                            " (claims do not reset the count)");
    }
}
