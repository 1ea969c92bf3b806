#pragma once
// The window over a won kitchen level: it shows what the level earned (coins, a gem, a key, combo coins, points of
// the running game event), may double the coins for a rewarded video, grants the earnings to the player record on
// claim and leaves the kitchen: to the world map, straight into the second level after the very first win (when
// the remote switch allows it), or to an event's own scene. The time scale is 0 for the window's whole life, so
// every wait and count-up here runs on real time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"

class CurrencyFeedback;
class CurrencyUI;
class FoodFestivalRewardBar;
class FoodTruckProgress;

namespace engine {
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class Node;
class RectTransform;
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
    FoodTruckProgress* foodTruckProgress = nullptr;  // the tour's strip in the food-truck block
    engine::Node* foodFestivalPanel = nullptr;
    FoodFestivalRewardBar* foodFestivalBar = nullptr;  // the festival's bar in the food-festival block
    bool useTweenOpenAnimation = false;
    bool revealTopBarOnClaim = true;
    std::vector<engine::Image*> stars;  // the stars the level stands at after the win
    std::string fullStar = "UI/Icon/Star", emptyStar = "UI/Icon/Star/Empty";
    engine::Node* chef = nullptr;
    engine::HorizontalLayoutGroup* buttonLayout = nullptr;
    CurrencyUI* topBar = nullptr;  // the level's currency bar, shown with the window
    CurrencyFeedback* coinsFeedback = nullptr;
    CurrencyFeedback* gemsFeedback = nullptr;
    CurrencyFeedback* keysFeedback = nullptr;

    // Opens and prepares the window; called once by the level interface at the win.
    void OpenWinPanel();
    // The claim button: grants (once) and leaves.
    void ClaimButton();
    // The double-coins button: a rewarded video, then twice the coins.
    void DoubleCoinsButton();
    // Starts the prize reveal; the window's opening ends with it.
    void EnablePrize();

    // The opening of a normal win, element by element on real time; it ends with the prize reveal.
    void PlayOpenTween();
    // Pops a shown button in after `delay` seconds.
    void PlayButtonPop(engine::Node* button, float delay);
    // Hides the currency bar above its place while the window opens.
    void PrepareTopBarForClaimReveal();
    // Brings the bar back, then runs `done`; false when there was nothing to bring back (run `done` yourself).
    bool TryPlayTopBarReveal(std::function<void()> done);
    // Stop the tweens and put the elements (and the bar) back at their resting values.
    void KillOpenSequence();
    void KillTopBarSequence();
    void StartChefIdle();

    // Scene references of the opening (each may be missing; a missing one is looked up by name).
    engine::RectTransform* openPanelRoot = nullptr;
    engine::CanvasGroup* openPanelCanvasGroup = nullptr;
    engine::Image* openBackgroundImage = nullptr;
    engine::RectTransform* openWinRibbon = nullptr;
    engine::RectTransform* openWinText = nullptr;
    engine::RectTransform* openPrizesRoot = nullptr;
    engine::RectTransform* openPrizesContent = nullptr;
    engine::RectTransform* openComboText = nullptr;
    engine::RectTransform* openButtonsRoot = nullptr;
    engine::RectTransform* openChef = nullptr;
    engine::Node* openExplosionStars = nullptr;
    engine::Node* openStarParticles = nullptr;
    engine::Node* openCandiesParticles = nullptr;
    // Tuning of the bar's return and the chef's idle motion.
    float topBarRevealOffset = 140, topBarRevealDuration = 0.2f, topBarRevealFadeDuration = 0.14f;
    float topBarRevealOvershoot = 18, topBarRevealBounceHeight = 6, topBarRevealOvershootDuration = 0.08f,
          topBarRevealSettleDuration = 0.06f;
    bool enableChefIdle = true, chefIdleUseVertical = false;
    float chefIdleAmplitude = 6, chefIdleDuration = 0.7f, chefIdleScale = 1.02f;

    // The opening's timeline.
    static constexpr float OpenStartScale = 0.65f, OpenOvershootScale = 1.06f, OpenSquashScale = 0.95f,
                           OpenReboundScale = 1.02f, OpenStartYOffset = -70, OpenMoveDuration = 0.22f,
                           OpenFadeDuration = 0.12f, OpenScaleInDuration = 0.26f, OpenSquashDuration = 0.09f,
                           OpenReboundDuration = 0.07f, OpenSettleDuration = 0.06f, OpenEnablePrizeDelay = 0.83f,
                           BackgroundStartAlphaFactor = 0.9f, BackgroundFadeDuration = 0.14f,
                           PrizesContentStartScale = 0.85f, PrizesContentIntroDelay = 0.34f,
                           PrizesContentFadeDuration = 0.14f, PrizesContentScaleDuration = 0.2f,
                           ComboTextIntroDelay = 0.44f, ComboTextFadeDuration = 0.12f, ComboTextScaleDuration = 0.2f,
                           ButtonPopStartScale = 0.88f, ButtonPopScaleDuration = 0.18f, RibbonStartScale = 0.85f,
                           RibbonStartYOffset = 120, RibbonIntroDelay = 0.08f, RibbonMoveDuration = 0.26f,
                           RibbonFadeDuration = 0.14f, TextStartScale = 0.7f, TextStartYOffset = 90,
                           TextIntroDelay = 0.16f, TextScaleDuration = 0.22f, TextFadeDuration = 0.12f,
                           ChefStartXOffset = -420, ChefIntroDelay = 0.1f, ChefMoveDuration = 0.32f,
                           ChefFadeDuration = 0.18f, ButtonsStartScale = 0.9f, ButtonsStartYOffset = -28,
                           ButtonsIntroDelay = 0.4f, ButtonsMoveDuration = 0.22f, ButtonsFadeDuration = 0.12f,
                           ExplosionStarsDelay = 0.28f, CandiesParticlesDelay = 0.33f, ButtonPopFadeDuration = 0.12f;

    // One animated element, captured before each opening.
    struct OpenElement {
        engine::RectTransform* Rect = nullptr;
        engine::CanvasGroup* Group = nullptr;
        engine::Vec3 BaseScale{1, 1, 1};
        engine::Vec2 BaseAnchoredPos{};
        float BaseAlpha = 1;
    };

    bool Claimed() const { return claim; }
    bool TopBarHidden() const { return topBarHidden; }
    bool Opening() const { return openSequence.IsActive(); }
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
    void PrepareForFoodTruckWin();
    void PrepareForFoodFestivalWin();
    void PrepareForSeasonalkWin();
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
    // The strip's drive, made when the window is prepared and run when the prizes are revealed.
    engine::Routine _moveTruckEnumerator;
    engine::SubscriptionSet flightListeners;

    // The opening's state.
    void CacheOpenElements();
    OpenElement* CacheElement(engine::RectTransform* rect, engine::CanvasGroup* preferred);
    void ApplyOpenStartState();
    void ResetOpenElements();
    void ResetTopBarState();
    void ShowStars(bool shown);
    engine::Sequence openSequence, chefIdleSequence, topBarSequence;
    std::vector<std::unique_ptr<OpenElement>> openElements;
    OpenElement *panelElement = nullptr, *ribbonElement = nullptr, *winTextElement = nullptr, *prizesElement = nullptr,
                *prizesContentElement = nullptr, *comboTextElement = nullptr, *buttonsElement = nullptr,
                *chefElement = nullptr;
    bool explosionStarsBaseActive = false, starParticlesBaseActive = false, candiesParticlesBaseActive = false;
    engine::Image* backgroundImage = nullptr;
    engine::Color backgroundBaseColor{1, 1, 1, 1};
    bool backgroundCached = false;
    engine::RectTransform* topBarRect = nullptr;
    engine::CanvasGroup* topBarGroup = nullptr;
    engine::Vec2 topBarBaseAnchoredPos{};
    float topBarBaseAlpha = 1;
    bool topBarHidden = false, topBarCached = false;
};
