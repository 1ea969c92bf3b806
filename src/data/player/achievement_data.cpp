// One achievement's progress.
#include "data/player/achievement_data.h"

#include <cstdlib>
#include <functional>
#include <optional>

#include "data/content/achievement_counting.h"
#include "data/content/plate_data_so.h"
#include "data/content/powerups.h"
#include "data/player/game_clock.h"
#include "data/player/level_events.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/root_records.h"
#include "data/player/stored_value_checks.h"
#include "data/save/serializable_player_data.h"
#include "data/util/vrel_utils.h"
#include "platform/device/device_clock.h"

// Keeps one achievement's count in step with play. Both constructors subscribe to the events of
// the type, then apply the day rules, then test completion. No definition is bound at that point,
// so AddQuantity counts without asking a manager, and completion stays false until a definition is
// set and CheckAchievementComplete runs again. During play the handlers lead to Count, to the
// clean-win methods or, for stars, to a direct overwrite of the count. The failQuest mark carries
// a broken rule from the middle of a level to its win.
AchievementData::AchievementData(enum AchievementType type, int plateType, int winStarsWorld, int lastDayAchievement)
    : achievementType(type), plateType(plateType), winStarsWorld(winStarsWorld) {
    SubscribeByType();
    CheckDays(lastDayAchievement);
    CheckAchievementComplete();
}

// Completion and the failQuest mark are not part of the stored form: the first is worked out again
// here and the second starts false.
AchievementData::AchievementData(const SerializableAchievementData& stored, int lastDayAchievement)
    : achievementType(static_cast<enum AchievementType>(stored.a)),
      plateType(stored.p),
      winStarsWorld(stored.w),
      currentQuantity(StoredCount(stored.q, "achievement progress")),
      currentLevel(StoredCount(stored.l, "achievement tier")),
      achievementShown(VrelUtils::IntToBool(stored.s)) {
    SubscribeByType();
    CheckDays(lastDayAchievement);
    CheckAchievementComplete();
}

SerializableAchievementData AchievementData::Serialize(bool) const {
    SerializableAchievementData form;
    form.a = static_cast<int>(achievementType);
    form.p = plateType;
    form.w = winStarsWorld;
    form.q = currentQuantity;
    form.l = currentLevel;
    form.s = VrelUtils::BoolToInt(achievementShown);
    return form;
}

void AchievementData::CheckDays(int lastDayAchievement) {
    int today = GameClock::Now().DayOfYear();
    if (achievementType == ::AchievementType::PlayDaysRow && lastDayAchievement != today) {
        // The row compares with the device's own day, which the turn of the year brings back near 1.
        int days = std::abs(DeviceClock::UtcNow().DayOfYear() - lastDayAchievement);
        // Same day, neighbouring days and a turn of the year (last 365, now 1, gap 364) continue
        // the row. A last day of 10 with 12 now gives 2 and restarts it.
        if (days >= 2 && days <= 363) {
            currentQuantity = 0;
        } else {
            AddQuantity(1);
        }
        // No day of the year is 0, so 0 stands for no earlier update. On day 200 the gap of 200
        // has just cleared the count, and this makes the first day count as 1.
        if (lastDayAchievement == 0) AddQuantity(1);
    }
    // The wins themselves are added by the win handler; here a new day only clears the previous
    // day's total.
    if (achievementType == ::AchievementType::WinLevelsDay && lastDayAchievement != today) currentQuantity = 0;
}

// The count is kept, so the next tier goes on from it and may be complete at once. Clearing the
// shown mark belongs to the same step, because the mark spoke of the tier just claimed.
void AchievementData::ClaimAchievement() {
    achievementShown = false;
    ++currentLevel;
    CheckAchievementComplete();
}

void AchievementData::CheckAchievementComplete() {
    completeAchievement = achievementSO && achievementSO->IsTierComplete(currentLevel, currentQuantity);
}

// Once a definition is bound, a missing manager blocks counting just as a refusing one does, and n
// is dropped rather than kept for later.
void AchievementData::AddQuantity(int n) {
    if (achievementSO) {
        const AchievementCounting* manager = achievementSO->Manager();
        if (!manager || !manager->EnableAddAchievement()) return;
    }
    currentQuantity += n;
    CheckAchievementComplete();
}

// ------------------------------------------------------------------ counting

namespace {

// The counters of the level that just ended.
std::optional<LevelTally> EndedLevel() {
    return LevelFacts::Running();
}

}  // namespace

void AchievementData::Count(int n) {
    AddQuantity(n);
    CheckAchievementComplete();
}

// A win in a marked level uses up the mark and sets the count to 0, without adding the win itself.
// From a count of 4, a marked win gives 0 and the next clean one gives 1.
void AchievementData::OnCleanWin() {
    if (failQuest) {
        failQuest = false;
        currentQuantity = 0;
    } else {
        AddQuantity(1);
    }
    CheckAchievementComplete();
}

void AchievementData::OnCleanLoss() {
    currentQuantity = 0;
    CheckAchievementComplete();
}

// Meant to run once per record, from the constructor: a second run would add the handlers again
// and count each event twice. The handlers capture this, so the record must stay at its address
// while they are subscribed; copying is deleted for the class.
void AchievementData::SubscribeByType() {
    using T = ::AchievementType;
    // The counter is captured by value because the handler outlives this call. A win without a
    // running tally adds nothing.
    auto onWin = [this](std::function<int(const LevelTally&)> counter) {
        handlers += LevelEvents::OnGameWin.Add([this, counter] {
            if (std::optional<LevelTally> level = EndedLevel()) Count(counter(*level));
        });
    };
    auto boost = [this](POWERUPS kind) {
        handlers += LevelEvents::OnPowerUpUsed.Add([this, kind](POWERUPS used, bool won) {
            if (used == kind && won) Count(1);
        });
    };
    // The match is exact: a combo event of 5 feeds Combo5 but not Combo3 or Combo4.
    auto combo = [this](int wanted) {
        handlers += LevelEvents::OnCombo.Add([this, wanted](int value, int) {
            if (value == wanted) Count(1);
        });
    };
    auto cleanWins = [this] {
        handlers += LevelEvents::OnGameWin.Add([this] { OnCleanWin(); });
        handlers += LevelEvents::OnGameLose.Add([this] { OnCleanLoss(); });
    };
    switch (achievementType) {
        case T::PowerUpInstacook:
            boost(POWERUPS::INSTANT_COOK);
            break;
        case T::PowerUpMultiplieCoins:
            boost(POWERUPS::MULTIPLY_COINS);
            break;
        case T::PowerUpNoBurn:
            boost(POWERUPS::NO_BURN);
            break;
        case T::PowerUpCustomers:
            // Adds the number the tally holds, not one per win, as do the other tally-based types
            // below except WinLevelsDay. A lost level adds nothing.
            onWin([](const LevelTally& level) { return level.threeClients; });
            break;
        case T::PowerUpTime:
            onWin([](const LevelTally& level) { return level.thirtySeconds; });
            break;
        case T::PowerUpSecondChance:
            onWin([](const LevelTally& level) { return level.extraChance; });
            break;
        case T::PowerUpCake:
            onWin([](const LevelTally& level) { return level.cocktails; });
            break;
        case T::PowerUpFreeze:
            onWin([](const LevelTally& level) { return level.freeze; });
            break;
        case T::Combo3:
            combo(3);
            break;
        case T::Combo4:
            combo(4);
            break;
        case T::Combo5:
            combo(5);
            break;
        case T::ServeCustomers:
            handlers += LevelEvents::OnCustomerServed.Add([this](int, engine::Vec3) { Count(1); });
            break;
        case T::GetLikes:
            handlers += LevelEvents::OnCustomerLike.Add([this] { Count(1); });
            break;
        case T::GetCoins:
            onWin([](const LevelTally& level) { return level.currentCoins; });
            break;
        case T::WinWithoutLoseCustomers:
            // Only sets the mark; the count changes when the level ends, in the handlers that
            // cleanWins adds.
            handlers += LevelEvents::OnCustomerGo.Add([this](Customer* customer) {
                if (customer && !LevelFacts::CustomerServed(customer)) failQuest = true;
            });
            cleanWins();
            break;
        case T::WinWithoutBurn:
            handlers += LevelEvents::OnBurnCooker.Add([this](Cooker*) { failQuest = true; });
            cleanWins();
            break;
        case T::WinWithoutGarbage:
            // Two separate events can break this rule, and either one is enough to set the mark.
            handlers += LevelEvents::OnGarbageCooker.Add([this](engine::Vec2) { failQuest = true; });
            handlers += LevelEvents::OnPlateToGarbage.Add([this](engine::Vec2) { failQuest = true; });
            cleanWins();
            break;
        case T::WinLevelsDay:
            onWin([](const LevelTally&) { return 1; });
            break;
        case T::WinStars:
            handlers += LevelEvents::OnGameWin.Add([this] {
                NewPlayerData* record = RootRecords::Player();
                if (!record || record->Progress().CurrentWorldIndex() != winStarsWorld) return;
                // The world's star total replaces the count instead of being added, so winning the
                // same level again cannot count its stars twice. This path bypasses AddQuantity,
                // so the manager's permission is not asked, and completion has to be checked here.
                currentQuantity = record->Progress().GetStarsInWorld(winStarsWorld);
                CheckAchievementComplete();
            });
            break;
        case T::Plates:
            handlers += LevelEvents::OnPlateSell.Add([this](Plate* plate) {
                // A plate whose dish cannot be found is passed over, as is a dish of another type.
                if (const PlateDataSO* dish = LevelFacts::DishOf(plate);
                    dish && static_cast<int>(dish->PlateType()) == plateType)
                    Count(1);
            });
            break;
        // Counted by the screens and records they follow when those join: quests, events and upgrades.
        case T::CompleteQuest:
        case T::UpgradeRestaurants:
        case T::SpendInUpgrades:
        case T::Events:
        // Evaluated once, at construction.
        case T::PlayDaysRow:
        case T::None:
            break;
    }
}
