// The timed game event's model, rewards and completion.
#include "data/player/game_event.h"

#include <algorithm>

#include "data/content/drink_plate_data_so.h"
#include "data/player/game_clock.h"
#include "data/player/level_events.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/save/serializable_game_event.h"
#include "platform/device/log.h"

namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

// The switch has no default, so a value outside the enum falls through to its number: a cast 7
// gives "7". The log lines can then still name a type that is no event kind.
std::string GameEventTypeName(GAME_EVENT type) {
    switch (type) {
        case GAME_EVENT::NONE:
            return "NONE";
        case GAME_EVENT::PLATE:
            return "PLATE";
        case GAME_EVENT::DRINK:
            return "DRINK";
        case GAME_EVENT::CUSTOMERS:
            return "CUSTOMERS";
        case GAME_EVENT::STREAK:
            return "STREAK";
    }
    return std::to_string(static_cast<int>(type));
}

GameEvent::GameEvent() = default;

// The initializer casts the raw number first, and the range check on stored.t then puts an unknown
// kind back to NONE. Points gathered in an unfinished level are not read: count starts at 0.
GameEvent::GameEvent(const SerializableGameEvent& stored) : type(static_cast<GAME_EVENT>(stored.t)) {
    if (stored.t < static_cast<int>(GAME_EVENT::NONE) || stored.t > static_cast<int>(GAME_EVENT::STREAK)) {
        Log::Warning("GAMEEVENT stored type " + std::to_string(stored.t) + " is no event kind; no event is held");
        type = GAME_EVENT::NONE;
    }
    // NONE stops here with every other member at its default, even when the stored form carries
    // targets or points.
    if (type == GAME_EVENT::NONE) return;
    // A missing end date becomes the minimum date, which NothingIsNull and IsEventCompleted both
    // read as "no end date".
    endTime = stored.e ? stored.e->ToDateTime() : DateTime::MinValue;
    if (stored.p) targetPoints = *stored.p;
    if (stored.r) {
        for (const auto& reward : *stored.r) rewards.emplace_back(reward);
    }
    if (stored.g) {
        for (int flag : *stored.g) givenReward.push_back(flag != 0);
    }
    current = stored.c;
    // Runs after the targets are read, because the cap comes from their last entry. With targets
    // 3, 6, 9 a stored 12 becomes 9.
    CapCurrent();
    isNew = stored.n;
}

SerializableGameEvent GameEvent::Serialize(bool) const {
    return SerializableGameEvent(*this);
}

// The last target is taken as the highest, so the targets must be in ascending order. Without
// targets there is no cap, and back() must not be called on the empty list.
void GameEvent::CapCurrent() {
    if (!targetPoints.empty()) current = std::min(current, targetPoints.back());
}

// Only the event's data moves over. The owning record, the level handlers, the subscribed flag,
// justLost and the listeners of OnGiveReward stay those of this object.
void GameEvent::Copy(const GameEvent& other) {
    type = other.type;
    endTime = other.endTime;
    targetPoints = other.targetPoints;
    rewards = other.rewards;
    givenReward = other.givenReward;
    current = other.current;
    count = other.count;
    isNew = other.isNew;
}

bool GameEvent::SameTypeAndEndDate(const GameEvent& other) const {
    return type == other.type && endTime.Year() == other.endTime.Year() && endTime.Month() == other.endTime.Month() &&
           endTime.Day() == other.endTime.Day();
}

// Type, end time and the level's count stay as they are, so the caller must first know that both
// are the same event, as SameTypeAndEndDate tells.
void GameEvent::UpdateTargetAndReward(const GameEvent& other) {
    targetPoints = other.targetPoints;
    rewards = other.rewards;
    // The flags are rebuilt to the length of the new rewards. Held {true, false} merged with
    // incoming {false, false, true} gives {true, false, true}; flags past the new length are
    // dropped, and a missing flag reads as not given.
    std::vector<bool> flags(rewards.size(), false);
    for (size_t i = 0; i < flags.size(); ++i) {
        bool held = i < givenReward.size() && givenReward[i];
        bool incoming = i < other.givenReward.size() && other.givenReward[i];
        flags[i] = held || incoming;
    }
    givenReward = std::move(flags);
    // The new last target may be lower than the points already held.
    CapCurrent();
}

bool GameEvent::NothingIsNull() const {
    return endTime != DateTime::MinValue && !rewards.empty() && !targetPoints.empty() && !givenReward.empty();
}

// Without an owner the result is the default level: not all levels, and -1 for each index.
// Otherwise the progress record chooses from the type and the two states passed in.
GameEventLevel GameEvent::GetGameEventLevel() const {
    if (!_player || !_player->progress) return GameEventLevel{};
    return _player->progress->GetLevelForEvent(static_cast<int>(type), IsEventCompleted(), IsUnlocked());
}

// After a win this is the total from before the level: 5 points plus a count of 3 make current 8,
// and 8 - 3 gives 5 again. It works because a win leaves count as it was.
int GameEvent::DiffBetweenCurrentAndCount() const {
    return std::max(0, current - count);
}

// With targets 3, 6, 9, current 6 and nothing given, a counting event stops at step 0, while a
// streak keeps overwriting found and ends at step 1. The loop stays within the shorter of the two
// lists, and a step without a flag counts as not given.
int GameEvent::GetNextAvailableReward() const {
    int found = -1;
    for (size_t i = 0; i < rewards.size() && i < targetPoints.size(); ++i) {
        bool given = i < givenReward.size() && givenReward[i];
        if (current >= targetPoints[i] && !given) {
            found = static_cast<int>(i);
            if (type != GAME_EVENT::STREAK) break;
        }
    }
    return found;
}

void GameEvent::GiveReward(int index) {
    if (index < 0 || index >= static_cast<int>(rewards.size())) {
        Log::Warning("GAMEEVENT GiveReward: no reward " + std::to_string(index));
        return;
    }
    if (_player) {
        rewards[static_cast<size_t>(index)].ConsumeReward(*_player);
    } else {
        Log::Error("GAMEEVENT GiveReward: the event belongs to no player record; nothing granted");
    }
    // The flags may be fewer than the rewards, for example after a stored form with a short list.
    // Growing them first keeps the write below inside the vector.
    if (givenReward.size() < rewards.size()) givenReward.resize(rewards.size(), false);
    givenReward[static_cast<size_t>(index)] = true;
    // Raised last, so listeners already see the step marked as given.
    OnGiveReward.Raise(true);
}

bool GameEvent::AnyGivenReward() const {
    return std::find(givenReward.begin(), givenReward.end(), true) != givenReward.end();
}

bool GameEvent::IsEventCompleted() const {
    if (type == GAME_EVENT::NONE) return true;
    if (givenReward.empty()) Log::Warning("givenReward no está configurado en IsEventCompleted");
    if (targetPoints.empty()) Log::Warning("targetPoints no está configurado en IsEventCompleted");
    // An unset end date is the minimum date and lies before any present time. Without the first
    // test an event with no date would count as over at once.
    bool endPassed = endTime != DateTime::MinValue && endTime < GameClock::Now();
    std::string name = GameEventTypeName(type);
    if (type == GAME_EVENT::STREAK) {
        bool rewardGiven = AnyGivenReward();
        Log::Info("IsEventCompleted - Type: " + name + ", RewardGiven: " + TrueFalse(rewardGiven) +
                  ", EndTimePassed: " + TrueFalse(endPassed));
        return endPassed || rewardGiven;
    }
    // This return must come before back() is called below, which needs at least one flag. A streak
    // needs no such guard, as a search in an empty list finds nothing.
    if (givenReward.empty()) {
        Log::Warning("IsEventCompleted - Type: " + name +
                     " sin rewards, evaluando sólo por fecha. EndTimePassed: " + TrueFalse(endPassed));
        return endPassed;
    }
    bool lastGiven = givenReward.back();
    Log::Info("IsEventCompleted - Type: " + name + ", LastRewardGiven: " + TrueFalse(lastGiven) +
              ", EndTimePassed: " + TrueFalse(endPassed));
    return endPassed || lastGiven;
}

bool GameEvent::IsUnlocked() const {
    return type != GAME_EVENT::NONE && _player && _player->progress && _player->progress->DidUnlockLevel(0, 0, 7);
}

// The match must be exact: with targets 3 and 6, a streak of 4 is at no checkpoint and a streak of
// 6 is.
bool GameEvent::IsInStreakCheckpoint() const {
    return type == GAME_EVENT::STREAK &&
           std::find(targetPoints.begin(), targetPoints.end(), current) != targetPoints.end();
}

bool GameEvent::IsInLastCheckpoint() const {
    return !targetPoints.empty() && current == targetPoints.back();
}

// ------------------------------------------------------------------ counting during a level

void GameEvent::CheckSubscribe(bool eventLevel) {
    // Unsubscribing comes before every early return, so an event that does not count this level is
    // left without handlers and with count 0.
    UnsuscribeToEvents();
    count = 0;
    if (type == GAME_EVENT::NONE || (eventLevel && type == GAME_EVENT::STREAK)) return;
    const GameEventLevel level = GetGameEventLevel();
    // When only one level counts, world, restaurant and level must all match the ones the player
    // is at now, so the progress must already point at the level being started.
    if (!level.allowAllLevels) {
        const PlayerProgressData* progress = _player ? _player->progress.get() : nullptr;
        if (!progress || level.world != progress->CurrentWorldIndex() ||
            level.restaurant != progress->CurrentRestaurantIndex() || level.level != progress->CurrentLevelIndex()) {
            return;
        }
    }
    SuscribeToEvents();
}

void GameEvent::SuscribeToEvents() {
    Log::Info("GAMEEVENT SuscribeToEvent");
    // Dropping the old handlers first keeps a second call from counting each plate twice.
    levelHandlers.Reset();
    // Both kinds listen to the same sale event; AddToCount later tells drinks from other dishes.
    if (type == GAME_EVENT::PLATE || type == GAME_EVENT::DRINK) {
        levelHandlers += LevelEvents::OnPlateSell.Add([this](Plate* plate) { AddToCount(plate); });
    } else if (type == GAME_EVENT::CUSTOMERS) {
        levelHandlers +=
            LevelEvents::OnCustomerServed.Add([this](int customerId, engine::Vec3 at) { AddToCount(customerId, at); });
    }
    // A separate test, not part of the chain above, because each kind needs handlers for the
    // level's end as well.
    if (type == GAME_EVENT::STREAK) {
        levelHandlers += LevelEvents::OnGameLose.Add([this] { OnStreakGameLose(); });
        levelHandlers += LevelEvents::OnGameWin.Add([this] { OnStreakGameWin(); });
    } else {
        levelHandlers += LevelEvents::OnGameLose.Add([this] { OnGameLose(); });
        levelHandlers += LevelEvents::OnGameWin.Add([this] { OnGameWin(); });
    }
    _subscribed = true;
}

void GameEvent::UnsuscribeToEvents() {
    Log::Info("GAMEEVENT UnSuscribeToEvent");
    levelHandlers.Reset();
    _subscribed = false;
}

// A cast of a null dish gives null, so a plate without a known dish is no drink.
bool GameEvent::IsDrink(const PlateDataSO* dish) {
    return dynamic_cast<const DrinkPlateDataSO*>(dish) != nullptr;
}

// Points wait in count until the level is won. With a last target of 9 and current 7, the third
// call adds nothing, since 7 + 2 already reaches 9.
void GameEvent::CountOne() {
    if (targetPoints.empty() || current + count >= targetPoints.back()) return;
    Log::Info("GAMEEVENT AddToCount: " + std::to_string(count));
    ++count;
    Log::Info("GAMEEVENT AddToCount: " + std::to_string(count));
}

void GameEvent::AddToCount(const Plate* plate) {
    if (!plate) return;
    const bool drink = IsDrink(LevelFacts::DishOf(plate));
    if ((type == GAME_EVENT::DRINK && drink) || (type == GAME_EVENT::PLATE && !drink)) CountOne();
}

void GameEvent::AddToCount(int /*customerId*/, engine::Vec3 /*position*/) {
    if (type == GAME_EVENT::CUSTOMERS) CountOne();
}

void GameEvent::AddCountToCurrent() {
    const int before = current;
    current += count;
    CapCurrent();
    Log::Info("GAMEEVENT OnGameWin: " + std::to_string(before) + " -> " + std::to_string(current));
}

void GameEvent::OnGameWin() {
    AddCountToCurrent();
}

// The points gathered in the lost level are dropped; the total from earlier wins stays.
void GameEvent::OnGameLose() {
    count = 0;
    Log::Info("GAMEEVENT OnGameLose: " + std::to_string(current));
}

void GameEvent::OnStreakGameWin() {
    justLost = false;
    Log::Info(justLost ? "GAMEEVENT JustWon: True" : "GAMEEVENT JustWon: False");
    // A won level is worth one step, so count 1 lets DiffBetweenCurrentAndCount give the streak
    // before this win: 3 - 1 = 2.
    count = 1;
    ++current;
    CapCurrent();
    Log::Info("GAMEEVENT OnStreakGameWin: " + std::to_string(current));
}

void GameEvent::OnStreakGameLose() {
    // Read before current is cleared below. A loss at 0 ends no streak, so justLost stays false
    // then.
    justLost = current > 0;
    count = 0;
    current = 0;
    Log::Info("GAMEEVENT OnStreakGameLose: " + std::to_string(current));
    Log::Info(justLost ? "GAMEEVENT JustLost: True" : "GAMEEVENT JustLost: False");
}
