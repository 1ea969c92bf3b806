// The achievement list.
#include "data/player/player_achievement_data.h"

#include "data/save/serializable_player_data.h"

PlayerAchievementData::PlayerAchievementData(const SerializablePlayerAchievementData& stored)
    : lastDayAchievement(stored.l) {
    if (!stored.a) return;
    for (const auto& entry : *stored.a) {
        achievements.push_back(std::make_unique<AchievementData>(entry, lastDayAchievement));
    }
}

SerializablePlayerAchievementData PlayerAchievementData::Serialize(bool) const {
    SerializablePlayerAchievementData form;
    form.l = lastDayAchievement;
    form.a.emplace();
    for (const auto& entry : achievements) form.a->push_back(entry->Serialize(false));
    return form;
}

AchievementData& PlayerAchievementData::GetAchievementData(enum AchievementType type, int plateType,
                                                           int winStarsWorld) {
    for (const auto& entry : achievements) {
        if (entry->AchievementType() != type) continue;
        if (type == AchievementType::Plates && entry->PlateType() != plateType) continue;
        if (type == AchievementType::WinStars && entry->WinStarsWorld() != winStarsWorld) continue;
        return *entry;
    }
    achievements.push_back(std::make_unique<AchievementData>(type, plateType, winStarsWorld, lastDayAchievement));
    return *achievements.back();
}
