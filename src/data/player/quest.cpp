// A daily quest's targets and stored form.
#include "data/player/quest.h"

#include <algorithm>
#include <string>

#include "data/content/plate_data_so.h"
#include "data/player/level_events.h"
#include "data/player/player_progress_data.h"
#include "data/player/world_data.h"
#include "platform/device/log.h"
#include "platform/engine/random.h"

// Turns level and key events into progress on one quest. Both constructors set the objective and
// its parameters, then SubscribeToEvents attaches the handlers that objective needs. Some handlers
// change m_currentProgress directly, while others gather progress during a level that
// AddAccumulatedProgress credits on a win. The handlers capture the quest itself, so they must not
// outlive it. An objective outside the table falls back to the first list of targets.
const std::vector<int>& Quest::Targets(QUEST_OBJECTIVE objective) {
    static const std::vector<std::vector<int>> targets = {
        {3, 4, 5},    {20, 25, 30},      {3, 4}, {4, 6}, {3, 5}, {25, 28, 30}, {50, 55, 60}, {25, 30, 35}, {18, 20, 23},
        {13, 16, 18}, {8, 9, 10, 11, 12}};
    int index = static_cast<int>(objective);
    return index >= 0 && index < kQuestObjectives ? targets[static_cast<size_t>(index)] : targets[0];
}

Quest::Quest(const SerializableQuest& stored, PlayerProgressData* progress)
    : m_currentObjective(stored.obj),
      m_currentProgress(stored.cP),
      m_totalProgress(stored.tP),
      m_targetWorld(stored.tW),
      m_targetRestaurant(stored.tR),
      m_referenceValue(stored.rV),
      m_plateTypeValue(stored.pT),
      m_progressData(progress) {
    SubscribeToEvents();
}

Quest::Quest(QUEST_OBJECTIVE objective, PlayerProgressData* progress, int total, int referenceValue, int plateType,
             int targetWorld, int targetRestaurant)
    : m_currentObjective(static_cast<int>(objective)),
      m_totalProgress(total),
      m_targetWorld(targetWorld),
      m_targetRestaurant(targetRestaurant),
      m_referenceValue(referenceValue),
      m_plateTypeValue(plateType),
      m_progressData(progress) {
    // A total of -1 asks for a random target from the objective's list. The list's size is passed
    // as the upper bound, so Range has to exclude it for the index to stay valid.
    if (m_totalProgress == -1) {
        const std::vector<int>& list = Targets(objective);
        m_totalProgress = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    SubscribeToEvents();
}

void Quest::SubscribeToEvents() {
    // Dropping the old handlers first keeps a repeated subscription from counting each event
    // twice.
    handlers.Reset();
    switch (Objective()) {
        case QUEST_OBJECTIVE::GET_KEY: {
            const int worlds = m_progressData ? static_cast<int>(m_progressData->Worlds().size()) : 0;
            // The world record must exist before its event can be used. Otherwise no key handler
            // is attached, and only the win and lose handlers at the end are.
            if (m_targetWorld < 0 || m_targetWorld >= worlds || !m_progressData->Worlds()[m_targetWorld]) {
                Log::Error("QUIBEX EL BUG DE LA QUEST:\n" + std::to_string(worlds) + "\n" +
                           std::to_string(m_targetWorld));
                break;
            }
            // Progress is recomputed from the key total rather than incremented: with a reference
            // of 12, a total of 15 gives 3. It takes effect at once, without waiting for a win,
            // and a total below the reference gives 0.
            handlers += m_progressData->Worlds()[m_targetWorld]->OnKeysUpdated.Add([this](int keys) {
                if (!IsQuestDone()) m_currentProgress = std::max(0, keys - m_referenceValue);
            });
            break;
        }
        case QUEST_OBJECTIVE::COOK_MEAL:
            // A plate without a dish definition is ignored; otherwise the dish's plate type must
            // equal the quest's.
            handlers += LevelEvents::OnPlateSell.Add([this](Plate* plate) {
                if (const PlateDataSO* dish = LevelFacts::DishOf(plate);
                    dish && static_cast<int>(dish->PlateType()) == m_plateTypeValue)
                    Accumulate();
            });
            break;
        case QUEST_OBJECTIVE::DISHES:
            handlers += LevelEvents::OnPlateSell.Add([this](Plate*) { Accumulate(); });
            break;
        case QUEST_OBJECTIVE::USE_POWERUPS:
            // Uses reported with a false flag are skipped. The rest count directly, so losing the
            // level does not take them back.
            handlers += LevelEvents::OnPowerUpUsed.Add([this](POWERUPS, bool won) {
                if (won && !IsQuestDone()) ++m_currentProgress;
            });
            break;
        case QUEST_OBJECTIVE::WIN_STREAK:
            // Before the crediting below, so that a win counts its step first.
            handlers += LevelEvents::OnGameWin.Add([this] {
                if (!IsQuestDone()) ++m_currentProgress;
            });
            // A loss restarts the streak from 0, but a finished quest keeps its progress.
            handlers += LevelEvents::OnGameLose.Add([this] {
                if (!IsQuestDone()) m_currentProgress = 0;
            });
            break;
        case QUEST_OBJECTIVE::GET_LIKES:
            // Counted even once done; it is then never credited.
            handlers += LevelEvents::OnCustomerLike.Add([this] { ++m_accumulatedProgress; });
            break;
        case QUEST_OBJECTIVE::COMBO_3:
        case QUEST_OBJECTIVE::COMBO_4:
        case QUEST_OBJECTIVE::COMBO_5: {
            // The formula needs the three COMBO values to be consecutive: COMBO_4 lies 1 after
            // COMBO_3, so 3 + 1 gives 4. The handler tests for equality, so a reported combo of 5
            // does not count towards a quest for 3.
            const int wanted = 3 + (m_currentObjective - static_cast<int>(QUEST_OBJECTIVE::COMBO_3));
            handlers += LevelEvents::OnCombo.Add([this, wanted](int combo, int) {
                if (combo == wanted) Accumulate();
            });
            break;
        }
        case QUEST_OBJECTIVE::SERVE_CLIENT:
            // The customer's id alone is not enough: the world being played must also be the
            // quest's target world.
            handlers += LevelEvents::OnCustomerServed.Add([this](int customerId, engine::Vec3) {
                if (customerId == m_referenceValue && m_progressData &&
                    m_progressData->CurrentWorldIndex() == m_targetWorld)
                    Accumulate();
            });
            break;
        case QUEST_OBJECTIVE::SEND_LIVES:
            // The social network's life gifts count when its friends' features are part of the game.
            break;
    }
    // Attached for every objective, after its own handlers, including those that gather nothing;
    // for them a win adds 0.
    handlers += LevelEvents::OnGameWin.Add([this] { AddAccumulatedProgress(); });
    handlers += LevelEvents::OnGameLose.Add([this] { ResetAccumulatedProgress(); });
}

// Events no longer reach the quest after this, until SubscribeToEvents is called again.
void Quest::UnsubscribeToEvents() {
    handlers.Reset();
}

void Quest::AddAccumulatedProgress() {
    if (m_currentProgress < m_totalProgress) {
        // The sum is capped at the target: 18 done plus 5 gathered with a target of 20 gives 20.
        m_currentProgress = std::clamp(m_currentProgress + m_accumulatedProgress, 0, m_totalProgress);
    }
    // Cleared even when the quest was already complete, so nothing carries over into the next
    // level.
    m_accumulatedProgress = 0;
}

// Progress gathered in the current level is not part of the stored form, so a quest restored from
// it has only what was already credited.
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
