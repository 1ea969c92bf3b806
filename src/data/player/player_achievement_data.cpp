// The achievement list.
#include "data/player/player_achievement_data.h"

#include "data/content/achievement_type.h"
#include "data/save/serializable_player_data.h"
#include "platform/device/log.h"

// Rebuilds the achievement records from their stored form, writes them back, and finds or creates
// one on request. The last-day value is set before the records are built, since each one is handed
// it. Lookups scan in list order, so with duplicate stored identities the earliest record is the
// one used.
PlayerAchievementData::PlayerAchievementData(const SerializablePlayerAchievementData& stored)
    : lastDayAchievement(stored.l) {
    if (!stored.a) return;
    const int known = static_cast<int>(AchievementTypeNames().size());
    for (const auto& entry : *stored.a) {
        // An identifier this build does not know counts nothing: dropped, so it is not saved again.
        if (entry.a < 0 || entry.a >= known) {
            Log::Warning("Stored achievement " + std::to_string(entry.a) + " is unknown; dropped");
            continue;
        }
        achievements.push_back(std::make_unique<AchievementData>(entry, lastDayAchievement));
    }
}

SerializablePlayerAchievementData PlayerAchievementData::Serialize(bool) const {
    SerializablePlayerAchievementData form;
    form.l = lastDayAchievement;
    // Makes the list present even when there are no records, so an empty one is stored as empty
    // rather than absent.
    form.a.emplace();
    for (const auto& entry : achievements) form.a->push_back(entry->Serialize(false));
    return form;
}

AchievementData& PlayerAchievementData::GetAchievementData(enum AchievementType type, int plateType,
                                                           int winStarsWorld) {
    for (const auto& entry : achievements) {
        if (entry->AchievementType() != type) continue;
        // The dish counts only for Plates and the world only for WinStars; for other types both
        // arguments are ignored in the match, and any record of the type will do.
        if (type == AchievementType::Plates && entry->PlateType() != plateType) continue;
        if (type == AchievementType::WinStars && entry->WinStarsWorld() != winStarsWorld) continue;
        return *entry;
    }
    // Asking for an unknown identity therefore changes the record, and the new entry is included
    // in the next Serialize.
    achievements.push_back(std::make_unique<AchievementData>(type, plateType, winStarsWorld, lastDayAchievement));
    return *achievements.back();
}
