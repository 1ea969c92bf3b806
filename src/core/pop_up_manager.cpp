// The popup service: prompts, the shared close routine, the held message and the double-reward button.
#include "core/pop_up_manager.h"

#include <cmath>

#include "core/audio_manager.h"
#include "core/scene_loader.h"
#include "core/widgets/reward_element.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"

// Runs the game's popups on one shared overlay canvas. A prompt fills its window, replaces the
// button listeners, switches the overlay on and activates the popup; the buttons lead through
// OnOutsidePopUpClick to the ClosePopUp routine. _closeCR holds the running close, and
// _activeWindow tells that close to leave the overlay on for a popup that has taken over. A
// message requested while its own window is closing waits in bufferedArgs until the routine ends.
// The rewards popup also follows an ad placement, through a subscription dropped when it closes.
engine::StaticEvent<engine::Vec3, int> PopUpManager::OnCoinsClaimed;
engine::StaticEvent<engine::Vec3, int> PopUpManager::OnGemsClaimed;

namespace {

engine::InstanceSlot<PopUpManager> instance;

// The first length that counts as long: 89 units still get the short window, 90 do not.
constexpr size_t kShortDescription = 90;
constexpr float kShortHeight = 600;
constexpr float kLongBaseHeight = 800;
constexpr float kLongHeightTrim = 50;
// The scale-down of a popup without an animator takes a sixth of a second.
constexpr double kShrinkSpeed = 6;
constexpr size_t kCoinsIndex = 0;
constexpr size_t kGemsIndex = 1;
constexpr int kAboveLoaderSortOrder = SceneLoader::kOverlaySortOrder + 100;

// Length in 16-bit units, as the description's text measures it: characters beyond the basic plane take two.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then
        // fail every comparison below.
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t bytes = 1;
        // The first byte of a UTF-8 sequence gives its length. The tests go from the highest bound
        // down, since a four-byte lead would pass the lower ones too.
        if (lead >= 0xF0) {
            bytes = 4;
        } else if (lead >= 0xE0) {
            bytes = 3;
        } else if (lead >= 0xC0) {
            bytes = 2;
        }
        // An accented "é" is two bytes and one unit, an emoji of four bytes two units. A sequence
        // cut off at the end moves i past the size, which ends the loop.
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

// This and the next two helpers skip a missing target, so a prompt still works when part of its
// window is not there.
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

bool IsActiveInScene(const engine::Node* node) {
    return node && node->InScene() && node->ActiveInHierarchy();
}

}  // namespace

PopUpManager* PopUpManager::Instance() {
    return instance.Get();
}

float PopUpManager::MessageHeight(size_t descriptionLength) {
    if (descriptionLength < kShortDescription) return kShortHeight;
    // At 90 units the fixed part is 800 - 50 = 750, and the share for the description's lines is
    // added to it.
    return kLongBaseHeight + static_cast<float>(heightPerAdditionalLine * (descriptionLength / charsPerLine)) -
           kLongHeightTrim;
}

void PopUpManager::Awake() {
    // A duplicate leaves before it touches the slot or the root, so the first instance stays in
    // charge.
    if (engine::DestroyIfDuplicate(instance, this)) return;
    _closeCR = {};
    _activeWindow = false;
    instance.Set(this);
    // The popups sit under a larger tree, so the climb goes to its topmost node and the whole tree
    // is kept across scene changes.
    engine::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    engine::SceneManager::DontDestroyOnLoad(root);
}

void PopUpManager::OnDestroy() {
    // Clears the slot only if it holds this object; a destroyed duplicate must not unregister the
    // real instance.
    instance.ClearIf(this);
}

std::string PopUpManager::CoinSprite() {
    return host ? host->CurrentWorldCoinSprite() : std::string();
}

std::string PopUpManager::RewardSprite(size_t index) {
    // Coins take the current world's sprite, so entry 0 of rewardSprites is not read; the other
    // rewards use the entry at their own index.
    if (index == kCoinsIndex) return CoinSprite();
    if (index < rewardSprites.size()) return rewardSprites[index];
    Log::Warning("PopUpManager: no reward sprite for reward " + std::to_string(index));
    return {};
}

void PopUpManager::PromptPopUp(const std::string& titleText, const std::string& descText, Action onAcceptAction,
                               Action onCloseAction) {
    if (IsClosing() && currentActiveWindow == popUp) {
        // Held for the end of the close; a later request during the same close replaces it.
        bufferedArgs = BufferedPopUpArgs{titleText, descText, std::move(onAcceptAction), std::move(onCloseAction)};
        // Tells the running close to leave the overlay on, as the held message follows directly
        // after it.
        _activeWindow = true;
        bufferedPopUp = [this](const BufferedPopUpArgs& args) { ShowBufferedPopUp(args); };
        return;
    }
    // Like the other prompts, a message shown while another popup is still closing keeps the overlay on: that
    // close would otherwise switch the layer off under the message.
    _activeWindow = IsClosing();
    currentActiveWindow = popUp;
    SetText(title.Get(), titleText);
    SetText(desc.Get(), descText);

    if (generalPopupWindow) {
        generalPopupWindow->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                      MessageHeight(Utf16Length(descText)));
    }

    if (acceptButton) {
        // The previous prompt's listeners go first, or its actions would run again with this one.
        // The caller's action is then added ahead of the close.
        acceptButton->onClick.Clear();
        acceptListeners.Reset();
        if (onAcceptAction) acceptListeners += acceptButton->onClick.Add(std::move(onAcceptAction));
        acceptListeners += acceptButton->onClick.Add([this] { OnOutsidePopUpClick(); });
    }
    if (closeButton) {
        closeButton->onClick.Clear();
        closeListeners.Reset();
        if (onCloseAction) closeListeners += closeButton->onClick.Add(std::move(onCloseAction));
        closeListeners += closeButton->onClick.Add([this] { OnOutsidePopUpClick(); });
    }

    ShowLayer();
    SetActive(popUp.Get(), true);
}

void PopUpManager::ShowLayer() {
    if (!overlayCanvas) return;
    // A popup asked for while the loading overlay covers the screen (a scene change's bundle error or lost
    // connection, a waiting screen's failure) must be seen and answered, so the layer goes above it.
    SceneLoader* loader = SceneLoader::instance.Get();
    const bool loaderCovers = loader && loader->CoversScreen();
    // Set on every prompt, so the layer drops back to its normal order once the loader no longer
    // covers the screen.
    overlayCanvas->sortOrder = loaderCovers ? kAboveLoaderSortOrder : kLayerSortOrder;
    overlayCanvas->SetEnabled(true);
}

void PopUpManager::ShowBufferedPopUp(const BufferedPopUpArgs& args) {
    // Emptied before prompting and not after, so that a message the prompt puts on hold is not
    // wiped out.
    bufferedPopUp = nullptr;
    BufferedPopUpArgs held = args;  // the prompt may hold a new message in bufferedArgs
    PromptPopUp(held.title, held.desc, std::move(held.onAccept), std::move(held.onCancel));
}

void PopUpManager::PromptRewardPopUp(const std::string& titleText, Action onAcceptAction, Action onDoubleAction,
                                     const std::string& doubleRewardsPlacemenID, engine::Vec3 feedbackPosition,
                                     const std::vector<int>& rewards) {
    currentActiveWindow = rewardsPopUp;
    if (buttonsAnimator) buttonsAnimator->SetTrigger("Reset");
    SetText(rewardsTitle.Get(), titleText);
    _activeWindow = IsClosing();

    for (size_t i = 0; i < rewards.size(); ++i) {
        // Amounts of zero or less get no row, but the sprite still goes by the reward's index:
        // {100, 0, 3} makes two rows, with the sprites of rewards 0 and 2.
        if (rewards[i] <= 0 || !rewardsContent) continue;
        engine::Node* row = engine::Resources::Instantiate(rewardElementTemplate, rewardsContent.Get());
        if (!row) continue;
        if (auto* element = row->GetComponent<RewardElement>()) element->SetPanel(RewardSprite(i), rewards[i]);
        row->SetLocalPosition({0, 0, 0});
    }

    // The size is tested first, so a list with coins only, or an empty one, is accepted.
    const bool coins = rewards.size() > kCoinsIndex && rewards[kCoinsIndex] > 0;
    const bool gems = rewards.size() > kGemsIndex && rewards[kGemsIndex] > 0;
    if (claimButton) {
        claimButton->onClick.Clear();
        claimListeners.Reset();
        if (onAcceptAction) claimListeners += claimButton->onClick.Add(std::move(onAcceptAction));
        claimListeners += claimButton->onClick.Add([this] { OnOutsidePopUpClick(); });
        // Position and flags are captured by value because the click comes long after this call
        // and its arguments are gone.
        claimListeners += claimButton->onClick.Add(
            [this, feedbackPosition, coins, gems] { ClaimFeedback(feedbackPosition, coins, gems); });
    }

    std::optional<std::string> placement;
    if (doubleButton) {
        doubleButton->onClick.Clear();
        doubleListeners.Reset();
    }
    if (onDoubleAction) {
        if (doubleButton) doubleListeners += doubleButton->onClick.Add(std::move(onDoubleAction));
        // A placement exists only with both an action and an identifier; without either one
        // ConfigureDoubleButton hides the button.
        if (!doubleRewardsPlacemenID.empty()) placement = doubleRewardsPlacemenID;
    }
    const bool doubleWanted = placement.has_value();
    const bool doubleShown = ConfigureDoubleButton(placement);

    ShowLayer();
    SetActive(rewardsPopUp.Get(), true);
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && rewardSfx) audio->PlayUiClip(rewardSfx);

    StartRoutine(RewardButtonsSequence(doubleWanted && doubleShown));
}

engine::Routine PopUpManager::RewardButtonsSequence(bool doubleShown) {
    co_await engine::Wait::EndOfFrame();
    if (buttonsAnimator) {
        buttonsAnimator->SetTrigger("Reset");
        buttonsAnimator->SetBool("Double", doubleShown);
    }
    // Gives the animator a frame with Double already set before Activate starts the buttons'
    // entrance.
    co_await engine::Wait::NextFrame();
    if (buttonsAnimator) buttonsAnimator->SetTrigger("Activate");
}

void PopUpManager::ClaimFeedback(engine::Vec3 position, bool coins, bool gems) {
    // The caller granted the rewards already: the events only send coins and gems flying to the top bar.
    if (coins) OnCoinsClaimed.Raise(position, 0);
    if (gems) OnGemsClaimed.Raise(position, 0);
}

bool PopUpManager::ConfigureDoubleButton(const std::optional<std::string>& placement) {
    if (!placement) {
        if (buttonsAnimator) buttonsAnimator->SetBool("Double", false);
        if (doubleButton) doubleButton->GetNode()->SetActive(false);
        StopListeningToPlacement();
        _doubleRewardPlacementId.reset();
        return false;
    }
    // A different placement drops the old subscription; prompting again with the same one keeps
    // it.
    if (placement != _doubleRewardPlacementId) {
        StopListeningToPlacement();
        _doubleRewardPlacementId = placement;
    }
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    // Placements loaded on demand are left alone here; the others are requested now so that an ad
    // can be ready while the popup is open.
    if (ads && ads->RewardedsEnabled() && !placement->empty() && !ads->ShouldLoadRewardedOnDemand(*placement)) {
        ads->PreloadRewarded(*placement);
    }
    // The flag prevents a second subscription when the same placement is configured again.
    if (ads && !_doubleRewardSubscribed) {
        placementAvailability = ads->OnRewardedPlacementAvailabilityChanged.Add([this](const std::string& id, bool) {
            // The event carries the identifier of the placement that changed, so changes to others
            // are ignored. The button can thus appear or vanish while the popup is open.
            if (_doubleRewardPlacementId && id == *_doubleRewardPlacementId) UpdateDoubleButtonState();
        });
        _doubleRewardSubscribed = true;
    }
    return UpdateDoubleButtonState();
}

bool PopUpManager::UpdateDoubleButtonState() {
    bool shown = false;
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (_doubleRewardPlacementId && ads) {
        const std::string& id = *_doubleRewardPlacementId;
        // A placement may be exempt from the general rewarded switch, so either condition is
        // enough.
        const bool enabled = ads->RewardedsEnabled() || ads->ShouldBypassRewardedsEnabled(id);
        if (enabled && ads->IsRewardedPlacementAvailable(id)) {
            // An on-demand placement is offered before its ad is loaded; any other must have one
            // ready.
            shown = ads->ShouldLoadRewardedOnDemand(id) || ads->IsRewardedPlacementReady(id);
        }
    }
    if (doubleButton) doubleButton->GetNode()->SetActive(shown);
    if (buttonsAnimator) buttonsAnimator->SetBool("Double", shown);
    return shown;
}

void PopUpManager::StopListeningToPlacement() {
    placementAvailability.Reset();
    // Reset together with the subscription; left true, it would keep ConfigureDoubleButton from
    // subscribing again.
    _doubleRewardSubscribed = false;
}

void PopUpManager::UpdateRewardsValue(const std::vector<int>& rewards) {
    int row = 0;
    for (int amount : rewards) {
        // Skips the same amounts as PromptRewardPopUp, so rows and values line up: {0, 5, 2}
        // writes 5 to row 0 and 2 to row 1. The new list must therefore be positive at the same
        // places as the prompted one.
        if (amount <= 0) continue;
        if (rewardsContent && row < rewardsContent->ChildCount()) {
            if (auto* element = rewardsContent->Child(row)->GetComponent<RewardElement>()) {
                element->UpdateQuantity(amount);
            }
        } else {
            Log::Error("Out child bounds");
        }
        ++row;
    }
    if (buttonsAnimator) buttonsAnimator->SetTrigger("RewardedSeen");
}

void PopUpManager::PromptPayWithGemsPopUp(int amount, Action onPayButton) {
    _activeWindow = IsClosing();
    currentActiveWindow = payWithGemsPopUp;
    const std::string coinSprite = CoinSprite();
    SetSprite(totalCoinsIcon.Get(), coinSprite);
    SetSprite(coinAmountIcon.Get(), coinSprite);

    const int coins = host ? host->CurrentWorldCoins() : 0;
    SetText(totalCoins.Get(), std::to_string(coins) + "/" + std::to_string(amount));
    SetText(coinAmount.Get(), FormatNumber(coins, "N0"));
    const float rate = host ? host->GemToCoin() : 0;
    if (rate > 0) {
        // The missing coins are divided as a double and rounded up, so the gems always cover them:
        // 1000 wanted, 250 owned and a rate of 100 give 7.5, shown as 8.
        SetText(gemAmount.Get(),
                std::to_string(static_cast<int>(std::ceil((static_cast<double>(amount) - coins) / rate))));
    } else {
        Log::Warning("PopUpManager: no gem rate to price the missing coins");
        SetText(gemAmount.Get(), "?");
    }

    if (payCloseButton) {
        payCloseButton->onClick.Clear();
        payCloseListeners.Reset();
        payCloseListeners += payCloseButton->onClick.Add([this] { OnOutsidePopUpClick(); });
    }
    if (payButton) {
        payButton->onClick.Clear();
        payListeners.Reset();
        // Here the close is added before the caller's action, the reverse of the accept button: a
        // popup that the action opens finds this one already closing and keeps the overlay on.
        payListeners += payButton->onClick.Add([this] { OnOutsidePopUpClick(); });
        if (onPayButton) payListeners += payButton->onClick.Add(std::move(onPayButton));
    }

    ShowLayer();
    SetActive(payWithGemsPopUp.Get(), true);
}

void PopUpManager::OnOutsidePopUpClick() {
    // Further clicks during a close are ignored, so the closing animation is not started twice.
    if (IsClosing()) return;
    for (engine::Node* popup :
         {popUp.Get(), rewardsPopUp.Get(), offerPopUp.Get(), payWithGemsPopUp.Get(), bundlePopUp.Get()}) {
        if (IsActiveInScene(popup)) _closeCR = StartRoutine(ClosePopUp(popup));
    }
}

engine::Routine PopUpManager::ClosePopUp(engine::Node* popup) {
    // Only the first child shrinks, with the popup node itself as the fallback when it has no
    // children.
    engine::Node* window = popup->ChildCount() > 0 ? popup->Child(0) : popup;
    const engine::Vec3 scale = window->LocalScale();
    co_await engine::Wait::EndOfFrame();

    if (auto* animator = popup->GetComponent<engine::Animator>()) {
        animator->SetBool("Close", true);
        // Waits for half of the state's length: a state of one second switches the popup off after
        // half a second.
        co_await engine::Wait::RealSeconds(animator->GetCurrentStateInfo(0).length * 0.5);
    } else {
        // Real time: popups close while the game is paused.
        double p = 0;
        while (p < 1) {
            window->SetLocalScale(engine::Vec3::Lerp(scale, {0, 0, 0}, engine::Clamp01(static_cast<float>(p))));
            // A frame of 1/60 second adds 0.1 to p, so a slower frame rate takes fewer and larger
            // steps over the same time.
            p += kShrinkSpeed * engine::Time::UnscaledDeltaTime();
            co_await engine::Wait::EndOfFrame();
        }
        // The loop ends once p reaches 1 without applying that last step, so the end scale is set
        // here.
        window->SetLocalScale({0, 0, 0});
    }

    popup->SetActive(false);
    // Read only now, so a prompt made during the animation still counts and keeps the overlay.
    if (!_activeWindow && overlayCanvas) overlayCanvas->SetEnabled(false);
    co_await engine::Wait::EndOfFrame();

    // Removes one reward row per frame and reads the count again each time. _closeCR is still set
    // meanwhile, so clicks stay ignored until the rows are gone.
    while (rewardsContent && rewardsContent->ChildCount() > 0) {
        engine::Destroy(rewardsContent->Child(0));
        co_await engine::Wait::NextFrame();
    }

    // Restored while the popup is inactive, so the shrunken window is not seen jumping back and
    // the next prompt opens at full size.
    window->SetLocalScale(scale);
    // Must be cleared before the held message is shown below; otherwise PromptPopUp would see a
    // close in progress and hold the message again.
    _closeCR = {};

    if (popup == rewardsPopUp) {
        if (buttonsAnimator) buttonsAnimator->SetBool("Double", false);
        StopListeningToPlacement();
        _doubleRewardPlacementId.reset();
    }
    if (bufferedPopUp) {
        // Called through a copy, because ShowBufferedPopUp empties bufferedPopUp while the
        // function is still running.
        auto show = bufferedPopUp;
        show(bufferedArgs);
    }
}

void PopUpManager::CloseAllPopUps() {
    for (engine::Node* popup :
         {popUp.Get(), rewardsPopUp.Get(), offerPopUp.Get(), payWithGemsPopUp.Get(), bundlePopUp.Get()}) {
        SetActive(popup, false);
    }
    if (overlayCanvas) overlayCanvas->SetEnabled(false);
    // Forgets a held message too, so it does not turn up after everything was closed.
    bufferedPopUp = nullptr;
    if (buttonsAnimator) buttonsAnimator->SetBool("Double", false);
    StopListeningToPlacement();
    _doubleRewardPlacementId.reset();
}

bool PopUpManager::AllPopUpClosed() const {
    for (const engine::Node* popup : {popUp.Get(), rewardsPopUp.Get(), offerPopUp.Get(), payWithGemsPopUp.Get()}) {
        // Asks for the popup's own switch, so one that is on under an inactive parent still counts
        // as open.
        if (popup && popup->ActiveSelf()) return false;
    }
    return true;
}

void PopUpManager::CallPopUpCloseButton() {
    // Raises the button's own event, so the prompt's close action runs as well as the close
    // itself, just as on a tap.
    if (closeButton) closeButton->onClick.Raise();
}
