// The level interface and its feedback objects as templates.
#include "ui/level/game_interface_template.h"

#include <functional>
#include <memory>
#include <string>

#include "core/auto_localizing_text.h"
#include "core/game_sounds.h"
#include "core/window_closer.h"
#include "data/content/content_database.h"
#include "data/content/game_settings_so.h"
#include "data/content/power_up_prices_so.h"
#include "kitchen/customers/customer_boost_effects.h"
#include "kitchen/customers/customer_objective_element.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/scene/kitchen_templates.h"
#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_templates.h"
#include "ui/boosts/buy_boost_panel.h"
#include "ui/common/balance_banner_template.h"
#include "ui/common/currency_templates.h"
#include "ui/common/currency_ui.h"
#include "ui/common/gem_shop_stand_in.h"
#include "ui/common/interface_kit.h"
#include "ui/level/animation_auto_hide.h"
#include "ui/level/cake_power_up.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/food_festival_reward_bar.h"
#include "ui/level/food_truck_progress.h"
#include "ui/level/freeze_power_up.h"
#include "ui/level/game_interface.h"
#include "ui/level/game_top_bar.h"
#include "ui/level/leave_panel.h"
#include "ui/level/level_banner.h"
#include "ui/level/level_lessons.h"
#include "ui/level/level_window.h"
#include "ui/level/lose_panel.h"
#include "ui/level/pause_panel.h"
#include "ui/level/retry_panel.h"
#include "ui/level/second_chance_panel.h"
#include "ui/level/win_panel.h"

namespace {
// These paths appear twice: RegisterGameInterfaceTemplates registers the builders under them, and
// BuildExtraChanceWindow hands them to the offer panel. Sharing the constants keeps both ends
// equal, since a path that differs on one side would not be found.
constexpr const char* kMomentumItemTemplate = "UI/Restaurants/MomentumPowerUp";
constexpr const char* kMomentumPlusTemplate = "UI/Restaurants/MomentumPlus";
using namespace InterfaceKit;

// What the templates take from the content, set when they are registered.
struct InterfaceContent {
    // Borrowed from the content database, so the database must live as long as interfaces are
    // built from these templates and used. Null when the content holds no prices; the builders
    // pass the pointer on unchecked to the boost toggles, the continue windows, the buy-boost
    // window and the freeze button.
    const PowerUpPricesSO* prices = nullptr;
};

// The template builders take no arguments, so this one shared object carries the prices from
// registration to them. Being a local static, it is created at the first call and does not depend
// on the order in which other globals are set up.
InterfaceContent& Content() {
    static InterfaceContent content;
    return content;
}

// Looks the controller up by name in the kitchen's animation library. The windows further down use
// another library, WindowAnimations(), so a controller name from there does not belong here.
engine::Animator* Animated(engine::Node* node, const char* controller) {
    return node->AddComponent<engine::Animator>(KitchenAnimations().Controller(controller));
}

// A feedback object that shows its clip once and hides.
std::unique_ptr<engine::Node> BuildFeedback(const std::string& name, const char* controller,
                                            const std::string& sprite) {
    // Drawn by a sprite renderer rather than an interface image, so a feedback object lives in the
    // world. The check mark and the three combo texts are built here and differ in name,
    // controller and sprite.
    auto root = std::make_unique<engine::Node>(name);
    root->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    Animated(root.get(), controller);
    root->AddComponent<AnimationAutoHide>();
    // Hidden from the start because a hidden object counts as free: GetCustomerCheck hands out the
    // first hidden check mark, and AnimationAutoHide returns a mark to that state once its clip is
    // over.
    root->SetActive(false);
    return root;
}

// Unlike the check marks and combo texts this one gets no AnimationAutoHide and is not hidden
// here. The coin picture and the double-coins particles are separate children, so that
// CustomerTips can switch them apart.
std::unique_ptr<engine::Node> BuildCustomerCoins() {
    auto root = std::make_unique<engine::Node>("CustomerCoins");
    Animated(root.get(), "CustomerTips");
    auto* tips = root->AddComponent<CustomerTips>();
    tips->root = root->AddChild("Root");
    tips->root->AddComponent<engine::SpriteRenderer>()->sprite = "Coins/Tip";
    tips->x2Particles = root->AddChild("X2Particles");
    return root;
}

std::unique_ptr<engine::Node> BuildObjective() {
    auto root = std::make_unique<engine::Node>("CustomerObjective");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({64, 64});  // until the level's goal picks a picture
    // Carries both pictures and both sounds, one pair for likes and one for dishes, so a single
    // pool serves either goal. The Image gets no sprite here; it stays without a picture until one
    // of the two is chosen.
    auto* element = root->AddComponent<CustomerObjectiveElement>();
    element->image = root->AddComponent<engine::Image>();
    element->like = "UI/Like";
    element->plate = "UI/Icon/Dish";  // the top bar's dishes goal, where it lands
    element->likeClip = GameSounds::Clip(GameSounds::kObjectiveLike);
    element->plateClip = GameSounds::Clip(GameSounds::kObjectivePlate);
    return root;
}

// The component sits on the root and the animator on the picture below it. The clip therefore
// plays on the picture, while the hearts and click effects are its siblings and stay outside the
// animated node.
std::unique_ptr<engine::Node> BuildCake() {
    auto root = std::make_unique<engine::Node>("CustomerCake");
    auto* cake = root->AddComponent<CustomerCake>();
    engine::Node* image = root->AddChild("Cake");
    cake->cakeImage = image->AddComponent<engine::Image>();
    cake->cakeImage->sprite = "PowerUps/Cake";
    Animated(image, "CustomerCake");
    cake->heartsParticles = root->AddChild("Hearts");
    cake->clickParticles = root->AddChild("Click");
    cake->offset = {0, 0.3f};
    cake->speed = 1500 / engine::SpriteRenderer::kPixelsPerUnit;  // 1500 interface units a second, in the world
    return root;
}

std::unique_ptr<engine::Node> BuildFreeze() {
    auto root = std::make_unique<engine::Node>("CustomerFreeze");
    Animated(root.get(), "CustomerFreeze");
    auto* freeze = root->AddComponent<CustomerFreeze>();
    freeze->clickParticles = root->AddChild("Click");
    return root;
}

// The node's name also picks the sprite: "CakeButton" loads "UI/Button/CakeButton", so renaming a
// button changes its picture. The size is fixed at 104 x 104, and a caller that needs another one
// resizes the node afterwards, as the pause button does.
engine::Button* MakeButton(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at) {
    engine::Node* node = parent->AddChild(name);
    Place(node, anchor, at, {104, 104});
    node->AddComponent<engine::Image>()->sprite = "UI/Button/" + name;
    return node->AddComponent<engine::Button>();
}

// A hidden window over the whole canvas: a shade that keeps taps off the kitchen, a panel and its picture.
engine::Node* Window(engine::Node* parent, const std::string& name, const std::string& picture) {
    // The shade is the window node's own image, so it lies behind the panel and picture added as
    // children. BuildWinWindow and BuildLoseWindow find those children by the names "Panel" and
    // "Picture"; rename them here and both lookups must change too.
    engine::Node* node = parent->AddChild(name);
    Place(node, {0.5f, 0.5f}, {0, 0}, {engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
    node->AddComponent<engine::Image>()->sprite = "UI/Overlay";
    AddPicture(node, "Panel", "UI/Panel", {0, 20}, {560, 520});
    AddPicture(node, "Picture", picture, {0, 110}, {200, 200});
    node->SetActive(false);
    return node;
}

// Declared ahead because the win and lose windows use the strip and are built above its
// definition.
FoodTruckProgress* FoodTruckStrip(engine::Node* warning);

// The food festival's bar: the plates of festival levels done and the fill towards its rewards.
FoodFestivalRewardBar* FestivalBar(engine::Node* parent, engine::Vec2 at) {
    // The back and the fill get the same place and size, so a full bar covers its back exactly.
    // Both are shifted 30 to the right, from -140 to 200, to leave room for the plates banner
    // centred at -180.
    engine::Node* node = parent->AddChild("FoodFestivalRewardBar");
    Place(node, {0.5f, 0.5f}, at, {440, 90});
    auto* bar = node->AddComponent<FoodFestivalRewardBar>();
    AddPicture(node, "Back", "UI/Bar/Back", {30, 0}, {340, 28});
    bar->fill = AddPicture(node, "Fill", "UI/Bar/Fill", {30, 0}, {340, 28});
    // With a horizontal fill the image shows a share of its picture from one side instead of being
    // squeezed to a shorter width.
    bar->fill->fillMethod = engine::FillMethod::Horizontal;
    bar->completedText = Banner(node, "Plates", "UI/Icon/Dish", {-180, 0});
    // The rewards on the bar, placed where each is earned when the bar is drawn; more than the festival gives.
    for (int i = 0; i < 3; ++i) {
        // The three lists run in step: index i of rewardTransforms, ticks and amountText belongs
        // to the same gift. Tick and amount are children of the gift, so placing or hiding the
        // gift takes them along.
        engine::Image* reward = AddPicture(node, "Reward" + std::to_string(i + 1), "UI/Icon/Gift", {0, 0}, {40, 40});
        bar->rewardTransforms.push_back(reward);
        bar->ticks.push_back(AddPicture(reward->GetNode(), "Tick", "UI/Icon/Check", {0, 0}, {40, 40})->GetNode());
        engine::Node* amount = reward->GetNode()->AddChild("Amount");
        Place(amount, {0.5f, 0.5f}, {0, -32}, {40, 24});
        engine::Text* count = AddText(amount, 20, engine::TextAnchor::MiddleCenter);
        count->color = kInk;
        bar->amountText.push_back(count);
        // All three start hidden, which is what lets there be more slots than rewards: a slot
        // nobody fills stays out of sight.
        reward->GetNode()->SetActive(false);
    }
    return bar;
}

// The win window: the prize row (coins, gem, key), the combo line, the game event's points, the double-coins
// video and the claim.
WinPanel* BuildWinWindow(engine::Node* parent, const std::string& name, bool tweenOpening) {
    // Called twice by BuildGameInterface, for regular and for seasonal wins, with the same content
    // but another name and opening. Window() returns it hidden, so everything below is attached to
    // an inactive window.
    engine::Node* window = Window(parent, name, "UI/Icon/Trophy");
    // The button callbacks further down capture this plain pointer. That holds because the
    // component sits on the window and the buttons are its descendants; a button moved out of the
    // window could outlive the panel it calls.
    auto* panel = window->AddComponent<WinPanel>();
    // The panel stays for every win; the trophy is the content only a regular win shows.
    panel->openPanelRoot = window->Find("Panel")->GetComponent<engine::RectTransform>();
    panel->genericPanel = window->Find("Picture");
    // Smaller and lower than Window() places it, to make room for the stars. The trophy now ends
    // at 75 + 75 = 150 and the outer stars begin at 195 - 35 = 160; at its default place it would
    // reach 210 and run into them.
    Place(window->Find("Picture"), {0.5f, 0.5f}, {0, 75}, {150, 150});
    // The ribbon with the title over the panel's top edge, the stars under it, the chef beside the trophy.
    engine::Image* ribbon = AddPicture(window, "WinRibbon", "UI/Ribbon", {0, 285}, {460, 90});
    panel->openWinRibbon = ribbon->GetNode()->GetComponent<engine::RectTransform>();
    panel->openWinText = Label(ribbon->GetNode(), "WinText", "Win.Title", {0, 0}, {420, 70}, 36)
                             ->GetNode()
                             ->GetComponent<engine::RectTransform>();
    engine::Node* stars = window->AddChild("Stars");
    Place(stars, {0.5f, 0.5f}, {0, 195}, {300, 80});
    for (int s = 0; s < 3; ++s) {
        // The offsets come out as -90, 0 and 90, with the middle star raised by 8. They are added
        // from left to right, so stars[0] is the leftmost. The starting sprite is the panel's own
        // emptyStar, so the component has to exist before this loop.
        panel->stars.push_back(AddPicture(stars, "Star" + std::to_string(s + 1), panel->emptyStar,
                                          {(s - 1) * 90.0f, s == 1 ? 8.0f : 0.0f}, {70, 70}));
    }
    panel->chef = AddPicture(window, "Chef", "Rate/Chef", {-190, 80}, {120, 120})->GetNode();
    for (const char* effect : {"ExplosionStars", "StarParticles", "Candys_particles"}) {
        // The nodes are not stored in a field of the panel, so their names are the one handle left
        // on them. The name also decides the look: "Candys_particles" gets cakes, the other two
        // get stars.
        engine::Node* node = window->AddChild(effect);
        Place(node, {0.5f, 0.5f}, {0, 75}, {300, 200});
        const bool candies = std::string(effect) == "Candys_particles";
        for (int i = 0; i < 4; ++i) {
            // Four bits, one per corner. Index 0 is top left, 1 top right, 2 bottom left, 3 bottom
            // right: stars stand at 100 across and 70 up or down, candies wider and flatter at 130
            // and 40.
            const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (candies ? 130.0f : 100.0f);
            const float y = (i < 2 ? 1.0f : -1.0f) * (candies ? 40.0f : 70.0f);
            AddPicture(node, "Bit" + std::to_string(i), candies ? "UI/Icon/Cake" : "UI/Icon/Star", {x, y}, {34, 34});
        }
        node->SetActive(false);
    }
    // A layout group arranges this row, so the -160, 0 and 160 passed to the banners are starting
    // places, and the group centres the row with gaps of 10.
    panel->prizesBanner = window->AddChild("Prizes");
    Place(panel->prizesBanner, {0.5f, 0.5f}, {0, -40}, {480, 70});
    auto* prizes = panel->prizesBanner->AddComponent<engine::HorizontalLayoutGroup>();
    prizes->spacing = 10;
    prizes->childAlignment = engine::TextAnchor::MiddleCenter;
    // Banner returns the number's text, and the banner itself is that text's parent; the Parent()
    // calls below depend on this nesting. The last argument receives the icon, kept so that the
    // coin picture can be changed.
    panel->coinsText = Banner(panel->prizesBanner, "CoinsBanner", "Coins/World0Shiny", {-160, 0}, &panel->priceCoins);
    panel->coinsBanner = panel->coinsText->GetNode()->Parent();
    panel->hardcurrencyText = Banner(panel->prizesBanner, "GemBanner", "UI/Icon/Gem", {0, 0});
    panel->hardcurrencyBanner = panel->hardcurrencyText->GetNode()->Parent();
    engine::Text* key = Banner(panel->prizesBanner, "KeyBanner", "UI/Icon/Key", {160, 0});
    // The number is fixed, since the panel keeps no field for the key's text, just the banner to
    // show or hide.
    key->text = "1";
    panel->keysBanner = key->GetNode()->Parent();
    engine::Node* combo = window->AddChild("ComboText");
    Place(combo, {0.5f, 0.5f}, {0, -95}, {440, 40});
    panel->comboText = AddText(combo, 26, engine::TextAnchor::MiddleCenter);
    panel->comboText->color = {0.25f, 0.16f, 0.08f, 1};
    combo->SetActive(false);
    // A food-truck win: the tour's strip, where the truck drives on to the next level.
    panel->foodTruckPanel = window->AddChild("FoodTruckPanel");
    Place(panel->foodTruckPanel, {0.5f, 0.5f}, {0, -115}, {480, 200});
    // The strip hides a child named "Picture" if its parent has one; this panel has none, so
    // nothing is lost. It places itself 75 above the parent's centre, which puts it at 75 - 115 =
    // -40 in the window, the height of the prize row.
    panel->foodTruckProgress = FoodTruckStrip(panel->foodTruckPanel);
    Label(panel->foodTruckPanel, "Message", "FoodTruck.WinMessage", {0, 12}, {480, 30}, 22, kInk);
    panel->foodTruckPanel->SetActive(false);
    // A food-festival win: the festival's bar grows to the level just won.
    panel->foodFestivalPanel = window->AddChild("FoodFestivalPanel");
    Place(panel->foodFestivalPanel, {0.5f, 0.5f}, {0, -40}, {480, 120});
    panel->foodFestivalBar = FestivalBar(panel->foodFestivalPanel, {0, 0});
    panel->foodFestivalPanel->SetActive(false);
    panel->gameEventText = Banner(window, "GameEvent", "UI/Icon/Star", {190, 80}, &panel->gameEventImage);
    // The banner is hidden through the text's parent, so the icon goes with the number. Hiding the
    // text alone would leave a lone star on the window.
    panel->gameEventText->GetNode()->Parent()->SetActive(false);
    panel->eventIcons = {"UI/Icon/Dish", "UI/Icon/Like", "Level/Customers", "UI/Icon/Star"};
    // The button row keeps whichever buttons show centred.
    engine::Node* buttons = window->AddChild("Buttons");
    Place(buttons, {0.5f, 0.5f}, {0, -170}, {440, 96});
    auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    panel->buttonLayout = row;
    // The same node as prizesBanner, seen through its rect: what moves or scales the prizes at the
    // opening and what shows or hides them act on one object.
    panel->openPrizesContent = panel->prizesBanner->GetComponent<engine::RectTransform>();
    panel->doubleRewardButton = WindowButton(buttons, "DoubleRewardButton", "Yellow", "Rewards/CoinsMultiplier", {0, 0},
                                             [panel] { panel->DoubleCoinsButton(); });
    // "Icon" is the child that WindowButton makes for its picture. The image is kept so that the
    // button's coin can be changed later.
    panel->rewardButtonCoin = panel->doubleRewardButton->Find("Icon")->GetComponent<engine::Image>();
    panel->doubleRewardButton->SetActive(false);
    panel->claimButton =
        WindowButton(buttons, "ClaimButton", "Green", "UI/Icon/Play", {0, 0}, [panel] { panel->ClaimButton(); });
    // An event win's label ("Map") goes inside the button, right of the icon, which then moves aside; under the
    // button it would run over the panel's lower edge.
    engine::Node* label = panel->claimButton->AddChild("Label");
    Place(label, {0.5f, 0.5f}, {32, 0}, {116, 80});
    AddText(label, 28, engine::TextAnchor::MiddleCenter)->color = engine::Color::White();
    // Both buttons start hidden, so a window that has just opened offers no way on until the panel
    // shows one.
    panel->claimButton->SetActive(false);
    panel->reward1Sound = GameSounds::Clip(GameSounds::kGem);
    panel->reward2Sound = GameSounds::Clip(GameSounds::kReward);
    panel->rewardKeySound = GameSounds::Clip(GameSounds::kReward);
    panel->coinsPickClip = GameSounds::Clip(GameSounds::kCoin);
    panel->gemsPickClip = GameSounds::Clip(GameSounds::kGem);
    // True for the regular window and false for the seasonal one; this flag and the name are all
    // that differ between the two.
    panel->useTweenOpenAnimation = tweenOpening;
    return panel;
}

// A lose block's goals as far as they were reached.
void LoseGoals(engine::Node* block, engine::Node*& coins, engine::Text*& coinsText, engine::Image*& coinsImage,
               engine::Node*& likes, engine::Text*& likesText, engine::Node*& dishes, engine::Text*& dishesText) {
    // The pointers are references to the caller's fields, so one function fills a separate set for
    // each of the four lose blocks. There is no layout group here: the banners keep their fixed
    // places at -160, 0 and 160, and hiding one does not move the others. The coin icon is handed
    // back too; the like and dish pictures stay as they are.
    engine::Node* goals = block->AddChild("Goals");
    Place(goals, {0.5f, 0.5f}, {0, -30}, {480, 70});
    coinsText = Banner(goals, "CoinsBanner", "Coins/World0Shiny", {-160, 0}, &coinsImage);
    coins = coinsText->GetNode()->Parent();
    likesText = Banner(goals, "LikesBanner", "UI/Icon/Like", {0, 0});
    likes = likesText->GetNode()->Parent();
    dishesText = Banner(goals, "DishesBanner", "UI/Icon/Dish", {160, 0});
    dishes = dishesText->GetNode()->Parent();
}

// A lose block's restriction markers.
void LoseMarkers(engine::Node* block, engine::Node*& customersCantGo, engine::Node*& noBurn, engine::Node*& noTrash) {
    // Left active here, with 80 between their centres and the row 65 below the goals. Like
    // LoseGoals, it fills the fields of whichever block it is called for.
    customersCantGo = AddPicture(block, "CustomersCantGo", "Customer/Angry", {-80, -95}, {48, 48})->GetNode();
    noBurn = AddPicture(block, "NoBurn", "Marker/NoBurn", {0, -95}, {48, 48})->GetNode();
    noTrash = AddPicture(block, "NoTrash", "UI/Icon/Close", {80, -95}, {48, 48})->GetNode();
}

// The lose window: the goals as far as they were reached, the restrictions, retry, upgrades and back to the map.
// The chef's line wraps within a band above the picture that stops short of the close button on the panel's corner,
// so that no language's line runs under either.
void BuildLoseWindow(engine::Node* window) {
    // Works on the window that Window() has already made and hidden. The lives window is not
    // connected here: it belongs to the currency layer, which is built later, and
    // BuildGameInterface sets refillLifePanel then.
    auto* panel = window->AddComponent<LosePanel>();
    // The title on a ribbon over the panel's top edge, as the win window has it, for every kind of level.
    engine::Image* ribbon = AddPicture(window, "LoseRibbon", "UI/Ribbon", {0, 285}, {460, 90});
    Label(ribbon->GetNode(), "LoseText", "LosePanel.Title", {0, 0}, {420, 70}, 36);
    // One block for a regular level, one for a food-truck level; the panel and the buttons are shared.
    panel->normalLosePanel = window->AddChild("NormalPanel");
    Place(panel->normalLosePanel, {0.5f, 0.5f}, {0, 0}, {560, 640});
    engine::Node* picture = window->Find("Picture");
    // The picture was made directly under the window. As a child of the normal block it disappears
    // together with that block; left where it was, it would show through the truck, festival and
    // seasonal blocks as well.
    picture->SetParent(panel->normalLosePanel, false);
    Place(picture, {0.5f, 0.5f}, {0, 80}, {130, 130});
    engine::Node* description = panel->normalLosePanel->AddChild("Description");
    // The band runs from 160 to 230 in height, above the picture's top at 80 + 65 = 145. Its right
    // end at 210 stops before the close button, whose left edge is at 280 - 36 = 244. Widening the
    // text or enlarging the picture uses up these gaps.
    Place(description, {0.5f, 0.5f}, {0, 195}, {420, 70});
    panel->descriptionText = AddText(description, 22, engine::TextAnchor::MiddleCenter);
    panel->descriptionText->color = {0.25f, 0.16f, 0.08f, 1};
    LoseGoals(panel->normalLosePanel, panel->coinsBanner, panel->coinsText, panel->coinsImage, panel->likesBanner,
              panel->likesText, panel->dishesBanner, panel->dishesText);
    LoseMarkers(panel->normalLosePanel, panel->customersCantGo, panel->noBurn, panel->noTrash);
    panel->foodtruckLosePanel = window->AddChild("FoodTruckPanel");
    Place(panel->foodtruckLosePanel, {0.5f, 0.5f}, {0, 0}, {560, 640});
    Label(panel->foodtruckLosePanel, "Message", "FoodTruck.LoseMessage", {0, 220}, {420, 80}, 24, kInk);
    engine::Node* strip = panel->foodtruckLosePanel->AddChild("Strip");
    Place(strip, {0.5f, 0.5f}, {0, 20}, {480, 200});
    // The strip is built in a node of its own, so that its fixed offset of 75 counts from there:
    // 20 + 75 = 95 in the block, between the message and the goals.
    panel->foodTruckProgress = FoodTruckStrip(strip);
    LoseGoals(panel->foodtruckLosePanel, panel->ftCoinsBanner, panel->ftCoinsText, panel->ftCoinsImage,
              panel->ftLikesBanner, panel->ftLikesText, panel->ftDishesBanner, panel->ftDishesText);
    LoseMarkers(panel->foodtruckLosePanel, panel->ftCustomersCantGo, panel->ftNoBurn, panel->ftNoTrash);
    // The normal block alone starts active. The four blocks share the same centre and size, so
    // showing two at once would draw their goals and markers over each other.
    panel->foodtruckLosePanel->SetActive(false);
    panel->foodFestivalLosePanel = window->AddChild("FoodFestivalPanel");
    Place(panel->foodFestivalLosePanel, {0.5f, 0.5f}, {0, 0}, {560, 640});
    // Centred at 95, above the goals that LoseGoals puts at -30, where the normal block has its
    // picture.
    panel->foodFestivalRewardBar = FestivalBar(panel->foodFestivalLosePanel, {0, 95});
    LoseGoals(panel->foodFestivalLosePanel, panel->ffCoinsBanner, panel->ffCoinsText, panel->ffCoinsImage,
              panel->ffLikesBanner, panel->ffLikesText, panel->ffDishesBanner, panel->ffDishesText);
    LoseMarkers(panel->foodFestivalLosePanel, panel->ffCustomersCantGo, panel->ffNoBurn, panel->ffNoTrash);
    panel->foodFestivalLosePanel->SetActive(false);
    panel->seasonalLosePanel = window->AddChild("SeasonalPanel");
    Place(panel->seasonalLosePanel, {0.5f, 0.5f}, {0, 0}, {560, 640});
    // Needs a picture of its own, because the window's shared one was moved into the normal block
    // above.
    AddPicture(panel->seasonalLosePanel, "Picture", "Customer/Angry", {0, 95}, {150, 150});
    LoseGoals(panel->seasonalLosePanel, panel->seasonalCoinsBanner, panel->seasonalCoinsText, panel->seasonalCoinsImage,
              panel->seasonalLikesBanner, panel->seasonalLikesText, panel->seasonalDishesBanner,
              panel->seasonalDishesText);
    LoseMarkers(panel->seasonalLosePanel, panel->seasonalCustomersCantGo, panel->seasonalNoBurn,
                panel->seasonalNoTrash);
    panel->seasonalLosePanel->SetActive(false);
    engine::Node* retry =
        WindowButton(window, "RetryButton", "Green", "UI/Icon/Play", {-120, -170}, [panel] { panel->RetryButton(); });
    panel->retryBtn = retry->GetComponent<engine::RectTransform>();
    panel->upgradeBtn =
        WindowButton(window, "UpgradeButton", "Blue", "UI/Icon/Boost", {120, -170}, [panel] { panel->UpdateButton(); });
    // A child of the upgrade button, so it hides and moves with the button. It starts hidden and
    // is kept in a field so that the panel can show it.
    panel->upgradeBubble = AddPicture(panel->upgradeBtn, "Bubble", "UI/Bubble", {70, 40}, {48, 48})->GetNode();
    panel->upgradeBubble->SetActive(false);
    // Centred on the panel's top right corner: the panel is 560 x 520 and raised by 20, so its
    // right edge is at 280 and its top at 20 + 260 = 280. A change to the panel's size in Window()
    // moves the corner away from the button.
    engine::Node* close =
        WindowButton(window, "CloseButton", "Red", "UI/Icon/Close", {280, 280}, [panel] { panel->CloseButton(); });
    close->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 72});
}

// A warning over a window: what the player would lose, and two ways on.
template <class Back, class Confirm>
engine::Node* Warning(engine::Node* parent, const std::string& name, const std::string& messageKey,
                      const std::string& backKey, const std::string& confirmKey,
                      const engine::AnimationLibrary& animations, Back back, Confirm confirm) {
    // Back and confirm are any callables, passed straight to the buttons, so each caller decides
    // what both ways do. Neither button closes the warning by itself; whatever should close has to
    // be closed in the callback.
    engine::Node* node = Dialog(parent, name, "Warning.Title", {560, 460}, animations);
    // The name matters to FoodTruckStrip, which looks for "Picture" in the warning it is given and
    // hides it to take its place.
    AddPicture(node, "Picture", "UI/Icon/Star", {0, 70}, {110, 110});
    Label(node, "Message", messageKey, {0, -40}, {480, 100}, 28, kInk);
    // Staying is the green button on the left, giving something up the red one on the right. At
    // 230 wide and 125 from the middle they leave a gap of 20.
    ChoiceButton(node, "BackButton", "Green", "UI/Icon/ArrowLeft", backKey, {-125, -150}, back, {230, 90});
    ChoiceButton(node, "ConfirmButton", "Red", "UI/Icon/Close", confirmKey, {125, -150}, confirm, {230, 90});
    return node;
}

// The food-truck strip in place of a warning's picture: the circles of the stretch in play and the truck.
FoodTruckProgress* FoodTruckStrip(engine::Node* warning) {
    // Despite the parameter's name the parent can also be the win window's truck panel or a bare
    // node in the lose window. Neither has a "Picture", hence the check.
    if (engine::Node* picture = warning->Find("Picture")) picture->SetActive(false);
    engine::Node* node = warning->AddChild("FoodTruckProgress");
    Place(node, {0.5f, 0.5f}, {0, 75}, {480, 120});
    auto* strip = node->AddComponent<FoodTruckProgress>();
    strip->normalCircle = "FoodTruck/Level";
    strip->checkpointCircle = "FoodTruck/Checkpoint";
    strip->greyMaterial = std::make_shared<engine::Material>("Grey");
    strip->normalFontColor = kInk;
    strip->checkpointFontColor = engine::Color::White();
    strip->greyFontColor = {0.55f, 0.55f, 0.58f, 1};
    // Must match the 56 x 56 given to the circles below, and the wanted width must fit the 440 of
    // their panel. Seven circles side by side take 392, eight already 448, which is more than the
    // wanted 420.
    strip->circleWidth = 56;
    strip->desiredLevelsWidth = 420;
    strip->notFinishedPanel = node->AddChild("Levels");
    Place(strip->notFinishedPanel, {0.5f, 0.5f}, {0, -20}, {440, 60});
    strip->levelsLayoutGroup = strip->notFinishedPanel->AddComponent<engine::HorizontalLayoutGroup>();
    strip->levelsLayoutGroup->childAlignment = engine::TextAnchor::MiddleCenter;
    // More circles than any tour has levels; those outside the stretch stay hidden.
    for (int level = 0; level < 12; ++level) {
        FoodTruckProgress::FoodTruckLevel slot;
        // The slot is a small struct of pointers to the circle's image, number and gift. It is
        // copied into the list once all three are set, so foodTruckLevels[0] is the circle
        // "Level1".
        slot.levelImg = AddPicture(strip->notFinishedPanel, "Level" + std::to_string(level + 1), strip->normalCircle,
                                   {0, 0}, {56, 56});
        engine::Node* circle = slot.levelImg->GetNode();
        engine::Node* number = circle->AddChild("Text");
        Place(number, {0.5f, 0.5f}, {0, 0}, {56, 56});
        slot.levelTxt = AddText(number, 26, engine::TextAnchor::MiddleCenter);
        slot.rewardBox = AddPicture(circle, "RewardBox", "UI/Icon/Gift", {22, 22}, {26, 26})->GetNode();
        // Number and gift are children of the circle, so this hides them as well. A slot has to be
        // switched on before it shows.
        circle->SetActive(false);
        strip->foodTruckLevels.push_back(slot);
    }
    strip->finishedPanel = node->AddChild("Finished");
    Place(strip->finishedPanel, {0.5f, 0.5f}, {0, 0}, {480, 120});
    AddPicture(strip->finishedPanel, "Trophy", "UI/Icon/Trophy", {0, 0}, {90, 90});
    // The trophy and the row of circles share the strip, so one of them is hidden. The row is the
    // one on show until the panel swaps them.
    strip->finishedPanel->SetActive(false);
    // Added after the circles, so it is drawn over them, and it belongs to the strip rather than
    // to a circle, so it can travel along the row. Its lower edge at 34 - 22 = 12 just clears the
    // circles' top at -20 + 28 = 8.
    strip->foodTruckBubble = AddPicture(node, "Truck", "FoodTruck/Truck", {0, 34}, {52, 44})->GetNode();
    strip->foodTruckBubble->SetActive(false);
    return strip;
}

// The pause window, with the leave window and the two warnings inside it.
PausePanel* BuildPauseWindow(engine::Node* parent, const engine::AnimationLibrary& animations) {
    // Tall enough for the row of boost toggles under the two buttons.
    engine::Node* window = Dialog(parent, "PausePanel", "Pause.Title", {520, 680}, animations);
    auto* panel = window->AddComponent<PausePanel>();
    // Relies on Dialog having put a button on the window's root, the one behind the panel. The
    // panel keeps it so that it can control taps beside the window.
    panel->backgroundButton = window->GetComponent<engine::Button>();
    AddPicture(window, "Picture", "UI/Icon/Pause", {0, 170}, {120, 120});
    ChoiceButton(window, "ResumeButton", "Green", "UI/Icon/Play", "Pause.Resume", {0, 40},
                 [panel] { panel->ResumeButton(); });
    ChoiceButton(window, "HomeButton", "Blue", "Map/Restaurant", "Pause.Home", {0, -80},
                 [panel] { panel->HomeButton(); });
    // The toggles get the price list as it was at registration, which may be null.
    BoostTemplates::AddPauseToggles(window, Content().prices, {0, -220});

    // A child of the pause window, so it lies over it and disappears if the pause window is
    // hidden. The leave window therefore cannot be shown without the pause window behind it.
    engine::Node* leave = Dialog(window, "LeavePanel", "Leave.Title", {560, 560}, animations);
    panel->leavePanel = leave->AddComponent<LeavePanel>();
    LeavePanel* leaving = panel->leavePanel;
    // The life-loss message and the infinite-lives one below occupy the same place at {0, 60}.
    // Neither is hidden here; LeavePanel gets both nodes, as just one of them can be read at a
    // time.
    leaving->loseHat = leave->AddChild("LoseHat");
    Place(leaving->loseHat, {0.5f, 0.5f}, {0, 60}, {480, 220});
    AddPicture(leaving->loseHat, "Heart", "Rewards/Hearts", {0, 40}, {120, 120});
    Label(leaving->loseHat, "Text", "Leave.LoseLife", {0, -70}, {470, 70}, 28, kInk);
    leaving->infHat = leave->AddChild("InfHat");
    Place(leaving->infHat, {0.5f, 0.5f}, {0, 60}, {480, 220});
    AddPicture(leaving->infHat, "Heart", "Rewards/InfiniteLives", {0, 40}, {120, 120});
    Label(leaving->infHat, "Text", "Leave.InfiniteLives", {0, -70}, {470, 70}, 28, kInk);
    ChoiceButton(leave, "BackButton", "Green", "UI/Icon/ArrowLeft", "Warning.Back", {-125, -180},
                 [leaving] { leaving->ResumeButton(); }, {230, 90});
    ChoiceButton(leave, "QuitButton", "Red", "UI/Icon/Close", "Label.Quit", {125, -180},
                 [leaving] { leaving->QuitButton(); }, {230, 90});

    // The callbacks capture the panel and read breakStreakPanel when the button is pressed.
    // Capturing the field's value would not work: it is assigned only after Warning has returned,
    // when the buttons already have their callbacks.
    panel->breakStreakPanel = Warning(
        window, "BreakStreakPanel", "Warning.StreakLeave", "Warning.Back", "Warning.GoOn", animations,
        [panel] { LevelWindow::Close(panel->breakStreakPanel); }, [panel] { panel->CloseBreakStreakAndOpenLeave(); });
    panel->foodTruckBreakPanel = Warning(
        window, "FoodTruckBreakPanel", "Warning.FoodTruckLeave", "Warning.Back", "Warning.GoOn", animations,
        [panel] { LevelWindow::Close(panel->foodTruckBreakPanel); },
        [panel] { panel->CloseFoodTruckBreakAndOpenLeave(); });
    // Takes the place of the star picture in this warning; the streak warning keeps its star.
    panel->foodTruckProgress = FoodTruckStrip(panel->foodTruckBreakPanel);
    return panel;
}

// The two warnings of a continue window's decline, over its offer.
template <class Panel>
void DeclineWarnings(Panel* panel, engine::Node* window, const engine::AnimationLibrary& animations) {
    // A template because the second-chance and the extra-chance panel are separate types with the
    // same member names. A panel used here must have both warning fields, foodTruckProgress, the
    // two methods that return to the offer, and GoToLoseGamePanel, where giving up leads from
    // either warning.
    panel->breakStreakPanel = Warning(
        window, "BreakStreakPanel", "Warning.StreakLoss", "Warning.Back", "Warning.GiveUp", animations,
        [panel] { panel->CloseBreakStreakAndOpenExtra(); }, [panel] { panel->GoToLoseGamePanel(); });
    panel->foodTruckCheckpointPanel = Warning(
        window, "FoodTruckCheckpointPanel", "Warning.FoodTruckLoss", "Warning.Back", "Warning.GiveUp", animations,
        [panel] { panel->CloseFoodTruckAndOpenExtra(); }, [panel] { panel->GoToLoseGamePanel(); });
    panel->foodTruckProgress = FoodTruckStrip(panel->foodTruckCheckpointPanel);
}

// A gem price: the gem and the number.
engine::Text* GemPrice(engine::Node* parent, const std::string& name, engine::Vec2 at) {
    // Returns just the number's text; a caller that wants to hide the price together with its gem
    // takes the text's parent, as the second-chance window does for its buy banner.
    engine::Node* node = parent->AddChild(name);
    Place(node, {0.5f, 0.5f}, at, {180, 60});
    AddPicture(node, "Gem", "UI/Icon/Gem", {-50, 0}, {52, 52});
    engine::Node* label = node->AddChild("Text");
    Place(label, {0.5f, 0.5f}, {25, 0}, {100, 56});
    engine::Text* text = AddText(label, 32, engine::TextAnchor::MiddleLeft);
    text->color = kInk;
    return text;
}

// The second-chance window: the broken restriction, the owned count or the gem price, accept and decline.
SecondChancePanel* BuildSecondChanceWindow(engine::Node* parent, const engine::AnimationLibrary& animations) {
    engine::Node* root = Dialog(parent, "SecondChancePanel", "", {600, 640}, animations);
    // Two layers matter here. The root carries the shade and this component, while its child
    // "Panel" holds the offer. The title is empty in the template and is written through
    // tittleText.
    auto* panel = root->AddComponent<SecondChancePanel>();
    panel->powerUpPrices = Content().prices;
    panel->window = root->Find("Panel");
    // Over the window's header, clear of the offer.
    panel->balanceBanner = BuildBalanceBanner(panel->window, {0, 390});
    panel->tittleBanner = root->Find("Header");
    panel->tittleText = root->Find("Header/Title")->GetComponent<engine::Text>();
    engine::Node* offer = panel->window;
    AddPicture(offer, "Boost", "Rewards/SecondChance", {-150, 110}, {150, 150});
    // The three pictures share one place, one for each restriction that can be broken, and all are
    // left active here. The panel holds each node, so it can leave just the matching one on.
    panel->customers = AddPicture(offer, "Customers", "Customer/Angry", {110, 110}, {130, 130})->GetNode();
    panel->trash = AddPicture(offer, "Trash", "UI/Icon/Close", {110, 110}, {130, 130})->GetNode();
    panel->burn = AddPicture(offer, "Burn", "Marker/NoBurn", {110, 110}, {130, 130})->GetNode();
    Label(offer, "Description", "SecondChance.Description", {0, -20}, {520, 80}, 28, kInk);
    panel->quantityBanner = offer->AddChild("QuantityBanner");
    Place(panel->quantityBanner, {0.5f, 0.5f}, {0, -100}, {260, 60});
    AddPicture(panel->quantityBanner, "Boost", "Rewards/SecondChance", {-60, 0}, {52, 52});
    engine::Node* owned = panel->quantityBanner->AddChild("Text");
    Place(owned, {0.5f, 0.5f}, {30, 0}, {120, 56});
    panel->quantityText = AddText(owned, 32, engine::TextAnchor::MiddleLeft);
    panel->quantityText->color = kInk;
    // Stands at {0, -100}, exactly where the quantity banner is, so the two are alternatives: how
    // many the player owns, or what one costs.
    panel->buyPriceText = GemPrice(offer, "BuyBanner", {0, -100});
    panel->buyBanner = panel->buyPriceText->GetNode()->Parent();
    // Built without a text, because the same button serves for using an owned boost and for buying
    // one. The words are set through useButtonText, found as the "Label" child that ChoiceButton
    // makes.
    panel->useButton = ChoiceButton(offer, "UseButton", "Green", "UI/Icon/Check", "", {-140, -220},
                                    [panel] { panel->UseExtraChance(); }, {250, 96});
    panel->useButtonText = panel->useButton->Find("Label")->GetComponent<engine::Text>();
    ChoiceButton(offer, "CloseButton", "Red", "UI/Icon/Close", "Label.Decline", {140, -220},
                 [panel] { panel->ClosePanel(); }, {250, 96});
    // The warnings hang from the root, not from the offer's panel, so hiding the offer leaves them
    // visible. Under the panel they would vanish with it.
    DeclineWarnings(panel, root, animations);
    return panel;
}

// One item of the momentum offer's row.
std::unique_ptr<engine::Node> BuildMomentumItem() {
    // A template without picture or number: the offer makes one copy per item and fills in both.
    // The size of 110 x 110 is what the offer's row has to find room for.
    auto root = std::make_unique<engine::Node>("MomentumPowerUp");
    Place(root.get(), {0.5f, 0.5f}, {0, 0}, {110, 110});
    auto* item = root->AddComponent<MomentumPowerUp>();
    item->icon = AddPicture(root.get(), "Icon", "", {0, 14}, {76, 76});
    engine::Node* count = root->AddChild("Quantity");
    Place(count, {0.5f, 0.5f}, {0, -46}, {110, 32});
    item->quantity = AddText(count, 26, engine::TextAnchor::MiddleCenter);  // white on the offer's dark panel
    return root;
}

std::unique_ptr<engine::Node> BuildMomentumPlus() {
    auto root = std::make_unique<engine::Node>("Plus");
    Place(root.get(), {0.5f, 0.5f}, {0, 0}, {36, 60});
    engine::Text* plus = AddText(root.get(), 40, engine::TextAnchor::MiddleCenter);
    plus->text = "+";
    return root;
}

// The extra-chance window: the boost to use or buy, the two videos, the momentum offer, the chef, decline.
ExtraChancePanel* BuildExtraChanceWindow(engine::Node* parent, const engine::AnimationLibrary& animations) {
    // Laid out like the second-chance window: the component and the warnings belong to the root,
    // and all of the offer to its "Panel" child. The title is empty here and written through
    // panelTittle.
    engine::Node* root = Dialog(parent, "ExtraChancePanel", "", {620, 820}, animations);
    auto* panel = root->AddComponent<ExtraChancePanel>();
    panel->powerUpPrices = Content().prices;
    panel->addTime = "Rewards/Time";
    panel->addCustomers = "Rewards/Customers";
    panel->extraChance = "Rewards/SecondChance";
    panel->window = root->Find("Panel");
    panel->balanceBanner = BuildBalanceBanner(panel->window, {0, 480});
    panel->panelTittle = root->Find("Header/Title")->GetComponent<engine::Text>();
    engine::Node* offer = panel->window;
    // Builds the part that the use and the buy block have in common and writes the new icon and
    // text into the caller's fields through the two pointers. Both blocks end up at {0, 200}, so
    // they are meant to replace each other, not to show together.
    auto block = [offer](const std::string& name, engine::Image** icon, engine::Text** description) {
        engine::Node* node = offer->AddChild(name);
        Place(node, {0.5f, 0.5f}, {0, 200}, {560, 220});
        *icon = AddPicture(node, "Icon", "", {-180, 20}, {150, 150});
        engine::Node* says = node->AddChild("Description");
        Place(says, {0.5f, 0.5f}, {90, 40}, {360, 130});
        *description = AddText(says, 26, engine::TextAnchor::MiddleLeft);
        (*description)->color = kInk;
        return node;
    };
    panel->useBoostGO = block("UseBoost", &panel->useBoostIcon, &panel->useDescriptionText);
    engine::Node* owned = panel->useBoostGO->AddChild("Quantity");
    Place(owned, {0.5f, 0.5f}, {90, -40}, {360, 44});
    panel->useQuantityText = AddText(owned, 28, engine::TextAnchor::MiddleLeft);
    panel->useQuantityText->color = kInk;
    panel->useButton = ChoiceButton(panel->useBoostGO, "UseButton", "Green", "UI/Icon/Check", "Button.Accept",
                                    {0, -115}, [panel] { panel->UseExtraChance(); }, {300, 90});
    panel->buyBoostGO = block("BuyBoost", &panel->buyBoostIcon, &panel->buyDescriptionText);
    // The label is left empty because it carries the price, a number that is written through
    // buyPriceText.
    engine::Node* buy = ChoiceButton(panel->buyBoostGO, "BuyButton", "Green", "UI/Icon/Gem", "", {0, -115},
                                     [panel] { panel->BuyExtraChance(); }, {300, 90});
    panel->buyPriceText = buy->Find("Label")->GetComponent<engine::Text>();
    panel->buyPriceText->fontSize = 34;
    // A pack of the boost in the buy-boost window, which hands back here.
    WindowButton(panel->buyBoostGO, "BuyPackButton", "Yellow", "UI/Icon/Boost", {215, -115},
                 [panel] { panel->OpenBuyBoostPack(); })
        ->GetComponent<engine::RectTransform>()
        ->SetSizeDelta({110, 90});

    // This button and the customers one below have the same place and size, one for timed levels
    // and one for customer levels. Both start hidden, so the window shows no video button unless
    // the panel turns one on.
    panel->timeRewarded = ChoiceButton(offer, "TimeRewarded", "Yellow", "UI/Icon/Play", "ExtraChance.VideoTime",
                                       {0, -10}, [panel] { panel->TimeRewarded(); }, {360, 84});
    panel->timeRewarded->SetActive(false);
    panel->customerRewarded =
        ChoiceButton(offer, "CustomerRewarded", "Yellow", "UI/Icon/Play", "ExtraChance.VideoCustomer", {0, -10},
                     [panel] { panel->CustomersRewarded(); }, {360, 84});
    panel->customerRewarded->SetActive(false);

    // The momentum offer and the chef's line further down overlap: the offer covers -275 to -25 in
    // height, the chef -250 to -90. Both start hidden, and showing one should mean leaving the
    // other off.
    panel->offerPanel = offer->AddChild("OfferPanel");
    Place(panel->offerPanel, {0.5f, 0.5f}, {0, -150}, {540, 250});
    panel->offerPanel->AddComponent<engine::Image>()->sprite = "UI/Panel/Dark";
    Label(panel->offerPanel, "Title", "ExtraChance.Offer", {0, 95}, {500, 44}, 30);
    panel->contentPanel = panel->offerPanel->AddChild("Content");
    Place(panel->contentPanel, {0.5f, 0.5f}, {0, 10}, {500, 110});
    auto* row = panel->contentPanel->AddComponent<engine::HorizontalLayoutGroup>();
    // Three items with two plus signs between them take 3 x 110 + 2 x 36 + 4 x 8 = 434 of the
    // row's 500. A fourth item with its plus would need 596 and run over the edges.
    row->spacing = 8;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Paths, not nodes: the panel creates the items from these templates, so
    // RegisterGameInterfaceTemplates must have run before an offer is drawn.
    panel->momentumPowerUp = kMomentumItemTemplate;
    panel->plusOffer = kMomentumPlusTemplate;
    engine::Node* buyOffer = ChoiceButton(panel->offerPanel, "BuyOfferButton", "Yellow", "UI/Icon/Gift", "", {0, -85},
                                          [panel] { panel->BuyMomentumOffer(); }, {260, 76});
    panel->offerBuyText = buyOffer->Find("Label")->GetComponent<engine::Text>();
    panel->offerPanel->SetActive(false);

    panel->loseStreakChef = offer->AddChild("LoseStreakChef");
    Place(panel->loseStreakChef, {0.5f, 0.5f}, {0, -170}, {540, 160});
    AddPicture(panel->loseStreakChef, "Chef", "Rate/Chef", {-200, 0}, {130, 130});
    engine::Node* line = panel->loseStreakChef->AddChild("Text");
    Place(line, {0.5f, 0.5f}, {60, 0}, {380, 140});
    panel->loseStreakChefText = AddText(line, 26, engine::TextAnchor::MiddleLeft);
    panel->loseStreakChefText->color = kInk;
    panel->loseStreakChef->SetActive(false);

    // Its top edge at -335 + 42 = -293 stays below the momentum offer's lower edge at -275, so the
    // decline button is free whether or not the offer shows.
    ChoiceButton(offer, "CloseButton", "Red", "UI/Icon/Close", "Label.Decline", {0, -335},
                 [panel] { panel->ClosePanel(); }, {300, 84});
    DeclineWarnings(panel, root, animations);
    return panel;
}

// The retry window: the goals and restrictions, the three pre-level boosts, the chef's hint, replay, upgrades, close;
// and inside it the recommended-boost popup.
engine::Node* BuildRetryWindow(engine::Node* parent, const engine::AnimationLibrary& animations) {
    // Returns the node instead of the component because GameInterface keeps the retry window as a
    // plain node that it shows or hides.
    engine::Node* window = Dialog(parent, "RetryPanel", "Retry.Title", {620, 800}, animations);
    auto* panel = window->AddComponent<RetryPanel>();
    engine::Node* goals = window->AddChild("Goals");
    Place(goals, {0.5f, 0.5f}, {0, 250}, {480, 70});
    // As in the win window, the number's text is returned and the coin's image is stored through
    // the last argument, while the banner is reached as the text's parent.
    panel->coinsText = Banner(goals, "CoinsBanner", "Coins/World0Generic", {-160, 0}, &panel->priceCoins);
    panel->coinsBanner = panel->coinsText->GetNode()->Parent();
    panel->likesText = Banner(goals, "LikesBanner", "UI/Icon/Like", {0, 0});
    panel->likesBanner = panel->likesText->GetNode()->Parent();
    panel->dishesText = Banner(goals, "DishesBanner", "UI/Icon/Dish", {160, 0});
    panel->dishesBanner = panel->dishesText->GetNode()->Parent();
    panel->customersCantGo = AddPicture(window, "CustomersCantGo", "Customer/Angry", {-80, 180}, {48, 48})->GetNode();
    panel->noBurn = AddPicture(window, "NoBurn", "Marker/NoBurn", {0, 180}, {48, 48})->GetNode();
    panel->noTrash = AddPicture(window, "NoTrash", "UI/Icon/Close", {80, 180}, {48, 48})->GetNode();
    Label(window, "BoostsTitle", "Retry.Boosts", {0, 120}, {520, 40}, 28, kInk);
    engine::Node* boosts = window->AddChild("Boosts");
    Place(boosts, {0.5f, 0.5f}, {0, 30}, {540, 140});
    // The pre-level toggles the restaurant window shows too; inside a level their bubble says "soon".
    using BoostTemplates::AddUsageToggle;
    // Each toggle is kept in a field of its own by kind of boost, so the order on screen, no-burn,
    // multiplier, instant cook, can change without touching the panel. The price list passed along
    // may be null.
    panel->burnBoost = AddUsageToggle(boosts, POWERUPS::NO_BURN, Content().prices, {-170, 0}, "NoBurnBoost");
    panel->multiplierBoost =
        AddUsageToggle(boosts, POWERUPS::MULTIPLY_COINS, Content().prices, {0, 0}, "MultiplierBoost");
    panel->instantBoost = AddUsageToggle(boosts, POWERUPS::INSTANT_COOK, Content().prices, {170, 0}, "InstantBoost");
    panel->chefBubble = window->AddChild("ChefBubble");
    Place(panel->chefBubble, {0.5f, 0.5f}, {0, -120}, {540, 120});
    AddPicture(panel->chefBubble, "Chef", "Rate/Chef", {-210, 0}, {110, 110});
    AddPicture(panel->chefBubble, "Cloud", "UI/Bubble", {40, 0}, {420, 110});
    // Added after the cloud so that it is drawn on top of it. The sprite is empty until a boost is
    // recommended, and the whole bubble is hidden until then.
    panel->cloudPowerUp = AddPicture(panel->chefBubble, "PowerUp", "", {-90, 0}, {80, 80});
    Label(panel->chefBubble, "Text", "Retry.Recommended", {80, 0}, {280, 90}, 24, kInk);
    panel->chefBubble->SetActive(false);
    engine::Node* retry = ChoiceButton(window, "RetryButton", "Green", "UI/Icon/Play", "Retry.Play", {-130, -270},
                                       [panel] { panel->RetryButton(); }, {240, 96});
    panel->retryBtn = retry->GetComponent<engine::RectTransform>();
    panel->upgradeBtn = WindowButton(window, "UpgradeButton", "Blue", "UI/Icon/Boost", {140, -270},
                                     [panel] { panel->UpgradeButton(); });
    panel->upgradeBubble = AddPicture(panel->upgradeBtn, "Bubble", "UI/Bubble", {70, 40}, {48, 48})->GetNode();
    panel->upgradeBubble->SetActive(false);
    // Set 35 in from the dialog's corner: 620 / 2 - 35 = 275 and 800 / 2 - 35 = 365. The popup
    // below follows the same rule with 215 and 205 for its 500 x 480.
    engine::Node* close =
        WindowButton(window, "CloseButton", "Red", "UI/Icon/Close", {275, 365}, [panel] { panel->Close(); });
    close->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 72});

    engine::Node* popup = Dialog(window, "SelectPowerUp", "SelectPowerUp.Title", {500, 480}, animations);
    auto* select = popup->AddComponent<SelectPowerUp>();
    // These are a second set of toggles, separate from the three in the window behind although
    // they bear the same names. All three lie at {0, 50}, so just the recommended one should be
    // visible.
    select->noBurn = AddUsageToggle(popup, POWERUPS::NO_BURN, Content().prices, {0, 50}, "NoBurnBoost");
    select->multiplier = AddUsageToggle(popup, POWERUPS::MULTIPLY_COINS, Content().prices, {0, 50}, "MultiplierBoost");
    select->instantCook = AddUsageToggle(popup, POWERUPS::INSTANT_COOK, Content().prices, {0, 50}, "InstantBoost");
    Label(popup, "Text", "Retry.Recommended", {0, -60}, {440, 50}, 26, kInk);
    ChoiceButton(popup, "SelectButton", "Green", "UI/Icon/Check", "SelectPowerUp.Use", {0, -150},
                 [select] { select->OnSelect(); }, {280, 90});
    // Closes the popup alone; the retry window is its parent and stays open. The callback keeps a
    // plain pointer to the popup, which owns this button.
    engine::Node* popupClose =
        WindowButton(popup, "CloseButton", "Red", "UI/Icon/Close", {215, 205}, [popup] { LevelWindow::Close(popup); });
    popupClose->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 72});
    panel->selectPowerUp = select;
    return window;
}

// The goal bar of the top bar: its back, its fill and the text over them.
engine::Slider* GoalBar(engine::Node* goal) {
    // The goal node must already have its rect and back image, so the caller places it first. The
    // slider is added to that same node, and the fill becomes its child.
    auto* slider = goal->AddComponent<engine::Slider>();
    engine::Node* fill = goal->AddChild("Fill");
    auto* rect = Place(fill, {0, 0}, {0, 0}, {0, 0});
    // Anchors from corner to corner with a size of zero make the fill exactly as large as the bar.
    // The slider then moves the right anchor: at 0.4 the fill covers 88 of a bar 220 wide.
    rect->SetAnchors({0, 0}, {1, 1});
    auto* image = fill->AddComponent<engine::Image>();
    image->sprite = "UI/Bar/Fill";
    image->raycastTarget = false;
    slider->fillRect = rect;
    // The value is a share between nothing and the full goal, not a count, so whoever sets it has
    // to divide by the goal first.
    slider->SetRange(0, 1);
    return slider;
}

// The level's number over its stars, in the bottom-left corner: under the top bar they would cover the orders.
void BuildLevelBanner(engine::Node* root) {
    // Anchored to the bottom left corner, the banner runs from 10 to 186 across. The cake button
    // starts at 250 - 52 = 198, which leaves 12 between them.
    engine::Node* node = root->AddChild("LevelBanner");
    // Wide enough for "Level" and two digits on one line in every language, clear of the cake button.
    auto* back = Place(node, {0, 0}, {98, 44}, {176, 76})->GetNode()->AddComponent<engine::Image>();
    back->sprite = "UI/Bar/Back";
    back->raycastTarget = false;
    auto* banner = node->AddComponent<LevelBanner>();
    // The group stacks the children in the order they are added, so the title must come before the
    // stars to stand above them.
    auto* layout = node->AddComponent<engine::VerticalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    banner->layout = layout;
    engine::Node* title = node->AddChild("Title");
    Place(title, {0.5f, 0.5f}, {0, 0}, {168, 36});
    banner->levelTittle = AddText(title, 24, engine::TextAnchor::MiddleCenter);
    engine::Node* stars = node->AddChild("Stars");
    Place(stars, {0.5f, 0.5f}, {0, 0}, {84, 30});
    // The places come out as -28, 0 and 28; with stars 28 wide they fill the row's 84 exactly.
    // They begin with the banner's blocked icon.
    for (int i = 0; i < 3; ++i) {
        banner->stars.push_back(
            AddPicture(stars, "Star" + std::to_string(i), banner->levelBlockedIcon, {-28.0f + 28 * i, 0}, {28, 28}));
    }
}

// Builds the whole tree in one go and returns it without a parent. The order of creation is also
// the drawing order: top bar and power-up buttons first, then the flight layer and the lessons,
// then the windows, and the currency layer last. Moving a block up or down changes what covers
// what, and several later blocks need pointers made by earlier ones.
std::unique_ptr<engine::Node> BuildGameInterface() {
    // Laid out on the portrait 720 x 1280 canvas: the top bar over the doors, pause at its right end, the cake and
    // freeze power-ups along the bottom edge, clear of the topping buttons and the bin.
    auto root = std::make_unique<engine::Node>("GameInterface");
    // The whole canvas, sized before its children are placed in it: a template is laid out before it has a parent.
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(
        {engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
    auto* ui = root->AddComponent<GameInterface>();

    engine::Node* bar = root->AddChild("TopBar");
    auto* barRect = Place(bar, {0.5f, 1}, {0, -40}, {720, 80});
    // With both side anchors apart, the width is counted as a difference from the parent. The size
    // set next, {0, 80}, therefore means the canvas width plus nothing, and the bar follows a
    // wider canvas instead of staying 720.
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->SetSizeDelta({0, 80});
    auto* barImage = bar->AddComponent<engine::Image>();
    barImage->sprite = "Level/TopBar";
    // The bar is decoration; as a target for taps its image would swallow those meant for what
    // lies behind it.
    barImage->raycastTarget = false;
    ui->topBar = bar->AddComponent<GameTopBar>();

    engine::Node* goal = bar->AddChild("Goal");
    Place(goal, {0, 0.5f}, {150, 0}, {220, 56})->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Bar/Back";
    // Has to come after the goal is placed, since the slider uses the goal's rect. The text is
    // added later than the fill and so is drawn over it.
    ui->topBar->objetiveSlider = GoalBar(goal);
    engine::Node* goalText = goal->AddChild("Text");
    Place(goalText, {0.5f, 0.5f}, {0, 0}, {220, 56});
    ui->topBar->objetiveText = AddText(goalText, 30, engine::TextAnchor::MiddleCenter);
    engine::Node* goalIcon = bar->AddChild("GoalIcon");
    Place(goalIcon, {0, 0.5f}, {48, 0}, {68, 68});
    ui->topBar->objetiveImage = goalIcon->AddComponent<engine::Image>();
    ui->topBar->objetiveImage->raycastTarget = false;
    // Where the objective icons fly to: the kitchen's flights count in world units from the interface's origin.
    ui->topBar->objetiveIcon = root->AddChild("ObjetiveIcon");
    ui->topBar->objetiveIcon->SetLocalPosition({-2.5f, 5.8f, 0});

    engine::Node* levelType = bar->AddChild("LevelType");
    Place(levelType, {1, 0.5f}, {-210, 0}, {170, 56})->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Bar/Back";
    // Its centre lies 12 from the left end of the field, so the icon sticks out past it by 16.
    engine::Node* levelTypeIcon = levelType->AddChild("Icon");
    Place(levelTypeIcon, {0, 0.5f}, {12, 0}, {56, 56});
    ui->topBar->levelTypeImage = levelTypeIcon->AddComponent<engine::Image>();
    ui->topBar->levelTypeImage->raycastTarget = false;
    engine::Node* levelTypeText = levelType->AddChild("LevelTypeText");
    Place(levelTypeText, {0.5f, 0.5f}, {6, 0}, {110, 56});  // clear of the restriction at the right end
    ui->topBar->levelTypeText = AddText(levelTypeText, 34, engine::TextAnchor::MiddleCenter);
    auto combo = BuildComboPanel();
    auto* comboPanel = combo->GetComponent<ComboPanel>();
    // The combo window and its payouts: 3 s between dishes, steps 3 to 5 pay.
    comboPanel->timeBetweenProducts = 3;
    comboPanel->minCombo = 3;
    comboPanel->maxCombo = 5;
    // The place in the list is the combo step minus one: steps 1 and 2 pay nothing, step 3 pays 3
    // coins, step 4 pays 5 and step 5 pays 8. A higher maxCombo needs more entries here, more
    // combo sounds and more combo text templates.
    comboPanel->comboCoins = {0, 0, 3, 5, 8};
    // Emptied first because the loop appends: clips already in the panel would stay in front and
    // shift each step's sound.
    comboPanel->comboClips.clear();
    for (std::string_view clip : GameSounds::kCombo) comboPanel->comboClips.push_back(GameSounds::Clip(clip));
    ui->topBar->comboHolder = comboPanel;
    // In the bar, between the goal and the level type: below it, it would cover the middle customers' orders.
    Place(combo.get(), {0.5f, 0.5f}, {-18, 0}, {150, 56});
    // Hands the panel over to the bar, after which combo is empty; hence the place and the pointer
    // in comboHolder are set before. On a 720 canvas it covers 267 to 417, between the goal's end
    // at 260 and the level type's start at 425.
    engine::Instantiate(std::move(combo), bar);

    // What one like or dish is worth at the goal bar's right end (the goals it comes with are short), and the level's
    // restriction at the level type's right end: under the bar they would cover the first customers' orders.
    engine::Node* amount = bar->AddChild("AmountBanner");
    Place(amount, {0, 0.5f}, {226, 0}, {62, 40})->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Bar/Back";
    ui->topBar->amountBanner = amount;
    ui->topBar->amountImage = AddPicture(amount, "Coin", "Coins/Tip", {-17, 0}, {26, 26});
    engine::Node* amountText = amount->AddChild("Text");
    Place(amountText, {0.5f, 0.5f}, {12, 0}, {40, 36});
    ui->topBar->amountText = AddText(amountText, 20, engine::TextAnchor::MiddleCenter);
    // Hidden until the top bar shows it, like the restriction below, because not each level has a
    // worth per like or dish or a restriction.
    amount->SetActive(false);
    engine::Node* restriction = bar->AddChild("RestrictionBanner");
    Place(restriction, {1, 0.5f}, {-147, 0}, {40, 40})->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Disc";
    ui->topBar->restrictionBanner = restriction;
    ui->topBar->restrictionIcon = AddPicture(restriction, "Icon", "", {0, 0}, {32, 32});
    restriction->SetActive(false);

    BuildLevelBanner(root.get());

    // A child of the bar anchored to its right end, so it stays at the edge when the bar
    // stretches. MakeButton gives it 104 x 104, too tall for a bar of 80, and so the next line
    // brings it down to 72.
    ui->pauseButton = MakeButton(bar, "PauseButton", {1, 0.5f}, {-62, 0});
    ui->pauseButton->GetNode()->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 72});
    // Calls Pause, which acts on a running level, and not PauseGame, which toggles: pressed while
    // time stands still for another reason, the toggle would set the level running again.
    ui->pauseButton->GetNode()->AddComponent<ClickAction>(*ui->pauseButton, [ui] { ui->Pause(); });
    // Anchored to the bottom left corner. The freeze button follows 130 further right, which
    // leaves 26 between two buttons of 104.
    ui->cakeButton = MakeButton(root.get(), "CakeButton", {0, 0}, {250, 76});
    auto* cake = ui->cakeButton->GetNode()->AddComponent<CakePowerUp>();
    // The path of the template registered at the end of this file; the cake itself is created when
    // the power-up is used.
    cake->customerCake = kCustomerCakeTemplate;
    // Has no text key, since it shows a number and not a phrase. The power-up writes the owned
    // count into it.
    cake->cakeQuantiy = Label(ui->cakeButton->GetNode(), "Quantity", "", {34, -34}, {56, 34}, 24);
    ui->cakeButton->GetNode()->AddComponent<ClickAction>(*ui->cakeButton, [cake] { cake->CustomerCake(); });
    ui->freezeButton = MakeButton(root.get(), "FreezeButton", {0, 0}, {380, 76});
    auto* freeze = ui->freezeButton->GetNode()->AddComponent<FreezePowerUp>();
    freeze->customerFreeze = kCustomerFreezeTemplate;
    // May be null when the content had no price list. The cake power-up gets no such list here.
    freeze->so = Content().prices;
    freeze->freezeQuantiy = Label(ui->freezeButton->GetNode(), "Quantity", "", {34, -34}, {56, 34}, 24);
    ui->freezeButton->GetNode()->AddComponent<ClickAction>(*ui->freezeButton, [freeze] { freeze->EnableFreeze(); });
    // Made after the top bar and before the windows, so the flying icons pass over the bar but
    // underneath an open window.
    ui->customerPrefabs = root->AddChild("CustomerPrefabs");

    // Has to come before the continue windows, which are given the runner a few lines on. The
    // runner and the lessons are one object behind two types: the windows use the first, the
    // kitchen the second.
    const LevelLessons::Parts lessons = LevelLessons::Make(root.get());
    ui->tutorialRestaurant = lessons.runner;
    ui->kitchenLessons = lessons.lessons;
    ui->softTutorial = lessons.idleHints;

    const engine::AnimationLibrary& windowAnimations = WindowAnimations();
    ui->extraChancePanel = BuildExtraChanceWindow(root.get(), windowAnimations);
    ui->extraChancePanel->tutorial = ui->tutorialRestaurant;
    ui->secondChancePanel = BuildSecondChanceWindow(root.get(), windowAnimations);
    ui->secondChancePanel->tutorial = ui->tutorialRestaurant;
    ui->pausePanel = BuildPauseWindow(root.get(), windowAnimations);
    ui->buyBoostPanel = BoostTemplates::BuildBuyBoostWindow(root.get(), Content().prices);
    // Two full copies of the same window: the seasonal one opens without the tween. Both are
    // connected to the currency layer in the loop below; a third win window would have to be added
    // there too.
    ui->winPanel = BuildWinWindow(root.get(), "WinPanel", true);
    ui->seasonalWinPanel = BuildWinWindow(root.get(), "SeasonalWinPanel", false);
    // The field keeps the plain window node; BuildLoseWindow adds the LosePanel component to it,
    // which is why it is fetched with GetComponent further down.
    ui->losePanel = Window(root.get(), "LosePanel", "Customer/Angry");
    BuildLoseWindow(ui->losePanel);
    ui->retryPanel = BuildRetryWindow(root.get(), windowAnimations);
    // Over every window: the bar the win window shows, the lives windows, the reward popup and the flights.
    const CurrencyLayer currency = BuildCurrencyLayer(root.get(), nullptr);
    // Hidden here so that the balance does not lie over the kitchen during play; the win windows
    // get a pointer to the bar and can show it.
    currency.bar->GetNode()->SetActive(false);
    ui->currencyBar = currency.bar;
    ui->refillLifePanel = currency.lives;
    ui->globalReward = currency.reward;
    ui->gemShop = currency.shop;
    // The interface opens the shop itself through OnInsufficientGems, which knows the source. If
    // the shop followed the event as well, one failed payment would be answered twice.
    ui->gemShop->followInsufficientGems = false;
    // Connected this late because the currency layer must be created after the lose window to lie
    // over it, so its lives window did not exist when BuildLoseWindow ran.
    ui->losePanel->GetComponent<LosePanel>()->refillLifePanel = currency.lives;
    for (WinPanel* win : {ui->winPanel, ui->seasonalWinPanel}) {
        // Both win windows share one bar and one set of coin, gem and key flights. This works
        // because a level ends in just one of them.
        win->topBar = currency.bar;
        win->coinsFeedback = currency.coins;
        win->gemsFeedback = currency.gems;
        win->keysFeedback = currency.keys;
    }

    ui->winClip = GameSounds::Clip(GameSounds::kWin);
    ui->loseClip = GameSounds::Clip(GameSounds::kFail);
    ui->touchSfx = GameSounds::Clip(GameSounds::kTouch);
    ui->fryingSfx = GameSounds::Clip(GameSounds::kFrying);
    ui->boilingSfx = GameSounds::Clip(GameSounds::kBoiling);
    ui->cookedSfx = GameSounds::Clip(GameSounds::kCooked);
    ui->food2DishSfx = GameSounds::Clip(GameSounds::kFood2Dish);
    ui->food2BinSfx = GameSounds::Clip(GameSounds::kFood2Bin);
    ui->drinkReadySfx = GameSounds::Clip(GameSounds::kDrinkReady);
    ui->drinkFillingSfx = GameSounds::Clip(GameSounds::kDrinkFilling);
    ui->startOvenSfx = GameSounds::Clip(GameSounds::kStartOven);
    ui->newIngredientSfx = GameSounds::Clip(GameSounds::kNewIngredient);
    ui->dishServedSfx = GameSounds::Clip(GameSounds::kDishServed);
    // The filling bar has no clip of its own and uses the reward sound, which the win window plays
    // for its second reward and the key.
    ui->fillBarSfx = GameSounds::Clip(GameSounds::kReward);

    // Paths of the templates registered below. They are stored as text here, and the pools are
    // filled from them in GameInterface::Awake, so the templates must be registered by then.
    ui->checkPrefab = kCustomerCheckTemplate;
    ui->customerObjectiveElement = kCustomerObjectiveTemplate;
    ui->customerCoinsPrefabs = kCustomerCoinsTemplate;
    // Step 3 lands at index 0 and step 5 at index 2, the offset of three that ComboTextsInstances
    // promises. The range must agree with the registration loop below and with the combo panel's
    // minCombo and maxCombo.
    for (int step = 3; step <= 5; ++step) ui->comboTextPrefabs.push_back(kComboTextTemplate + std::to_string(step));
    return root;
}
}  // namespace

// Must run before an interface is created from its path. It may be called with null: the templates
// are registered all the same, with no prices and without an error.
void RegisterGameInterfaceTemplates(const ContentDatabase* content) {
    auto prices = content ? content->All<PowerUpPricesSO>() : std::vector<PowerUpPricesSO*>{};
    // Takes the first price list if the content has several. The vector is gone after this
    // function, but the object it pointed to stays with the database. Set before the
    // registrations, so the builders find it whenever they run.
    Content().prices = prices.empty() ? nullptr : prices.front();
    // Logged only when content was given but lacks the list. Registration goes on, so the
    // interface can still be built, with null prices.
    if (content && !Content().prices) Log::Error("The level interface found no PowerUpPricesSO in the content");
    engine::Resources::RegisterTemplate(kMomentumItemTemplate, BuildMomentumItem);
    engine::Resources::RegisterTemplate(kMomentumPlusTemplate, BuildMomentumPlus);
    engine::Resources::RegisterTemplate(GameInterface::kTemplatePath, BuildGameInterface);
    engine::Resources::RegisterTemplate(kCustomerCheckTemplate,
                                        [] { return BuildFeedback("CustomerCheck", "CustomerCheck", "UI/Check"); });
    for (int step = 3; step <= 5; ++step) {
        // Captured by value in the builder below, because the builder outlives this turn of the
        // loop and a reference would dangle. For step 4 the name is "ComboText4" and the sprite
        // "UI/ComboText4"; the three texts share one controller, "ComboText".
        std::string name = "ComboText" + std::to_string(step);
        engine::Resources::RegisterTemplate(kComboTextTemplate + std::to_string(step),
                                            [name] { return BuildFeedback(name, "ComboText", "UI/" + name); });
    }
    engine::Resources::RegisterTemplate(kCustomerCoinsTemplate, BuildCustomerCoins);
    engine::Resources::RegisterTemplate(kCustomerObjectiveTemplate, BuildObjective);
    // The cake and freeze objects are not pooled by the interface: the power-up buttons hold these
    // two paths and create the objects from them.
    engine::Resources::RegisterTemplate(kCustomerCakeTemplate, BuildCake);
    engine::Resources::RegisterTemplate(kCustomerFreezeTemplate, BuildFreeze);
}
