// The daily quests' day, limit and draw.
#include "data/player/daily_quest_manager.h"

#include "data/content/game_settings_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/game_clock.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/util/social_login.h"
#include "platform/device/log.h"
#include "platform/engine/random.h"

// Runs the player's daily quests: restores or draws one, rewards it and moves on. The constructor
// checks the unlock first, then the day, and draws only when today's stored quest cannot be used.
// Completion and both kinds of refresh end in GenerateNewQuest, which applies the daily limit
// before GenerateRandomQuest replaces m_currentQuest. Since a finished quest may stay in
// m_currentQuest after the limit is reached, m_activeQuest is what tells whether one is running.
engine::StaticEvent<int, int> DailyQuestManager::OnLevelForQuestFound;

namespace {
// ToString indexes this by the objective's number, so the order must follow QUEST_OBJECTIVE and
// there must be a name for each number below kQuestObjectives.
const char* const kObjectiveNames[] = {"GET_KEY", "COOK_MEAL", "USE_POWERUPS", "WIN_STREAK", "SEND_LIVES",  "GET_LIKES",
                                       "DISHES",  "COMBO_3",   "COMBO_4",      "COMBO_5",    "SERVE_CLIENT"};
}  // namespace

DailyQuestManager::DailyQuestManager(PlayerProgressData* progress, PlayerInventoryData* inventory,
                                     const SerializableQuestManager* stored, const GameSettingsSO* settings)
    : m_currentDay(GameClock::Now().DayOfYear()),
      m_ProgressData(progress),
      m_InventoryData(inventory),
      _settings(settings) {
    // While locked, the stored record is ignored and the manager stays without a quest.
    if (!CheckUnlockQuests()) return;
    // Only the day of the year is compared: the same day a year later still counts as today.
    if (stored && stored->day == m_currentDay) {
        m_currentQuestsDone = stored->cqd;
        // A tP of -1 marks a record without a quest. The range test comes before the Quest is
        // built; an unknown objective is logged and then treated as no quest, so a new one is
        // drawn if the limit allows.
        bool storedQuest = stored->cq.tP != -1 && stored->cq.obj >= 0 && stored->cq.obj < kQuestObjectives;
        if (stored->cq.tP != -1 && !storedQuest) {
            Log::Warning("Daily quests: stored objective " + std::to_string(stored->cq.obj) + " is unknown");
        }
        // With the limit used up, the last quest is still restored so that it can be read, but it
        // is not active and nothing new is drawn.
        if (m_currentQuestsDone >= MaxQuestPerDay()) {
            if (storedQuest) m_currentQuest = std::make_unique<Quest>(stored->cq, m_ProgressData);
            m_activeQuest = false;
            return;
        }
        if (storedQuest) {
            m_currentQuest = std::make_unique<Quest>(stored->cq, m_ProgressData);
            m_activeQuest = true;
            return;
        }
    } else {
        m_currentQuestsDone = 0;
    }
    GenerateNewQuest();
}

DailyQuestManager::~DailyQuestManager() = default;

// The doubled mark and the unlock state are not written: after loading, the first starts false and
// the second is worked out again.
SerializableQuestManager DailyQuestManager::Serialize(bool) const {
    SerializableQuestManager form;
    form.cqd = m_currentQuestsDone;
    form.day = m_currentDay;
    if (m_currentQuest) {
        form.cq = m_currentQuest->Serialize();
    } else {
        form.cq = SerializableQuest{0, 0, -1, 0, 0, 0, 0};
    }
    return form;
}

int DailyQuestManager::MaxQuestPerDay() const {
    // Without settings the limit is 0, so no quest is drawn.
    return _settings ? _settings->MaxQuestPerDay() : 0;
}

// Missing progress counts as locked. An unlocked state therefore implies m_ProgressData is set,
// which the draw methods rely on when they use it without a test.
bool DailyQuestManager::CheckUnlockQuests() {
    m_questsUnlocked = m_ProgressData && m_ProgressData->GetLastRestaurantUnlockedInWorld(0) >= 1 &&
                       m_ProgressData->DidUnlockLevel(0, 1, 0);
    if (!m_questsUnlocked) {
        m_activeQuest = false;
        m_currentQuestsDone = 0;
        m_currentQuest.reset();
    }
    Log::Info(std::string("Daily quests unlocked: ") + (m_questsUnlocked ? "True" : "False"));
    return m_questsUnlocked;
}

bool DailyQuestManager::GenerateNewQuest() {
    // With a limit of 3, two quests done allow another draw; after three the old quest stays in
    // place, inactive.
    bool result = m_currentQuestsDone < MaxQuestPerDay();
    if (result) GenerateRandomQuest();
    // The doubling belongs to a single quest, so it is dropped here even when no new one is drawn.
    m_doubledReward = false;
    m_activeQuest = result && m_currentQuest != nullptr;
    return m_activeQuest;
}

// The order matters: GenerateNewQuest clears the doubled mark, so the reward is settled before it,
// and the count is raised before it so the limit includes this quest. Listeners are told last and
// find the next quest already in place.
void DailyQuestManager::CompleteCurrentQuest() {
    DailyLoginReward reward = GetQuestReward();
    if (m_doubledReward) reward = reward.Doubled();
    reward.ConsumeReward();
    ++m_currentQuestsDone;
    GenerateNewQuest();
    OnCompleteQuest.Raise(false);
}

DailyLoginReward DailyQuestManager::GetQuestReward() const {
    DailyLoginReward reward;
    reward.gems = gemsRewardAmount;
    return reward;
}

bool DailyQuestManager::RefreshByGems() {
    // Payment comes first, so a refused one leaves the running quest untouched. A refresh does not
    // raise the number of quests done.
    if (!m_InventoryData || !m_InventoryData->RemoveGems(RefreshGemCost, BUY_SOURCE::RefreshDailyQuest, true)) {
        return false;
    }
    return GenerateNewQuest();
}

void DailyQuestManager::GenerateRandomQuest() {
    if (!m_questsUnlocked) {
        m_currentQuest.reset();
        m_activeQuest = false;
        return;
    }
    // GET_KEY and SEND_LIVES may refuse; the other objectives always take, so the draws end.
    while (true) {
        // The upper bound is exclusive. Each continue below goes back to this draw, not just out
        // of the switch.
        auto objective = static_cast<QUEST_OBJECTIVE>(engine::Random::Range(0, kQuestObjectives));
        m_currentQuest.reset();
        m_activeQuest = false;
        int world = m_ProgressData->CurrentWorldIndex();
        switch (objective) {
            case QUEST_OBJECTIVE::GET_KEY: {
                WorldData* current = m_ProgressData->CurrentWorldData();
                // A key quest needs at least 5 keys still to be won in the current world: 5 left
                // is accepted, 4 leads to another draw.
                if (!current || current->GetKeys() < 0 || current->GetKeysLeftInWorld() < 5) continue;
                m_currentQuest =
                    std::make_unique<Quest>(objective, m_ProgressData, -1, current->GetKeys(), -1, world, -1);
                break;
            }
            case QUEST_OBJECTIVE::COOK_MEAL:
                // On success the method has already set m_currentQuest itself.
                if (!GetRandomPlateTypeQuest()) continue;
                break;
            case QUEST_OBJECTIVE::SEND_LIVES:
                if (!SocialLogin::LoggedIn()) continue;
                m_currentQuest = std::make_unique<Quest>(objective, m_ProgressData, -1, -1, -1, -1, -1);
                break;
            case QUEST_OBJECTIVE::SERVE_CLIENT: {
                // The + 1 brings the highest unlocked client into the draw: an index of 2 gives 0,
                // 1 or 2.
                int kind = engine::Random::Range(0, m_maxClientsUnlocked + 1);
                m_currentQuest = std::make_unique<Quest>(objective, m_ProgressData, -1, kind, -1, world, -1);
                break;
            }
            default:
                m_currentQuest = std::make_unique<Quest>(objective, m_ProgressData, -1, -1, -1, -1, -1);
                break;
        }
        m_activeQuest = true;
        return;
    }
}

bool DailyQuestManager::GetRandomPlateTypeQuest() {
    // The dish comes from the last unlocked world, which need not be the current one, and from any
    // restaurant there up to the last unlocked.
    int world = m_ProgressData->GetLastWorldUnlocked();
    int lastRestaurant = m_ProgressData->GetLastRestaurantUnlockedInWorld(world);
    int restaurant = engine::Random::Range(0, lastRestaurant + 1);
    WorldData* record = m_ProgressData->World(world);
    const WorldSettingsSO* worldDefinition = record ? record->WorldSettings() : nullptr;
    const RestaurantSO* definition =
        worldDefinition && restaurant >= 0 && restaurant < static_cast<int>(worldDefinition->restaurants.size())
            ? worldDefinition->restaurants[static_cast<size_t>(restaurant)]
            : nullptr;
    // A missing world record, definition or restaurant refuses the draw, and the caller picks
    // another objective.
    if (!definition) return false;
    std::vector<IngredientSO*> ingredients = definition->GetAllIngredients();
    std::vector<::PlateType> dishes = definition->GetAllPlateTypes();
    if (ingredients.empty()) return false;
    int lastLevel = m_ProgressData->GetLastLevelInRestaurant(world, restaurant);
    const IngredientSO* chosen = nullptr;
    auto draw = [&ingredients] {
        return ingredients[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ingredients.size())))];
    };
    // Up to three tries look for an ingredient the player has reached. With a last level of 4, one
    // unlocked at 4 is taken and one at 6 is passed over. If all three fail, the first in the list
    // is used whatever its level.
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        const IngredientSO* candidate = draw();
        if (candidate && lastLevel >= candidate->unlockLevel) chosen = candidate;
    }
    if (!chosen) {
        draw();  // one more draw is made and thrown away, so the random sequence stays as it always was
        chosen = ingredients.front();
    }
    if (!chosen) return false;
    int plateType = static_cast<int>(chosen->PlateType());
    // The quest's reference is the position of the dish's type in the restaurant's list: types 7,
    // 3 with 3 chosen give 1. The first match wins, and -1 stays when the type is not listed.
    int reference = -1;
    for (size_t d = 0; d < dishes.size(); ++d) {
        if (static_cast<int>(dishes[d]) == plateType) {
            reference = static_cast<int>(d);
            break;
        }
    }
    m_currentQuest = std::make_unique<Quest>(QUEST_OBJECTIVE::COOK_MEAL, m_ProgressData, -1, reference, plateType,
                                             world, restaurant);
    return true;
}

std::string DailyQuestManager::ToString() const {
    std::string objective = "None";
    std::string progress = "0/0";
    if (m_currentQuest) {
        int index = static_cast<int>(m_currentQuest->Objective());
        // An objective outside the name table is printed as its number instead of being looked up.
        objective = index >= 0 && index < kQuestObjectives ? kObjectiveNames[index] : std::to_string(index);
        progress =
            std::to_string(m_currentQuest->CurrentProgress()) + "/" + std::to_string(m_currentQuest->TotalProgress());
    }
    return "Daily Quests: " + std::to_string(m_currentQuestsDone) + "/" + std::to_string(MaxQuestPerDay()) +
           "\nCurrent Objective: " + objective + "\n Progress: " + progress;
}
