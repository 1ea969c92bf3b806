// Per-level tables of the upgradable items and where their levels are read.
#include "data/content/upgradable_so.h"

#include "data/content/content_reader.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/running_level.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/root_records.h"
#include "platform/device/log.h"

// Keeps the tables shared by upgradable items and looks values up at the item's current level. The
// time, overcook and quantity getters go through AtCurrentLevel, which asks the virtual
// GetUpgradableLevel, so a kind that overrides it gets working lookups. CheckTables compares the
// length of the tables with the number of levels that the costs imply.
const std::vector<std::string>& UpgradableSO::BonusTypeNames() {
    // The order must match BONUS_TYPE, because Read casts the numbers it gets for these names
    // straight to the enum: "TIME" is at index 2, the value of BONUS_TYPE::TIME.
    static const std::vector<std::string> names = {"TIP", "QUANTITY", "TIME"};
    return names;
}

// The -1 is outside every table, so in a kind without an override the table getters give 0 with a
// warning.
int UpgradableSO::GetUpgradableLevel() const {
    Log::Error("UpgradableSO " + AssetName() + ": GetUpgradableLevel is not implemented for this kind");
    return -1;
}

void UpgradableSO::SetUpgradableLevel(int /*level*/) {
    Log::Error("UpgradableSO " + AssetName() + ": SetUpgradableLevel is not implemented for this kind");
}

int UpgradableSO::AtCurrentLevel(const std::vector<int>& table, const char* tableName) const {
    int level = GetUpgradableLevel();
    // Covers both the -1 of a missing record and a level past the end: with four entries, level 3
    // is the last that reads the table and level 4 gives 0.
    if (level < 0 || level >= static_cast<int>(table.size())) {
        Log::Warning("Upgradable " + AssetName() + ": " + tableName + " has no entry for level " +
                     std::to_string(level));
        return 0;
    }
    return table[level];
}

int UpgradableSO::GetUpgradeableTime() const {
    return AtCurrentLevel(timeAmount, "timeAmount");
}

int UpgradableSO::GetUpgradeableOvercookTime() const {
    return AtCurrentLevel(overcookTimeAmount, "overcookTimeAmount");
}

int UpgradableSO::GetUpgradableQuantity() const {
    return AtCurrentLevel(quantityAmount, "quantityAmount");
}

void UpgradableSO::Read(ContentReader& r) {
    r.Field("localizationKey", localizationKey);
    r.Field("unlockLevel", unlockLevel);
    std::vector<int> bonuses;
    r.EnumList("bonusType", bonuses, BonusTypeNames());
    // The list is rebuilt, so reading the asset again does not double its bonuses.
    bonusType.clear();
    for (int b : bonuses) bonusType.push_back(static_cast<BONUS_TYPE>(b));
    r.Field("tipsAmount", tipsAmount);
    r.Field("quantityAmount", quantityAmount);
    r.Field("timeAmount", timeAmount);
    r.Field("overcookTimeAmount", overcookTimeAmount);
    r.Field("levelUpCosts", levelUpCosts);
    r.Ref("joinUpgradables", joinUpgradables);
}

void UpgradableSO::Check(ContentChecker& c) const {
    // Demands no table by name; tables with values or a matching bonus are still checked.
    CheckTables(c, {});
}

void UpgradableSO::CheckTables(ContentChecker& c, std::initializer_list<const char*> required) const {
    c.Require(unlockLevel >= 1, "unlockLevel", "must be a level number (1 or more)");
    for (size_t i = 0; i < levelUpCosts.size(); ++i) {
        c.Require(levelUpCosts[i] >= 0, "levelUpCosts[" + std::to_string(i) + "]", "a cost cannot be negative");
    }
    struct Table {
        const char* name;
        const std::vector<int>& values;
        BONUS_TYPE bonus;
        bool hasBonus;
    };
    // The last row's TIP is only a filler: hasBonus is false, so a TIP bonus never makes
    // overcookTimeAmount count as in use.
    const Table tables[] = {{"tipsAmount", tipsAmount, BONUS_TYPE::TIP, true},
                            {"quantityAmount", quantityAmount, BONUS_TYPE::QUANTITY, true},
                            {"timeAmount", timeAmount, BONUS_TYPE::TIME, true},
                            {"overcookTimeAmount", overcookTimeAmount, BONUS_TYPE::TIP, false}};
    // Levels start at 0 and each cost buys one step, so three costs mean levels 0 to 3 and four
    // entries.
    size_t needed = levelUpCosts.size() + 1;
    for (const Table& t : tables) {
        // A table is in use when it has values, is required by name or belongs to a listed bonus.
        // An empty timeAmount is therefore skipped, unless TIME is among the bonuses or the table
        // is required.
        bool inUse = !t.values.empty();
        for (const char* name : required) inUse = inUse || std::string(name) == t.name;
        for (BONUS_TYPE b : bonusType) inUse = inUse || (t.hasBonus && b == t.bonus);
        if (!inUse) continue;
        c.Require(t.values.size() >= needed, t.name,
                  "needs one entry per level (levelUpCosts + 1 = " + std::to_string(needed) + "), has " +
                      std::to_string(t.values.size()));
    }
}

const EventLevel* UpgradableSO::RunningEventLevel() {
    const LevelDifficultySO* level = RunningLevel::Get();
    // Null means either that no level runs or that the running one has no event part; callers
    // cannot tell which.
    return level ? level->eventLevel : nullptr;
}

RestaurantData* UpgradableSO::CurrentRestaurantRecord() {
    NewPlayerData* player = RootRecords::Player();
    if (!player || !player->progress) return nullptr;
    return player->progress->CurrentRestaurantData();
}
