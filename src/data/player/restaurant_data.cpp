// Restaurant records: repair against the content, unlocks, keys, the farm level and upgrade levels.
#include "data/player/restaurant_data.h"

#include <algorithm>

#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/player/player_progress_data.h"
#include "data/player/stored_value_checks.h"
#include "data/save/serializable_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/random.h"

namespace {
// Keeps a restaurant's player record in step with its definition and turns wins into stars,
// unlocks, keys and replay levels. Both constructors reset the fields first; loading then fills
// the lists and runs UpdateRestaurantData, which appends missing records before it recounts keys,
// finds the next key level and draws a farm level. These steps read one difficulty per level:
// below 0 is locked, 0 is open without stars, 1 to 3 are stars. PassLevel raises that number but
// leaves the key count and next key level as they were until their own methods run again.
constexpr int kFarmLevelsNeeded = 10;

// A stored difficulty outside the enumeration reads as the nearest member.
LEVEL_DIFFICULTY StoredDifficulty(int value) {
    // Later code compares and adds to this number, so it has to be in range: a stored 9 loads as
    // THREE_STAR and costs a log line, not the record.
    int clamped =
        std::clamp(value, static_cast<int>(LEVEL_DIFFICULTY::LOCKED), static_cast<int>(LEVEL_DIFFICULTY::THREE_STAR));
    if (clamped != value)
        Log::Warning("Stored level difficulty " + std::to_string(value) + " read as " + std::to_string(clamped));
    return static_cast<LEVEL_DIFFICULTY>(clamped);
}

// `difficulty` is an index from 0: index 0 holds the ticket earned with the first star, index 2
// the one earned with the third. A null level or an index outside the list has no ticket.
bool HasTicket(const LevelSO* level, int difficulty) {
    return level && difficulty >= 0 && difficulty < static_cast<int>(level->levelDifficulty.size()) &&
           level->levelDifficulty[difficulty]->ticketLevel;
}
}  // namespace

RestaurantData::RestaurantData(PlayerProgressData* owner, const RestaurantSO* definition)
    : _progress(owner), _rData(definition) {
    InitRestaurantData();
    // InitRestaurantData leaves -1, the mark for a recount; a record without levels has a true
    // count of 0.
    keys = 0;
}

RestaurantData::RestaurantData(PlayerProgressData* owner, const SerializableRestaurantData& stored,
                               const RestaurantSO* definition)
    : _progress(owner), _rData(definition) {
    InitRestaurantData();
    // A stored document is outside input: a short attempts list reads 0 attempts.
    for (size_t n = 0; n < stored.d.size(); ++n) {
        levels.emplace_back(StoredDifficulty(stored.d[n]),
                            n < stored.a.size() ? StoredCount(stored.a[n], "attempts of a level") : 0);
    }
    for (const auto& zone : stored.z) zones.emplace_back(zone);
    restaurantUpgraded = stored.u != 0;
    // Fewer than two stored numbers read as no farm level, and the -1 lets the repair below draw
    // one.
    farmLevel = stored.f.size() >= 2 ? std::make_pair(stored.f[0], stored.f[1]) : std::make_pair(-1, -1);
    if (stored.r >= 0 && stored.r <= static_cast<int>(RESTAURANT_REWARD::GIVEN)) {
        fullRestaurantReward = static_cast<RESTAURANT_REWARD>(stored.r);
    } else {
        Log::Warning("Stored restaurant reward state " + std::to_string(stored.r) + " read as NONE");
    }
    // Runs last because it measures the loaded lists against the definition; run earlier, it would
    // put fresh records ahead of the stored ones.
    UpdateRestaurantData(definition, false);
}

SerializableRestaurantData RestaurantData::Serialize(bool /*local*/) const {
    // Keys and the next key level are left out, since the repair on load works them out from the
    // difficulties when there is a definition. Lists d and a run parallel, one entry per level.
    SerializableRestaurantData form;
    for (const auto& zone : zones) form.z.push_back(zone.Serialize());
    for (const auto& level : levels) {
        form.d.push_back(static_cast<int>(level.LevelDifficulty()));
        form.a.push_back(level.Attempts());
    }
    form.u = restaurantUpgraded ? 1 : 0;
    form.f = {farmLevel.first, farmLevel.second};
    form.r = static_cast<int>(fullRestaurantReward);
    return form;
}

void RestaurantData::InitRestaurantData() {
    levels.clear();
    zones.clear();
    restaurantUpgraded = false;
    keys = -1;
    farmLevel = {-1, -1};
    nextKeyLevelIndex = -1;
    fullRestaurantReward = RESTAURANT_REWARD::NONE;
}

void RestaurantData::UpdateRestaurantData(const RestaurantSO* definition, bool unlockLevels) {
    if (!definition) {
        // Records beyond the content are kept as they are and not linked.
        Log::Warning("Restaurant record without a definition is kept unchanged");
        return;
    }
    while (levels.size() < definition->restaurantLevels.size()) levels.emplace_back();
    // Records are matched by index, and a zone record beyond the definition's list stays in place.
    for (size_t z = 0; z < definition->zones.size(); ++z) {
        if (z < zones.size()) {
            zones[z].UpdateZone(definition->zones[z]);
        } else {
            zones.emplace_back(definition->zones[z]);
        }
    }
    if (unlockLevels) {
        // Unlocking does not cascade: with level 0 at one star and the rest locked, level 1 opens
        // with 0 stars, so level 2 stays locked.
        for (size_t i = 0; i < levels.size(); ++i) UnlockLevel(definition, static_cast<int>(i));
    }
    UpdateKeys(definition->restaurantLevels);
    UpdateNextKeyLevelIndex(definition);
    if (farmLevel.first == -1) CreateNewFarmLevel();
}

// Level 0 needs no predecessor; a later level needs at least one star on the level before it. True
// means the record changed, so an already open level gives false.
bool RestaurantData::UnlockLevel(const RestaurantSO* definition, int i) {
    if (i < 0 || i >= static_cast<int>(levels.size())) return false;
    if (i == 0) {
        if (levels[0].LevelDifficulty() != LEVEL_DIFFICULTY::LOCKED) return false;
        levels[0].SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
        return true;
    }
    bool plateLevel = definition && i < static_cast<int>(definition->restaurantLevels.size()) &&
                      definition->restaurantLevels[i]->plateLevel;
    if (plateLevel || Difficulty(i - 1) < 1 || levels[i].LevelDifficulty() != LEVEL_DIFFICULTY::LOCKED) return false;
    levels[i].SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
    return true;
}

bool RestaurantData::UnlockLevel(int i) {
    bool unlocked = false;
    if (i <= 0) {
        if (i == 0 && !levels.empty() && levels[0].LevelDifficulty() == LEVEL_DIFFICULTY::LOCKED) {
            levels[0].SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
            unlocked = true;
        }
    } else if (i < static_cast<int>(levels.size()) && Difficulty(i - 1) >= 1 &&
               levels[i].LevelDifficulty() == LEVEL_DIFFICULTY::LOCKED) {
        levels[i].SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
        unlocked = true;
    }
    // Raised on every call, even when nothing was unlocked; the return value tells the two cases
    // apart.
    if (_progress) _progress->CallUnlockLevelEvent();
    return unlocked;
}

int RestaurantData::UpdateKeys(const std::vector<LevelSO*>& definitions) {
    int count = 0;
    for (size_t n = 0; n < levels.size() && n < definitions.size(); ++n) {
        int difficulty = Difficulty(static_cast<int>(n));
        if (difficulty < 1 || difficulty > 3) continue;
        // Each star passed counts its own ticket: at difficulty 2 with tickets at indexes 0 and 2,
        // the loop checks indexes 1 and 0 and adds one key.
        for (int s = difficulty; s >= 1; --s) count += HasTicket(definitions[n], s - 1) ? 1 : 0;
    }
    keys = count;
    return count;
}

int RestaurantData::GetKeys(const std::vector<LevelSO*>& definitions) {
    int count = 0;
    for (size_t n = 0; n < definitions.size(); ++n) {
        // A definition without a level record gives -1 here, so k < difficulty fails throughout
        // and it adds no key.
        int difficulty = GetDiffInLevel(static_cast<int>(n));
        for (int k = 0; k < static_cast<int>(definitions[n]->levelDifficulty.size()); ++k) {
            if (HasTicket(definitions[n], k) && k < difficulty) ++count;
        }
    }
    keys = count;
    return count;
}

int RestaurantData::GetKeys() {
    // Static because GetKeys takes a reference; without a definition the count comes out, and is
    // stored, as 0.
    static const std::vector<LevelSO*> none;
    return GetKeys(_rData ? _rData->restaurantLevels : none);
}

void RestaurantData::UpdateNextKeyLevelIndex(const RestaurantSO* definition) {
    nextKeyLevelIndex = -1;
    if (!definition) return;
    const auto& definitions = definition->restaurantLevels;
    // Walking down settles two priorities in one pass: an open level with a key left ends the
    // search, while a locked one is only noted and may be overwritten by a lower one. With keys
    // left on locked levels 7 and 6 and on open level 4, the result goes 7, 6, 4.
    for (int n = static_cast<int>(levels.size()) - 1; n >= 0; --n) {
        const LevelSO* level = n < static_cast<int>(definitions.size()) ? definitions[n] : nullptr;
        if (!level) continue;
        int difficulty = Difficulty(n);
        if (difficulty >= 0 && difficulty <= 2) {
            bool found = false;
            // Starts at the current difficulty because tickets below it are already earned: at one
            // star only indexes 1 and 2 count.
            for (int k = difficulty; k <= 2; ++k) found = found || HasTicket(level, k);
            if (found) {
                nextKeyLevelIndex = n;
                break;
            }
        } else if (difficulty < 0) {
            bool any = false;
            for (int k = 0; k < static_cast<int>(level->levelDifficulty.size()); ++k) any = any || HasTicket(level, k);
            if (any) nextKeyLevelIndex = n;
        }
    }
}

std::vector<int> RestaurantData::CheckCompletedLevels() const {
    std::vector<int> completed;
    for (size_t n = 0; n < levels.size(); ++n) {
        if (levels[n].LevelDifficulty() == LEVEL_DIFFICULTY::THREE_STAR) completed.push_back(static_cast<int>(n));
    }
    return completed;
}

void RestaurantData::CreateNewFarmLevel() {
    auto completed = CheckCompletedLevels();
    // Leaves the current pair in place. The minimum also lets the draw below end, since ten
    // different indexes include at least nine that are not the current farm level.
    if (completed.size() < kFarmLevelsNeeded) return;
    int x = 0;
    do {
        x = completed[engine::Random::Range(0, static_cast<int>(completed.size()))];
    } while (x == farmLevel.first);
    // The upper bound is exclusive, as the draw into `completed` relies on, so the second number
    // is 0, 1 or 2.
    farmLevel = {x, engine::Random::Range(0, 3)};
}

void RestaurantData::PassLevel(int i) {
    LevelData* level = GetLevel(i);
    if (!level) {
        Log::Error("PassLevel: no level " + std::to_string(i));
        return;
    }
    if (Difficulty(i) < 3) {
        // One step from any start: a locked level only becomes open, and one at two stars reaches
        // three.
        level->SetLevelDifficulty(static_cast<LEVEL_DIFFICULTY>(Difficulty(i) + 1));
        level->SetAttempts(0);
    } else {
        level->SetAttempts(level->Attempts() + 1);
    }
    // Reads the difficulty after the change above. A win on the offered farm level at three stars
    // uses it up, so another is drawn.
    if (Difficulty(i) == 3 && i == farmLevel.first) CreateNewFarmLevel();
}

void RestaurantData::AddAttemptToLevel(int i) {
    if (LevelData* level = GetLevel(i)) level->SetAttempts(level->Attempts() + 1);
}

int RestaurantData::GetLastLevelIndex() const {
    for (int n = static_cast<int>(levels.size()) - 1; n >= 0; --n) {
        if (levels[n].LevelDifficulty() != LEVEL_DIFFICULTY::LOCKED) return n;
    }
    // An empty or fully locked list gives -1, which makes GetNextUnlockLevel start its search at
    // level 0.
    return -1;
}

int RestaurantData::GetFirstAvailableLevelIndex() const {
    for (size_t n = 0; n < levels.size(); ++n) {
        int d = Difficulty(static_cast<int>(n));
        if (d >= 0 && d <= 2) return static_cast<int>(n);
    }
    // Also the answer when the levels are all locked or at three stars, so 0 alone does not show
    // that level 0 is open.
    return 0;
}

int RestaurantData::GetNextUnlockLevel() const {
    if (!_rData) return 0;
    const auto& definitions = _rData->restaurantLevels;
    for (int n = GetLastLevelIndex() + 1; n < static_cast<int>(definitions.size()); ++n) {
        if (definitions[n]->plateLevel) return n;
    }
    // No plate level lies ahead: the result is one past the last level and not a valid index.
    return static_cast<int>(definitions.size());
}

int RestaurantData::GetDiffInLevel(int i) const {
    return i >= 0 && i < static_cast<int>(levels.size()) ? Difficulty(i) : -1;
}

int RestaurantData::GetStarsInLevel(int i) const {
    if (i < 0 || i >= static_cast<int>(levels.size())) return -1;
    return std::max(0, Difficulty(i));
}

LevelData* RestaurantData::GetLevel(int i) {
    return i >= 0 && i < static_cast<int>(levels.size()) ? &levels[i] : nullptr;
}

const LevelData* RestaurantData::GetLevel(int i) const {
    return i >= 0 && i < static_cast<int>(levels.size()) ? &levels[i] : nullptr;
}

int RestaurantData::GetRestaurantStars() const {
    int stars = 0;
    for (size_t n = 0; n < levels.size(); ++n) stars += std::max(0, Difficulty(static_cast<int>(n)));
    Log::Info("QUIBEX: " + (_rData ? _rData->AssetName() : std::string()) + " stars: " + std::to_string(stars));
    return stars;
}

void RestaurantData::ApplyLevelChanges(const std::vector<LEVEL_DIFFICULTY>& difficulties) {
    Log::Info("ApplyLevelChanges levels Count: " + std::to_string(levels.size()));
    for (size_t n = 0; n < difficulties.size(); ++n) {
        // Records past the end of `difficulties` keep their state: with 5 records and 3
        // difficulties, levels 3 and 4 stay unchanged.
        if (n < levels.size()) {
            levels[n].SetLevelDifficulty(difficulties[n]);
            if (static_cast<int>(difficulties[n]) <= 0) levels[n].SetAttempts(0);
        } else {
            levels.emplace_back(difficulties[n], 0);
        }
    }
}

// A negative total counts as 0 and empties the list. Dropping from the end keeps the remaining
// indexes valid.
void RestaurantData::CheckIntegrity(int totalLevels) {
    while (static_cast<int>(levels.size()) > std::max(0, totalLevels)) levels.pop_back();
}

int RestaurantData::GetIngredientLevel(int zone, int ingredient) const {
    if (zone < 0 || zone >= static_cast<int>(zones.size())) {
        Log::Error("QUIBEX: zones count");
        return -1;
    }
    // Only the zone index is checked here; the ingredient index goes to the zone record as given.
    return zones[zone].GetIngredientLevel(ingredient);
}

void RestaurantData::SetIngredientLevel(int zone, int ingredient, int level) {
    if (zone < 0 || zone >= static_cast<int>(zones.size())) {
        Log::Error("SetIngredientLevel zone count");
        return;
    }
    zones[zone].SetIngredientLevel(ingredient, level);
}

int RestaurantData::GetZoneToolLevel(int zone, int tool) const {
    // Answers -1 without logging, unlike the ingredient lookup.
    if (zone < 0 || zone >= static_cast<int>(zones.size())) return -1;
    return zones[zone].GetToolLevel(tool);
}

void RestaurantData::SetZoneToolLevel(int zone, int tool, int level) {
    if (zone < 0 || zone >= static_cast<int>(zones.size())) {
        Log::Error("SetZoneToolLevel count");
        return;
    }
    zones[zone].SetToolLevel(tool, level);
}

int RestaurantData::GetZonePlateToolLevel(int zone) const {
    if (zone < 0 || zone >= static_cast<int>(zones.size())) return -1;
    return zones[zone].GetPlateToolLevel();
}

void RestaurantData::SetZonePlateToolLevel(int zone, int level) {
    if (zone < 0 || zone >= static_cast<int>(zones.size())) {
        Log::Error("SetZonePlateToolLevel count");
        return;
    }
    zones[zone].SetPlateToolLevel(level);
}
