#pragma once
// The window over a won kitchen level: it shows what the level earned (coins, a gem, a key, combo coins, points of
// the running game event), may double the coins for a rewarded video, grants the earnings to the player record on
// claim and leaves the kitchen: to the world map, straight into the second level after the very first win (when
// the remote switch allows it), or to an event's own scene. The time scale is 0 for the window's whole life, so
// every wait and count-up here runs on real time.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class WinPanel : public engine::Component {
public:
    // Device preference set once the first claim of the game was reported.
    static constexpr const char* FTUE_CODE_001_PREF = "FTUE_Code_001_Sent";
    // Real seconds between the first grant and the scene change.
    static constexpr double kLeaveDelay = 1.5;

    // For the debug tools; the window never raises it.
    static engine::StaticEvent<const std::string&> OnDebugText;

    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Scene references (each may be missing).
    engine::Node* genericPanel = nullptr;
    engine::Node* prizesBanner = nullptr;
    engine::Node* coinsBanner = nullptr;
    engine::Node* hardcurrencyBanner = nullptr;
    engine::Node* keysBanner = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* hardcurrencyText = nullptr;
    engine::Image* priceCoins = nullptr;
    engine::Text* comboText = nullptr;
    float prizeWaitTime = 1;
    engine::Node* doubleRewardButton = nullptr;
    engine::Image* rewardButtonCoin = nullptr;
    engine::Node* claimButton = nullptr;
    Clip reward1Sound, reward2Sound, rewardKeySound;
    Clip coinsPickClip, gemsPickClip;
    engine::Image* gameEventImage = nullptr;
    engine::Text* gameEventText = nullptr;
    std::vector<std::string> eventIcons;  // by GAME_EVENT value 0..3
    engine::Node* foodTruckPanel = nullptr;
    engine::Node* foodFestivalPanel = nullptr;
    bool useTweenOpenAnimation = false;
    bool revealTopBarOnClaim = true;

    // Opens and prepares the window; called once by the level interface at the win.
    void OpenWinPanel();
    // The claim button: grants (once) and leaves.
    void ClaimButton();
    // The double-coins button: a rewarded video, then twice the coins.
    void DoubleCoinsButton();
    // Starts the prize reveal; the window's opening ends with it.
    void EnablePrize();

    bool Claimed() const { return claim; }
    bool DoubleRewardMonitored() const { return monitorDoubleRewardAvailability; }

protected:
    // Follows the advertising manager's rewarded availability while shown.
    void OnEnable() override;
    // Stops following it; the double-coins button hides.
    void OnDisable() override;

private:
    bool IsNormalWin() const;
    void PrepareForNormalWin();
    void PrepareForEventWin();
    engine::Routine EnablePrizePanels();
    engine::Routine MoveTruckEnumerator();
    engine::Routine ComboTextIncrease();
    void PrepareGameEventFeedback();
    engine::Routine UpdateGameEventText(int count);
    void ShowClaimButton(const std::string& label);

    std::string GetDoubleCoinsPlacementId() const;
    void SubscribeRewardedAvailability();
    void RequestDoubleCoinsRewarded();
    void HandleRewardedPlacementAvailabilityChanged(const std::string& placementId, bool ready);
    void UpdateDoubleRewardButtonState();
    void OnDoubleCoinsRewardedIncomplete();
    void DoubleCoins();
    void GetCoinsReward();
    engine::Routine CoinsTextDoubled();

    void LogFtueContinueClick();
    void ClaimNormalWinRewards();
    void FeedbackFinish();
    engine::Routine FeedbackFinishEnumerator();
    bool TryAutoStartNextLevelAfterFirstWin();

    bool monitorDoubleRewardAvailability = false;
    bool rewardedAvailabilitySubscribed = false;
    bool claim = false;
    bool feedbackFinishQueued = false;
    engine::Subscription rewardedAvailability;
};
