// One achievement's progress.
#include "data/player/achievement_data.h"

#include <cstdlib>

#include "data/player/game_clock.h"
#include "data/player/serializable_player_data.h"
#include "data/util/vrel_utils.h"
#include "liveops/achievements/achievement_manager.h"
#include "platform/device/device_clock.h"

AchievementData::AchievementData(enum AchievementType type, int plateType, int winStarsWorld, int lastDayAchievement)
    : achievementType(type), plateType(plateType), winStarsWorld(winStarsWorld) {
    CheckDays(lastDayAchievement);
    CheckAchievementComplete();
}

AchievementData::AchievementData(const SerializableAchievementData& stored, int lastDayAchievement)
    : achievementType(static_cast<enum AchievementType>(stored.a)),
      plateType(stored.p),
      winStarsWorld(stored.w),
      currentQuantity(stored.q),
      currentLevel(stored.l),
      achievementShown(VrelUtils::IntToBool(stored.s)) {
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
        if (days >= 2 && days <= 363) {
            currentQuantity = 0;
        } else {
            AddQuantity(1);
        }
        if (lastDayAchievement == 0) AddQuantity(1);
    }
    if (achievementType == ::AchievementType::WinLevelsDay && lastDayAchievement != today) currentQuantity = 0;
}

void AchievementData::ClaimAchievement() {
    achievementShown = false;
    ++currentLevel;
    CheckAchievementComplete();
}

void AchievementData::CheckAchievementComplete() {
    completeAchievement = achievementSO && achievementSO->IsTierComplete(currentLevel, currentQuantity);
}

void AchievementData::AddQuantity(int n) {
    if (achievementSO) {
        const AchievementManager* manager = achievementSO->Manager();
        if (!manager || !manager->EnableAddAchievement()) return;
    }
    currentQuantity += n;
    CheckAchievementComplete();
}
