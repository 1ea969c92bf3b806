// The food festival's progress.
#include "data/player/food_festival_data.h"

#include <algorithm>
#include <numeric>

#include "data/player/game_clock.h"
#include "data/player/player_progress_data.h"
#include "data/player/record_root.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/serializable_food_festival_data.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"

// Tracks a festival as a count of completed levels per group and a flag per reward, inside a start
// and end date. Init resets these for a new window, PassLevel raises a count, CheckGiveReward
// compares the sum of the counts with the thresholds and RewardGiven sets a flag. Group sizes and
// the level total are not stored here but read from the root's level set, which may be null. Init
// sizes the arrays from that set as it stands and does not apply the definition to it.
FoodFestivalData::FoodFestivalData(const PlayerProgressData* progress, const RecordRoot* root)
    : _progress(progress), _root(root) {}

FoodFestivalData::FoodFestivalData(const PlayerProgressData* progress, const SerializableFoodFestivalData& stored,
                                   const RecordRoot* root)
    : levels(stored.l.value_or(std::vector<int>())),
      rewardsGiven(stored.r.value_or(std::vector<bool>())),
      startDate(stored.s ? stored.s->ToDateTime() : DateTime::MaxValue),
      endDate(stored.e ? stored.e->ToDateTime() : DateTime::MinValue),
      json(stored.j),
      isNew(VrelUtils::IntToBool(stored.n)),
      _progress(progress),
      _root(root) {
    // Without a text the content keeps whatever configuration it has. This is the case for a
    // record saved in the non-local form.
    if (json.empty()) return;
    PlayFabFoodFestival definition;
    std::string error;
    if (!PlayFabFoodFestival::FromJsonText(json, definition, error)) {
        Log::Warning("Food festival: the kept definition cannot be read (" + error + "); it is not applied");
    } else if (FoodFestivalLevelSet* content = LevelSet()) {
        content->RemoteConfig(definition, FoodFestivalLevelSet::STATE::LOCAL);
    }
}

SerializableFoodFestivalData FoodFestivalData::Serialize(bool local) const {
    SerializableFoodFestivalData form;
    form.l = levels;
    form.r = rewardsGiven;
    form.s = SerializableDateTime(startDate);
    form.e = SerializableDateTime(endDate);
    form.j = local ? json : std::string();
    form.n = VrelUtils::BoolToInt(isNew);
    return form;
}

FoodFestivalLevelSet* FoodFestivalData::LevelSet() const {
    return _root ? _root->FoodFestival() : nullptr;
}

const FoodFestivalLevelSet* FoodFestivalData::FoodFestivalSO() const {
    return LevelSet();
}

const std::vector<int>& FoodFestivalData::LevelsForReward() {
    static const std::vector<int> thresholds = {5, 10, 15};
    return thresholds;
}

void FoodFestivalData::Init(const PlayFabFoodFestival& definition) {
    // Two definitions with equal start and end count as the same festival, whatever else differs,
    // so counts and flags survive a changed text.
    if (definition.startDate.ToDateTime() == startDate && definition.endDate.ToDateTime() == endDate) {
        json = definition.ToJsonText();
        Log::Info("QUIBEX mismo FoodFestivalLevel");
        return;
    }
    const FoodFestivalLevelSet* content = LevelSet();
    // One counter per group and one flag per reward. Without content both lists are empty;
    // PassLevel then ignores every index and IsFinished returns true.
    levels.assign(content ? static_cast<size_t>(content->GroupCount()) : 0, 0);
    rewardsGiven.assign(content ? static_cast<size_t>(content->RewardCount()) : 0, false);
    endDate = definition.endDate.ToDateTime();
    startDate = definition.startDate.ToDateTime();
    json = definition.ToJsonText();
    isNew = true;
    Log::Info(ToString());
    Log::Info("QUIBEX distinto FoodFestivalLevel");
}

void FoodFestivalData::PassLevel(int festivalRestaurant) {
    if (festivalRestaurant < 0 || festivalRestaurant >= static_cast<int>(levels.size())) {
        Log::Warning("Food festival: no festival restaurant " + std::to_string(festivalRestaurant));
        return;
    }
    ++levels[static_cast<size_t>(festivalRestaurant)];
    // Raised after the count, so handlers already read the new total.
    OnPassCurrentLevel.Raise(true);
}

int FoodFestivalData::GetCompletedLevels() const {
    return std::accumulate(levels.begin(), levels.end(), 0);
}

int FoodFestivalData::CheckGiveReward() const {
    int completed = GetCompletedLevels();
    int due = -1;
    const std::vector<int>& thresholds = LevelsForReward();
    // The loop runs on after a hit, so the last match wins. With 11 levels completed and only flag
    // 0 set, index 0 is skipped, index 1 matches (11 >= 10), index 2 does not (11 < 15), and the
    // result is 1.
    for (size_t i = 0; i < thresholds.size(); ++i) {
        bool given = i < rewardsGiven.size() && rewardsGiven[i];
        // A reward without a flag has no place in this festival; it is never offered.
        if (completed >= thresholds[i] && i < rewardsGiven.size() && !given) due = static_cast<int>(i);
    }
    Log::Info("Food festival reward due: " + std::to_string(due));
    return due;
}

void FoodFestivalData::RewardGiven() {
    auto first = std::find(rewardsGiven.begin(), rewardsGiven.end(), false);
    if (first != rewardsGiven.end()) *first = true;
}

bool FoodFestivalData::IsFinished() const {
    // True for an empty list too, so a festival without rewards is not available.
    return std::all_of(rewardsGiven.begin(), rewardsGiven.end(), [](bool given) { return given; });
}

bool FoodFestivalData::IsUnlocked() const {
    // Indices count from 0, so 6 is the seventh level. Without progress data or that level the
    // festival stays locked.
    const LevelData* level = _progress ? _progress->GetLevel(0, 0, 6) : nullptr;
    return level && level->LevelDifficulty() > LEVEL_DIFFICULTY::ONE_STAR;
}

bool FoodFestivalData::IsAvailable() const {
    const FoodFestivalLevelSet* content = LevelSet();
    if (!IsUnlocked() || IsFinished() || !content ||
        content->ConfiguredRemotely() == FoodFestivalLevelSet::STATE::NONE) {
        return false;
    }
    DateTime now = GameClock::NowLocal();
    // Both ends are exclusive. The default window, from the largest date to the smallest, fails
    // for every instant.
    return startDate < now && now < endDate;
}

float FoodFestivalData::GetPercentCompleted() const {
    const FoodFestivalLevelSet* content = LevelSet();
    int total = content ? content->GetNumberOfLevels() : 0;
    // Guards the division when there is no content or it has no levels; 6 of 24 levels give 0.25.
    return total > 0 ? static_cast<float>(GetCompletedLevels()) / static_cast<float>(total) : 0.0f;
}

float FoodFestivalData::GetPercentCompletedBefore() const {
    const FoodFestivalLevelSet* content = LevelSet();
    int total = content ? content->GetNumberOfLevels() : 0;
    return total > 0 ? static_cast<float>(GetCompletedLevels() - 1) / static_cast<float>(total) : 0.0f;
}

int FoodFestivalData::GetNumOfRewardsGiven() const {
    int given = 0;
    while (given < static_cast<int>(rewardsGiven.size()) && rewardsGiven[static_cast<size_t>(given)]) ++given;
    return given;
}

std::pair<int, int> FoodFestivalData::GetFirstPlayableLevel() const {
    const FoodFestivalLevelSet* content = LevelSet();
    for (size_t group = 0; group < levels.size(); ++group) {
        // A completed count is also the zero-based index of the group's next level. With counts
        // {4, 2} and sizes {4, 5}, group 0 is full and the result is (1, 2). A group the content
        // lacks gets size 0 and is passed over.
        int size = content && static_cast<int>(group) < content->GroupCount()
                       ? content->GroupLevelCount(static_cast<int>(group))
                       : 0;
        if (levels[group] < size) return {static_cast<int>(group), levels[group]};
    }
    return {-1, -1};
}

int FoodFestivalData::GetLevelIndex(const LevelDifficultySO* level) const {
    const FoodFestivalLevelSet* content = LevelSet();
    return content ? content->GetLevelIndex(level) : 0;
}

std::string FoodFestivalData::ToString() const {
    std::string text = "Levels:\n";
    for (int count : levels) text += std::to_string(count) + ", " + "\n";
    text += "Rewards:\n";
    for (bool given : rewardsGiven) text += std::string(given ? "True" : "False") + ", ";
    return text;
}
