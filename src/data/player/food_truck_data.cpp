// A truck tour's progress.
#include "data/player/food_truck_data.h"

#include <algorithm>

#include "data/player/game_clock.h"
#include "data/player/player_progress_data.h"
#include "data/player/record_root.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/serializable_food_truck.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"

// Moves a player along a chain of levels by one index, currentLevel. SetFoodTruckData starts or
// refreshes a tour, PassCurrentLevel moves the index on, LoseLevel counts an attempt and
// CurrentLevelToCheckpoint drops the index back. CheaterProtection swaps the index for its
// checkpoint and RestoreTrueCurrentLevel undoes that. Checkpoints, rewarded levels and the chain's
// length come from the root's level set for the tour type, so the type must be set before they are
// read.
FoodTruckData::FoodTruckData(const PlayerProgressData* progress, const RecordRoot* root)
    : _progress(progress), _root(root) {}

FoodTruckData::FoodTruckData(const SerializableFoodTruck& stored, const PlayerProgressData* progress,
                             const RecordRoot* root)
    : currentLevel(stored.c),
      startDate(stored.s ? stored.s->ToDateTime() : DateTime::MinValue),
      endDate(stored.e ? stored.e->ToDateTime() : DateTime::MinValue),
      isNew(VrelUtils::IntToBool(stored.n)),
      finished(VrelUtils::IntToBool(stored.f)),
      finalRewardGiven(VrelUtils::IntToBool(stored.r)),
      json(stored.j.value_or("")),
      foodtruckType(static_cast<FOODTRUCK_TYPE>(stored.t)),
      _progress(progress),
      _root(root) {
    if (stored.g) givenReward = VrelUtils::IntArrayToBool(*stored.g);
    // Applied before the attempts are filled below, because LevelCount reads the set that this
    // definition may configure.
    if (!json.empty()) {
        PlayFabFoodTruck definition;
        std::string error;
        if (!PlayFabFoodTruck::FromJsonText(json, definition, error)) {
            Log::Warning("Food truck: the kept definition cannot be read (" + error + "); it is not applied");
        } else if (FoodTruckLevelSet* levels = LevelSet()) {
            levels->ApplyRemoteConfig(definition, FoodTruckLevelSet::STATE::LOCAL);
        }
    }
    if (stored.a) {
        attempts = *stored.a;
    } else {
        attempts.assign(static_cast<size_t>(LevelCount()), 0);
    }
}

SerializableFoodTruck FoodTruckData::Serialize(bool local) const {
    SerializableFoodTruck form;
    form.c = currentLevel;
    form.s = SerializableDateTime(startDate);
    form.e = SerializableDateTime(endDate);
    form.g = VrelUtils::BoolArrayToInt(givenReward);
    form.a = attempts;
    form.f = VrelUtils::BoolToInt(finished);
    form.n = VrelUtils::BoolToInt(isNew);
    form.r = VrelUtils::BoolToInt(finalRewardGiven);
    form.j = local ? json : std::string();
    form.t = static_cast<int>(foodtruckType);
    return form;
}

const FoodTruckLevelSet* FoodTruckData::FoodTruckLevels() const {
    return LevelSet();
}

FoodTruckLevelSet* FoodTruckData::LevelSet() const {
    if (!_root) return nullptr;
    return foodtruckType == FOODTRUCK_TYPE::SEASONAL ? _root->SeasonalEvent() : _root->FoodTruck();
}

int FoodTruckData::LevelCount() const {
    const FoodTruckLevelSet* levels = FoodTruckLevels();
    return levels ? levels->LevelCount() : 0;
}

bool FoodTruckData::SameStartEndDate(const PlayFabFoodTruck& definition) const {
    return definition.startDate.ToDateTime() == startDate && definition.endDate.ToDateTime() == endDate;
}

void FoodTruckData::SetFoodTruckData(const PlayFabFoodTruck& definition) {
    if (SameStartEndDate(definition)) {
        json = definition.ToJsonText();
        Log::Info("QUIBEX mismo FoodTruck: the progress stays");
    } else {
        ApplyFoodTruckData(definition);
        Log::Info("QUIBEX distinto FoodTruck: the tour starts again");
    }
}

void FoodTruckData::ApplyFoodTruckData(const PlayFabFoodTruck& definition) {
    currentLevel = 0;
    // Set first, because the level set and the count read next are chosen by this type.
    foodtruckType = static_cast<FOODTRUCK_TYPE>(definition.foodTruckType);
    const FoodTruckLevelSet* levels = FoodTruckLevels();
    int count = LevelCount();
    givenReward.clear();
    for (int level = 0; level < count; ++level) {
        // Flags exist only for rewarded levels, in chain order: rewards on levels 1 and 4 give two
        // flags. The set is not null here, since a missing one gives count 0 and the loop does not
        // run.
        if (levels->HasReward(level)) givenReward.push_back(false);
    }
    attempts.assign(static_cast<size_t>(count), 0);
    startDate = definition.startDate.ToDateTime();
    endDate = definition.endDate.ToDateTime();
    finalRewardGiven = false;
    isNew = true;
    finished = false;
    json = definition.ToJsonText();
}

bool FoodTruckData::IsUnlocked() const {
    const LevelData* level = _progress ? _progress->GetLevel(0, 0, 6) : nullptr;
    return level && level->LevelDifficulty() > LEVEL_DIFFICULTY::ONE_STAR;
}

bool FoodTruckData::IsButtonAvailable() const {
    const FoodTruckLevelSet* levels = FoodTruckLevels();
    if (!levels || levels->ConfiguredRemotely() == FoodTruckLevelSet::STATE::NONE) return false;
    DateTime now = GameClock::NowLocal();
    return startDate < now && endDate > now;
}

bool FoodTruckData::IsAvailable() const {
    return IsUnlocked() && IsButtonAvailable();
}

int FoodTruckData::CheckpointOf(int level, const FoodTruckLevelSet* levels) const {
    if (level < 2 || !levels) return 0;
    // Searches back from the last passed level and returns the level after the checkpoint found.
    // With checkpoints at 3 and 7, level 6 tries 5, 4 and 3 and returns 4; level 3 finds none and
    // returns 0. The bound by LevelCount keeps the index inside the chain.
    for (int k = std::min(level - 1, levels->LevelCount() - 1); k >= 1; --k) {
        if (levels->IsCheckpointLevel(k)) return k + 1;
    }
    return 0;
}

int FoodTruckData::GetCheckpoint() const {
    if (foodtruckType == FOODTRUCK_TYPE::SEASONAL) return currentLevel;
    return GetCurrentLevelCheckpoint();
}

int FoodTruckData::GetCurrentLevelCheckpoint() const {
    return CheckpointOf(currentLevel, FoodTruckLevels());
}

int FoodTruckData::GetMinEnableLevel(const FoodTruckLevelSet* levels) const {
    int first = CheckpointOf(currentLevel, levels);
    Log::Info("FOODTRUCK min enabled level: " + std::to_string(first));
    return first;
}

int FoodTruckData::GetMaxEnableLevel() const {
    const FoodTruckLevelSet* levels = FoodTruckLevels();
    int count = LevelCount();
    int last = count - 1;
    // Looks forward from the current level, itself included. With checkpoints at 3 and 7, level 4
    // stops at 7; past the last checkpoint the final level is the limit, and an empty chain gives
    // -1.
    for (int level = std::max(currentLevel, 0); level < count; ++level) {
        if (levels->IsCheckpointLevel(level)) {
            last = level;
            break;
        }
    }
    Log::Info("FOODTRUCK max enabled level: " + std::to_string(last));
    return last;
}

void FoodTruckData::CheaterProtection() {
    // Saved before the index is overwritten. RestoreTrueCurrentLevel has to run before
    // PassCurrentLevel or LoseLevel if they are to count the level being played, and before a
    // second call here, which would save the checkpoint as the true level.
    trueCurrentLevel = currentLevel;
    currentLevel = GetCheckpoint();
}

void FoodTruckData::CurrentLevelToCheckpoint() {
    int checkpoint = GetCheckpoint();
    // Kept as a number counted from 1, and only when the index really falls back: from level 6 to
    // checkpoint 4 it becomes 7.
    if (checkpoint != currentLevel) _lvlBeforeLosing = currentLevel + 1;
    currentLevel = checkpoint;
}

bool FoodTruckData::ShouldShowAfterExtraChancePanel() const {
    if (finished) return false;
    // Compares the saved level, as currentLevel may already hold the checkpoint. With 6 saved, 4
    // current and a checkpoint level at 3, the checkpoint is still 4, so the result is true.
    return trueCurrentLevel != GetCurrentLevelCheckpoint();
}

void FoodTruckData::PassCurrentLevel() {
    ++currentLevel;
    // Passing the last level leaves the index one past the chain: with 10 levels it goes from 9 to
    // 10. The flag is set before the event, so handlers see it.
    if (currentLevel == LevelCount()) finished = true;
    Log::Info("FOODTRUCK level passed, now at " + std::to_string(currentLevel) + (finished ? " (finished)" : ""));
    OnPassCurrentLevel.Raise(true);
}

void FoodTruckData::LoseLevel() {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(attempts.size())) {
        Log::Warning("FOODTRUCK LoseLevel: no attempt counter for level " + std::to_string(currentLevel));
        return;
    }
    ++attempts[static_cast<size_t>(currentLevel)];
}

int FoodTruckData::CheckGiveReward() const {
    const FoodTruckLevelSet* levels = FoodTruckLevels();
    if (!levels) return -1;
    size_t rewarded = 0;
    for (int level = 0; level < currentLevel && level < levels->LevelCount(); ++level) {
        if (!levels->HasReward(level)) continue;
        // The counter is the flag's index, not the level's. With rewards on levels 1 and 4, flags
        // {true, false} and current level 5, level 1 is skipped as given and level 4 is returned.
        // RewardGiven then sets this same flag, the first false one.
        if (rewarded < givenReward.size() && !givenReward[rewarded]) return level;
        ++rewarded;
    }
    return -1;
}

void FoodTruckData::RewardGiven() {
    auto first = std::find(givenReward.begin(), givenReward.end(), false);
    if (first != givenReward.end()) *first = true;
}
