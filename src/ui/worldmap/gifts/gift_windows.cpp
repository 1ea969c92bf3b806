// The gift windows' layout and their places in the map's chain. Laid out on the portrait 720 x 1280 canvas: each
// window a panel over a dimmed blocker, its close button at the upper right.
#include "ui/worldmap/gifts/gift_windows.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/auto_localizing_text.h"
#include "core/window_closer.h"
#include "data/content/ads_placement_so.h"
#include "data/content/content_database.h"
#include "data/content/daily_login_reward.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "platform/engine/animation_clip.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"
#include "ui/worldmap/gifts/coin_chest_panel.h"
#include "ui/worldmap/gifts/cross_promo_panel.h"
#include "ui/worldmap/gifts/gem_rewarded_panel.h"
#include "ui/worldmap/gifts/map_gift_grants.h"
#include "ui/worldmap/gifts/mistery_gift_panel.h"
#include "ui/worldmap/gifts/second_session_reward_panel.h"
#include "ui/worldmap/gifts/welcome_back_panel.h"
#include "ui/worldmap/world_interface.h"

namespace {

using engine::Vec2;

// Creates the gift windows in code and enters them in the world interface's steps. Build looks up
// the content, calls one builder per window and then fills the steps. Every builder but
// BuildSecondSession starts from Popup, which returns the blocker node; the gift component goes on
// that node and the visible parts below the inner window. Button actions capture the component,
// and texts or nodes that change later are stored in its fields. The popups stay hidden until they
// are opened, and Build has to run before a chain is made from the steps.
constexpr engine::Color kInk{0.35f, 0.23f, 0.12f, 1};
constexpr float kEnvelopeSeconds = 0.4f;

// With `localized` the string is a localization key and AutoLocalizingText is added to follow the
// language; without it the string is shown as given, for numbers and texts that a window writes
// itself.
engine::Text* Caption(engine::Node* parent, std::string name, Vec2 at, Vec2 size, std::string key, float fontSize,
                      engine::Color color = kInk, bool localized = true) {
    auto* rt = engine::Place(parent, std::move(name), {0.5f, 0.5f}, at, size);
    engine::Text* text = engine::AddCaption(rt, std::move(key), fontSize, color);
    if (localized) rt->GetNode()->AddComponent<AutoLocalizingText>();
    return text;
}

engine::Node* Picture(engine::Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite) {
    auto* rt = engine::Place(parent, std::move(name), {0.5f, 0.5f}, at, size);
    engine::AddImage(rt, std::move(sprite));
    return rt->GetNode();
}

// Returns the Button so that the caller can hang an icon on its node or keep it. An empty key
// leaves the button without a label, and an empty action leaves it without a ButtonClick.
engine::Button* ActionButton(engine::Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite,
                             std::string key, std::function<void()> action) {
    auto* rt = engine::Place(parent, std::move(name), {0.5f, 0.5f}, at, size);
    engine::AddImage(rt, std::move(sprite));
    auto* button = rt->GetNode()->AddComponent<engine::Button>();
    if (action) rt->GetNode()->AddComponent<engine::ButtonClick>(std::move(action));
    if (!key.empty()) {
        auto* label = engine::Stretch(rt->GetNode(), "Label", {14, 8});
        engine::AddCaption(label, std::move(key), 32, engine::Color::White());
        label->GetNode()->AddComponent<AutoLocalizingText>();
    }
    return button;
}

// The hidden blocker with its window; the window's node is returned through `window`.
engine::Node* Popup(engine::Node* parent, std::string name, Vec2 windowSize, std::string titleKey,
                    engine::Node*& window) {
    // The blocker fills the parent and carries the dimming, so hiding this one node takes both the
    // dimming and the window away.
    auto* blocker = engine::Stretch(parent, std::move(name));
    engine::AddImage(blocker, "UI/Overlay");
    // Added before the caller adds its gift component, because GiftWindow::Awake looks for the
    // closer on the same node; without one the window would vanish at once, with no close
    // animation.
    blocker->GetNode()->AddComponent<WindowCloser>();
    auto* rt = engine::Place(blocker->GetNode(), "Window", {0.5f, 0.5f}, {0, 0}, windowSize);
    engine::AddImage(rt, "UI/Panel");
    window = rt->GetNode();
    // Anchored to the middle of the window's top edge and moved 60 units down, so the header keeps
    // its place whatever the window's height, 720 or 760 here.
    auto* header = engine::Place(window, "Header", {0.5f, 1}, {0, -60}, {480, 96});
    engine::AddImage(header, "UI/Panel/Header");
    auto* title = engine::Stretch(header->GetNode(), "Title", {16, 6});
    // Without a key the window sets its title itself.
    const bool localized = !titleKey.empty();
    engine::AddCaption(title, std::move(titleKey), 36, engine::Color::White());
    // The flag was taken before the key was moved into the caption; testing titleKey here would
    // read a moved-from string.
    if (localized) title->GetNode()->AddComponent<AutoLocalizingText>();
    return blocker->GetNode();
}

void CloseButton(engine::Node* window, std::function<void()> action) {
    auto* rt = engine::Place(window, "CloseButton", {1, 1}, {-36, -36}, {80, 80});
    engine::AddImage(rt, "UI/Button/Close");
    rt->GetNode()->AddComponent<engine::Button>();
    rt->GetNode()->AddComponent<engine::ButtonClick>(std::move(action));
}

// An icon and an amount side by side.
engine::Text* Amount(engine::Node* parent, std::string name, Vec2 at, std::string icon) {
    engine::Node* row = engine::Place(parent, std::move(name), {0.5f, 0.5f}, at, {300, 90})->GetNode();
    Picture(row, "Icon", {-70, 0}, {80, 80}, std::move(icon));
    // The 80-wide icon around -70 ends at -30, just where the 160-wide amount around 50 begins, so
    // the two touch without overlapping.
    return Caption(row, "Amount", {50, 0}, {160, 80}, "", 48, kInk, false);
}

CoinChestPanel* BuildCoinChest(engine::Node* root, const AdsPlacementSO* placements) {
    engine::Node* window = nullptr;
    engine::Node* node = Popup(root, "CoinChestPanel", {620, 720}, "CoinChest.Title", window);
    auto* panel = node->AddComponent<CoinChestPanel>();
    // Without placements the string stays empty, RewardedAvailable answers false and the chain
    // passes the chest over.
    if (placements) panel->placement = placements->CoinChest();
    Picture(window, "Chest", {0, 110}, {220, 220}, "Gifts/CoinChest");
    Caption(window, "Desc", {0, -60}, {540, 110}, "CoinChest.Desc", 30);
    engine::Button* watch = ActionButton(window, "WatchButton", {0, -230}, {320, 100}, "UI/Button/Green", "Gifts.Watch",
                                         [panel] { panel->OnWatchAdButton(); });
    // The icon covers -148 to -92 on a button reaching from -160 to 160, which leaves 12 units to
    // the left edge.
    Picture(watch->GetNode(), "Video", {-120, 0}, {56, 56}, "Gifts/Video");
    // A player who does not want the video can leave; the chest asks for nothing else.
    CloseButton(window, [panel] { panel->CloseWindow(); });
    // Hidden only after the parts are in place; no close action is linked yet, so this hiding
    // opens nothing.
    node->SetActive(false);
    return panel;
}

// Two steps share one window: seeAdWindow with the offer and rewardWindow with the result, each
// stretched over the whole panel, so that switching one node off and the other on changes the
// step.
MisteryGiftPanel* BuildMisteryGift(engine::Node* root, const AdsPlacementSO* placements) {
    engine::Node* window = nullptr;
    engine::Node* node = Popup(root, "MisteryGiftPanel", {620, 720}, "MisteryGift.Title", window);
    auto* panel = node->AddComponent<MisteryGiftPanel>();
    if (placements) panel->placement = placements->MisteryGift();

    panel->seeAdWindow = engine::Stretch(window, "SeeAd")->GetNode();
    Picture(panel->seeAdWindow, "Gift", {0, 110}, {220, 220}, "Gifts/MysteryGift");
    Caption(panel->seeAdWindow, "Desc", {0, -60}, {540, 110}, "MisteryGift.Desc", 30);
    engine::Button* watch = ActionButton(panel->seeAdWindow, "WatchButton", {0, -230}, {320, 100}, "UI/Button/Green",
                                         "Gifts.Watch", [panel] { panel->OnWatchAdButton(); });
    Picture(watch->GetNode(), "Video", {-120, 0}, {56, 56}, "Gifts/Video");

    panel->rewardWindow = engine::Stretch(window, "Reward")->GetNode();
    Caption(panel->rewardWindow, "Desc", {0, 130}, {540, 80}, "MisteryGift.Revealed", 30);
    // The coins are not known at building time, so the panel keeps this text to fill in later; the
    // gems below are a constant and are written once.
    panel->coinsText = Amount(panel->rewardWindow, "Coins", {0, 30}, "UI/Icon/Coin");
    Amount(panel->rewardWindow, "Gems", {0, -70}, "UI/Icon/Gem")->text = std::to_string(MisteryGiftPanel::kGems);
    ActionButton(panel->rewardWindow, "ClaimButton", {0, -230}, {320, 100}, "UI/Button/Green", "Button.Claim",
                 [panel] { panel->OnClaimButton(); });
    panel->rewardWindow->SetActive(false);

    // Placed on the window and not on a step, so it stays available in both.
    CloseButton(window, [panel] { panel->CloseWindow(); });
    node->SetActive(false);
    return panel;
}

GemRewardedPanel* BuildGemRewarded(engine::Node* root, const AdsPlacementSO* placements) {
    engine::Node* window = nullptr;
    engine::Node* node = Popup(root, "GemRewardedPanel", {620, 720}, "GemRewarded.Title", window);
    auto* panel = node->AddComponent<GemRewardedPanel>();
    // An empty placement makes IsAvailable false, so the window is then never due. The number
    // handed over is for one video, and GemsToGive doubles it.
    panel->Initialize(placements ? placements->GemRewarded() : std::string(), GiftWindows::kRewardedGemsGiven);

    panel->watchVideoWindow = engine::Stretch(window, "WatchVideo")->GetNode();
    Picture(panel->watchVideoWindow, "Gems", {0, 110}, {200, 200}, "Gifts/GemVideo");
    // Open puts the number of gems into the localized sentence, so the caption starts empty and
    // gets no AutoLocalizingText.
    panel->gemsText = Caption(panel->watchVideoWindow, "Desc", {0, -60}, {540, 110}, "", 30, kInk, false);
    engine::Button* watch = ActionButton(panel->watchVideoWindow, "WatchButton", {0, -230}, {320, 100},
                                         "UI/Button/Green", "Gifts.Watch", [panel] { panel->OnClick(); });
    Picture(watch->GetNode(), "Video", {-120, 0}, {56, 56}, "Gifts/Video");

    panel->claimWindow = engine::Stretch(window, "Claim")->GetNode();
    panel->amountGivenText = Amount(panel->claimWindow, "Gems", {0, 90}, "UI/Icon/Gem");
    ActionButton(panel->claimWindow, "ClaimButton", {0, -90}, {320, 100}, "UI/Button/Green", "Button.Claim",
                 [panel] { panel->OnClaimButton(); });
    // The node is kept, not the Button, because OnVideoCompleted hides the whole offer when no
    // second video is available.
    panel->claimAndSeeAnother =
        ActionButton(panel->claimWindow, "ClaimAndSeeAnother", {0, -220}, {420, 100}, "UI/Button/Blue",
                     "GemRewarded.ClaimAndSeeAnother", [panel] { panel->OnClaimAndSeeAnotherButton(); })
            ->GetNode();
    panel->claimWindow->SetActive(false);

    CloseButton(window, [panel] { panel->Close(); });
    node->SetActive(false);
    return panel;
}

std::shared_ptr<const engine::AnimationClip> EnvelopeClip(std::string name) {
    return std::make_shared<engine::AnimationClip>(std::move(name), kEnvelopeSeconds, false);
}

WelcomeBackPanel* BuildWelcomeBack(engine::Node* root, const ContentDatabase& content) {
    engine::Node* window = nullptr;
    engine::Node* node = Popup(root, "WelcomeBackPanel", {620, 760}, "", window);
    auto* panel = node->AddComponent<WelcomeBackPanel>();
    panel->welcomeBack = content.Get<DailyLoginReward>("WelcomeBack.Reward");
    panel->welcomeBackPlus = content.Get<DailyLoginReward>("WelcomeBack.PlusReward");
    // The header's title is the window's own text, set at each step.
    if (engine::Node* title = window->Find("Header/Title")) panel->welcomeTitle = title->GetComponent<engine::Text>();
    engine::Node* envelope = Picture(window, "Envelope", {0, 100}, {260, 260}, "Gifts/Envelope");
    auto* clips =
        envelope->AddComponent<engine::AnimationPlayer>(std::vector<std::shared_ptr<const engine::AnimationClip>>{
            EnvelopeClip("OpenEnvelope_animation"), EnvelopeClip(WelcomeBackPanel::kCloseClip)});
    // The default is chosen by name, so the string must equal the one given to EnvelopeClip above.
    clips->SetDefaultClip("OpenEnvelope_animation");
    panel->envelopeAnimation = clips;
    panel->welcomeDesc = Caption(window, "Desc", {0, -110}, {540, 130}, "", 30, kInk, false);
    // No action is passed, so the button gets no ButtonClick here; the panel receives the Button
    // itself.
    panel->claimButton =
        ActionButton(window, "ClaimButton", {0, -270}, {320, 100}, "UI/Button/Green", "Button.Claim", nullptr);
    CloseButton(window, [panel] { panel->ClosePanel(); });
    node->SetActive(false);
    return panel;
}

CrossPromoPanel* BuildCrossPromo(engine::Node* root, const ContentDatabase& content) {
    engine::Node* window = nullptr;
    engine::Node* node = Popup(root, "CrossPromoPanel", {620, 760}, "CrossPromo.Title", window);
    auto* panel = node->AddComponent<CrossPromoPanel>();
    // Without the identifiers storeUrl stays empty; IsStoreAddress refuses an empty string, so the
    // button then only logs a warning.
    if (const GameIDsSO* ids = content.Get<GameIDsSO>("GameIDs")) panel->storeUrl = ids->CrossPromoStoreUrl();
    Picture(window, "Picture", {0, 100}, {460, 300}, "Gifts/CrossPromo");
    Caption(window, "Desc", {0, -110}, {540, 110}, "CrossPromo.Desc", 30);
    ActionButton(window, "PlayButton", {0, -260}, {360, 100}, "UI/Button/Green", "CrossPromo.Button",
                 [panel] { panel->OnCrossPromoBtnClick(); });
    CloseButton(window, [panel] { panel->ClosePanel(); });
    node->SetActive(false);
    return panel;
}

// A bare node with no blocker, panel or closer, and unlike the others it is left active.
SecondSessionRewardPanel* BuildSecondSession(engine::Node* root, const ContentDatabase& content) {
    auto* node = engine::RectTransform::Create("SecondSessionReward", root)->GetNode();
    auto* panel = node->AddComponent<SecondSessionRewardPanel>();
    panel->reward = content.Get<DailyLoginReward>("SecondSession.Reward");
    return panel;
}

}  // namespace

namespace GiftWindows {

// Meant to run once per interface: a second call would create the windows again and enter them in
// the steps a second time.
void Build(engine::Node* interfaceRoot, WorldInterface& ui, const ContentDatabase& content) {
    const GameSettingsSO* settings = content.Get<GameSettingsSO>("GameSettings");
    const AdsPlacementSO* placements = settings ? settings->AdsPlacement() : nullptr;

    WelcomeBackPanel* welcomeBack = BuildWelcomeBack(interfaceRoot, content);
    SecondSessionRewardPanel* secondSession = BuildSecondSession(interfaceRoot, content);
    CrossPromoPanel* crossPromo = BuildCrossPromo(interfaceRoot, content);
    CoinChestPanel* coinChest = BuildCoinChest(interfaceRoot, placements);
    MisteryGiftPanel* misteryGift = BuildMisteryGift(interfaceRoot, placements);
    GemRewardedPanel* gemRewarded = BuildGemRewarded(interfaceRoot, placements);

    auto* grants = interfaceRoot->AddComponent<MapGiftGrants>();
    // OnGiveGems belongs to the panel object, so the grants need the panel itself; the chest's
    // OnGiveCoins is static and needs no such reference.
    grants->gemRewardedPanel = gemRewarded;

    // The returning-player windows lead every step; each step ends with one of the rewarded gifts. The cross
    // promotion waits for the third arrival of a run, so that the first one after the launch opens the restaurant.
    while (static_cast<int>(ui.windows.size()) < kSteps) ui.windows.push_back(GameWindowStep{});
    // The step number indexes this list, so it needs at least kSteps entries: step 0 ends with the
    // coin chest, step 1 with the mystery gift, step 2 with the gem video.
    const std::vector<engine::Component*> gifts = {coinChest, misteryGift, gemRewarded};
    for (int s = 0; s < kSteps; ++s) {
        std::vector<engine::Component*>& step = ui.windows[s].windows;
        // Inserted at the front so that windows already in the step come after these two, and the
        // additions below come after those.
        step.insert(step.begin(), {welcomeBack, secondSession});
        // The promotion goes before the gift because its EndFlux is false and lets the chain go
        // on, while the coin chest and the gem video end the chain once they join it; behind one
        // of those it would not be reached.
        if (s == kCrossPromoStep) step.push_back(crossPromo);
        step.push_back(gifts[s]);
    }
}

}  // namespace GiftWindows
