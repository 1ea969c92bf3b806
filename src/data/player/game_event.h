#pragma once
// The player's timed game event: a challenge that runs until an end date and pays a reward at each of several
// point targets. Its definition comes from the backend; a definition of the same event refreshes targets and
// rewards and keeps the player's progress. Counting during a level joins with the level's events.

#include <string>
#include <vector>

#include "data/player/game_event_level.h"
#include "data/player/game_event_reward.h"
#include "platform/device/date_time.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class NewPlayerData;
class Plate;
class PlateDataSO;
struct SerializableGameEvent;

enum class GAME_EVENT { NONE = -1, PLATE = 0, DRINK = 1, CUSTOMERS = 2, STREAK = 3 };

class GameEvent {
public:
    // Raised with true after a step's reward was granted.
    engine::Event<bool> OnGiveReward;

    // No event: type NONE, empty lists.
    GameEvent();
    // Current points are capped at the last target; a type of -1 reads nothing else.
    explicit GameEvent(const SerializableGameEvent& stored);
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;
    virtual ~GameEvent() = default;
    // The stored form; `local` changes nothing.
    virtual SerializableGameEvent Serialize(bool local) const;

    // The owning record: its progress answers the unlock test and it receives the rewards.
    void SetPlayer(NewPlayerData* player) { _player = player; }

    GAME_EVENT Type() const { return type; }
    DateTime EndTime() const { return endTime; }
    const std::vector<int>& TargetPoints() const { return targetPoints; }
    const std::vector<GameEventReward>& Rewards() const { return rewards; }
    const std::vector<bool>& GivenReward() const { return givenReward; }
    int Current() const { return current; }
    int Count() const { return count; }
    bool JustLost() const { return justLost; }
    bool IsNew() const { return isNew; }
    void SetIsNew(bool value) { isNew = value; }

    // Takes everything of `other`, progress included.
    void Copy(const GameEvent& other);
    // Same type, and end dates on the same calendar day.
    bool SameTypeAndEndDate(const GameEvent& other) const;
    // Takes the other's targets and rewards; a flag stays given when either side had it; points are capped.
    void UpdateTargetAndReward(const GameEvent& other);
    // An end date and non-empty targets, rewards and flags.
    bool NothingIsNull() const;

    GameEventLevel GetGameEventLevel() const;
    void ResetCount() { count = 0; }
    int DiffBetweenCurrentAndCount() const;
    // The first claimable step (the last one for a streak); -1 when none is.
    int GetNextAvailableReward() const;
    // Grants step `index` through the owning record, marks it and raises OnGiveReward.
    void GiveReward(int index);
    bool AnyGivenReward() const;
    // NONE counts as completed; a streak ends with any reward taken, a counting event with its last one, and
    // both with their end date.
    bool IsEventCompleted() const;
    // A type is set and the eighth level of the first restaurant is unlocked.
    bool IsUnlocked() const;
    bool IsInStreakCheckpoint() const;
    bool IsInLastCheckpoint() const;

    // Called by every screen that starts a level, before its kitchen loads (eventLevel: started from an event
    // map): drops the last level's handlers and count, then listens to this level when the event counts it. A
    // streak never counts event-map levels.
    void CheckSubscribe(bool eventLevel);
    void SuscribeToEvents();
    void UnsuscribeToEvents();
    bool Subscribed() const { return _subscribed; }

    // The level's handlers: a plate sold, a customer served, and the level's end (a streak has its own pair).
    void AddToCount(const Plate* plate);
    void AddToCount(int customerId, engine::Vec3 position);
    void OnGameWin();
    void OnGameLose();
    void OnStreakGameWin();
    void OnStreakGameLose();
    // The dish is a drink (its definition is of the drink kind).
    static bool IsDrink(const PlateDataSO* dish);

private:
    void CapCurrent();
    void AddCountToCurrent();
    // One more point for the level, while current and count stay below the last target.
    void CountOne();

    GAME_EVENT type = GAME_EVENT::NONE;
    DateTime endTime;
    std::vector<int> targetPoints;
    std::vector<GameEventReward> rewards;
    std::vector<bool> givenReward;
    int current = 0;
    bool isNew = false;
    int count = 0;
    bool justLost = false;
    bool _subscribed = false;
    NewPlayerData* _player = nullptr;
    engine::SubscriptionSet levelHandlers;
};

std::string GameEventTypeName(GAME_EVENT type);
