// The world map scenes and the world interface's template.
#include "ui/worldmap/world_map_scene.h"

#include <functional>
#include <utility>

#include "core/game_sounds.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/rate_panel.h"
#include "core/settings_controller.h"
#include "core/widgets/animated_button.h"
#include "core/widgets/change_sibling.h"
#include "core/widgets/custom_animation.h"
#include "core/widgets/drag_threshold_adjuster.h"
#include "core/widgets/panel_scroll_indicator.h"
#include "core/widgets/replace_coin.h"
#include "core/widgets/rotate.h"
#include "core/widgets/rotate_loading_icon.h"
#include "core/widgets/unlock_restaurant_event_listener.h"
#include "core/window_closer.h"
#include "data/content/content_database.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_templates.h"
#include "ui/worldmap/gifts/gift_windows.h"
#include "ui/worldmap/insufficient_keys_panel.h"
#include "ui/worldmap/level_selector.h"
#include "ui/worldmap/new_restaurant_panel.h"
#include "ui/worldmap/restaurant_completed_panel.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/restaurant_panel_controller.h"
#include "ui/worldmap/upgrades/restaurant_upgradable_details.h"
#include "ui/worldmap/upgrades/restaurant_upgrades_tabs.h"
#include "ui/worldmap/upgrades/upgrades_templates.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_menu_controller.h"
#include "ui/worldmap/world_restaurant.h"
#include "ui/worldselector/world_selector_scene.h"

namespace {

using engine::Vec2;

// The default of Label and Localized, meant for text on light panels; texts on headers and
// coloured buttons pass white instead.
const engine::Color kInk{0.25f, 0.16f, 0.08f, 1};
constexpr const char* kMapAnimationsFile = "animation/world_map.json";

// The node of a placed rectangle; the world map's builders work on nodes.
engine::Node* PlaceNode(engine::Node* parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size) {
    return engine::Place(parent, std::move(name), anchor, at, size)->GetNode();
}

// Anchors at opposite corners with a zero size difference make the rectangle follow its parent's
// size exactly. It serves for full-screen layers as well as for labels that cover their button.
engine::Node* Fill(engine::Node* parent, std::string name) {
    auto* rt = engine::RectTransform::Create(std::move(name), parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt->GetNode();
}

// Pictures let taps through unless asked otherwise, so an icon laid over a button does not take
// the tap meant for the button. Shades, button faces and other tappable pictures pass true.
engine::Image* Picture(engine::Node* node, std::string sprite, bool catchesTaps = false) {
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = catchesTaps;
    return image;
}

// The text is not a tap target either, for the same reason: many labels cover the whole face of a
// button. Its node must have been placed by the caller, since only the text component is added
// here.
engine::Text* Label(engine::Node* node, std::string text, float size, engine::Color color = kInk) {
    auto* label = node->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->fontStyle = engine::FontStyle::Bold;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// The picture is made a tap target because the Button on the same node needs something that can be
// hit. No action is attached, which leaves room for callers that must first add the component the
// action will call.
engine::Node* Tappable(engine::Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite) {
    engine::Node* node = PlaceNode(parent, std::move(name), {0.5f, 0.5f}, at, size);
    Picture(node, std::move(sprite), true);
    node->AddComponent<engine::Button>();
    return node;
}

// The actions passed here capture plain pointers to components of the same node tree. They hold
// while that tree lives as a whole; removing such a component and keeping its button would leave
// the action pointing at nothing.
engine::Node* Button(engine::Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite,
                     std::function<void()> action) {
    engine::Node* node = Tappable(parent, std::move(name), at, size, std::move(sprite));
    node->AddComponent<engine::ButtonClick>(std::move(action));
    return node;
}

// The map's clips, read once: the players keep pointing into the library.
const engine::AnimationLibrary& MapAnimations() {
    static engine::AnimationLibrary library;
    static bool loaded = false;
    // The flag is set only by a successful read. After a failure the next call starts from an
    // empty library, tries the file again and logs again, and until then the callers get a library
    // without the map's clips.
    if (!loaded) {
        library = engine::AnimationLibrary();
        loaded = library.LoadFile(kMapAnimationsFile);
        if (!loaded) Log::Error(std::string("The world map's animations could not be read from ") + kMapAnimationsFile);
    }
    return library;
}

// A single-clip player with the map's clips of these names, the first being its default.
engine::AnimationPlayer* Clips(engine::Node* node, std::initializer_list<const char*> names) {
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips;
    for (const char* name : names) {
        // A clip that the library lacks is skipped without a message. If the first name is
        // missing, the next one found moves up and becomes the default, so the order of the names
        // matters to the caller.
        if (auto clip = MapAnimations().Clip(name)) clips.push_back(std::move(clip));
    }
    auto* player = node->AddComponent<engine::AnimationPlayer>(std::move(clips));
    // The components start their clips themselves, so that showing a node does not set one off.
    // The flying key is the exception and switches this back on.
    player->playAutomatically = false;
    return player;
}

// LocalizedText receives the lookup and not its result, so the label starts empty and its string
// comes from calling the closure. The key is moved into the closure, which therefore does not
// depend on the caller's string.
engine::Text* Localized(engine::Node* node, std::string key, float size, engine::Color color = kInk) {
    engine::Text* text = Label(node, "", size, color);
    LocalizedText::Set(text, [key = std::move(key)] { return Localization::GetString(key); });
    return text;
}

// A window over the whole screen: its shade, its closer, its frame and its close button; the frame is returned.
engine::Node* Window(engine::Node* parent, std::string name, Vec2 size, WindowCloser** closerOut = nullptr) {
    engine::Node* window = Fill(parent, std::move(name));
    // The shade covers the screen and takes taps, so what lies under an open window cannot be
    // pressed.
    Picture(window, "UI/Overlay", true);
    // The closer sits on the outer node together with the shade, while callers get the inner frame
    // back. A window's own component therefore goes on frame->Parent(), which is the node that is
    // shown and hidden.
    auto* closer = window->AddComponent<WindowCloser>();
    if (closerOut) *closerOut = closer;
    engine::Node* frame = PlaceNode(window, "Panel", {0.5f, 0.5f}, {0, 0}, size);
    Picture(frame, "UI/Panel");
    // The button is centred 30 units in from the frame's top right corner. For a 580 x 620 frame
    // that is (260, 280), and with its 84 units the button reaches to 302 across, 12 beyond the
    // frame's edge at 290.
    Button(frame, "CloseButton", {size.x * 0.5f - 30, size.y * 0.5f - 30}, {84, 84}, "UI/Button/Close",
           [closer] { closer->CloseWindow(); });
    window->SetActive(false);
    return frame;
}

// The title text fills its banner, so it stays centred for a long translation as for a short one.
// `y` is measured from the frame's centre, so callers choose it to suit their frame's height: 270
// for one 620 high, 180 for one 440 high.
engine::Node* Header(engine::Node* frame, std::string key, float y) {
    engine::Node* title = PlaceNode(frame, "Header", {0.5f, 0.5f}, {0, y}, {440, 90});
    Picture(title, "UI/Panel/Header");
    Localized(Fill(title, "Title"), std::move(key), 34, engine::Color::White());
    return title;
}

// One button of the level grid (a cell of 100 x 100): its number and stars, the key it still gives, or the plate
// and keys of a locked plate level; the farm, game-event and replay marks.
std::unique_ptr<engine::Node> BuildLevelButton() {
    // The button is built as a free node and handed over with its ownership. Its parts are wired
    // into LevelSelector here, while the contents that differ from level to level, such as the
    // number, the stars and the marks, are left at neutral values.
    auto root = std::make_unique<engine::Node>("LevelButton");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    engine::Image* face = Picture(root.get(), "UI/Button/Round", true);
    auto* button = root->AddComponent<engine::Button>();
    auto* selector = root->AddComponent<LevelSelector>();
    root->AddComponent<engine::ButtonClick>([selector] { selector->SelectLevel(); });
    selector->button = button;
    // The face is listed among the images to modify, next to a grey material, so that
    // LevelSelector can change how the button looks without searching its children.
    selector->imagesToModify.push_back(face);
    selector->greyMaterial = std::make_shared<engine::Material>("Grey");
    // Two clips share this player. The selection clip is named first and so becomes the default;
    // the creation clip is named through LevelSelector's constant, which keeps the name the same
    // on both sides.
    selector->anim = Clips(root.get(), {"LevelSelected", LevelSelector::kCreationClip});
    selector->numberText = Label(PlaceNode(root.get(), "Number", {0.5f, 0.5f}, {0, 10}, {90, 56}), "", 38);
    engine::Node* stars = PlaceNode(root.get(), "Stars", {0.5f, 0.5f}, {0, -30}, {96, 30});
    selector->starProgress = stars;
    // The offset (s - 1) * 30 puts the stars at -30, 0 and 30, edge to edge at their width of 30.
    // They are pushed from left to right, so an index in `stars` matches the position on the
    // button.
    for (int s = 0; s < 3; ++s) {
        selector->stars.push_back(
            Picture(PlaceNode(stars, "Star" + std::to_string(s + 1), {0.5f, 0.5f}, {(s - 1) * 30.0f, 0}, {30, 30}),
                    "UI/Icon/Star/Empty"));
    }
    selector->plateIcon = PlaceNode(root.get(), "Plate", {0.5f, 0.5f}, {0, 14}, {58, 58});
    Picture(selector->plateIcon, "UI/Plate");
    Picture(PlaceNode(selector->plateIcon, "Lock", {0.5f, 0.5f}, {0, 0}, {34, 34}), "UI/Icon/Lock");
    // Key and count side by side where the coin is still wide enough for "48/50".
    selector->neededKeys = PlaceNode(root.get(), "NeededKeys", {0.5f, 0.5f}, {0, -27}, {80, 24});
    Picture(PlaceNode(selector->neededKeys, "Icon", {0.5f, 0.5f}, {-28, 0}, {20, 20}), "UI/Icon/Key");
    selector->neededKeysText = Label(PlaceNode(selector->neededKeys, "Text", {0.5f, 0.5f}, {10, 0}, {54, 24}), "", 16);
    // Made before the key at the same spot, and so drawn behind it. At 44 units against the key's
    // 34 the ring shows 5 units all round. It is hidden here by itself and not in the loop at the
    // end.
    selector->glowKey = PlaceNode(root.get(), "Glow", {0.5f, 0.5f}, {0, -30}, {44, 44});
    Picture(selector->glowKey, "UI/Ring");
    selector->glowKey->SetActive(false);
    selector->keyGroup = PlaceNode(root.get(), "Key", {0.5f, 0.5f}, {0, -30}, {34, 34});
    Picture(selector->keyGroup, "UI/Icon/Key");
    selector->farmIcon = PlaceNode(root.get(), "Farm", {0.5f, 0.5f}, {36, 36}, {34, 34});
    Picture(selector->farmIcon, "UI/Icon/Trophy");
    selector->gameEventIcon = PlaceNode(root.get(), "GameEvent", {0.5f, 0.5f}, {-36, 36}, {34, 34});
    Picture(selector->gameEventIcon, "UI/Icon/Gift");
    selector->starReplayIcon = PlaceNode(root.get(), "Replay", {0.5f, 0.5f}, {0, -30}, {22, 22});
    Picture(selector->starReplayIcon, "UI/Icon/Play");
    selector->particles = PlaceNode(root.get(), "Particles", {0.5f, 0.5f}, {0, 44}, {44, 44});
    Picture(selector->particles, "UI/Icon/Star");
    // A player on a node of its own, separate from the root's, so the unlock clips do not have to
    // share the player that holds the selection and creation clips.
    selector->unlockAnimation = Clips(PlaceNode(root.get(), "UnlockFx", {0.5f, 0.5f}, {0, 0}, {100, 100}),
                                      {"LevelUnlock", LevelSelector::kFullRestaurantClip});
    selector->highlightKey =
        Clips(PlaceNode(root.get(), "Highlight", {0.5f, 0.5f}, {0, 0}, {100, 100}), {"LevelHighlight"});
    // The unlock flips the plate over the number; the clip swaps their drawing order by name.
    auto* order = root->AddComponent<ChangeSibling>();
    order->back = engine::Ref<engine::Node>(selector->plateIcon);
    order->front = engine::Ref<engine::Node>(selector->numberText->GetNode());
    order->mask = engine::Ref<engine::Node>(stars);
    order->tap = engine::Ref<engine::Node>(selector->keyGroup);
    // These nodes belong to particular states of a level. What remains visible is the plain face
    // with number, stars and key, so a state that needs one of the hidden parts has to switch it
    // on.
    for (engine::Node* hidden : {selector->plateIcon, selector->neededKeys, selector->farmIcon, selector->gameEventIcon,
                                 selector->starReplayIcon, selector->particles}) {
        hidden->SetActive(false);
    }
    return root;
}

// A goal of the incomplete area: its icon (which explains it when tapped) and its text; the text is returned.
engine::Text* Goal(engine::Node* parent, const std::string& name, const std::string& icon,
                   std::function<void()> explain, engine::RectTransform** rect, engine::Image** iconOut = nullptr) {
    // The position is left at zero because the goals' column places its children itself; only the
    // size counts.
    engine::Node* goal = PlaceNode(parent, name, {0.5f, 0.5f}, {0, 0}, {500, 52});
    // Measured from the row's left edge, the icon spans 10 to 60 and the text 80 to 500, so the
    // two do not overlap in the 500 unit row.
    engine::Node* iconNode = PlaceNode(goal, "Icon", {0, 0.5f}, {35, 0}, {50, 50});
    engine::Image* picture = Picture(iconNode, icon, true);
    iconNode->AddComponent<engine::Button>();
    iconNode->AddComponent<engine::ButtonClick>(std::move(explain));
    // Both outputs are optional. The rectangle is the icon's and not the row's, which lets an
    // explanation point at the icon that was tapped.
    if (rect) *rect = iconNode->GetComponent<engine::RectTransform>();
    if (iconOut) *iconOut = picture;
    return Label(PlaceNode(goal, "Text", {0.5f, 0.5f}, {40, 0}, {420, 52}), "", 28);
}

// The levels section: the grid, the selected level's number and stars, and one of its three areas.
void BuildLevelsSection(engine::Node* panel, RestaurantPanelController& controller, WindowCloser& closer) {
    // The section is a full-size layer, so the positions below are measured from the panel's
    // centre. Later children are drawn over earlier ones, and the order in this function relies on
    // it: grid first, then the selection ring, the areas, the bubble and the flying key.
    engine::Node* levels = Fill(panel, "Levels");
    // The grid of level buttons, five to a row, scrolled when the restaurant has more than fit.
    engine::Node* grid = PlaceNode(levels, "Grid", {0.5f, 0.5f}, {0, 225}, {600, 330});
    // Clips the buttons that scroll out of the 600 x 330 window; the content below is free to be
    // taller than that.
    grid->AddComponent<engine::RectMask>();
    auto* scroll = grid->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = engine::RectTransform::Create("Content", grid);
    // Stretched along the top edge with the pivot at the top, the content takes the grid's width
    // and grows downwards. The first row thus stays at the top however many rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* layout = content->GetNode()->AddComponent<engine::GridLayoutGroup>();
    // Five cells of 100 with four gaps of 15 take 560 units, which leaves 40 of the grid's 600 for
    // the padding. A wider cell or a sixth column would run past the mask.
    layout->cellSize = {100, 100};
    layout->spacing = {15, 12};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    layout->padding = {10, 10, 8, 8};
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The content's height comes from its rows and not from a fixed number, which is what gives
    // the scroll its range once the buttons have been created.
    layout->fitHeight = true;
    scroll->content = engine::Ref<engine::RectTransform>(content);
    // Hints that more levels lie above or below.
    auto* hints = grid->AddComponent<PanelScrollIndicator>();
    hints->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
    // In the panel's margin beside the grid's last column.
    engine::Node* up = PlaceNode(levels, "ScrollUp", {0.5f, 0.5f}, {306, 370}, {26, 26});
    // The same turn serves both hints: a quarter turn clockwise points the left arrow up and,
    // further down, the right arrow down.
    Picture(up, "UI/Icon/ArrowLeft")->GetNode()->SetLocalRotation(-90);
    engine::Node* down = PlaceNode(levels, "ScrollDown", {0.5f, 0.5f}, {306, 80}, {26, 26});
    Picture(down, "UI/Icon/ArrowRight")->GetNode()->SetLocalRotation(-90);
    hints->scrollUpIndicator = engine::Ref<engine::Node>(up);
    hints->scrollDownIndicator = engine::Ref<engine::Node>(down);

    auto* details = levels->AddComponent<RestaurantLevelsDetails>();
    // Set here because the interface builder passes controller.levels on to the upgrade sections
    // right after this function returns.
    controller.levels = levels;
    controller.levelsSection = details;
    // This is the closer of the whole restaurant panel, handed in by the caller; the section has
    // none of its own.
    details->windowCloser = &closer;
    details->gridLayout = layout;
    details->levelsScroll = scroll;
    details->levelButtonsParent = content;
    details->viewport = grid->GetComponent<engine::RectTransform>();
    details->levelTapClip = GameSounds::Clip(GameSounds::kClick);
    details->playTapClip = GameSounds::Clip(GameSounds::kClick);
    details->keyClip = GameSounds::Clip(GameSounds::kClick);
    details->unlockClip = GameSounds::Clip(GameSounds::kClick);
    // The ring is a child of the section and not of the scrolled content, so it neither takes a
    // cell in the grid layout nor is cut by its mask. It has the size of one cell and is hidden
    // until a level is selected.
    details->selectedLevelRect = PlaceNode(levels, "Selection", {0.5f, 0.5f}, {0, 0}, {100, 100});
    Picture(details->selectedLevelRect, "UI/Ring")->color = engine::Color{1, 0.85f, 0.3f, 0.7f};
    details->selectedLevelRect->SetActive(false);

    details->levelNumberText = Label(PlaceNode(levels, "LevelNumber", {0.5f, 0.5f}, {0, 20}, {500, 60}), "", 40);
    // The offsets are -80, 0 and 80, with the middle star 10 units higher than its neighbours. The
    // starting sprite is taken from the component, so the empty look is defined in one place.
    for (int s = 0; s < 3; ++s) {
        engine::Node* star = PlaceNode(levels, "Star" + std::to_string(s + 1), {0.5f, 0.5f},
                                       {(s - 1) * 80.0f, s == 1 ? -40.0f : -50.0f}, {70, 70});
        details->levelStars.push_back(Picture(star, details->emptyStarSprite));
    }

    details->incompleteLevel = Fill(levels, "Incomplete");
    // The goals the level has, one under the other: the hidden ones leave no gap.
    engine::Node* goals = PlaceNode(details->incompleteLevel, "Goals", {0.5f, 0.5f}, {0, -185}, {500, 170});
    auto* column = goals->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 6;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    details->customersAmount = Goal(
        goals, "CustomerGoal", "Level/Customers", [details] { details->ExplainCustomersObjective(); },
        &details->customersRect);
    // The text's parent is the goal's row, so hiding that node hides icon and text together and
    // the column closes up. This depends on Goal returning a text that is a direct child of its
    // row; the goals below rely on it in the same way.
    details->customerGoal = details->customersAmount->GetNode()->Parent();
    details->timeAmount = Goal(
        goals, "TimeGoal", "UI/Icon/Clock", [details] { details->ExplainTimeObjective(); }, &details->timeRect);
    details->timeGoal = details->timeAmount->GetNode()->Parent();
    details->coinAmount = Goal(
        goals, "CoinGoal", "UI/Icon/Coin", [details] { details->ExplainCoinsObjective(); }, &details->coinsRect,
        &details->coinsIcon);
    // The coin goal is the one that asks for its icon as well, because this widget has to sit on
    // the node of the coin's picture.
    details->coinsIcon->GetNode()->AddComponent<ReplaceCoin>();
    details->coinGoal = details->coinAmount->GetNode()->Parent();
    details->dishAmount = Goal(
        goals, "DishGoal", "UI/Icon/Cake", [details] { details->ExplainDishesObjective(); }, &details->dishRect);
    details->dishGoal = details->dishAmount->GetNode()->Parent();
    details->likesAmount = Goal(
        goals, "LikesGoal", "UI/Icon/Like", [details] { details->ExplainLikesObjective(); }, &details->likeRect);
    details->likesGoal = details->likesAmount->GetNode()->Parent();
    // The restrictions, each explained when tapped.
    engine::Node* restrictions =
        PlaceNode(details->incompleteLevel, "Restrictions", {0.5f, 0.5f}, {0, -305}, {300, 64});
    auto* row = engine::RectTransform::Create("Icons", restrictions);
    row->SetAnchors({0, 0}, {1, 1});
    row->SetSizeDelta({0, 0});
    row->GetNode()->AddComponent<engine::HorizontalLayoutGroup>()->childAlignment = engine::TextAnchor::MiddleCenter;
    details->restrictionsRect = row;
    // Each entry holds the addresses of the two fields of `details` it fills, together with the
    // method that explains it. One loop can then build all three restrictions, and a new one needs
    // an entry here plus its fields and method.
    struct Restriction {
        const char* name;
        const char* sprite;
        engine::Node** icon;
        engine::RectTransform** rect;
        void (RestaurantLevelsDetails::*explain)();
    };
    for (const Restriction& r : {Restriction{"Anger", "Customer/Angry", &details->angerCondi, &details->angerRect,
                                             &RestaurantLevelsDetails::ExplainAngerRestriction},
                                 Restriction{"Bin", "Kitchen/Bin", &details->binCondi, &details->binRect,
                                             &RestaurantLevelsDetails::ExplainBinRestriction},
                                 Restriction{"Burn", "Cooker/Pan/Burnt", &details->burnCondi, &details->burnRect,
                                             &RestaurantLevelsDetails::ExplainBurnRestriction}}) {
        // The method pointer is copied into the closure because the table entry is gone once the
        // loop ends, long before a tap. The position is zero since the layout group of the row
        // places the icons.
        engine::Node* icon = Button(row->GetNode(), r.name, {0, 0}, {60, 60}, r.sprite,
                                    [details, explain = r.explain] { (details->*explain)(); });
        *r.icon = icon;
        *r.rect = icon->GetComponent<engine::RectTransform>();
    }
    // The pre-level boost toggles, a little smaller to fit between the restrictions and Play.
    details->boostsParent =
        BoostTemplates::AddUsageToggles(details->incompleteLevel, BoostTemplates::RegisteredPrices(), {0, -391});
    details->boostsParent->SetLocalScale({0.85f, 0.85f, 1});
    // Outside the goals' column and the restrictions' row, so it keeps its place however many
    // goals or restrictions a level has. As a child of the incomplete area it comes and goes with
    // that area.
    engine::Node* play = Button(details->incompleteLevel, "PlayButton", {0, -495}, {320, 100}, "UI/Button/Green",
                                [details] { details->PlaySelectedLevel(); });
    Localized(Fill(play, "Label"), "Label.Play", 40, engine::Color::White());

    details->completeLevel = Fill(levels, "Complete");
    Picture(PlaceNode(details->completeLevel, "Check", {0.5f, 0.5f}, {0, -220}, {120, 120}), "UI/Icon/Check");
    Localized(PlaceNode(details->completeLevel, "Text", {0.5f, 0.5f}, {0, -330}, {520, 60}), "WorldMap.LevelCompleted",
              30);

    // The area of a level that is opened with keys. Its count is left empty here and `neededKeys`
    // is handed to the details component, which has the numbers to fill in.
    details->unlockLevel = Fill(levels, "Unlock");
    engine::Node* keys = PlaceNode(details->unlockLevel, "NeededKeys", {0.5f, 0.5f}, {0, -220}, {500, 70});
    Picture(PlaceNode(keys, "Icon", {0, 0.5f}, {35, 0}, {64, 64}), "UI/Icon/Key");
    details->neededKeys = Label(PlaceNode(keys, "Text", {0.5f, 0.5f}, {40, 0}, {420, 70}), "", 34);
    // It has the place and size of the Play button, which works because the two belong to
    // different areas and only one area is meant to be shown at a time.
    engine::Node* unlock = Button(details->unlockLevel, "UnlockButton", {0, -495}, {320, 100}, "UI/Button/Yellow",
                                  [details] { details->UnlockButtonAction(); });
    Picture(PlaceNode(unlock, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64}), "UI/Icon/Lock");
    // All three areas begin hidden, so nothing wrong flashes up before the details component has
    // chosen the one that fits the selected level.
    for (engine::Node* area : {details->incompleteLevel, details->completeLevel, details->unlockLevel}) {
        area->SetActive(false);
    }

    // The explanation bubble, over everything of the section; a tap hides it.
    details->explainBubble = PlaceNode(levels, "ExplainBubble", {0.5f, 0.5f}, {0, 0}, {380, 100});
    // The bubble has to be a tap target for its own button to work; the text inside lets the tap
    // through to it.
    Picture(details->explainBubble, "UI/Bubble", true);
    details->explainBubble->AddComponent<engine::Button>();
    details->explainBubble->AddComponent<engine::ButtonClick>([details] { details->BubbleTap(); });
    details->bubbleRect = details->explainBubble->GetComponent<engine::RectTransform>();
    details->explanation = Label(Fill(details->explainBubble, "Text"), "", 24);
    details->explainBubble->SetActive(false);

    // The key that flies from the level just won to the level or final button it counts for.
    details->keyGroup = PlaceNode(levels, "FlyingKey", {0.5f, 0.5f}, {0, 0}, {60, 60});
    Picture(details->keyGroup, "UI/Icon/Key");
    // Clips leaves automatic play off, and it is turned on here so that the key glows whenever its
    // node is shown, without the flight having to start the clip.
    Clips(details->keyGroup, {"KeyGlow"})->playAutomatically = true;
    auto* flight = details->keyGroup->AddComponent<CustomAnimation>();
    flight->animDuration = 0.8f;
    // The eased curve runs from 0 to 1 and carries the key from its origin to its target. The two
    // deviation curves are 0 at both ends and 1 halfway, so they bend the path without moving its
    // start or its end.
    flight->origToTargetCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    flight->horizontalDeviationCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    flight->maxHorizontalDeviation = 80;
    flight->verticalDeviationCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    flight->maxVerticalDeviation = 120;
    // The key starts and lands at its own size and is largest halfway: 60 units grow to 96 at 1.6.
    // Ending on 1 lets it match the icon it lands on.
    flight->scaleCurve = engine::AnimationCurve({{0, 1}, {0.5f, 1.6f}, {1, 1}});
    details->keyAnim = flight;
    details->keyGroup->SetActive(false);
}

// The three tabs over the sections; the upgrade sections' bodies are filled by the kitchen upgrades.
void BuildTabs(engine::Node* panel, RestaurantPanelController& controller) {
    // An entry names the controller's image list for that tab and the method that a tap calls. The
    // table is local to this function, so whatever a tap needs later has to be copied out of it.
    struct Tab {
        const char* name;
        const char* key;
        const char* icon;
        std::vector<engine::Image*>* images;
        void (RestaurantPanelController::*select)();
    };
    // The order counts: the loop below treats index 0 as the levels tab, 1 as ingredients and 2 as
    // tools, and hands icons and badges to the controller by that index.
    const Tab tabs[] = {
        {"LevelsTab", "WorldMap.Levels", "UI/Icon/Star", &controller.levelSectionImg,
         &RestaurantPanelController::SelectLevels},
        {"IngredientsTab", "WorldMap.Ingredients", "", &controller.ingredientSectionImg,
         &RestaurantPanelController::SelectIngredients},
        {"ToolsTab", "WorldMap.Tools", "", &controller.toolSectionImg, &RestaurantPanelController::SelectTools},
    };
    engine::Node* row = Fill(panel, "Tabs");
    for (int i = 0; i < 3; ++i) {
        RestaurantPanelController* panelController = &controller;
        // Centres at -205, 0 and 205 with a width of 195 leave gaps of 10 between the tabs. The
        // closure takes the controller's address and a copy of the method pointer, both of which
        // outlast this function's locals.
        engine::Node* tab = Button(row, tabs[i].name, {(i - 1) * 205.0f, 425}, {195, 70}, "UI/Button/Blue",
                                   [panelController, select = tabs[i].select] { (panelController->*select)(); });
        tabs[i].images->push_back(tab->GetComponent<engine::Image>());
        engine::Image* icon = Picture(PlaceNode(tab, "Icon", {0, 0.5f}, {32, 0}, {44, 44}), tabs[i].icon);
        // The icons of the ingredients and tools tabs go to the controller so that their pictures
        // can be changed for the restaurant shown; the levels tab keeps the star it was given.
        if (i > 0) (i == 1 ? controller.ingredientTabIcon : controller.toolTabIcon) = icon;
        Localized(PlaceNode(tab, "Label", {0.5f, 0.5f}, {22, 0}, {140, 60}), tabs[i].key, 24, engine::Color::White());
        if (i > 0) {
            // Anchored to the tab's top right corner and 8 units in from it, the 30 unit disc
            // overhangs both edges by 7. It starts hidden and is handed to the controller, and the
            // levels tab has none.
            engine::Node* badge = PlaceNode(tab, "Badge", {1, 1}, {-8, -8}, {30, 30});
            Picture(badge, "UI/Disc")->color = engine::Color{0.9f, 0.2f, 0.2f, 1};
            badge->SetActive(false);
            (i == 1 ? controller.ingredientUpgrade : controller.toolUpgrade) = badge;
        }
    }
}

void BuildInsufficientKeys(engine::Node* root, WorldInterface& ui) {
    engine::Node* frame = Window(root, "InsufficientKeysPanel", {580, 620});
    // Added to the window's outer node, next to its closer, because Window returns the inner
    // frame.
    auto* window = frame->Parent()->AddComponent<InsufficientKeysPanel>();
    Header(frame, "WorldMap.NeedKeys", 270);
    window->restaurantName = Label(PlaceNode(frame, "Name", {0.5f, 0.5f}, {0, 170}, {500, 60}), "", 36);
    // The picture and the empty texts are fillers until UpdatePanel receives the restaurant's name
    // key, sprite and number of keys.
    window->restaurantImage = Picture(PlaceNode(frame, "Picture", {0.5f, 0.5f}, {0, 20}, {200, 200}), "Map/Restaurant");
    window->neededKeys = Label(PlaceNode(frame, "NeededKeys", {0.5f, 0.5f}, {0, -120}, {500, 60}), "", 32);
    engine::Node* find = Button(frame, "FindButton", {0, -230}, {340, 96}, "UI/Button/Green",
                                [window] { window->FindButtonCallback(); });
    Localized(Fill(find, "Label"), "WorldMap.FindKeys", 30, engine::Color::White());
    ui.insufficientKeysPanel = window;
}

// This window has no component of its own: its texts are fixed, so the interface only has to
// switch the node on, and the closer made by Window takes it away.
void BuildComingSoon(engine::Node* root, WorldInterface& ui) {
    engine::Node* frame = Window(root, "ComingSoonPanel", {560, 440});
    Header(frame, "WorldMap.ComingSoon", 180);
    Picture(PlaceNode(frame, "Picture", {0.5f, 0.5f}, {0, 30}, {150, 150}), "Map/UnderConstruction");
    Localized(PlaceNode(frame, "Text", {0.5f, 0.5f}, {0, -120}, {500, 100}), "Label.ThisWillUnlockSoon", 28);
    // The outer node is stored and not the frame, so that the shade and the panel appear together.
    ui.comingSoonPanel = frame->Parent();
}

void BuildRestaurantCompleted(engine::Node* root, WorldInterface& ui) {
    WindowCloser* closer = nullptr;
    engine::Node* frame = Window(root, "RestaurantCompletedPanel", {580, 620}, &closer);
    // The component is on the outer node, while the amounts and the gem icon it works with lie
    // deeper in the frame and are handed to it one by one below.
    auto* window = frame->Parent()->AddComponent<RestaurantCompletedPanel>();
    window->rewardClip = GameSounds::Clip(GameSounds::kClick);
    Header(frame, "WorldMap.RestaurantCompleted", 270);
    Picture(PlaceNode(frame, "Trophy", {0.5f, 0.5f}, {0, 130}, {150, 150}), "UI/Icon/Trophy");
    engine::Node* gems = PlaceNode(frame, "Gems", {0.5f, 0.5f}, {-120, -50}, {200, 120});
    engine::Node* gemIcon = PlaceNode(gems, "Icon", {0.5f, 0.5f}, {0, 20}, {80, 80});
    Picture(gemIcon, "Rewards/Gems");
    gemIcon->AddComponent<Rotate>();
    // The rectangle of the gem icon itself, not of the group around it, so that a position taken
    // from it lies on the picture and not between picture and amount.
    window->gemsRect = gemIcon->GetComponent<engine::RectTransform>();
    window->amountGems = Label(PlaceNode(gems, "Amount", {0.5f, 0.5f}, {0, -40}, {200, 50}), "", 34);
    engine::Node* lives = PlaceNode(frame, "InfiniteLives", {0.5f, 0.5f}, {120, -50}, {200, 120});
    Picture(PlaceNode(lives, "Icon", {0.5f, 0.5f}, {0, 20}, {80, 80}), "Rewards/InfiniteLives");
    window->amountInfiniteLife = Label(PlaceNode(lives, "Amount", {0.5f, 0.5f}, {0, -40}, {200, 50}), "", 34);
    // Claiming goes through GiveReward on the window's component. The usual close button is
    // switched off below, so the player is led to this one.
    engine::Node* claim =
        Button(frame, "ClaimButton", {0, -230}, {320, 96}, "UI/Button/Green", [window] { window->GiveReward(); });
    Localized(Fill(claim, "Label"), "Button.Claim", 32, engine::Color::White());
    // The reward is claimed, not dismissed.
    frame->Find("CloseButton")->SetActive(false);
    ui.completeRestaurantPanel = window;
}

// The marker over the next restaurant to open: keys against the keys it needs, and the unlock button.
void BuildNewRestaurantPanel(engine::Node* root, WorldInterface& ui) {
    // Built without Window: there is no shade and no closer, so the marker leaves the map usable
    // around it and does not count among the open windows that hide the safe area.
    engine::Node* marker = PlaceNode(root, "NewRestaurantPanel", {0.5f, 0.5f}, {0, 0}, {300, 96});
    Picture(marker, "UI/Bubble");
    auto* panel = marker->AddComponent<NewRestaurantPanel>();
    panel->unlockAnimation = Clips(marker, {NewRestaurantPanel::kUnlockClip});
    panel->greyMat = std::make_shared<engine::Material>("Grey");
    panel->unlockRestaurantClip = GameSounds::Clip(GameSounds::kClick);
    Picture(PlaceNode(marker, "KeyIcon", {0.5f, 0.5f}, {-115, 0}, {50, 50}), "UI/Icon/Key");
    panel->neededKeys = Label(PlaceNode(marker, "NeededKeys", {0.5f, 0.5f}, {-45, 0}, {90, 56}), "", 32);
    // Hidden below once its label is in place. NewRestaurantPanel holds the node and can show it
    // when the keys suffice, with the count beside it left visible in either case.
    panel->unlockButton =
        Button(marker, "UnlockButton", {75, 0}, {130, 66}, "UI/Button/Green", [panel] { panel->OnUnlockButton(); });
    Localized(Fill(panel->unlockButton, "Label"), "WorldMap.Unlock", 26, engine::Color::White());
    panel->unlockButton->SetActive(false);
    panel->unlockParticles = PlaceNode(marker, "Particles", {0.5f, 0.5f}, {0, -150}, {220, 220});
    Picture(panel->unlockParticles, "UI/Ring");
    // The ring turns while the star, its child, is laid over it. Hiding this one node takes the
    // whole effect away, and it stays hidden until the panel uses it.
    panel->unlockParticles->AddComponent<RotateLoadingIcon>();
    Picture(PlaceNode(panel->unlockParticles, "Star", {0.5f, 0.5f}, {0, 0}, {90, 90}), "UI/Icon/Star");
    panel->unlockParticles->SetActive(false);
    marker->SetActive(false);
    ui.newRestaurantPanel = panel;
}

// A window of the application core, made from its template under the interface and hidden until opened.
engine::Node* CoreWindow(engine::Node* root, std::string_view path) {
    // The result may be null when the template cannot be made, and the null is passed on. The
    // callers allow for it: the rate panel is then left unset, and OpenSettings tests its node
    // before showing it.
    engine::Node* made = engine::Resources::Instantiate(std::string(path), root);
    if (made) made->SetActive(false);
    return made;
}

std::unique_ptr<engine::Node> BuildWorldInterface(const ContentDatabase& content) {
    // Laid out on the portrait 720 x 1280 canvas: the hearts, keys and settings over the map's top edge, the
    // restaurant panel over the whole screen with its shade, and the map's windows over it.
    auto root = std::make_unique<engine::Node>("WorldInterface");
    // The builder returns a complete tree with its windows hidden. The helpers below take the
    // WorldInterface by reference and store in it the window they build, so the component has to
    // be on the root before they run.
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(
        {engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
    auto* ui = root->AddComponent<WorldInterface>();

    // What is placed under this node disappears while a window is open, which includes the whole
    // top bar with its settings and world buttons. The panels are therefore children of the root
    // and not of this node.
    engine::Node* safeArea = Fill(root.get(), "SafeArea");
    ui->safeArea = safeArea;
    // Under the currency bar, which takes the screen's top edge.
    engine::Node* bar = PlaceNode(safeArea, "TopBar", {0.5f, 1}, {0, -125}, {engine::Screen::kLayoutWidth, 80});
    Picture(bar, "Level/TopBar");
    // PlaceCurrencyBar looks up HeartIcon, Hearts, KeyIcon and Keys by these names under the
    // parent of heartsText. Renaming one, or wrapping it in another node, would leave it showing
    // under the currency bar.
    Picture(PlaceNode(bar, "HeartIcon", {0, 0.5f}, {50, 0}, {60, 60}), "UI/Icon/Heart");
    ui->heartsText = Label(PlaceNode(bar, "Hearts", {0, 0.5f}, {130, 0}, {100, 60}), "", 34, engine::Color::White());
    Picture(PlaceNode(bar, "KeyIcon", {1, 0.5f}, {-230, 0}, {60, 60}), "UI/Icon/Key");
    ui->keysText = Label(PlaceNode(bar, "Keys", {1, 0.5f}, {-150, 0}, {100, 60}), "", 34, engine::Color::White());
    engine::Node* settings = PlaceNode(bar, "SettingsButton", {1, 0.5f}, {-55, 0}, {70, 70});
    Picture(settings, "UI/Icon/Settings", true);
    settings->AddComponent<engine::Button>();
    settings->AddComponent<engine::ButtonClick>([ui] { ui->OpenSettings(); });
    settings->AddComponent<AnimatedButton>();

    // Put together by hand and not with Window, because the close button here calls the
    // controller's CloseWindow and the panel node carries the controller next to the closer.
    engine::Node* panelNode = Fill(root.get(), "RestaurantPanel");
    Picture(panelNode, "UI/Overlay", true);
    auto* panel = panelNode->AddComponent<RestaurantPanelController>();
    auto* closer = panelNode->AddComponent<WindowCloser>();
    panel->windowCloser = closer;
    ui->restaurantPanel = panel;
    Picture(PlaceNode(panelNode, "Panel", {0.5f, 0.5f}, {0, -20}, {680, 1160}), "UI/Panel");
    engine::Node* title = PlaceNode(panelNode, "Title", {0.5f, 0.5f}, {0, 530}, {460, 90});
    Picture(title, "UI/Panel/Header");
    panel->titleText = Label(Fill(title, "Text"), "", 36, engine::Color::White());
    // Has to run before the upgrade sections are added, since it is what sets panel->levels, the
    // node that the next call receives.
    BuildLevelsSection(panelNode, *panel, *closer);
    RestaurantUpgradesTabs* upgrades = UpgradesTemplates::AddUpgradeSections(panelNode, panel->levels);
    // The tabs component holds the sections as components, while the controller wants their nodes,
    // so the nodes are taken from it here once both sections exist.
    panel->ingredients = upgrades->ingredients->GetNode();
    panel->tools = upgrades->tools->GetNode();
    // Over the sections, so that no section's full-size node takes their taps.
    BuildTabs(panelNode, *panel);
    Button(panelNode, "CloseButton", {300, 540}, {84, 84}, "UI/Button/Close", [panel] { panel->CloseWindow(); });
    // Switched off only after everything under it has been wired. It is opened through the
    // controller, with the restaurant to show.
    panelNode->SetActive(false);

    // The windows are added after the restaurant panel so that they are drawn over it, and those
    // added later lie over the earlier ones.
    BuildNewRestaurantPanel(root.get(), *ui);
    BuildInsufficientKeys(root.get(), *ui);
    BuildComingSoon(root.get(), *ui);
    BuildRestaurantCompleted(root.get(), *ui);
    if (engine::Node* rate = CoreWindow(root.get(), RatePanel::kTemplatePath)) {
        ui->ratePanel = rate->GetComponent<RatePanel>();
    }
    // Needs the settings template to be registered already, as the rate panel and the boost prices
    // do. Register in this file takes care of them before the interface can be made from its own
    // template.
    ui->settingsPanel = CoreWindow(root.get(), SettingsController::kTemplatePath);
    BoostTemplates::BuildBoostStorePage(root.get(), BoostTemplates::RegisteredPrices());
    GiftWindows::Build(root.get(), *ui, content);
    WorldSelectorScene::AddWorldButton(bar);
    return root;
}

// Where the map's restaurants stand, from the bottom of the screen up.
Vec2 RestaurantSpot(int index) {
    // Even indices stand left and odd ones right, 220 units higher at each step, so the path
    // zigzags: index 0 is at (-150, -400), 1 at (150, -180), 2 at (-150, 40) and 3 at (150, 260).
    return {index % 2 == 0 ? -150.0f : 150.0f, -400.0f + 220.0f * static_cast<float>(index % 4)};
}

}  // namespace

// Indices count from zero and names from one, so index 0 gives "World1". Register uses this same
// function, and code that loads a map should ask it for the name instead of building the string
// itself.
std::string WorldMapScene::SceneName(int worldIndex) {
    return "World" + std::to_string(worldIndex + 1);
}

// Makes a fresh set of root nodes for one world and gives them to the caller: camera, input
// dispatcher, canvas and controller. The world interface is not among them; it comes from its own
// template. The controller gets plain pointers to the canvas and the restaurants built here, so
// the roots belong together and should be released together.
std::vector<std::unique_ptr<engine::Node>> WorldMapScene::Build(const ContentDatabase& content, int worldIndex) {
    std::vector<std::unique_ptr<engine::Node>> roots;
    auto camera = std::make_unique<engine::Node>("Main Camera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    roots.push_back(std::move(camera));
    auto dispatcher = std::make_unique<engine::Node>("InputDispatcher");
    dispatcher->AddComponent<engine::InputDispatcher>();
    dispatcher->AddComponent<DragThresholdAdjuster>();
    roots.push_back(std::move(dispatcher));

    auto canvas = std::make_unique<engine::Node>(kCanvas);
    canvas->AddComponent<engine::Canvas>();
    auto controllerNode = std::make_unique<engine::Node>("WorldMenuController");
    auto* controller = controllerNode->AddComponent<WorldMenuController>();
    controller->myWorldIndex = worldIndex;
    // The pointer stays good when the canvas is moved into the list at the end, since that moves
    // the ownership and not the node.
    controller->canvasParent = canvas.get();
    controller->lockedMaterial = std::make_shared<engine::Material>("Locked");
    // A world without art of its own shows the first world's.
    controller->worldAssetBundle = WorldAssetBundleSO::OfWorld(content, worldIndex);

    engine::Node* map = Fill(canvas.get(), "Map");
    controller->newRestaurantPanelParent = map;
    Picture(map, "Map/Background");
    // Under the interface's top bar, whose world button stands at the screen's centre.
    LocalizedText::Set(Label(PlaceNode(map, "Title", {0.5f, 1}, {0, -215}, {600, 80}), "", 48), [worldIndex] {
        // Looked up inside the closure so that the word and the number are joined each time the
        // text is made: world index 0 reads as the translated word followed by 1.
        return Localization::GetString("Label.World") + " " + std::to_string(worldIndex + 1);
    });
    const std::vector<WorldSettingsSO*> worlds = GameWorlds(content);
    // An index outside the list still yields a working scene with background and title, just
    // without restaurants.
    if (worldIndex >= 0 && worldIndex < static_cast<int>(worlds.size())) {
        const std::vector<RestaurantSO*>& restaurants = worlds[worldIndex]->restaurants;
        for (size_t i = 0; i < restaurants.size(); ++i) {
            // Tappable and not Button, because the click must call the WorldRestaurant component,
            // which can only be added once the node exists; the action is attached a few lines
            // further down.
            engine::Node* node = Tappable(map, "Restaurant" + std::to_string(i), RestaurantSpot(static_cast<int>(i)),
                                          {240, 220}, "Map/Plot");
            // The picture's animations: pressed, released, and the unlock that gives its colours back at its cue.
            node->AddComponent<engine::Animator>(MapAnimations().Controller("MapRestaurant"));
            node->AddComponent<UnlockRestaurantEventListener>();
            auto* spot = node->AddComponent<WorldRestaurant>();
            node->AddComponent<engine::ButtonClick>([spot] { spot->OpenRestaurant(); });
            spot->restaurantImage =
                Picture(PlaceNode(node, "Picture", {0.5f, 0.5f}, {0, 20}, {170, 170}), "Map/Restaurant");
            // The sign over the door: the restaurant's first dish.
            if (restaurants[i] && !restaurants[i]->foodIcons.empty()) {
                // A child of the picture and not of the plot, so the sign follows whatever the
                // animations do to the picture's node. Entries without food icons get no sign.
                Picture(PlaceNode(spot->restaurantImage->GetNode(), "Sign", {0.5f, 0.5f}, {55, 55}, {72, 72}),
                        restaurants[i]->foodIcons.front());
            }
            // Drawn over the restaurant's picture at the same spot. It is left visible here and
            // handed to the WorldRestaurant, which holds both pictures and can choose between
            // them.
            spot->underConstruction = PlaceNode(node, "UnderConstruction", {0.5f, 0.5f}, {0, 20}, {150, 150});
            Picture(spot->underConstruction, "Map/UnderConstruction");
            // The key is copied, so the closure keeps no pointer into the restaurant's data. A
            // null entry gives an empty key, and the name then stays blank without a lookup.
            const std::string key = restaurants[i] ? restaurants[i]->localizationKey : "";
            LocalizedText::Set(Label(PlaceNode(node, "Name", {0.5f, 0}, {0, 10}, {280, 44}), "", 26),
                               [key] { return key.empty() ? std::string() : Localization::GetString(key); });
            // A null entry in the world's list still gets its node and is pushed here, so position
            // i in worldRestaurants corresponds to position i in the world's own list.
            controller->worldRestaurants.push_back(spot);
        }
    }
    roots.push_back(std::move(canvas));
    roots.push_back(std::move(controllerNode));
    return roots;
}

void WorldMapScene::Register(const ContentDatabase& content) {
    // Must have run before a map scene is loaded. Among themselves the registrations of templates
    // and scenes only store builders, and the world interface asks for the others' templates when
    // it is itself instantiated.
    BoostTemplates::Register(&content);
    UpgradesTemplates::Register();
    SettingsController::RegisterTemplates();
    RatePanel::RegisterTemplates();
    engine::Resources::RegisterTemplate(RestaurantLevelsDetails::kLevelButtonTemplate, BuildLevelButton);
    // The builders registered below keep this pointer and use it whenever an interface or a scene
    // is made, so the content database has to outlive the registrations.
    const ContentDatabase* db = &content;
    engine::Resources::RegisterTemplate(WorldInterface::kTemplatePath, [db] { return BuildWorldInterface(*db); });
    WorldSelectorScene::Register(content);
    const int worlds = static_cast<int>(GameWorlds(content).size());
    // One scene is registered for each world the content lists at this moment. The index is
    // captured by value, because a reference would be left dangling after the loop, and Build runs
    // anew each time the scene is made.
    for (int w = 0; w < worlds; ++w) {
        engine::SceneManager::Register(SceneName(w), [db, w] { return Build(*db, w); });
    }
}
