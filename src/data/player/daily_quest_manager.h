#pragma once
// The daily quests: one running quest at a time, up to the settings' daily limit, a new one drawn after each
// completion. A new day is noticed only when the player record is built. The quest window and the counting
// join with the quest features.

#include <memory>
#include <string>

#include "data/content/daily_login_reward.h"
#include "data/player/quest.h"
#include "data/save/serializable_quest_manager.h"
#include "platform/engine/event.h"

class GameSettingsSO;
class PlayerInventoryData;
class PlayerProgressData;

class DailyQuestManager {
public:
    static constexpr int RefreshGemCost = 5;

    // Raised with false (a local save) after a completed quest's reward was granted.
    engine::Event<bool> OnCompleteQuest;
    // (restaurant, level) of a level that suits the running quest.
    static engine::StaticEvent<int, int> OnLevelForQuestFound;

    // `stored` may be none; a record of another day of the year starts the day afresh. `settings` give the
    // daily limit.
    DailyQuestManager(PlayerProgressData* progress, PlayerInventoryData* inventory,
                      const SerializableQuestManager* stored, const GameSettingsSO* settings);
    DailyQuestManager(const DailyQuestManager&) = delete;
    DailyQuestManager& operator=(const DailyQuestManager&) = delete;
    virtual ~DailyQuestManager();
    // The stored form; `local` changes nothing.
    virtual SerializableQuestManager Serialize(bool local) const;

    int GemsRewardAmount() const { return gemsRewardAmount; }
    int QuestsDone() const { return m_currentQuestsDone; }
    const Quest* CurrentQuest() const { return m_currentQuest.get(); }
    bool IsAnyQuestActive() const { return m_activeQuest; }
    bool AreQuestsUnlocked() const { return m_questsUnlocked; }
    int CurrentDay() const { return m_currentDay; }
    bool DoubledReward() const { return m_doubledReward; }

    // Unlocked once level 0 of restaurant 1 of world 0 is; locking drops the running quest.
    bool CheckUnlockQuests();
    // Draws the next quest while today's limit allows; the finished quest stays otherwise.
    bool GenerateNewQuest();
    // Grants the quest's reward (doubled after a watched video) to the root controller's player record, counts
    // the quest done, draws the next one and raises OnCompleteQuest.
    void CompleteCurrentQuest();
    // A new bundle of GemsRewardAmount gems and nothing else.
    DailyLoginReward GetQuestReward() const;
    // Pays the refresh in gems (the inventory reports a short balance) and draws a new quest.
    bool RefreshByGems();
    void RefreshByAd() { GenerateNewQuest(); }
    void SetDoubled() { m_doubledReward = true; }
    void SetMaxClientIndex(int index) { m_maxClientsUnlocked = index; }
    bool IsCurrentQuestComplete() const { return m_currentQuest && m_currentQuest->IsQuestDone(); }
    std::string ToString() const;

private:
    int MaxQuestPerDay() const;
    void GenerateRandomQuest();
    // The COOK_MEAL draw; false when the last world has no dish to offer.
    bool GetRandomPlateTypeQuest();

    int gemsRewardAmount = 3;
    std::unique_ptr<Quest> m_currentQuest;
    int m_currentQuestsDone = 0;
    int m_maxClientsUnlocked = 0;
    bool m_doubledReward = false;
    bool m_activeQuest = false;
    bool m_questsUnlocked = false;
    int m_currentDay = 0;
    PlayerProgressData* m_ProgressData = nullptr;
    PlayerInventoryData* m_InventoryData = nullptr;
    const GameSettingsSO* _settings = nullptr;
};
