#pragma once
// The one popup service, kept across scenes: the message popup (title, description, accept and close), the
// rewards popup (rows of received items, a claim button and a button that doubles the rewards for a rewarded
// ad), the pay-with-gems popup (the coins missing for a payment and their price in gems), and an offer and a
// bundle popup that it only closes. Every popup is drawn on one overlay layer, which a popup asked for while the
// loading overlay covers the screen raises above it. Any screen asks for a message or a rewards popup; while the
// message popup is closing, one further message request is held and shown right after.
//
// The popups read the player's coins, the current world's coin picture and the gem rate through the Host that
// the root controller provides; they grant nothing: callers write rewards and payments into the player record in
// their own actions.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PopUpManager : public engine::Component {
public:
    using Action = std::function<void()>;

    // What the popups read of the player record, the current world and the game settings.
    class Host {
    public:
        virtual ~Host() = default;
        // The current world's coin picture (`worldGenericCoin` of its art).
        virtual std::string CurrentWorldCoinSprite() = 0;
        // The player's coins in the current world.
        virtual int CurrentWorldCoins() = 0;
        // Coins one gem stands for (`gemToCoin` of the game settings).
        virtual float GemToCoin() = 0;
    };

    struct BufferedPopUpArgs {
        std::string title;
        std::string desc;
        Action onAccept;
        Action onCancel;
    };

    // The message window's height rule.
    static constexpr int charsPerLine = 30;
    static constexpr int heightPerAdditionalLine = 25;
    // The resource paths of the popup layer and of a rewards row.
    static constexpr std::string_view kTemplatePath = "UI/PopUps/PopUpManager";
    static constexpr std::string_view kRewardElementPath = "UI/PopUps/RewardElement";
    // The layer's drawing order among the canvases; it rises above the loading overlay while that is shown.
    static constexpr int kLayerSortOrder = 100;

    static PopUpManager* Instance();
    // Makes the popup layer and its rows buildable by path (with the game's sprites and texts).
    static void RegisterTemplates();
    // The message window's height for a description of that many 16-bit units.
    static float MessageHeight(size_t descriptionLength);

    // Raised when the rewards popup is claimed and its rewards hold coins (gems); the amount is always 0, since
    // the caller granted the rewards already: listeners only fly coins (gems) from the position to the top bar.
    static engine::StaticEvent<engine::Vec3, int> OnCoinsClaimed;
    static engine::StaticEvent<engine::Vec3, int> OnGemsClaimed;

    // Scene references (all expected present).
    engine::Ref<engine::Canvas> overlayCanvas;
    // Message popup.
    engine::Ref<engine::Node> popUp;
    engine::Ref<engine::RectTransform> generalPopupWindow;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> desc;
    // Rewards popup.
    engine::Ref<engine::Node> rewardsPopUp;
    engine::Ref<engine::Animator> buttonsAnimator;
    engine::Ref<engine::RectTransform> rewardsPopUpWindow;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> doubleButton;
    engine::Ref<engine::Text> rewardsTitle;
    engine::Ref<engine::Node> rewardsContent;
    std::string rewardElementTemplate{kRewardElementPath};
    std::vector<std::string> rewardSprites;  // by reward index; index 0 (coins) is not used
    std::shared_ptr<const engine::AudioClip> rewardSfx;
    // Offer and bundle popups: only closed here. The product buttons are held, never called.
    engine::Ref<engine::Node> offerPopUp;
    engine::Ref<engine::RectTransform> offerPopUpWindow;
    engine::Ref<engine::Node> firstOffer;
    engine::Ref<engine::Node> secondOffer;
    engine::Ref<engine::Node> bundlePopUp;
    engine::Ref<engine::Node> bundle;
    // Pay-with-gems popup.
    engine::Ref<engine::Node> payWithGemsPopUp;
    engine::Ref<engine::Text> totalCoins;
    engine::Ref<engine::Text> coinAmount;
    engine::Ref<engine::Text> gemAmount;
    engine::Ref<engine::Image> totalCoinsIcon;
    engine::Ref<engine::Image> coinAmountIcon;
    engine::Ref<engine::Button> payButton;
    engine::Ref<engine::Button> payCloseButton;

    // The player's side; not owned. Without one the popups show no coins.
    void SetHost(Host* source) { host = source; }

    // Shows the message popup, or holds it while the message popup is closing. Each button runs its action (when
    // given) and then closes every open popup.
    void PromptPopUp(const std::string& title, const std::string& desc, Action onAcceptAction = nullptr,
                     Action onCloseAction = nullptr);
    // Shows the rewards popup for a reward bundle's twelve counts (coins first, gems second). The claim runs
    // onAcceptAction, closes the popups and raises the claim events; the double button runs onDoubleAction and
    // is offered only for a placement whose rewarded ad can be shown.
    void PromptRewardPopUp(const std::string& title, Action onAcceptAction, Action onDoubleAction,
                           const std::string& doubleRewardsPlacemenID, engine::Vec3 feedbackPosition,
                           const std::vector<int>& rewards);
    // Counts the shown rows up to new amounts (a doubled reward).
    void UpdateRewardsValue(const std::vector<int>& rewards);
    // Shows the coins missing for a price and the gems they cost; the pay button closes the popups and then runs
    // onPayButton, which pays.
    void PromptPayWithGemsPopUp(int amount, Action onPayButton);
    // Closes every open popup with its own close; nothing while a close runs.
    void OnOutsidePopUpClick();
    // Hides the five popups at once, without animation, and drops a held message.
    void CloseAllPopUps();
    // None of the message, rewards, offer and pay-with-gems popups is active (the bundle popup is not counted).
    bool AllPopUpClosed() const;
    // Presses the message popup's close button.
    void CallPopUpCloseButton();

    // State, for the screens and tests that ask.
    engine::Node* CurrentActiveWindow() const { return currentActiveWindow.Get(); }
    bool IsClosing() const { return _closeCR.IsRunning(); }
    const std::optional<std::string>& DoubleRewardPlacementId() const { return _doubleRewardPlacementId; }

protected:
    // Becomes the instance and survives scene changes; a later copy destroys itself.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ClosePopUp(engine::Node* popup);
    engine::Routine RewardButtonsSequence(bool doubleShown);
    void ClaimFeedback(engine::Vec3 position, bool coins, bool gems);
    bool ConfigureDoubleButton(const std::optional<std::string>& placement);
    bool UpdateDoubleButtonState();
    void StopListeningToPlacement();
    void ShowBufferedPopUp(const BufferedPopUpArgs& args);
    // Switches the layer on, above the loading overlay when that covers the screen.
    void ShowLayer();
    std::string CoinSprite();
    std::string RewardSprite(size_t index);

    Host* host = nullptr;
    engine::Ref<engine::Node> currentActiveWindow;
    bool _activeWindow = false;
    engine::RoutineHandle _closeCR;
    std::optional<std::string> _doubleRewardPlacementId;
    bool _doubleRewardSubscribed = false;
    engine::Subscription placementAvailability;
    std::function<void(const BufferedPopUpArgs&)> bufferedPopUp;
    BufferedPopUpArgs bufferedArgs;
    // The listeners each button holds, dropped when the popup is prompted again.
    engine::SubscriptionSet acceptListeners, closeListeners, claimListeners, doubleListeners, payListeners,
        payCloseListeners;
};
