// The world map scenes and the world interface's template.
#include "ui/worldmap/world_map_scene.h"

#include <functional>
#include <utility>

#include "core/game_sounds.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/window_closer.h"
#include "data/content/content_database.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"
#include "ui/worldmap/gifts/gift_windows.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/restaurant_panel_controller.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_menu_controller.h"
#include "ui/worldmap/world_restaurant.h"
#include "ui/worldselector/world_selector_scene.h"

namespace {

using engine::Vec2;

const engine::Color kInk{0.25f, 0.16f, 0.08f, 1};

// The node of a placed rectangle; the world map's builders work on nodes.
engine::Node* PlaceNode(engine::Node* parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size) {
    return engine::Place(parent, std::move(name), anchor, at, size)->GetNode();
}

engine::Node* Fill(engine::Node* parent, std::string name) {
    auto* rt = engine::RectTransform::Create(std::move(name), parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt->GetNode();
}

engine::Image* Picture(engine::Node* node, std::string sprite, bool catchesTaps = false) {
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = catchesTaps;
    return image;
}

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

engine::Node* Tappable(engine::Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite) {
    engine::Node* node = PlaceNode(parent, std::move(name), {0.5f, 0.5f}, at, size);
    Picture(node, std::move(sprite), true);
    node->AddComponent<engine::Button>();
    return node;
}

engine::Node* Button(engine::Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite,
                     std::function<void()> action) {
    engine::Node* node = Tappable(parent, std::move(name), at, size, std::move(sprite));
    node->AddComponent<engine::ButtonClick>(std::move(action));
    return node;
}

// An icon with its text beside it; the text is returned.
engine::Text* Goal(engine::Node* parent, const std::string& name, Vec2 at, const std::string& icon) {
    engine::Node* goal = PlaceNode(parent, name, {0.5f, 0.5f}, at, {500, 70});
    Picture(PlaceNode(goal, "Icon", {0, 0.5f}, {35, 0}, {64, 64}), icon);
    return Label(PlaceNode(goal, "Text", {0.5f, 0.5f}, {40, 0}, {420, 70}), "", 30);
}

// The levels section: the chosen level's number and stars, and one of its three areas.
void BuildLevelsSection(engine::Node* panel, RestaurantPanelController& controller, WindowCloser& closer) {
    engine::Node* levels = Fill(panel, "Levels");
    auto* details = levels->AddComponent<RestaurantLevelsDetails>();
    controller.levels = levels;
    controller.levelsSection = details;
    details->windowCloser = &closer;
    details->levelTapClip = GameSounds::Clip(GameSounds::kClick);
    details->playTapClip = GameSounds::Clip(GameSounds::kClick);
    details->levelNumberText = Label(PlaceNode(levels, "LevelNumber", {0.5f, 0.5f}, {0, 220}, {500, 70}), "", 48);
    for (int s = 0; s < 3; ++s) {
        engine::Node* star = PlaceNode(levels, "Star" + std::to_string(s + 1), {0.5f, 0.5f},
                                       {(s - 1) * 100.0f, s == 1 ? 135.0f : 120.0f}, {90, 90});
        details->levelStars.push_back(Picture(star, details->emptyStarSprite));
    }

    details->incompleteLevel = Fill(levels, "Incomplete");
    // The goals the level has, one under the other from below the stars: the hidden ones leave no gap.
    engine::Node* goals = PlaceNode(details->incompleteLevel, "Goals", {0.5f, 0.5f}, {0, -60}, {500, 240});
    auto* column = goals->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    details->customersAmount = Goal(goals, "CustomerGoal", {0, 0}, "Level/Customers");
    details->customerGoal = details->customersAmount->GetNode()->Parent();
    details->timeAmount = Goal(goals, "TimeGoal", {0, 0}, "UI/Icon/Clock");
    details->timeGoal = details->timeAmount->GetNode()->Parent();
    details->coinAmount = Goal(goals, "CoinGoal", {0, 0}, "UI/Icon/Coin");
    details->coinGoal = details->coinAmount->GetNode()->Parent();
    details->dishAmount = Goal(goals, "DishGoal", {0, 0}, "UI/Icon/Cake");
    details->dishGoal = details->dishAmount->GetNode()->Parent();
    details->likesAmount = Goal(goals, "LikesGoal", {0, 0}, "UI/Icon/Like");
    details->likesGoal = details->likesAmount->GetNode()->Parent();
    engine::Node* play = Button(details->incompleteLevel, "PlayButton", {0, -250}, {320, 110}, "UI/Button/Green",
                                [details] { details->PlaySelectedLevel(); });
    Label(Fill(play, "Label"), "PLAY", 40, engine::Color::White());

    details->completeLevel = Fill(levels, "Complete");
    Picture(PlaceNode(details->completeLevel, "Check", {0.5f, 0.5f}, {0, -20}, {120, 120}), "UI/Icon/Check");

    details->unlockLevel = Fill(levels, "Unlock");
    details->neededKeys = Goal(details->unlockLevel, "NeededKeys", {0, -20}, "UI/Icon/Key");
    engine::Node* unlock = Button(details->unlockLevel, "UnlockButton", {0, -250}, {320, 110}, "UI/Button/Yellow",
                                  [details] { details->UnlockButtonAction(); });
    Picture(PlaceNode(unlock, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64}), "UI/Icon/Lock");
    for (engine::Node* area : {details->incompleteLevel, details->completeLevel, details->unlockLevel}) {
        area->SetActive(false);
    }
}

std::unique_ptr<engine::Node> BuildWorldInterface(const ContentDatabase& content) {
    // Laid out on the portrait 720 x 1280 canvas: the hearts and keys over the map's top edge, the restaurant
    // panel over the whole screen with its shade.
    auto root = std::make_unique<engine::Node>("WorldInterface");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(
        {engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
    auto* ui = root->AddComponent<WorldInterface>();

    engine::Node* bar = PlaceNode(root.get(), "TopBar", {0.5f, 1}, {0, -40}, {engine::Screen::kLayoutWidth, 80});
    Picture(bar, "Level/TopBar");
    Picture(PlaceNode(bar, "HeartIcon", {0, 0.5f}, {50, 0}, {60, 60}), "UI/Icon/Heart");
    ui->heartsText = Label(PlaceNode(bar, "Hearts", {0, 0.5f}, {130, 0}, {100, 60}), "", 34, engine::Color::White());
    Picture(PlaceNode(bar, "KeyIcon", {1, 0.5f}, {-150, 0}, {60, 60}), "UI/Icon/Key");
    ui->keysText = Label(PlaceNode(bar, "Keys", {1, 0.5f}, {-70, 0}, {100, 60}), "", 34, engine::Color::White());

    engine::Node* panelNode = Fill(root.get(), "RestaurantPanel");
    Picture(panelNode, "UI/Overlay", true);
    auto* panel = panelNode->AddComponent<RestaurantPanelController>();
    auto* closer = panelNode->AddComponent<WindowCloser>();
    panel->windowCloser = closer;
    ui->restaurantPanel = panel;
    Picture(PlaceNode(panelNode, "Panel", {0.5f, 0.5f}, {0, 0}, {620, 780}), "UI/Panel");
    engine::Node* title = PlaceNode(panelNode, "Title", {0.5f, 0.5f}, {0, 340}, {460, 96});
    Picture(title, "UI/Panel/Header");
    panel->titleText = Label(Fill(title, "Text"), "", 38, engine::Color::White());
    BuildLevelsSection(panelNode, *panel, *closer);
    Button(panelNode, "CloseButton", {280, 360}, {84, 84}, "UI/Button/Close", [panel] { panel->CloseWindow(); });
    panelNode->SetActive(false);
    GiftWindows::Build(root.get(), *ui, content);
    WorldSelectorScene::AddWorldButton(bar);
    return root;
}

// Where the map's restaurants stand, from the bottom of the screen up.
Vec2 RestaurantSpot(int index) {
    return {index % 2 == 0 ? -150.0f : 150.0f, -400.0f + 220.0f * static_cast<float>(index % 4)};
}

}  // namespace

std::string WorldMapScene::SceneName(int worldIndex) {
    return "World" + std::to_string(worldIndex + 1);
}

std::vector<std::unique_ptr<engine::Node>> WorldMapScene::Build(const ContentDatabase& content, int worldIndex) {
    std::vector<std::unique_ptr<engine::Node>> roots;
    auto camera = std::make_unique<engine::Node>("Main Camera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    roots.push_back(std::move(camera));
    auto dispatcher = std::make_unique<engine::Node>("InputDispatcher");
    dispatcher->AddComponent<engine::InputDispatcher>();
    roots.push_back(std::move(dispatcher));

    auto canvas = std::make_unique<engine::Node>(kCanvas);
    canvas->AddComponent<engine::Canvas>();
    auto controllerNode = std::make_unique<engine::Node>("WorldMenuController");
    auto* controller = controllerNode->AddComponent<WorldMenuController>();
    controller->myWorldIndex = worldIndex;
    controller->canvasParent = canvas.get();
    controller->lockedMaterial = std::make_shared<engine::Material>("Locked");
    // A world without art of its own shows the first world's.
    controller->worldAssetBundle = content.Get<WorldAssetBundleSO>("World" + std::to_string(worldIndex) + "Art");
    if (!controller->worldAssetBundle) controller->worldAssetBundle = content.Get<WorldAssetBundleSO>("World0Art");

    engine::Node* map = Fill(canvas.get(), "Map");
    Picture(map, "Map/Background");
    LocalizedText::Set(Label(PlaceNode(map, "Title", {0.5f, 1}, {0, -150}, {600, 80}), "", 48), [worldIndex] {
        return Localization::GetString("Label.World") + " " + std::to_string(worldIndex + 1);
    });
    const std::vector<WorldSettingsSO*> worlds = GameWorlds(content);
    if (worldIndex >= 0 && worldIndex < static_cast<int>(worlds.size())) {
        const std::vector<RestaurantSO*>& restaurants = worlds[worldIndex]->restaurants;
        for (size_t i = 0; i < restaurants.size(); ++i) {
            engine::Node* node = Tappable(map, "Restaurant" + std::to_string(i), RestaurantSpot(static_cast<int>(i)),
                                          {240, 220}, "Map/Plot");
            auto* spot = node->AddComponent<WorldRestaurant>();
            node->AddComponent<engine::ButtonClick>([spot] { spot->OpenRestaurant(); });
            spot->restaurantImage =
                Picture(PlaceNode(node, "Picture", {0.5f, 0.5f}, {0, 20}, {170, 170}), "Map/Restaurant");
            // The sign over the door: the restaurant's first dish.
            if (restaurants[i] && !restaurants[i]->foodIcons.empty()) {
                Picture(PlaceNode(spot->restaurantImage->GetNode(), "Sign", {0.5f, 0.5f}, {55, 55}, {72, 72}),
                        restaurants[i]->foodIcons.front());
            }
            spot->underConstruction = PlaceNode(node, "UnderConstruction", {0.5f, 0.5f}, {0, 20}, {150, 150});
            Picture(spot->underConstruction, "Map/UnderConstruction");
            const std::string key = restaurants[i] ? restaurants[i]->localizationKey : "";
            LocalizedText::Set(Label(PlaceNode(node, "Name", {0.5f, 0}, {0, 10}, {280, 44}), "", 26),
                               [key] { return key.empty() ? std::string() : Localization::GetString(key); });
            controller->worldRestaurants.push_back(spot);
        }
    }
    roots.push_back(std::move(canvas));
    roots.push_back(std::move(controllerNode));
    return roots;
}

void WorldMapScene::Register(const ContentDatabase& content) {
    const ContentDatabase* db = &content;
    engine::Resources::RegisterTemplate(WorldInterface::kTemplatePath, [db] { return BuildWorldInterface(*db); });
    WorldSelectorScene::Register(content);
    const int worlds = static_cast<int>(GameWorlds(content).size());
    for (int w = 0; w < worlds; ++w) {
        engine::SceneManager::Register(SceneName(w), [db, w] { return Build(*db, w); });
    }
}
