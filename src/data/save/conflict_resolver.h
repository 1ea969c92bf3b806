#pragma once
// Which of the local record and the record rebuilt from the cloud copy has more progress: more stars wins, then
// more gems; the same stars, gems and power-up counts are the same progress; anything else is left to the player.
// Start-up acts on the answer.

#include <array>
#include <functional>
#include <memory>

#include "data/content/powerups.h"

class DataManager;
class NewPlayerData;

enum class CONFLICTSTATE {
    NOT_RESOLVED = 0,
    SAME_PROGRESS = 1,
    LOCAL_STARS = 2,
    CLOUD_STARS = 3,
    LOCAL_DIAMONDS = 4,
    CLOUD_DIAMONDS = 5,
};

// What the comparison reads of a record's inventory.
struct ComparedInventory {
    int gems = 0;
    // The count of each POWERUPS kind, in value order.
    std::array<int, kPowerupCount> powerUps{};
};
using InventoryReader = std::function<ComparedInventory(const NewPlayerData& record)>;
// The gems and power-up counts of the record's inventory.
ComparedInventory ReadComparedInventory(const NewPlayerData& record);

class ConflictResolver {
public:
    // Local: the save manager's live record, read at each comparison. The inventory is read through `inventory`.
    ConflictResolver(const DataManager& dataManager, std::unique_ptr<NewPlayerData> cloud,
                     InventoryReader inventory = ReadComparedInventory);
    ~ConflictResolver();

    // Sets the state; with equal stars a state already found stays.
    void CompareProgress();
    CONFLICTSTATE GetConflictState() const { return m_state; }

private:
    const DataManager& m_dataManager;
    std::unique_ptr<NewPlayerData> m_cloudPlayerData;
    CONFLICTSTATE m_state = CONFLICTSTATE::NOT_RESOLVED;
    InventoryReader m_inventory;
};
