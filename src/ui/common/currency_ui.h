#pragma once
// The currency bar of every screen that has one (the world map, the event maps, the kitchen's end windows): the
// current world's coins, the gems, the hearts with the countdown to the next one (or of infinite hearts), and
// where the screen asks for them the keys of the current restaurant and the finished food-festival levels.
//
// Each counter follows the player record through its change events, but can be told to skip its next refresh
// once: whoever grants something arms the skip, writes the record and starts a flight, so that the counter moves
// when the flying icon lands. While the bar is shown, its next-heart countdown is what adds a regenerated heart.
// Everything runs on real time, so the bar works while the game is paused.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

class RefillLifePanel;

namespace engine {
class AnimationPlayer;
class Button;
class HorizontalLayoutGroup;
class Image;
class InputDispatcher;
class Node;
class Text;
}  // namespace engine

// Whoever counts the reward feedbacks that still run on a screen (the world map switches its input back on when
// none is left).
class RewardFeedbackTracker {
public:
    virtual ~RewardFeedbackTracker() = default;
    // `switchedOff` is the dispatcher the feedback switched off (none when input was already off); the tracker
    // switches it back on with the last feedback's end, as the dispatcher's current one is null by then.
    virtual void NotifyAdditionalRewardFeedbackStarted(engine::InputDispatcher* switchedOff) = 0;
    virtual void NotifyAdditionalRewardFeedbackFinished() = 0;
};

class CurrencyUI : public engine::Component {
public:
    // The lost-heart marker's feedback ends by itself after this many real seconds if its scene never shows.
    static constexpr double kHatFeedbackFailSafe = 5;
    // The lost-heart marker is placed only up to this many hearts.
    static constexpr int kLostHatMaxHearts = 4;
    // Right padding of the hearts banner, and the countdown's shift, with no heart left.
    static constexpr int kPaddingWithHearts = 20, kPaddingWithoutHearts = 40;
    static constexpr float kTimerShiftWithoutHearts = 55;
    static constexpr const char* kMaxText = "MAX";

    // Raised by the gem store button; the screen opens its gem store on it.
    static engine::StaticEvent<> OnOpenStore;

    // Scene references (each may be missing).
    engine::Text* scAmount = nullptr;
    engine::Text* hcAmount = nullptr;
    engine::Text* lifeRechargeTime = nullptr;
    engine::Text* infiniteLivesRemainingTime = nullptr;
    std::vector<engine::Image*> lifeImages;  // one per heart slot, left to right
    std::string fullLife = "UI/Icon/Heart", emptyLife = "UI/Icon/HeartEmpty";
    RefillLifePanel* fillLifesPopUp = nullptr;
    engine::AnimationPlayer* coinsUpAnim = nullptr;
    engine::AnimationPlayer* diamondsUpAnim = nullptr;
    engine::Node* coinIcon = nullptr;
    engine::Node* diamondIcon = nullptr;
    engine::Button* closeRefillLifesButton = nullptr;
    std::shared_ptr<const engine::AudioClip> tapClip;
    engine::Node* lostHat = nullptr;  // with a single-clip player
    engine::Node* plusLivesButton = nullptr;
    engine::Node* livesTimer = nullptr;
    engine::Node* normalLives = nullptr;
    engine::Node* infiniteLives = nullptr;
    engine::HorizontalLayoutGroup* livesBanner = nullptr;
    float totalAnimTime = 1;
    engine::Image* coinImage = nullptr;
    engine::Node* coinBanner = nullptr;
    engine::Node* backParent = nullptr;
    engine::Node* frontParent = nullptr;
    engine::Node* foodFestivalPlatesBanner = nullptr;
    engine::Text* foodFestivalPlatesAmount = nullptr;
    engine::Node* keysBanner = nullptr;
    engine::Text* keysAmount = nullptr;
    engine::Node* energyBanner = nullptr;
    engine::Node* canvas = nullptr;  // parent of the flying hearts; none inside a level
    RewardFeedbackTracker* worldInterface = nullptr;

    // Arm the one-shot skip of that counter's next refresh.
    void DontUpdateNextCoins() { updateNextCoins = false; }
    void DontUpdateNextGems() { updateNextGems = false; }
    void DontUpdateNextLives() { updateNextLives = false; }
    // A flying coin or gem landed: coin refresh, then gem refresh.
    void UpdateValues();
    // Redraws the hearts (or consumes an armed skip).
    void UpdateLives();
    void PutInFront();
    void PutInBack();
    // Inside a level: the keys banner only on a key level that is no event and no farm level; no hearts.
    void TopBarIngame();
    // "keys/needed" of the current restaurant.
    void UpdateKeysBanner();
    void DisableCoinBanner();
    void EnableFoodFestivalPlatesBanner();
    // The plus-lives button and the out-of-hearts events: the lives window, unless the hearts are full.
    void PlusLivesButton(const std::string& source);
    // Buys every missing heart for gems, then closes the lives window.
    void OnRefillButton();
    // The gem store button.
    void OpenStore();
    // After all hearts were bought: the hearts fly in from there (a plain redraw inside a level).
    void OnFillHats(engine::Vec3 position);
    // After one heart was given: it flies in from there.
    void OnOneHat(engine::Vec3 position);

    // What the counters show and will count from.
    int ShownCoins() const { return _lastSc; }
    int ShownGems() const { return _lastHc; }
    bool UpdatesNextCoins() const { return updateNextCoins; }
    bool UpdatesNextGems() const { return updateNextGems; }
    bool UpdatesNextLives() const { return updateNextLives; }
    bool CountdownRunning() const { return updateLivesCR.IsRunning(); }
    bool HatFeedbackRunning() const { return hatFeedbackPending; }

protected:
    // Remembers where the hearts banner and the countdown stand; nothing is skipped.
    void Awake() override;
    // Takes the record's values; on a map after a lost level, the lost-heart marker.
    void Start() override;
    // Follows the record and the hearts' events while shown.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMoneyChanged();
    void OnHcChanged();
    engine::Routine UpdateTextValue(engine::Text* text, int start, int target);
    engine::Routine UpdateLifeTimer();
    engine::Routine UpdateInfiniteLivesTimer();
    void HatLostFeedback();
    engine::Routine HatLostFeedbackCR();
    engine::Routine HatFeedbackFinishFailSafe();
    void ShowLostHat();
    engine::Routine ActivateAfterHatAnim();
    void FinishHatFeedback();
    engine::Routine FlyHearts(std::vector<std::pair<engine::Image*, engine::Vec3>> flights);
    void PressCloseRefill();

    int _lastSc = 0, _lastHc = 0;
    bool _updatingTimer = false;
    engine::Vec2 livesStartPosition{}, livesTimerStartPosition{};
    engine::InputDispatcher* currentEventSystem = nullptr;
    engine::RoutineHandle updateLivesCR, infiniteLivesCR, hatFeedbackFailSafe;
    bool updateNextCoins = true, updateNextGems = true, updateNextLives = true;
    bool hatFeedbackPending = false;
    engine::SubscriptionSet shownListeners;
    engine::Subscription sceneShown;
};
