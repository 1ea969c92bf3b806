// The local-against-cloud progress comparison.
#include "data/save/conflict_resolver.h"

#include <string>

#include "data/player/new_player_data.h"
#include "data/save/data_manager.h"
#include "platform/device/log.h"

// Compares two player records in stages and stores the verdict as a state. Total stars decide
// first, then gems, and power-up counts only tell equal progress from an open choice. Both
// inventories are read through the reader given to the constructor, by default this function, so
// the comparison itself handles only plain counts.
ComparedInventory ReadComparedInventory(const NewPlayerData& record) {
    ComparedInventory compared;
    compared.gems = record.Inventory().Gems();
    for (int kind = 0; kind < kPowerupCount; ++kind) {
        compared.powerUps[static_cast<size_t>(kind)] = static_cast<int>(record.Inventory().GetPowerup(kind));
    }
    return compared;
}

ConflictResolver::ConflictResolver(const DataManager& dataManager, std::unique_ptr<NewPlayerData> cloud,
                                   InventoryReader inventory)
    : m_dataManager(dataManager), m_cloudPlayerData(std::move(cloud)), m_inventory(std::move(inventory)) {}

// Defined here, where NewPlayerData is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
ConflictResolver::~ConflictResolver() = default;

void ConflictResolver::CompareProgress() {
    const NewPlayerData* local = m_dataManager.PlayerData();
    const NewPlayerData* cloud = m_cloudPlayerData.get();
    if (!local || !cloud) {
        Log::Warning("The progress comparison needs a local and a cloud record; it stays unresolved");
        return;
    }
    int localStars = local->progress->GetTotalStars();
    int cloudStars = cloud->progress->GetTotalStars();
    Log::Info("QUIBEX: " + std::to_string(localStars));
    Log::Info("QUIBEX: " + std::to_string(cloudStars));
    int cloudWorld = cloud->progress->GetLastWorldUnlocked();
    Log::Info("QUIBEX: " + std::to_string(cloudWorld) + ", " +
              std::to_string(cloud->progress->GetLastRestaurantUnlockedInWorld(cloudWorld)));

    // Runs before the check for an earlier verdict, so differing stars replace any state already
    // found.
    if (localStars != cloudStars) {
        m_state = localStars > cloudStars ? CONFLICTSTATE::LOCAL_STARS : CONFLICTSTATE::CLOUD_STARS;
        return;
    }
    if (m_state != CONFLICTSTATE::NOT_RESOLVED) return;

    ComparedInventory localInventory = m_inventory(*local);
    ComparedInventory cloudInventory = m_inventory(*cloud);
    // With equal stars, 30 local gems against 20 in the cloud give LOCAL_DIAMONDS, whatever the
    // power-ups are.
    if (localInventory.gems != cloudInventory.gems) {
        m_state =
            localInventory.gems > cloudInventory.gems ? CONFLICTSTATE::LOCAL_DIAMONDS : CONFLICTSTATE::CLOUD_DIAMONDS;
        return;
    }
    // Any other difference is the player's choice.
    if (localInventory.powerUps != cloudInventory.powerUps) return;
    // Reached only when stars, gems and every power-up count match.
    m_state = CONFLICTSTATE::SAME_PROGRESS;
}
