// The popup layer as the game builds it: five popups on one overlay canvas, each a dimmed full-screen blocker
// whose first child is its window, and the row a rewards popup shows per received item. Static labels are
// localization keys; the buttons' reveal is driven by an animator whose states call the row's operations.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/auto_localizing_text.h"
#include "core/game_sounds.h"
#include "core/pop_up_manager.h"
#include "core/widgets/reward_element.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"

namespace {

using engine::Vec2;

constexpr engine::Color kInk{0.35f, 0.23f, 0.12f, 1};  // dark brown on the light panels
// Length of each clip in the buttons' animator. The clip's one event sits at 0, so the row changes
// as a state is entered, not after this time.
constexpr float kRevealSeconds = 0.25f;

// The sprites of the rewards by reward index (index 0, the coins, takes the current world's coin).
const std::vector<std::string> kRewardSprites = {
    "",
    "Rewards/Gems",
    "Rewards/Hearts",
    "Rewards/Time",
    "Rewards/Customers",
    "Rewards/CoinsMultiplier",
    "Rewards/InstantCook",
    "Rewards/NoBurn",
    "Rewards/Cake",
    "Rewards/Freeze",
    "Rewards/InfiniteLives",
    "Rewards/SecondChance",
};

// The claim and double buttons' row: hidden until the popup's buttons animator reveals it.
class RewardButtonsRow : public engine::Component {
public:
    // Both references are filled by BuildRewardsPopUp after the component is added, so Awake must
    // not use them; it only registers handlers.
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Node> doubleButton;

protected:
    // The message names must match, letter for letter, the ones RewardButtonsController gives its
    // clips. The animator sits on the same node as this component.
    void Awake() override {
        OnMessage("HideButtons", [this] { Reveal(false); });
        OnMessage("ShowButtons", [this] { Reveal(true); });
        // The doubled reward has been seen: the offer is over.
        OnMessage("DoubleSeen", [this] {
            // Only the double button goes; the claim button stays usable. Reveal does not bring it
            // back, since it changes the group and not the button's node.
            if (doubleButton) doubleButton->SetActive(false);
        });
    }

private:
    // Alpha alone would leave invisible buttons that still take taps, so all three group settings
    // change together. The node stays active, and with it the animator it carries.
    void Reveal(bool shown) {
        engine::CanvasGroup* row = group.Get();
        if (!row) return;
        row->SetAlpha(shown ? 1 : 0);
        row->interactable = shown;
        row->blocksRaycasts = shown;
    }
};

// With localized set, the text is a localization key and AutoLocalizingText joins the caption on
// the same node. Texts written at run time are built with an empty string and without that
// component.
engine::Text* AddText(engine::RectTransform* rt, std::string text, float size, engine::Color color,
                      bool localized = false) {
    auto* label = engine::AddCaption(rt, std::move(text), size, color);
    if (localized) rt->GetNode()->AddComponent<AutoLocalizingText>();
    return label;
}

// The image and the button share one node, so callers reach it through GetNode() to add children.
// No click listener is attached here; the caller or PopUpManager does that.
engine::Button* AddButton(engine::Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                          std::string sprite) {
    auto* rt = Place(parent, std::move(name), anchor, position, size);
    AddImage(rt, std::move(sprite));
    return rt->GetNode()->AddComponent<engine::Button>();
}

engine::Button* AddLabelledButton(engine::Node* parent, std::string name, Vec2 anchor, Vec2 position,
                                  std::string sprite, std::string key) {
    engine::Button* button = AddButton(parent, std::move(name), anchor, position, {240, 96}, std::move(sprite));
    AddText(Stretch(button->GetNode(), "Label", {12, 8}), std::move(key), 34, engine::Color::White(), true);
    return button;
}

// Anchored to the window's top right corner, so the button keeps its place there when the window's
// height changes, as the message window's does.
engine::Button* AddCloseButton(engine::Node* window) {
    return AddButton(window, "CloseButton", {1, 1}, {-36, -36}, {80, 80}, "UI/Button/Close");
}

// A hidden popup: the dimmed blocker over the whole screen, and its window as first child.
engine::RectTransform* AddPopUp(engine::Node* layer, std::string name, Vec2 windowSize,
                                engine::Ref<engine::Node>& popup) {
    auto* blocker = Stretch(layer, std::move(name));
    AddImage(blocker, "UI/Overlay");
    engine::Node* node = blocker->GetNode();
    // Written through the reference, so the manager's field holds the blocker, the node that is
    // switched on and off, while the caller gets the window to fill.
    popup = node;
    // Hidden before anything is added, so the content is built under an inactive node and a new
    // layer starts with no popup showing.
    node->SetActive(false);
    auto* window = Place(node, "Window", {0.5f, 0.5f}, {0, 0}, windowSize);
    AddImage(window, "UI/Panel");
    return window;
}

// Returns the title text, not the header, because the manager writes it for the message and
// rewards popups. The top anchor keeps the header on the upper edge whatever the window's height.
engine::Text* AddHeader(engine::Node* window, std::string text, bool localized) {
    auto* header = Place(window, "Header", {0.5f, 1}, {0, -70}, {480, 96});
    AddImage(header, "UI/Panel/Header");
    return AddText(Stretch(header->GetNode(), "Title", {16, 6}), std::move(text), 38, engine::Color::White(),
                   localized);
}

// The clip carries a single event and moves nothing itself; the visible change is made by the
// RewardButtonsRow handler that the message names.
std::shared_ptr<const engine::AnimationClip> Reveal(std::string name, std::string message) {
    return std::make_shared<engine::AnimationClip>(std::move(name), kRevealSeconds, false,
                                                   std::vector<engine::AnimationEvent>{{0, std::move(message)}});
}

// Reset hides the buttons, Activate shows them (with the double button when "Double"), RewardedSeen ends the
// double offer.
std::shared_ptr<const engine::AnimatorController> RewardButtonsController() {
    // A reward with a double offer goes: Reset enters Hidden, Double is set to true, Activate
    // enters ShownDouble, and RewardedSeen removes the double button. Without the offer Double is
    // false and Activate enters Shown.
    auto controller = std::make_shared<engine::AnimatorController>("RewardButtons");
    controller->AddTrigger("Reset").AddTrigger("Activate").AddTrigger("RewardedSeen").AddBool("Double");
    controller->AddState("Hidden", Reveal("ButtonsHidden", "HideButtons"));
    controller->AddState("Shown", Reveal("ButtonsShown", "ShowButtons"));
    controller->AddState("ShownDouble", Reveal("ButtonsShownDouble", "ShowButtons"));
    controller->AddState("RewardedSeen", Reveal("ButtonsRewardedSeen", "DoubleSeen"));
    // To itself too, so that a Reset fired while hidden is used up and cannot hide the buttons later.
    controller->AddTransition(std::string(engine::AnimatorController::kAnyState), "Hidden")
        .When("Reset")
        .canTransitionToSelf = true;
    // Reachable from every state and not tied to Double. Once there, Activate has no transition to
    // follow; only Reset leads back to Hidden and from there to the shown states.
    controller->AddTransition(std::string(engine::AnimatorController::kAnyState), "RewardedSeen")
        .When("RewardedSeen")
        .canTransitionToSelf = true;
    // Both ways out need Hidden as the current state, and Double must hold its value before
    // Activate fires. The two conditions are opposites, so one of them always fits. Both states
    // send the same ShowButtons, so neither switches the double button's node on.
    controller->AddTransition("Hidden", "ShownDouble").When("Activate").When("Double");
    controller->AddTransition("Hidden", "Shown").When("Activate").When("Double", engine::AnimatorConditionMode::IfNot);
    return controller;
}

// Starts at the height for an empty description; generalPopupWindow is kept so that the height can
// follow the text. Title and description are not localized here because PromptPopUp is given
// finished texts.
void BuildMessagePopUp(engine::Node* layer, PopUpManager* manager) {
    auto* window = AddPopUp(layer, "PopUp", {600, PopUpManager::MessageHeight(0)}, manager->popUp);
    manager->generalPopupWindow = window;
    manager->title = AddHeader(window->GetNode(), "", false);
    // The description takes what the header and the button leave, so a taller window gives it more lines.
    auto* descRect = Stretch(window->GetNode(), "Desc", {40, 150});
    // Positive y is up, so this moves the text 10 units towards the header and away from the
    // accept button.
    descRect->SetAnchoredPosition({0, 10});
    manager->desc = AddText(descRect, "", 32, kInk);
    manager->acceptButton =
        AddLabelledButton(window->GetNode(), "AcceptButton", {0.5f, 0}, {0, 80}, "UI/Button/Green", "Button.Accept");
    manager->closeButton = AddCloseButton(window->GetNode());
}

void BuildRewardsPopUp(engine::Node* layer, PopUpManager* manager) {
    auto* window = AddPopUp(layer, "RewardsPopUp", {640, 640}, manager->rewardsPopUp);
    manager->rewardsPopUpWindow = window;
    manager->rewardsTitle = AddHeader(window->GetNode(), "", false);

    auto* content = Place(window->GetNode(), "Content", {0.5f, 1}, {0, -280}, {560, 300});
    auto* grid = content->GetNode()->AddComponent<engine::GridLayoutGroup>();
    // Same size as the root of BuildRewardElement; change both together. Four columns take 4 * 120
    // + 3 * 16 = 528 of the 560 width and two rows 2 * 140 + 16 = 296 of the 300 height, so eight
    // cells fit the content area.
    grid->cellSize = {120, 140};
    grid->spacing = {16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    manager->rewardsContent = content->GetNode();

    auto* buttons = Place(window->GetNode(), "Buttons", {0.5f, 0}, {0, 90}, {560, 110});
    engine::Node* row = buttons->GetNode();
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    // Two buttons of 240 with this gap take 504 of the row's 560. The layout group places them,
    // which is why both are created at {0, 0}.
    layout->spacing = 24;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    auto* group = row->AddComponent<engine::CanvasGroup>();
    auto* look = row->AddComponent<RewardButtonsRow>();
    look->group = group;
    auto* animator = row->AddComponent<engine::Animator>(RewardButtonsController());
    // Unscaled time keeps the reveal running when the game's time scale is zero.
    animator->updateMode = engine::AnimationUpdateMode::UnscaledTime;
    manager->buttonsAnimator = animator;
    manager->claimButton =
        AddLabelledButton(row, "ClaimButton", {0.5f, 0.5f}, {0, 0}, "UI/Button/Green", "Button.Claim");
    manager->doubleButton =
        AddLabelledButton(row, "DoubleButton", {0.5f, 0.5f}, {0, 0}, "UI/Button/Yellow", "Button.Double");
    // Set last because the button is created as a child of the row, after the row's component.
    look->doubleButton = manager->doubleButton->GetNode();

    // The order must match the counts given to PromptRewardPopUp: twelve entries for twelve
    // counts, coins first and gems second.
    manager->rewardSprites = kRewardSprites;
    manager->rewardSfx = GameSounds::Clip(GameSounds::kReward);
}

void BuildPayWithGemsPopUp(engine::Node* layer, PopUpManager* manager) {
    auto* window = AddPopUp(layer, "PayWithGemsPopUp", {600, 600}, manager->payWithGemsPopUp);
    engine::Node* w = window->GetNode();
    AddHeader(w, "PayWithGems.Title", true);
    AddText(Place(w, "Desc", {0.5f, 1}, {0, -170}, {520, 70}), "PayWithGems.Desc", 30, kInk, true);

    // Both coin icons start without a sprite, since the picture depends on the current world,
    // which the manager learns from its Host.
    manager->totalCoinsIcon = AddImage(Place(w, "TotalCoinsIcon", {0.5f, 1}, {-120, -270}, {72, 72}), "");
    manager->totalCoins = AddText(Place(w, "TotalCoins", {0.5f, 1}, {40, -270}, {240, 72}), "", 40, kInk);
    AddText(Place(w, "YouHave", {0.5f, 1}, {-60, -360}, {240, 60}), "Label.YouHave", 28, kInk, true);
    manager->coinAmountIcon = AddImage(Place(w, "CoinAmountIcon", {0.5f, 1}, {90, -360}, {56, 56}), "");
    manager->coinAmount = AddText(Place(w, "CoinAmount", {0.5f, 1}, {190, -360}, {140, 60}), "", 30, kInk);

    // Built without a label because its face is a gem icon and a price, not a localized word; both
    // are anchored to the button's left edge.
    manager->payButton = AddButton(w, "PayButton", {0.5f, 0}, {0, 90}, {240, 96}, "UI/Button/Green");
    engine::Node* pay = manager->payButton->GetNode();
    AddImage(Place(pay, "GemIcon", {0, 0.5f}, {56, 0}, {60, 60}), "UI/Icon/Gem");
    manager->gemAmount =
        AddText(Place(pay, "GemAmount", {0, 0.5f}, {150, 0}, {130, 80}), "", 40, engine::Color::White());
    manager->payCloseButton = AddCloseButton(w);
}

void BuildOfferPopUps(engine::Node* layer, PopUpManager* manager) {
    auto* offer = AddPopUp(layer, "OfferPopUp", {640, 720}, manager->offerPopUp);
    manager->offerPopUpWindow = offer;
    AddHeader(offer->GetNode(), "Bundles.SpecialOfferTitle", true);
    // The offers are empty holders, centred 150 to either side. At 260 wide they span 560 of the
    // window's 640 and leave 40 between them.
    manager->firstOffer = Place(offer->GetNode(), "FirstOffer", {0.5f, 0.5f}, {-150, -20}, {260, 360})->GetNode();
    manager->secondOffer = Place(offer->GetNode(), "SecondOffer", {0.5f, 0.5f}, {150, -20}, {260, 360})->GetNode();
    // Wired here because the manager has no field for this button. The raw manager pointer holds
    // because the manager sits on the root of the tree that contains the button. The click takes
    // the common close path, which does nothing while a close runs.
    AddCloseButton(offer->GetNode())->GetNode()->AddComponent<engine::ButtonClick>([manager] {
        manager->OnOutsidePopUpClick();
    });

    auto* bundle = AddPopUp(layer, "BundlePopUp", {640, 720}, manager->bundlePopUp);
    AddHeader(bundle->GetNode(), "Bundles.SpecialOfferTitle", true);
    manager->bundle = Place(bundle->GetNode(), "Bundle", {0.5f, 0.5f}, {0, -20}, {520, 400})->GetNode();
    AddCloseButton(bundle->GetNode())->GetNode()->AddComponent<engine::ButtonClick>([manager] {
        manager->OnOutsidePopUpClick();
    });
}

std::unique_ptr<engine::Node> BuildLayer() {
    auto root = std::make_unique<engine::Node>("PopUpManager");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = PopUpManager::kLayerSortOrder;
    // Off until the manager shows a popup and switches the layer on.
    canvas->SetEnabled(false);
    // Must exist before the builders run, since each of them writes its references into it.
    auto* manager = root->AddComponent<PopUpManager>();
    manager->overlayCanvas = canvas;
    // In drawing order; the message popup comes last so that it shows over a popup still closing.
    BuildOfferPopUps(root.get(), manager);
    BuildPayWithGemsPopUp(root.get(), manager);
    BuildRewardsPopUp(root.get(), manager);
    BuildMessagePopUp(root.get(), manager);
    return root;
}

// Icon and quantity are left empty for the manager to fill per received item. The aspect is
// preserved so that sprites of other shapes are not stretched to the square icon.
std::unique_ptr<engine::Node> BuildRewardElement() {
    auto root = std::make_unique<engine::Node>("RewardElement");
    auto* rt = root->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({120, 140});
    auto* element = root->AddComponent<RewardElement>();
    element->icon = AddImage(Place(root.get(), "Icon", {0.5f, 1}, {0, -50}, {96, 96}), "");
    element->icon->preserveAspect = true;
    element->quantityText = AddText(Place(root.get(), "Quantity", {0.5f, 0}, {0, 22}, {120, 44}), "", 32, kInk);
    return root;
}

}  // namespace

// Must run before either path is instantiated. The second path is also the default of
// rewardElementTemplate, so the layer needs both registrations to show rewards.
void PopUpManager::RegisterTemplates() {
    engine::Resources::RegisterTemplate(std::string(kTemplatePath), BuildLayer);
    engine::Resources::RegisterTemplate(std::string(kRewardElementPath), BuildRewardElement);
}
