// A daily quest's targets and stored form.
#include "liveops/quests/quest.h"

#include "platform/engine/random.h"

// Creates daily quests, either fresh or from their stored form, and turns them back into that
// form. Each row of the table lists the totals one objective can ask for, with the objective's
// number as the row index: objective 1 gives 20, 25 or 30. A number outside the range falls back
// to row 0.
const std::vector<int>& Quest::Targets(QUEST_OBJECTIVE objective) {
    static const std::vector<std::vector<int>> targets = {
        {3, 4, 5},    {20, 25, 30},      {3, 4}, {4, 6}, {3, 5}, {25, 28, 30}, {50, 55, 60}, {25, 30, 35}, {18, 20, 23},
        {13, 16, 18}, {8, 9, 10, 11, 12}};
    int index = static_cast<int>(objective);
    return index >= 0 && index < kQuestObjectives ? targets[static_cast<size_t>(index)] : targets[0];
}

// Copies the stored total as it is; no new target is drawn.
Quest::Quest(const SerializableQuest& stored, PlayerProgressData* progress)
    : m_currentObjective(stored.obj),
      m_currentProgress(stored.cP),
      m_totalProgress(stored.tP),
      m_targetWorld(stored.tW),
      m_targetRestaurant(stored.tR),
      m_referenceValue(stored.rV),
      m_plateTypeValue(stored.pT),
      m_progressData(progress) {}

Quest::Quest(QUEST_OBJECTIVE objective, PlayerProgressData* progress, int total, int referenceValue, int plateType,
             int targetWorld, int targetRestaurant)
    : m_currentObjective(static_cast<int>(objective)),
      m_totalProgress(total),
      m_targetWorld(targetWorld),
      m_targetRestaurant(targetRestaurant),
      m_referenceValue(referenceValue),
      m_plateTypeValue(plateType),
      m_progressData(progress) {
    // A total of -1 asks for a random target; other values are kept.
    if (m_totalProgress == -1) {
        const std::vector<int>& list = Targets(objective);
        // The index must stay below the list's size: three entries allow 0 to 2.
        m_totalProgress = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
}

SerializableQuest Quest::Serialize() const {
    SerializableQuest form;
    form.obj = m_currentObjective;
    form.cP = m_currentProgress;
    form.tP = m_totalProgress;
    form.rV = m_referenceValue;
    form.tW = m_targetWorld;
    form.tR = m_targetRestaurant;
    form.pT = m_plateTypeValue;
    return form;
}
