// The currency layer's nodes: the bar across the top of the screen, the windows and popup over everything.
#include "ui/common/currency_templates.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_sounds.h"
#include "core/widgets/reward_element.h"
#include "platform/device/log.h"
#include "platform/engine/animation_curve.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "ui/common/currency_feedback.h"
#include "ui/common/currency_ui.h"
#include "ui/common/gem_shop_stand_in.h"
#include "ui/common/global_reward.h"
#include "ui/common/interface_kit.h"
#include "ui/common/refill_life_panel.h"
#include "ui/social/social_panel_controller.h"
#include "ui/social/social_templates.h"

using namespace InterfaceKit;

namespace {
// Builds the node tree of the currency layer in code and connects its components.
// BuildCurrencyLayer makes the tree detached, fills it with the bar, the flights, the reward
// popup, the lives windows and the shop, and attaches it to the screen at the end. The order
// matters: flights aim at nodes of the bar, the popup keeps pointers to the bar and two flights,
// and the lives windows write links back into the bar. Clips and curves of the bar, flights and
// popup come from one shared set that Animations loads on first use.
constexpr const char* kCurrencyAnimationsFile = "animation/currency.json";
constexpr int kHeartSlots = 5;
constexpr int kFlyingIcons = 10;
// The index ties things together: entry i gives both powerupsSprite[i] and the picture of
// inventory slot i in the reward popup. A missing entry would not fail to compile but leave an
// empty name at the end.
const std::array<std::string, GlobalReward::kBoosts> kBoostSprites = {
    "Rewards/Time",   "Rewards/Customers", "Rewards/CoinsMultiplier", "Rewards/InstantCook",
    "Rewards/NoBurn", "Rewards/Freeze",    "Rewards/SecondChance"};

// The bar's clips and the flights' curves, read once: players and animators keep pointing into them.
struct CurrencyAnimations {
    engine::AnimationLibrary library;
    // These straight lines are the fallback when the file or a single curve cannot be read: scale
    // and alpha hold at 1 and position runs evenly from 0 to 1.
    engine::AnimationCurve scale = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::AnimationCurve position = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve alpha = engine::AnimationCurve::Linear(0, 1, 1, 1);
};

const CurrencyAnimations& Animations() {
    static CurrencyAnimations animations;
    static bool loaded = false;
    if (loaded) return animations;
    // Set before the reading, so a failed load is tried and logged once; later calls return the
    // fallback curves at once.
    loaded = true;
    if (!animations.library.LoadFile(kCurrencyAnimationsFile)) {
        std::string line = "The currency bar's animations could not be read from ";
        line += kCurrencyAnimationsFile;
        Log::Error(line);
    }
    // The file is read a second time as plain JSON, because the curves are taken from its "curves"
    // object here and not through the library.
    const std::optional<std::string> text = engine::Resources::LoadText(kCurrencyAnimationsFile);
    // With exceptions turned off, broken text gives a discarded value and a missing file gives
    // null. Neither is an object, so the next check turns both away.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object() || !json.contains("curves")) return animations;
    // A malformed curve keeps the straight line.
    auto curve = [&](const char* name, engine::AnimationCurve& into) {
        // The key is tested first because json is const, and operator[] on a const object must not
        // be given a missing key. The test is also false when "curves" is not an object.
        if (!json["curves"].contains(name)) return;
        if (auto read = engine::AnimationCurve::FromJson(json["curves"][name], kCurrencyAnimationsFile)) into = *read;
    };
    curve("CurrencyFeedback.Scale", animations.scale);
    curve("CurrencyFeedback.Position", animations.position);
    curve("CurrencyFeedback.Alpha", animations.alpha);
    return animations;
}

// Adds a player holding one clip that does not start by itself. Unscaled time lets the clip run
// while game time is stopped.
engine::AnimationPlayer* ClipPlayer(engine::Node* node, const char* clip) {
    auto* player = node->AddComponent<engine::AnimationPlayer>(
        std::vector<std::shared_ptr<const engine::AnimationClip>>{Animations().library.Clip(clip)});
    player->updateMode = engine::AnimationUpdateMode::UnscaledTime;
    player->playAutomatically = false;
    return player;
}

// Adds a child anchored to the centre of its parent, so `at` is an offset from that centre and not
// from a corner.
engine::Node* Node(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::Node* node = parent->AddChild(name);
    Place(node, {0.5f, 0.5f}, at, size);
    return node;
}

engine::Text* Amount(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size, float font) {
    engine::Text* text = AddText(Node(parent, name, at, size), font, engine::TextAnchor::MiddleCenter);
    return text;
}

engine::Button* IconButton(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                           engine::Vec2 size, Action action) {
    engine::Node* node = Node(parent, name, at, size);
    node->AddComponent<engine::Image>()->sprite = sprite;
    auto* button = node->AddComponent<engine::Button>();
    // The actions given to this helper hold a raw pointer to the bar. The bar's node is an
    // ancestor of the button, so the two belong to one tree.
    node->AddComponent<ClickAction>(*button, std::move(action));
    return button;
}

// A counter of the bar: its back, its icon and its number.
engine::Node* CounterBanner(engine::Node* bar, const std::string& name, engine::Vec2 at, float width,
                            const std::string& icon, engine::Image** image, engine::Text** amount) {
    // The width drives the inner layout. At 210 the icon is centred at -105 + 26 = -79, and the
    // number gets 210 - 70 = 140 units, centred 14 to the right of the middle. A counter much
    // narrower than 70 would leave the number no room.
    engine::Node* banner = Node(bar, name, at, {width, 60});
    banner->AddComponent<engine::Image>()->sprite = "UI/Bar/Currency";
    *image = AddPicture(banner, "Icon", icon, {-width / 2 + 26, 0}, {60, 60});
    *amount = Amount(banner, "Amount", {14, 0}, {width - 70, 52}, 30);
    return banner;
}

// Fills in the bar's scene references as it creates the nodes. The canvas is only passed on to the
// component; the bar itself is built under `back`.
CurrencyUI* BuildBar(engine::Node* back, engine::Node* canvas) {
    engine::Node* root = back->AddChild("CurrencyBar");
    Place(root, {0.5f, 1}, {0, -48}, {engine::Screen::kLayoutWidth, 90});
    auto* bar = root->AddComponent<CurrencyUI>();
    bar->canvas = canvas;
    // Receives the icon of the counters for which the bar keeps no image pointer. The gem icon's
    // node is read from it right after that call, since the keys and plates counters overwrite it.
    engine::Image* icon = nullptr;
    bar->coinBanner =
        CounterBanner(root, "CoinBanner", {-240, 0}, 210, "Coins/World0Generic", &bar->coinImage, &bar->scAmount);
    bar->coinIcon = bar->coinImage->GetNode();
    bar->coinsUpAnim = ClipPlayer(bar->coinIcon, "CurrencyBar.CountUp");
    bar->coinsUpAnim->SetEnabled(false);
    engine::Node* gems = CounterBanner(root, "GemBanner", {-40, 0}, 190, "UI/Icon/Gem", &icon, &bar->hcAmount);
    bar->diamondIcon = icon->GetNode();
    bar->diamondsUpAnim = ClipPlayer(bar->diamondIcon, "CurrencyBar.CountUp");
    bar->diamondsUpAnim->SetEnabled(false);
    // The banner is 190 wide, so at 96 the button is centred on its right end and half of it
    // sticks out.
    IconButton(gems, "StoreButton", "UI/Icon/Plus", {96, 0}, {46, 46}, [bar] { bar->OpenStore(); });

    bar->energyBanner = Node(root, "EnergyBanner", {222, 0}, {256, 60});
    bar->energyBanner->AddComponent<engine::Image>()->sprite = "UI/Bar/Currency";
    // The energy banner holds two views of the lives, this row of hearts and the infinite view
    // further down. The row starts visible and the infinite view hidden.
    bar->normalLives = Node(bar->energyBanner, "Hearts", {0, 6}, {230, 44});
    bar->livesBanner = bar->normalLives->AddComponent<engine::HorizontalLayoutGroup>();
    bar->livesBanner->spacing = 4;
    bar->livesBanner->childAlignment = engine::TextAnchor::MiddleCenter;
    bar->livesBanner->padding.right = CurrencyUI::kPaddingWithHearts;
    for (int i = 0; i < kHeartSlots; ++i) {
        // Each slot starts with the full heart. The layout group places the hearts in a row, so
        // the zero position given here is not where they end up.
        bar->lifeImages.push_back(
            AddPicture(bar->normalLives, "Heart" + std::to_string(i), bar->fullLife, {0, 0}, {36, 36}));
    }
    bar->plusLivesButton = IconButton(bar->energyBanner, "PlusLivesButton", "UI/Icon/Plus", {108, 0}, {46, 46}, [bar] {
                               bar->PlusLivesButton("TopBar");
                           })->GetNode();
    bar->plusLivesButton->SetActive(false);
    bar->tapClip = GameSounds::Clip(GameSounds::kClick);
    bar->livesTimer = Node(bar->energyBanner, "LivesTimer", {0, -26}, {170, 26});
    bar->livesTimer->AddComponent<engine::Image>()->sprite = "UI/Bar/Currency";
    bar->lifeRechargeTime = Amount(bar->livesTimer, "Text", {0, 0}, {170, 26}, 20);
    bar->infiniteLives = Node(bar->energyBanner, "InfiniteLives", {0, 0}, {240, 60});
    AddPicture(bar->infiniteLives, "Icon", "UI/Icon/Infinite", {-80, 0}, {50, 50});
    bar->infiniteLivesRemainingTime = Amount(bar->infiniteLives, "Text", {28, 0}, {170, 52}, 24);
    bar->infiniteLives->SetActive(false);
    // Lies over the middle of the hearts: the banner's 222 across and the row's 6 up. It is a
    // child of the bar's root and not of the row, so the layout group neither moves it nor makes
    // room for it.
    bar->lostHat = AddPicture(root, "LostHat", "UI/Icon/HeartEmpty", {222, 6}, {40, 40})->GetNode();
    ClipPlayer(bar->lostHat, "CurrencyBar.LostHat");
    bar->lostHat->SetActive(false);

    // The keys and plates counters take the place of the energy banner: they span 133 to 323 and
    // it spans 94 to 350. Both start hidden, and showing one calls for hiding whatever else stands
    // there.
    bar->keysBanner = CounterBanner(root, "KeysBanner", {228, 0}, 190, "UI/Icon/Key", &icon, &bar->keysAmount);
    bar->keysBanner->SetActive(false);
    bar->foodFestivalPlatesBanner = CounterBanner(root, "FoodFestivalPlatesBanner", {228, 0}, 190, "UI/Icon/Dish",
                                                  &icon, &bar->foodFestivalPlatesAmount);
    bar->foodFestivalPlatesBanner->SetActive(false);
    return bar;
}

// Builds one flight with `icons` pictures in its pool. Pool and label are hidden separately from
// the node, because MoveCoins switches each of them on at its own moment after Start has activated
// the node.
CurrencyFeedback* BuildFlight(engine::Node* layer, const std::string& name, const std::string& sprite, int icons,
                              bool coins, engine::Node* target) {
    engine::Node* node = Node(layer, name, {0, 0}, {10, 10});
    auto* flight = node->AddComponent<CurrencyFeedback>();
    // CurrencyFeedback::Awake reads this flag and the pool's children, so they have to be in place
    // before it runs.
    flight->isCoins = coins;
    flight->coinsTopBar = target;
    flight->coinPool = Node(node, "Pool", {0, 0}, {10, 10});
    for (int i = 0; i < icons; ++i) AddPicture(flight->coinPool, "Icon" + std::to_string(i), sprite, {0, 0}, {52, 52});
    flight->coinPool->SetActive(false);
    // Placed beside the pool and not in it, since Awake takes each child of the pool as a flying
    // icon.
    flight->amountText = Amount(node, "Amount", {0, 0}, {200, 50}, 34);
    flight->amountText->GetNode()->SetActive(false);
    // In canvas units: the icons scatter over about a hundred units around where they start.
    flight->spawnRadius = 60;
    // Each icon draws a new size from this range for each flight: a 52 unit picture flies at about
    // 42 to 57 units where the scale curve is at 1.
    flight->minScale = 0.8f;
    flight->maxScale = 1.1f;
    flight->invertBezier = true;
    flight->scaleAnim = Animations().scale;
    flight->positionAnim = Animations().position;
    flight->alphaAnim = Animations().alpha;
    node->SetActive(false);
    return flight;
}

// Builds one hidden reward item. Its position is left to the grid layout, so only the offsets of
// the icon and the quantity inside the item matter.
RewardElement* BuildRewardItem(engine::Node* grid, const std::string& name) {
    engine::Node* node = Node(grid, name, {0, 0}, {140, 140});
    auto* item = node->AddComponent<RewardElement>();
    item->icon = AddPicture(node, "Icon", "", {0, 16}, {92, 92});
    item->quantityText = Amount(node, "Quantity", {0, -52}, {140, 36}, 30);
    item->quantityText->color = kInk;
    node->SetActive(false);
    return item;
}

// The bar and both flights must exist already: the popup stores the pointers and takes the bar's
// coin, gem and heart nodes as its positions.
GlobalReward* BuildRewardPopup(engine::Node* layer, CurrencyUI* bar, CurrencyFeedback* coins, CurrencyFeedback* gems) {
    engine::Node* root =
        Node(layer, "GlobalReward", {0, 0}, {engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
    root->AddComponent<engine::Image>()->sprite = "UI/Overlay";
    // A button of full layout size without an action, so presses beside the popup's own buttons
    // land here and not on what lies beneath.
    root->AddComponent<engine::Button>();  // the shade
    auto* popup = root->AddComponent<GlobalReward>();
    popup->animator = root->AddComponent<engine::Animator>(Animations().library.Controller("RewardPopup"));
    popup->animator->updateMode = engine::AnimationUpdateMode::UnscaledTime;
    popup->defaultBot = "UI/Panel";
    popup->defaultTop = "UI/Ribbon";
    popup->rewardBot = AddPicture(root, "Panel", popup->defaultBot, {0, 0}, {580, 600});
    popup->rewardTop = AddPicture(root, "Ribbon", popup->defaultTop, {0, 270}, {460, 90});
    Label(popup->rewardTop->GetNode(), "Title", "Reward.Title", {0, 0}, {420, 70}, 36);
    popup->messagePanel = Node(root, "Message", {0, 170}, {500, 90});
    popup->messageText = AddText(popup->messagePanel, 26, engine::TextAnchor::MiddleCenter);
    popup->messageText->color = kInk;
    popup->messagePanel->SetActive(false);
    engine::Node* grid = Node(root, "Items", {0, 50}, {500, 300});
    popup->gridLayout = grid->AddComponent<engine::GridLayoutGroup>();
    // Three cells of 140 with gaps of 16 take 452 of the grid's 500 units across, and two rows
    // take 296 of its 300 in height, so six items fit.
    popup->gridLayout->cellSize = {140, 140};
    popup->gridLayout->spacing = {16, 16};
    popup->gridLayout->childAlignment = engine::TextAnchor::MiddleCenter;
    popup->coins = BuildRewardItem(grid, "Coins");
    popup->gems = BuildRewardItem(grid, "Gems");
    popup->hearts = BuildRewardItem(grid, "Hearts");
    popup->infLives = BuildRewardItem(grid, "InfiniteLives");
    popup->gemsSprite = "Rewards/Gems";
    popup->heartsSprite = "Rewards/Hearts";
    popup->infLivesSprite = "Rewards/InfiniteLives";
    for (int i = 0; i < GlobalReward::kBoosts; ++i) {
        popup->powerups[i] = BuildRewardItem(grid, "Powerup" + std::to_string(i));
        popup->powerupsSprite[i] = kBoostSprites[i];
    }
    popup->powerupsInventory = Node(root, "PowerupsInventory", {0, -150}, {560, 96});
    auto* row = popup->powerupsInventory->AddComponent<engine::HorizontalLayoutGroup>();
    // Seven slots of 72 with six gaps of 6 take 540 of the row's 560 units. An eighth would need
    // 618.
    row->spacing = 6;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    for (int i = 0; i < GlobalReward::kBoosts; ++i) {
        engine::Node* node = Node(popup->powerupsInventory, "Slot" + std::to_string(i), {0, 0}, {72, 96});
        auto* slot = node->AddComponent<GlobalRewardInventoryPowerup>();
        slot->powerupImage = AddPicture(node, "Icon", kBoostSprites[i], {0, 14}, {60, 60});
        slot->amountText = Amount(node, "Count", {0, -30}, {72, 30}, 24);
        slot->amountText->color = kInk;
        slot->amountToGiveText = Amount(node, "Given", {20, 40}, {60, 26}, 20);
        ClipPlayer(node, "RewardPopup.SlotFeedback");
        popup->rewardInventoryPowerup[i] = slot;
        // Slots are hidden one by one and the whole row once more below, so a slot is seen only
        // when both it and the row are activated.
        node->SetActive(false);
    }
    popup->powerupsInventory->SetActive(false);
    ChoiceButton(root, "ClaimButton", "Green", "UI/Icon/Check", "Button.Claim", {0, -240},
                 [popup] { popup->OnClaimButton(); }, {300, 90});
    popup->currency = bar;
    popup->coinsFeedback = coins;
    popup->gemsFeedback = gems;
    popup->coinsPosition = bar->coinIcon;
    popup->gemsPosition = bar->diamondIcon;
    popup->heartPosition = bar->normalLives;
    root->SetActive(false);
    return popup;
}

// Builds the refill window, the video window and the social window as siblings in that order and
// links them together. It needs made.bar to be set, because it writes to it at the end.
void BuildLivesWindows(engine::Node* layer, CurrencyLayer& made) {
    const engine::AnimationLibrary& animations = WindowAnimations();
    engine::Node* window = Dialog(layer, "RefillLifePanel", "Lives.Title", {560, 640}, animations);
    auto* lives = window->AddComponent<RefillLifePanel>();
    AddPicture(window, "Heart", "Rewards/Hearts", {0, 170}, {130, 130});
    Label(window, "NextHeart", "Lives.NextHeart", {0, 70}, {480, 40}, 26, kInk);
    lives->lifeRechargeTimePopUp = Amount(window, "Countdown", {0, 25}, {300, 50}, 42);
    lives->lifeRechargeTimePopUp->color = kInk;
    engine::Node* fill = Node(window, "Fill", {0, -25}, {360, 20});
    fill->AddComponent<engine::Image>()->sprite = "UI/Bar/Back";
    lives->fillLife = AddPicture(fill, "Bar", "UI/Bar/Fill", {0, 0}, {360, 20});
    // A horizontal fill shows a share of the picture, so the bar can run from empty to full while
    // its rectangle keeps the width of 360.
    lives->fillLife->fillMethod = engine::FillMethod::Horizontal;
    engine::Node* refill = ChoiceButton(window, "RefillButton", "Green", "UI/Icon/Gem", "", {0, -115},
                                        [lives] { lives->OnRefillButton(); }, {380, 90});
    // Relies on ChoiceButton giving its text child the name "Label"; if that name changes, this
    // lookup has to change with it.
    lives->priceText = refill->Find("Label")->GetComponent<engine::Text>();
    lives->askLifeBtn = ChoiceButton(window, "AskButton", "Blue", "UI/Icon/Heart", "Lives.Ask", {0, -225},
                                     [lives] { lives->OnAskLife(); }, {380, 90});
    engine::Node* close =
        WindowButton(window, "CloseButton", "Red", "UI/Icon/Close", {245, 285}, [lives] { lives->OnCloseButton(); });
    // WindowButton is given no size here, so the close button is brought to 72 by 72 afterwards.
    close->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 72});

    engine::Node* videoWindow = Dialog(layer, "RefillLifeVideoPanel", "Lives.VideoTitle", {540, 500}, animations);
    auto* video = videoWindow->AddComponent<RefillLifeVideoPanel>();
    AddPicture(videoWindow, "Heart", "Rewards/Hearts", {0, 100}, {120, 120});
    Label(videoWindow, "Message", "Lives.VideoMessage", {0, -10}, {460, 80}, 26, kInk);
    ChoiceButton(videoWindow, "VideoButton", "Yellow", "UI/Icon/Play", "Lives.Watch", {0, -140},
                 [video] { video->OnLifeRewardedButton(); }, {340, 90});
    engine::Node* videoClose = WindowButton(videoWindow, "CloseButton", "Red", "UI/Icon/Close", {235, 215},
                                            [video] { video->OnClosePanel(); });
    videoClose->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 72});
    lives->refillLifeVideoPanel = video;
    // Over the lives window, which it follows.
    lives->socialPanel = SocialTemplates::BuildSocialWindow(layer);
    // The friends controller belongs to the social window, so it can be linked only once that
    // window is built.
    lives->fBFriendsUIController = lives->socialPanel->friends;
    made.lives = lives;
    made.video = video;
    // The bar was built before these windows, so its links to the refill window and that window's
    // close button are filled in now.
    made.bar->fillLifesPopUp = lives;
    made.bar->closeRefillLifesButton = close->GetComponent<engine::Button>();
}

void BuildShop(engine::Node* layer, CurrencyLayer& made) {
    engine::Node* window = Dialog(layer, "GemShop", "Shop.Title", {540, 440}, WindowAnimations());
    AddPicture(window, "Picture", "UI/Icon/Shop", {0, 80}, {110, 110});
    Label(window, "Message", "Shop.Unavailable", {0, -30}, {460, 90}, 26, kInk);
    // The component sits on the layer and reaches the window by pointer, so switching the window
    // off does not switch the component off with it.
    made.shop = layer->AddComponent<GemShopStandIn>();
    // The button's action outlives this call, and `made` refers to a local of the caller. Copying
    // the pointer lets the lambda hold the component itself and not that reference.
    GemShopStandIn* shop = made.shop;
    shop->window = window;
    ChoiceButton(window, "CloseButton", "Red", "UI/Icon/Close", "Label.Close", {0, -150}, [shop] { shop->Close(); },
                 {260, 84});
}
}  // namespace

CurrencyLayer BuildCurrencyLayer(engine::Node* screen, engine::Node* canvas) {
    // Sized as the whole canvas before anything is placed in it: the tree is laid out before it has a parent.
    const engine::Vec2 screenSize{engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight};
    auto tree = std::make_unique<engine::Node>("CurrencyLayer");
    tree->AddComponent<engine::RectTransform>()->SetSizeDelta(screenSize);
    CurrencyLayer made;
    made.root = tree.get();
    // First child of the tree, so the bar inside it is drawn under the flights, the popup and the
    // windows added after it.
    engine::Node* back = Node(tree.get(), "BackParent", {0, 0}, screenSize);
    made.bar = BuildBar(back, canvas);
    made.bar->backParent = back;
    made.coins =
        BuildFlight(tree.get(), "CoinsFeedback", "Coins/World0Generic", kFlyingIcons, true, made.bar->coinIcon);
    made.gems = BuildFlight(tree.get(), "GemsFeedback", "UI/Icon/Gem", kFlyingIcons, false, made.bar->diamondIcon);
    // A single key has no stagger and lands at p = 1. It aims at the whole banner, because the bar
    // keeps no pointer to the key icon.
    made.keys = BuildFlight(tree.get(), "KeysFeedback", "UI/Icon/Key", 1, false, made.bar->keysBanner);
    made.reward = BuildRewardPopup(tree.get(), made.bar, made.coins, made.gems);
    BuildLivesWindows(tree.get(), made);
    BuildShop(tree.get(), made);
    // Added last, so what is put into it lies over the windows. The bar is given both this node
    // and the back one.
    engine::Node* front = Node(tree.get(), "FrontParent", {0, 0}, screenSize);
    made.bar->frontParent = front;
    // Hands the tree over to the engine. Only the unique_ptr is moved and not the nodes, so the
    // raw pointers gathered in `made` still point to the same objects.
    engine::Instantiate(std::move(tree), screen);
    return made;
}
