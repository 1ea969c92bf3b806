// Binding the achievement definitions to the player's records.
#include "liveops/achievements/achievement_manager.h"

#include "data/content/achievement_so.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/player/player_achievement_data.h"
#include "data/player/root_records.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"

// Keeps one manager alive across scene changes and ties each achievement definition in its list to
// the player's record of it. The binding has to run before AchievementComplete is asked, because
// that walks the same list and questions each definition about its state.
engine::InstanceSlot<AchievementManager> AchievementManager::Instance;

void AchievementManager::InitAchievements() {
    NewPlayerData* player = RootRecords::Player();
    if (!player) {
        Log::Warning("Achievements: no player record to bind the definitions to");
        return;
    }
    InitAchievements(player->Achievements());
}

void AchievementManager::InitAchievements(PlayerAchievementData& records) {
    for (AchievementSO* definition : achievements) {
        if (definition) definition->InitAchievement(this, records);
    }
    // Stamped after the loop, and also when the list is empty or holds only nulls.
    records.SetLastDayAchievement(GameClock::NowLocal().DayOfYear());
}

const std::vector<AchievementSO*>& AchievementManager::AchievementComplete() {
    // The result is a member that is refilled here, so a reference kept from an earlier call shows
    // the new contents.
    achievementsComplete.clear();
    for (AchievementSO* definition : achievements) {
        if (definition && definition->CompleteAchievement()) achievementsComplete.push_back(definition);
    }
    return achievementsComplete;
}

void AchievementManager::Awake() {
    // A duplicate leaves before Set, so the live instance keeps the slot.
    if (engine::DestroyIfDuplicate(Instance, this)) return;
    Instance.Set(this);
    enableAddAchievement = false;
    // Climbs to the topmost node, so the whole tree that holds the manager is kept.
    engine::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    engine::SceneManager::DontDestroyOnLoad(root);
}

void AchievementManager::OnDestroy() {
    Instance.ClearIf(this);
}
