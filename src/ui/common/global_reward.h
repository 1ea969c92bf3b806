#pragma once
// The reward popup: what the player has just received (coins, gems, hearts, infinite-hearts time, boosts), and on
// claim every item flies to its place (coins and gems to the currency bar's counters, hearts to its hearts, boosts
// to a row of slots that count up); then the popup closes by itself and runs a one-shot close callback. It grants
// nothing except the food-festival reward: every other caller writes the record and arms the bar's skips first.
// All waits are real time.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

class BundleInApp;
class CurrencyFeedback;
class CurrencyUI;
class DailyLoginReward;
class InApp;
class RewardElement;
struct SerializableGameEventReward;

namespace engine {
class Animator;
class GridLayoutGroup;
class Image;
class Node;
class Text;
}  // namespace engine

// One boost slot of the popup's boost row: the boost's count before the grant counts up to the count after it.
class GlobalRewardInventoryPowerup : public engine::Component {
public:
    engine::Image* powerupImage = nullptr;
    engine::Text* amountToGiveText = nullptr;
    engine::Text* amountText = nullptr;

    void SetUp(int pwup, int amount, const std::string& sprite);
    void DoFeedback();

private:
    engine::Routine FeedBackCR();

    int _pwup = 0;
    int amountGiven = 0;
};

class GlobalReward : public engine::Component {
public:
    static constexpr int kBoosts = 7;
    static constexpr int kFoodFestivalTopPadding = 340;
    // Seconds the popup stays after the last item left before it closes.
    static constexpr double kCloseDelay = 3.5;
    static constexpr double kCloseAnimation = 0.5;

    RewardElement* coins = nullptr;
    RewardElement* gems = nullptr;
    RewardElement* hearts = nullptr;
    RewardElement* infLives = nullptr;
    std::array<RewardElement*, kBoosts> powerups{};
    std::string gemsSprite, heartsSprite, infLivesSprite;
    std::array<std::string, kBoosts> powerupsSprite;
    engine::Node* powerupsInventory = nullptr;
    std::array<GlobalRewardInventoryPowerup*, kBoosts> rewardInventoryPowerup{};
    engine::GridLayoutGroup* gridLayout = nullptr;
    engine::Node* gemsPosition = nullptr;
    engine::Node* coinsPosition = nullptr;
    engine::Node* heartPosition = nullptr;
    CurrencyUI* currency = nullptr;
    float speed = 1.5f;
    float toSumDelay = 0.3f;
    engine::Vec3 minScale{0.4f, 0.4f, 1};
    CurrencyFeedback* gemsFeedback = nullptr;
    CurrencyFeedback* coinsFeedback = nullptr;
    engine::Animator* animator = nullptr;
    engine::Node* messagePanel = nullptr;
    engine::Text* messageText = nullptr;
    engine::Image* rewardBot = nullptr;
    engine::Image* rewardTop = nullptr;
    std::string defaultBot, defaultTop;

    // Raised when the claim button is pressed.
    engine::Event<> OnClaim;

    CurrencyUI* Currency() const { return currency; }

    void ShowGemIAP(const InApp& pack);
    void ShowBundleIAP(const BundleInApp& bundle);
    void ShowEventReward(const SerializableGameEventReward& reward);
    void ShowWelcomeBack(const DailyLoginReward& reward, std::function<void()> onClose);
    // Grants the reward itself (arming the gem skip first), then shows it with its own pictures and message.
    void ShowFoodFestivalReward(const DailyLoginReward& reward, bool final, std::function<void()> onClose,
                                const std::string& topSprite, const std::string& bottomSprite);
    // The claim button.
    void OnClaimButton();
    // The claim animation's event: every shown item flies.
    void DoFeedback();

    bool HasCloseCallback() const { return static_cast<bool>(OnClosePanel); }

protected:
    // The claim animation calls DoFeedback.
    void Awake() override;

private:
    void Prepare(const std::string& top, const std::string& bottom, int topPadding, bool message);
    void HideAllRewardElement();
    void Fill(RewardElement* item, const std::string& sprite, int count);
    void FillBoosts(const std::vector<int>& counts);
    void FillDaily(const DailyLoginReward& reward);
    void Open();
    engine::Routine MoveCurrency(bool coinFlight, double delay);
    engine::Routine MoveItem(RewardElement* item, engine::Node* target, double delay, int boost);
    engine::Routine ClosePanelAfterSeconds(double seconds);

    std::function<void()> OnClosePanel;
    bool showInventory = false;
    engine::Node* topBarParent = nullptr;
    int shows = 0;
    engine::Subscription coinArrival, gemArrival;
};
