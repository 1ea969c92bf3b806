#pragma once
// One running daily quest: an objective, a target drawn from the objective's list, the progress credited so far
// and what it is bound to (a world, a restaurant, a dish, a customer kind). It counts from the level's events
// from its construction on: what a level counts is credited only when the level is won.

#include <vector>

#include "data/save/serializable_quest_manager.h"
#include "platform/engine/event.h"

class PlayerProgressData;

enum class QUEST_OBJECTIVE {
    GET_KEY = 0,
    COOK_MEAL = 1,
    USE_POWERUPS = 2,
    WIN_STREAK = 3,
    SEND_LIVES = 4,
    GET_LIKES = 5,
    DISHES = 6,
    COMBO_3 = 7,
    COMBO_4 = 8,
    COMBO_5 = 9,
    SERVE_CLIENT = 10
};
inline constexpr int kQuestObjectives = 11;

class Quest {
public:
    // The stored quest as it was.
    Quest(const SerializableQuest& stored, PlayerProgressData* progress);
    // A new quest; a `total` of -1 draws the target from the objective's list.
    Quest(QUEST_OBJECTIVE objective, PlayerProgressData* progress, int total, int referenceValue, int plateType,
          int targetWorld, int targetRestaurant);
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;
    SerializableQuest Serialize() const;

    QUEST_OBJECTIVE Objective() const { return static_cast<QUEST_OBJECTIVE>(m_currentObjective); }
    int CurrentProgress() const { return m_currentProgress; }
    int TotalProgress() const { return m_totalProgress; }
    int ReferenceValue() const { return m_referenceValue; }
    int TargetWorld() const { return m_targetWorld; }
    int TargetRestaurant() const { return m_targetRestaurant; }
    int PlateType() const { return m_plateTypeValue; }
    bool IsQuestDone() const { return m_currentProgress >= m_totalProgress; }

    // The objective's handler plus, for every quest, the crediting on a won level and the dropping on a lost one.
    void SubscribeToEvents();
    void UnsubscribeToEvents();
    // Counted in the running level, not yet credited.
    int AccumulatedProgress() const { return m_accumulatedProgress; }

    // The targets an objective draws from, each equally likely.
    static const std::vector<int>& Targets(QUEST_OBJECTIVE objective);

private:
    void AddAccumulatedProgress();
    void ResetAccumulatedProgress() { m_accumulatedProgress = 0; }
    void Accumulate() {
        if (!IsQuestDone()) ++m_accumulatedProgress;
    }

    int m_currentObjective = 0;
    int m_currentProgress = 0;
    int m_totalProgress = 0;
    int m_targetWorld = -1;
    int m_targetRestaurant = -1;
    int m_accumulatedProgress = 0;
    int m_referenceValue = -1;
    int m_plateTypeValue = -1;
    PlayerProgressData* m_progressData = nullptr;
    engine::SubscriptionSet handlers;
};
