// The upgrades sections' templates.
#include "ui/worldmap/upgrades/upgrades_templates.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/auto_localizing_text.h"
#include "core/game_sounds.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_templates.h"
#include "ui/widget_builders.h"
#include "ui/worldmap/restaurant_panel_controller.h"
#include "ui/worldmap/upgrades/restaurant_upgradable_details.h"
#include "ui/worldmap/upgrades/restaurant_upgrades_tabs.h"
#include "ui/worldmap/upgrades/upgradable_selector.h"

namespace UpgradesTemplates {

namespace {
using engine::Vec2;

// Builds the upgrades sections' node trees in code and stores the nodes and widgets in the fields
// their components work with. Register files the item button's builder under kButtonTemplate, and
// each section carries that same path for making its buttons. AddUpgradeSections puts the tabs
// component on the panel and calls BuildSection twice, so ingredients and tools get identical but
// separate trees. Both start hidden until the tabs open one.
constexpr int kPips = 5;
using WidgetBuilders::Box;
using WidgetBuilders::Button;
using WidgetBuilders::Caption;
using WidgetBuilders::KeyCaption;
using WidgetBuilders::kInk;
using WidgetBuilders::Picture;

using BoostTemplates::Animations;

// The caller owns the returned tree. The selector's fields are raw pointers to parts of that same
// tree, so a part removed from it must be cleared in the selector too.
std::unique_ptr<engine::Node> BuildItemButton() {
    auto root = std::make_unique<engine::Node>("Upgradable");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 150});
    root->AddComponent<engine::Image>()->sprite = "UI/Panel/Dark";
    root->AddComponent<engine::Button>();
    auto* selector = root->AddComponent<UpgradableSelector>();
    root->AddComponent<engine::ButtonClick>([selector] { selector->SelectUpgrade(); });
    selector->upgradeAnim = root->AddComponent<engine::Animator>(Animations().Controller("Upgradable"));
    // Off until DrawIcon, OnEnable or UpgradeIcon turns it on; an enabled animator here is also
    // what Revealing reports. The three animators share one controller but sit on the root, the
    // frame and the icon, so selection, upgrade and idle motion are switched separately.
    selector->upgradeAnim->SetEnabled(false);
    engine::Node* frame = Box(root.get(), "Frame", {0, 0}, {150, 150});
    selector->anim = frame->AddComponent<engine::Animator>(Animations().Controller("Upgradable"));
    selector->ingredientIcon = Picture(root.get(), "Icon", "", {0, 12}, {100, 100});
    selector->idleAnim =
        selector->ingredientIcon->GetNode()->AddComponent<engine::Animator>(Animations().Controller("Upgradable"));
    selector->normalProgress = Box(root.get(), "Progress", {0, -56}, {140, 28});
    for (int k = 0; k < kPips; ++k) {
        // Centres the row on the middle pip at a step of 27: pips 0, 2 and 4 land at x -54, 0 and
        // 54. With a width of 24 the row spans -66 to 66, inside the 140 wide box.
        selector->levels.push_back(Picture(selector->normalProgress, "Pip" + std::to_string(k),
                                           selector->emptyUpgradeIcon,
                                           {(static_cast<float>(k) - (kPips - 1) / 2.0f) * 27, 0}, {24, 24}));
    }
    // Shares its place with the pips and the locked caption. DrawIcon shows one of the three at a
    // time, so a new state placed here must be switched there as well.
    selector->maxProgress = Box(root.get(), "Max", {0, -56}, {140, 30});
    KeyCaption(selector->maxProgress, "Text", "Upgrades.Max", {0, 0}, {140, 30}, 22, engine::Color::White());
    selector->lockedProgress = Box(root.get(), "Locked", {0, -56}, {140, 30});
    Caption(selector->lockedProgress, "Text", {0, 0}, {140, 30}, 22, engine::Color::White(), "???");
    // A ribbon with a word across the top: a star would read as the upgraded art's own star.
    selector->recommendedRibbon = Box(root.get(), "Ribbon", {0, 60}, {150, 32});
    Picture(selector->recommendedRibbon, "Back", "UI/Ribbon", {0, 0}, {150, 32});
    KeyCaption(selector->recommendedRibbon, "Text", "Upgrade.Recommended", {0, 0}, {144, 28}, 17,
               engine::Color::White());
    for (engine::Node* hidden : {selector->maxProgress, selector->lockedProgress, selector->recommendedRibbon})
        hidden->SetActive(false);
    return root;
}

// A bonus row: its icon, the value now, an arrow and the value at the next level.
engine::Node* BonusRow(engine::Node* parent, const std::string& name, const std::string& icon, float y,
                       engine::Text** now, engine::Text** next) {
    // Both out parameters are written without a check, so they must point to real fields; the
    // callers pass the addresses of the section's text fields. The row starts hidden, so an item
    // without this bonus needs no extra step.
    engine::Node* row = Box(parent, name, {0, y}, {460, 40});
    Picture(row, "Icon", icon, {-170, 0}, {44, 44});
    *now = Caption(row, "Now", {-60, 0}, {120, 46}, 30);
    Picture(row, "Arrow", "UI/Icon/ArrowRight", {30, 0}, {36, 36});
    *next = Caption(row, "Next", {120, 0}, {120, 46}, 30, {0.1f, 0.55f, 0.2f, 1});
    row->SetActive(false);
    return row;
}

// A maximum-level row: its icon and the value.
engine::Node* MaxRow(engine::Node* parent, const std::string& name, const std::string& icon, float y,
                     engine::Text** value) {
    // Built like BonusRow but with a single value, as there is no next level to compare with. The
    // callers reuse the bonus rows' heights of -10, -50 and -90, so a row of each kind must not
    // show together at the same height.
    engine::Node* row = Box(parent, name, {0, y}, {300, 40});
    Picture(row, "Icon", icon, {-60, 0}, {44, 44});
    *value = Caption(row, "Value", {40, 0}, {140, 46}, 30);
    row->SetActive(false);
    return row;
}

// Returns the section component, whose node belongs to the panel's tree. Positions below are
// relative to each direct parent's centre unless anchors say otherwise, so moving the details box
// moves the price and the button with it.
RestaurantUpgradableDetails* BuildSection(engine::Node* panel, const std::string& name) {
    engine::Node* node = engine::Stretch(panel, name)->GetNode();
    auto* section = node->AddComponent<RestaurantUpgradableDetails>();
    section->buttonTemplate = kButtonTemplate;
    section->tapClip = GameSounds::Clip(GameSounds::kClick);
    section->upgradeClip = GameSounds::Clip(GameSounds::kReward);
    // The grid: three buttons a row from the top of the panel.
    // The grid scrolls inside its window: three buttons a row, two rows in sight.
    engine::Node* scrollNode = engine::Place(node, "Scroll", {0.5f, 0.5f}, {0, 125}, {480, 320})->GetNode();
    section->scroll = scrollNode->AddComponent<engine::ScrollRect>();
    section->scroll->horizontal = false;
    auto* viewport = engine::Stretch(scrollNode, "Viewport");
    viewport->GetNode()->AddComponent<engine::RectMask>();
    viewport->GetNode()->AddComponent<engine::Image>()->color = engine::Color::Clear();  // catches the drags
    section->viewport = viewport->GetNode();
    auto* content = engine::RectTransform::Create("Grid", viewport->GetNode());
    // Anchor and pivot both sit at the top centre, so a taller grid grows downwards and its first
    // row stays at the window's top edge. At a height of 640, the lower 320 would lie below the
    // window.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({480, 320});
    content->SetAnchoredPosition({0, 0});
    section->scroll->content = content;
    section->scroll->viewport = viewport;
    engine::Node* grid = content->GetNode();
    section->upgradablesParent = grid;
    // The arrows belong to the section and not to the grid, so they stay still while the rows
    // move. At x 270 with a width of 40 they begin at 250, clear of the window's right edge at
    // 240. One right-pointing picture serves both, turned 90 degrees each way.
    section->scrollUp = Picture(node, "ScrollUp", "UI/Icon/ArrowRight", {270, 250}, {40, 40})->GetNode();
    section->scrollUp->SetLocalRotation(90);
    section->scrollDown = Picture(node, "ScrollDown", "UI/Icon/ArrowRight", {270, 0}, {40, 40})->GetNode();
    section->scrollDown->SetLocalRotation(-90);
    section->scrollDown->SetActive(false);
    section->scrollUp->SetActive(false);
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // Three cells of 150 and two gaps of 15 fill the content's width of 480 exactly. Two rows and
    // their gap take 310 of the window's 320. The section's cellHeight field also holds 150, so a
    // new cell height has to be set in both places.
    layout->cellSize = {150, 150};
    // The vertical gap is read from the section's field, so the layout and the section work with
    // the same number.
    layout->spacing = {15, section->spacingY};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = RestaurantUpgradableDetails::kColumns;
    // Kept outside the grid at first, because the layout group would give it a cell like any
    // button.
    section->selectedRect = Box(node, "Selected", {0, 0}, {150, 150});
    auto* frame = section->selectedRect->AddComponent<engine::Image>();
    frame->sprite = "UI/Panel/Header";
    // The frame lies over a button, and as a raycast target it would take the taps meant for that
    // button.
    frame->raycastTarget = false;

    engine::Node* details = Box(node, "Details", {0, -210}, {580, 360});
    section->detailsAnim = details->AddComponent<engine::Animator>(Animations().Controller("UpgradeDetails"));
    section->upgradeName = Caption(details, "Name", {0, 150}, {520, 50}, 34);
    engine::Node* pictures = Box(details, "Pictures", {0, 75}, {520, 100});
    section->upgradableImageNow = Picture(pictures, "Now", "", {-120, 0}, {100, 100});
    Picture(pictures, "Arrow", "UI/Icon/ArrowRight", {0, 0}, {56, 56});
    section->upgradableImageNext = Picture(pictures, "Next", "", {120, 0}, {100, 100});
    section->coinUpgrade =
        BonusRow(details, "CoinBonus", "UI/Icon/Coin", -10, &section->currentCoinBonus, &section->upgradedCoinBonus);
    section->quantityUpgrade = BonusRow(details, "QuantityBonus", "UI/Plate", -50, &section->currentQuantityBonus,
                                        &section->upgradedQuantityBonus);
    section->timeUpgrade =
        BonusRow(details, "TimeBonus", "UI/Icon/Clock", -90, &section->currentTimeBonus, &section->upgradedTimeBonus);
    // Hiding this one box removes both pictures and the arrow between them. The name, the bonus
    // rows, the price and the button are not in the list and have to be switched through their own
    // fields.
    section->toDeactivateMaxLevel = {pictures};

    section->upgradeZone = Box(details, "Price", {-110, -140}, {240, 60});
    section->coinsZone = Box(section->upgradeZone, "Coins", {0, 0}, {240, 60});
    // The price's coin pictures, this one and the two in the gems zone, go into one list, so code
    // that walks it reaches them all. The gem and the bonus row's coin stay out of it.
    section->upgradableTextCoins.push_back(Picture(section->coinsZone, "Coin", "UI/Icon/Coin", {-70, 0}, {48, 48}));
    section->fullCoinsUpgrade = Caption(section->coinsZone, "Text", {30, 0}, {150, 56}, 32);
    // Occupies the same place as the coins zone, so only one of them may show. For a price of 500
    // with 300 coins held, the upper line reads 500 and the lower one 300 plus the gems for the
    // missing 200.
    section->gemsZone = Box(section->upgradeZone, "CoinsAndGems", {0, 0}, {240, 60});
    // The full price over what the coins held cover and the gems for the rest.
    section->upgradableTextCoins.push_back(Picture(section->gemsZone, "Coin", "UI/Icon/Coin", {-90, 14}, {32, 32}));
    section->fullCoinsGemUpgrade = Caption(section->gemsZone, "Price", {-20, 14}, {110, 32}, 28);
    section->upgradableTextCoins.push_back(
        Picture(section->gemsZone, "HaveCoin", "UI/Icon/Coin", {-90, -18}, {26, 26}));
    section->coinGemUpgrade = Caption(section->gemsZone, "Have", {-50, -18}, {60, 28}, 22);
    Caption(section->gemsZone, "Plus", {-10, -18}, {20, 28}, 22, kInk, "+");
    Picture(section->gemsZone, "Gem", "UI/Icon/Gem", {15, -18}, {26, 26});
    section->GemsUpgrade = Caption(section->gemsZone, "Gems", {60, -18}, {70, 28}, 22);
    section->gemsZone->SetActive(false);
    // Passes false, so a tap asks for an upgrade without paying in gems. The button hangs on the
    // details box and not on the price zone, so hiding the price does not hide it.
    section->upgradeButton = Button(details, "UpgradeButton", {140, -140}, {220, 76}, "UI/Button/Green",
                                    [section] { section->UpgradeIngredient(false); });
    KeyCaption(section->upgradeButton, "Label", "Upgrades.Upgrade", {0, 0}, {200, 76}, 30, engine::Color::White());

    // The maximum-level name and picture take the places of the ordinary name and pictures, so the
    // two sets must be shown in turn.
    section->maxUpgradeName = Caption(details, "MaxName", {0, 150}, {520, 50}, 34);
    section->upgradedIngredientImage = Picture(details, "MaxPicture", "", {0, 75}, {100, 100});
    section->maxCoinUpgrade = MaxRow(details, "MaxCoinBonus", "UI/Icon/Coin", -10, &section->maxCurrentCoinBonus);
    section->maxQuantityUpgrade =
        MaxRow(details, "MaxQuantityBonus", "UI/Plate", -50, &section->maxCurrentQuantityBonus);
    section->maxTimeUpgrade = MaxRow(details, "MaxTimeBonus", "UI/Icon/Clock", -90, &section->maxCurrentTimeBonus);
    engine::Node* maxLabel = Box(details, "MaxLabel", {0, -140}, {300, 60});
    KeyCaption(maxLabel, "Text", "Upgrades.MaxLevel", {0, 0}, {300, 60}, 30);
    // The three maximum rows are left out, since which of them show depends on the item's bonuses;
    // MaxRow has already hidden each.
    section->toActivateMaxLevel = {section->maxUpgradeName->GetNode(), section->upgradedIngredientImage->GetNode(),
                                   maxLabel};
    for (engine::Node* n : section->toActivateMaxLevel) n->SetActive(false);
    section->toActivateLocked = Caption(details, "Locked", {0, 40}, {520, 60}, 30);
    section->toActivateLocked->GetNode()->SetActive(false);
    // Hidden last, with the tree complete; RestaurantUpgradesTabs::Open shows the node before it
    // starts the fill.
    node->SetActive(false);
    return section;
}
}  // namespace

// Has to run before a section makes its first button, because the path means nothing to the
// resources until the builder is registered.
void Register() {
    engine::Resources::RegisterTemplate(kButtonTemplate, BuildItemButton);
}

// The panel must already carry its RestaurantPanelController, as it is looked up once, below, and
// handed to both sections. `levels` is only stored, for the tabs to show and hide.
RestaurantUpgradesTabs* AddUpgradeSections(engine::Node* panel, engine::Node* levels) {
    auto* tabs = panel->AddComponent<RestaurantUpgradesTabs>();
    tabs->levels = levels;
    tabs->ingredients = BuildSection(panel, "Ingredients");
    tabs->tools = BuildSection(panel, "Tools");
    for (RestaurantUpgradableDetails* section : {tabs->ingredients, tabs->tools})
        section->myController = panel->GetComponent<RestaurantPanelController>();
    return tabs;
}

}  // namespace UpgradesTemplates
