// The boost widgets' templates.
#include "ui/boosts/boost_templates.h"

#include <string>
#include <utility>

#include "core/auto_localizing_text.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "data/content/content_database.h"
#include "data/content/power_up_prices_so.h"
#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_pause_button.h"
#include "ui/boosts/boost_purchase_button.h"
#include "ui/boosts/boost_store_page.h"
#include "ui/boosts/boost_unlock_bubble_events.h"
#include "ui/boosts/boost_usage_button.h"
#include "ui/boosts/buy_boost_panel.h"
#include "ui/common/balance_banner_template.h"
#include "ui/widget_builders.h"

namespace BoostTemplates {

namespace {
using engine::Vec2;

using WidgetBuilders::Box;
using WidgetBuilders::Button;
using WidgetBuilders::Caption;
using WidgetBuilders::KeyCaption;
using WidgetBuilders::kInk;
using WidgetBuilders::Picture;
// The order here is the left-to-right order of both toggle rows. Their loops count to three by
// hand, so a change in length must be made there as well.
constexpr POWERUPS kToggled[] = {POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK, POWERUPS::NO_BURN};

// One toggle: its picture, count and state ring when usable, a lock when not, and its unlock bubble above it.
template <class Toggle>
Toggle* AddToggle(engine::Node* row, POWERUPS boost, const PowerUpPricesSO* prices, Vec2 at,
                  const std::string& named = {}) {
    // Without a given name the node takes the boost's product name.
    const std::string name = named.empty() ? PowerupNames()[static_cast<size_t>(boost)] : named;
    engine::Node* node = Box(row, name, at, {120, 120});
    node->AddComponent<engine::Image>()->sprite = "UI/Button/Round";
    node->AddComponent<engine::Button>();
    auto* toggle = node->AddComponent<Toggle>();
    // The click sits on the same node as the toggle, so the captured pointer and the button belong
    // to one object.
    node->AddComponent<engine::ButtonClick>([toggle] { toggle->UseBoost(); });
    toggle->boost = boost;
    toggle->powerupDetails = prices;
    toggle->usedBoost = "UI/Ring";
    toggle->unusedBoost = "UI/Ring/Back";
    // The usable and locked looks are two groups of equal size in the same place; the toggle shows
    // one and hides the other, so anything meant for only one state belongs inside its group.
    toggle->usableBoost = Box(node, "Usable", {0, 0}, {120, 120});
    Picture(toggle->usableBoost, "Icon", BoostPicture(static_cast<int>(boost)), {0, 6}, {86, 86});
    // The ring starts with the unused picture, matching unusedBoost above, until the toggle
    // updates its state. It is 124 wide against the button's 120, so it frames the button.
    toggle->usableState = Picture(toggle->usableBoost, "State", "UI/Ring/Back", {0, 0}, {124, 124});
    engine::Node* count = Box(toggle->usableBoost, "Count", {40, -44}, {54, 40});
    count->AddComponent<engine::Image>()->sprite = "UI/Panel/Header";
    toggle->amountLeft = Caption(count, "Text", {0, 0}, {54, 40}, 24, engine::Color::White(), "0");
    toggle->lockedBoost = Box(node, "Locked", {0, 0}, {120, 120});
    Picture(toggle->lockedBoost, "Lock", "UI/Icon/Lock", {0, 0}, {70, 70});
    engine::Node* bubble = Box(node, "UnlockBubble", {0, 120}, {260, 110});
    toggle->unlockBubble = bubble;
    auto* bubbleImage = bubble->AddComponent<engine::Image>();
    bubbleImage->sprite = "UI/Bubble";
    // The bubble is only a notice; as a raycast target its picture would take taps meant for what
    // lies beneath it.
    bubbleImage->raycastTarget = false;
    toggle->unlockBubbleText = Caption(bubble, "Text", {0, 0}, {240, 96}, 20);
    auto* animator = bubble->AddComponent<engine::Animator>(Animations().Controller("BoostBubble"));
    // Unscaled time keeps the bubble's animation moving while game time is stopped, as its
    // real-time closing does in the pause window.
    animator->updateMode = engine::AnimationUpdateMode::UnscaledTime;
    // Sits beside the animator on the bubble's node; BoostPauseButton hands itself to it in Awake.
    toggle->bubbleEventHandler = bubble->AddComponent<BoostUnlockBubbleEvents>();
    bubble->SetActive(false);
    return toggle;
}
}  // namespace

// Reads the animation file on first use and returns the same library to every caller, so
// controllers taken from it share one copy. After a failed read the flag stays false: the error is
// logged, the library is still returned, and the next call tries again.
const engine::AnimationLibrary& Animations() {
    static engine::AnimationLibrary library;
    static bool loaded = false;
    if (!loaded) {
        loaded = library.LoadFile("animation/boosts.json");
        if (!loaded) Log::Error("The boost and upgrade animations could not be read from animation/boosts.json");
    }
    return library;
}

namespace {
// Returns a reference to the pointer, so Register can replace what RegisteredPrices later reads.
// It is null until a price list is registered.
const PowerUpPricesSO*& Registered() {
    static const PowerUpPricesSO* prices = nullptr;
    return prices;
}
}  // namespace

// Keeps the first price list found and ignores others. With null content or no list it stores
// null, which also clears an earlier registration. The list is not owned here, so the content has
// to outlive its use.
void Register(const ContentDatabase* content) {
    auto all = content ? content->All<PowerUpPricesSO>() : std::vector<PowerUpPricesSO*>{};
    Registered() = all.empty() ? nullptr : all.front();
}

const PowerUpPricesSO* RegisteredPrices() {
    return Registered();
}

// The table is indexed by the boost's enum number, so its order must follow POWERUPS, and a new
// kind needs its entry at the matching place. Index 3, for example, gives the instant-cook
// picture.
const char* BoostPicture(int kind) {
    static const char* const pictures[] = {"Rewards/Time",        "Rewards/Customers", "Rewards/CoinsMultiplier",
                                           "Rewards/InstantCook", "Rewards/NoBurn",    "Rewards/Freeze",
                                           "Rewards/SecondChance"};
    // An index outside the kinds gives an empty name instead of reading past the table.
    return kind >= 0 && kind < kPowerupCount ? pictures[kind] : "";
}

// Builds the shared toggle and adds a star badge that only the pre-level version has. The badge
// starts hidden, so a boost is not marked as recommended until something switches it on.
BoostUsageButton* AddUsageToggle(engine::Node* parent, POWERUPS boost, const PowerUpPricesSO* prices, Vec2 at,
                                 const std::string& name) {
    auto* toggle = AddToggle<BoostUsageButton>(parent, boost, prices, at, name);
    toggle->recommendedBoost = Box(toggle->GetNode(), "Recommended", {44, 44}, {44, 44});
    Picture(toggle->recommendedBoost, "Star", "UI/Icon/Star", {0, 0}, {44, 44});
    toggle->recommendedBoost->SetActive(false);
    return toggle;
}

engine::Node* AddUsageToggles(engine::Node* parent, const PowerUpPricesSO* prices, Vec2 at) {
    engine::Node* row = Box(parent, "Boosts", at, {440, 130});
    // The offsets come out as -150, 0 and 150. Toggles 120 wide then stand 30 apart and take 420
    // of the row's 440.
    for (int i = 0; i < 3; ++i) AddUsageToggle(row, kToggled[i], prices, {(i - 1) * 150.0f, 0});
    return row;
}

engine::Node* AddPauseToggles(engine::Node* parent, const PowerUpPricesSO* prices, Vec2 at) {
    engine::Node* row = Box(parent, "Boosts", at, {440, 130});
    // Same spacing as the pre-level row, but with the pause window's toggle type. No name is
    // passed, so each node is called after its boost.
    for (int i = 0; i < 3; ++i) AddToggle<BoostPauseButton>(row, kToggled[i], prices, {(i - 1) * 150.0f, 0});
    return row;
}

// Builds the whole window under the parent and returns its panel component, which sits on the
// window's root node. The buttons capture that panel, so they work only as long as the window
// exists.
BuyBoostPanel* BuildBuyBoostWindow(engine::Node* parent, const PowerUpPricesSO* prices) {
    engine::Node* window =
        Box(parent, "BuyBoostPanel", {0, 0}, {engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
    window->AddComponent<engine::Image>()->sprite = "UI/Overlay";
    window->AddComponent<engine::Button>();  // the shade: a tap on it goes nowhere
    auto* panel = window->AddComponent<BuyBoostPanel>();
    panel->powerUpPrices = prices;
    // The names come from BoostPicture, so this window shows the same picture for a boost as the
    // toggles and the store tiles do.
    panel->addTime = BoostPicture(static_cast<int>(POWERUPS::TIME));
    panel->addCustomers = BoostPicture(static_cast<int>(POWERUPS::CUSTOMERS));
    panel->extraChance = BoostPicture(static_cast<int>(POWERUPS::SECOND_CHANCE));
    panel->noBurn = BoostPicture(static_cast<int>(POWERUPS::NO_BURN));
    panel->instantCook = BoostPicture(static_cast<int>(POWERUPS::INSTANT_COOK));
    panel->coinMultiplier = BoostPicture(static_cast<int>(POWERUPS::MULTIPLY_COINS));
    engine::Node* box = Box(window, "Panel", {0, 0}, {560, 560});
    box->AddComponent<engine::Image>()->sprite = "UI/Panel";
    engine::Node* header = Box(box, "Header", {0, 250}, {480, 84});
    header->AddComponent<engine::Image>()->sprite = "UI/Panel/Header";
    panel->tittleText = Caption(header, "Title", {0, 0}, {450, 76}, 34, engine::Color::White());
    // Starts without a picture, since the boost on offer is not known while the window is being
    // built.
    panel->boostIcon = Picture(box, "Boost", "", {0, 90}, {170, 170});
    KeyCaption(box, "Description", "BuyBoost.Description", {0, -40}, {480, 60}, 26);
    panel->balanceBanner = BuildBalanceBanner(box, {0, -100});
    engine::Node* buy =
        Button(box, "BuyButton", {0, -185}, {300, 96}, "UI/Button/Green", [panel] { panel->BuyBoost(); });
    Picture(buy, "Gem", "UI/Icon/Gem", {-90, 0}, {56, 56});
    panel->buyQuantityText = Caption(buy, "Price", {30, 0}, {180, 80}, 36, engine::Color::White(), "0");
    Button(box, "CloseButton", {250, 250}, {76, 76}, "UI/Button/Close", [panel] { panel->CloseWindow(); });
    // Hidden only once everything is in place; whoever opens the window has to activate its node.
    window->SetActive(false);
    return panel;
}

BoostStorePage* BuildBoostStorePage(engine::Node* parent, const PowerUpPricesSO* prices) {
    // The store component goes on a holder that stays active, and only the page below it is
    // switched. On a hidden node its Awake would not run, and the toggles' requests would find no
    // listener.
    auto* holderRect = engine::Stretch(parent, "BoostStore");
    auto* store = holderRect->GetNode()->AddComponent<BoostStorePage>();
    store->powerUpPrices = prices;
    engine::Node* page = engine::Stretch(holderRect->GetNode(), "Page")->GetNode();
    page->AddComponent<engine::Image>()->sprite = "UI/Overlay";
    page->AddComponent<engine::Button>();  // the shade
    store->page = page;
    engine::Node* box = Box(page, "Panel", {0, -20}, {660, 1060});
    box->AddComponent<engine::Image>()->sprite = "UI/Panel";
    engine::Node* header = Box(box, "Header", {0, 500}, {480, 84});
    header->AddComponent<engine::Image>()->sprite = "UI/Panel/Header";
    KeyCaption(header, "Title", "Shop.Boosts", {0, 0}, {450, 76}, 36, engine::Color::White());
    Button(box, "CloseButton", {300, 500}, {76, 76}, "UI/Button/Close", [store] { store->CloseStore(); });
    // Without a price list every kind gets a tile; with one, the tiles stop at its length. A list
    // of 5 gives 5 tiles, and a list longer than kPowerupCount is cut there, which also keeps the
    // name and picture lookups in range.
    const int kinds = prices ? static_cast<int>(prices->Powerups().size()) : kPowerupCount;
    for (int i = 0; i < kinds && i < kPowerupCount; ++i) {
        const std::string name = PowerupNames()[static_cast<size_t>(i)];
        // Tiles are 124 high and 132 apart, which leaves a gap of 8: the first is at 400, the
        // second at 268, the third at 136.
        engine::Node* tile = Box(box, name, {0, 400.0f - 132.0f * static_cast<float>(i)}, {620, 124});
        auto* background = tile->AddComponent<engine::Image>();
        background->sprite = "UI/Panel/Dark";
        auto* button = tile->AddComponent<BoostPurchaseButton>();
        // Has to be on the tile's own node, because BoostPurchaseButton::Awake looks for its
        // animator there; without one, Rewarded plays no animation.
        tile->AddComponent<engine::Animator>(Animations().Controller("BoostTile"));
        button->background = background;
        // The lock and the boost picture share one place. They are put in opposite lists below, so
        // a tile shows one or the other.
        button->lockIcon = Picture(tile, "Lock", "UI/Icon/Lock", {-250, 0}, {70, 70});
        engine::Image* picture = Picture(tile, "Boost", BoostPicture(i), {-250, 0}, {96, 96});
        button->powerupName = Caption(tile, "Name", {-40, 30}, {300, 44}, 28, engine::Color::White());
        button->youHave = Caption(tile, "YouHave", {-40, -24}, {300, 40}, 22, engine::Color::White());
        button->amountToGive = Caption(tile, "Amount", {-185, -42}, {70, 36}, 24, engine::Color::White());
        // Shares its place with the owned count, as the unlock level does with the buy button; the
        // two lists below keep each pair from showing together.
        button->unlockResturant = Caption(tile, "UnlockRestaurant", {-40, -24}, {300, 40}, 22, engine::Color::White());
        button->unlockLevel = Caption(tile, "UnlockLevel", {200, 0}, {160, 60}, 28, engine::Color::White());
        engine::Node* buy =
            Button(tile, "BuyButton", {200, 0}, {170, 84}, "UI/Button/Green", [button] { button->BuyThis(); });
        Picture(buy, "Gem", "UI/Icon/Gem", {-50, 0}, {48, 48});
        button->price = Caption(buy, "Price", {20, 0}, {100, 70}, 30, engine::Color::White(), "0");
        // Both buttons call BuyThis, which gives the free pack only in claim mode, so the mode and
        // not the pressed button decides whether gems are spent. ClaimMode shows one button and
        // hides the other.
        engine::Node* claim =
            Button(tile, "ClaimButton", {200, 0}, {170, 84}, "UI/Button/Yellow", [button] { button->BuyThis(); });
        KeyCaption(claim, "Label", "Button.Claim", {0, 0}, {160, 70}, 28, engine::Color::White());
        claim->SetActive(false);
        button->buyButton = buy;
        button->claimButton = claim;
        engine::Node* info =
            Button(tile, "InfoButton", {-205, 40}, {40, 40}, "UI/Disc", [button] { button->ShowInfoPanel(); });
        Caption(info, "Text", {0, 0}, {44, 44}, 28, kInk, "i");
        button->infoPanel = Box(tile, "InfoPanel", {0, 0}, {600, 110});
        button->infoPanel->AddComponent<engine::Image>()->sprite = "UI/Bubble";
        button->infoPanelText = Caption(button->infoPanel, "Text", {0, 0}, {580, 100}, 22);
        button->infoPanel->SetActive(false);
        // Shown when unlocked, hidden when locked. The name is in neither list because a locked
        // tile replaces its text with question marks; the claim button is left out because
        // ClaimMode controls it.
        button->toDeactivateOnLocked = {picture->GetNode(), button->youHave->GetNode(), button->amountToGive->GetNode(),
                                        buy, info};
        button->toActivateOnLocked = {button->lockIcon->GetNode(), button->unlockResturant->GetNode(),
                                      button->unlockLevel->GetNode()};
        // Tiles must be added in kind order: InitializeStore gives tile i the price entry i, and
        // the tile casts that same index to its boost.
        store->boostButtons.push_back(button);
    }
    // Only the page is hidden; OpenBoosts shows it again.
    page->SetActive(false);
    return store;
}

}  // namespace BoostTemplates
