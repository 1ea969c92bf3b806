// The world selection scene as the game builds it, on the portrait 720 x 1280 canvas: the title at the top, the
// row of cards across the middle, the arrows at its sides and the balloon drifting over the sky.
#include "ui/worldselector/world_selector_scene.h"

#include <utility>

#include "core/auto_localizing_text.h"
#include "core/scene_loader.h"
#include "data/content/content_database.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "platform/device/log.h"
#include "platform/engine/animation_clip.h"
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
#include "platform/ui/slider.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"
#include "ui/worldselector/world_selector.h"
#include "ui/worldselector/world_selector_controller.h"
#include "ui/worldselector/world_selector_random_anim.h"

namespace {

using engine::Vec2;

// Builds the world selection scene and its cards from code. Register stores a template for each
// world, one for the coming-soon card and a builder for the scene, so it must run before the scene
// is loaded by name. Build then makes the camera, the input dispatcher and the canvas, and hands
// the controller the template paths instead of finished cards; the controller instantiates them
// when it starts. Both take their worlds from GameWorlds and their paths from CardTemplate, which
// keeps paths and templates in step.
constexpr Vec2 kCardSize{440, 700};
// With cards 440 wide, neighbouring centres lie 480 apart, which is how far one snap moves the
// row.
constexpr float kCardSpacing = 40;
constexpr int kMasteryStars = 3;

// With `localized` set, `text` is a localization key such as "WorldSelector.Title", and an
// AutoLocalizingText joins the label on its node; otherwise the text is used as given.
engine::Text* Caption(engine::Node* parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size, std::string text,
                      float fontSize, engine::Color color, bool localized) {
    auto* rt = engine::Place(parent, std::move(name), anchor, at, size);
    engine::Text* label = engine::AddCaption(rt, std::move(text), fontSize, color);
    label->fontStyle = engine::FontStyle::Bold;
    if (localized) rt->GetNode()->AddComponent<AutoLocalizingText>();
    return label;
}

engine::Image* Picture(engine::Node* parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size, std::string sprite) {
    engine::Image* image =
        engine::AddImage(engine::Place(parent, std::move(name), anchor, at, size), std::move(sprite));
    // Pictures take no pointer events, so a press on one reaches the image behind it, such as the
    // card with its button.
    image->raycastTarget = false;
    return image;
}

// Null entries in the restaurant list add nothing; restaurants with 40, 40 and 30 levels give 110.
int LevelsIn(const WorldSettingsSO& world) {
    int levels = 0;
    for (const RestaurantSO* restaurant : world.restaurants) {
        if (restaurant) levels += static_cast<int>(restaurant->Levels().size());
    }
    return levels;
}

// A card: its picture in a photo frame, the name under it and, for an unlocked world, the stars.
std::unique_ptr<engine::Node> BuildCard(int worldIndex, int levelsInWorld, const std::string& sprite,
                                        const std::string& comingSoonKey) {
    // Node names count from 1 while template paths count from 0: the card of index 0 is named
    // "World1" and comes from ".../World0".
    auto root = std::make_unique<engine::Node>(worldIndex == WorldSelector::kComingSoon
                                                   ? std::string("ComingSoon")
                                                   : "World" + std::to_string(worldIndex + 1));
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(kCardSize);
    engine::AddImage(root->GetComponent<engine::RectTransform>(), "WorldSelector/Card");
    root->AddComponent<engine::Button>();
    auto* card = root->AddComponent<WorldSelector>();
    // The raw pointer is good for as long as the click can happen, since the card and the
    // ButtonClick belong to the same node.
    root->AddComponent<engine::ButtonClick>([card] { card->OnWorldSelected(); });
    card->myWorldIndex = worldIndex;
    card->levelsInWorld = levelsInWorld;
    card->lockedMat = std::make_shared<engine::Material>("Locked");

    // The frame fills its anchors on a locked card and sits a little inside them on an unlocked one.
    auto* photo = engine::RectTransform::Create("Photo", root.get());
    // The anchors span 0.864 of the card's 440 width and 0.543 of its 700 height, about 380 each
    // way, so the frame is square. If the card size changes, these shares must change too.
    photo->SetAnchors({0.068f, 0.4f}, {0.932f, 0.943f});
    // Between stretched anchors a negative size is an inset: 24 less in each direction, leaving a
    // frame of about 356.
    photo->SetSizeDelta({-24, -24});
    engine::AddImage(photo, "WorldSelector/Photo")->raycastTarget = false;
    card->photoBackground = photo;
    card->worldImage = Picture(photo->GetNode(), "Picture", {0.5f, 0.5f}, {0, 0}, {300, 300}, sprite);

    const bool comingSoon = worldIndex == WorldSelector::kComingSoon;
    // Only the coming-soon card gets its text here. A world's caption starts empty and without
    // AutoLocalizingText, so nothing here ties it to a key.
    card->worldName = Caption(root.get(), "Name", {0.5f, 0}, {0, 220}, {400, 70}, comingSoon ? comingSoonKey : "", 40,
                              card->unlockedColor, comingSoon);

    // The star count, the bar and the mastery stars share this one parent, so the card can show or
    // hide them together through card->progress.
    engine::Node* progress = engine::Place(root.get(), "Progress", {0.5f, 0}, {0, 110}, {400, 150})->GetNode();
    card->progress = progress;
    Picture(progress, "StarIcon", {0.5f, 1}, {-90, -30}, {48, 48}, "UI/Icon/Star");
    card->starsText = Caption(progress, "Stars", {0.5f, 1}, {20, -30}, {160, 50}, "", 34, card->unlockedColor, false);
    auto* bar = engine::Place(progress, "Bar", {0.5f, 0.5f}, {0, 0}, {320, 28});
    engine::AddImage(bar, "UI/Bar/Back")->raycastTarget = false;
    // The fill spans the share of the bar its slider gives it, so a world without stars (or without levels) draws
    // an empty bar.
    auto* fill = engine::Stretch(bar->GetNode(), "Fill");
    engine::AddImage(fill, "UI/Bar/Fill")->raycastTarget = false;
    auto* slider = bar->GetNode()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    card->worldProgress = slider;
    for (int i = 0; i < kMasteryStars; ++i) {
        // For three stars the offsets are -64, 0 and 64, centred under the bar. They are stored
        // from left to right, so starImages[0] is the leftmost.
        card->starImages.push_back(Picture(progress, "Mastery" + std::to_string(i + 1), {0.5f, 0},
                                           {(i - 1) * 64.0f, 30}, {56, 56}, card->emptyStar));
    }
    return root;
}

// `x` is measured from the centre of the parent. The height of -20 is that of the card row, so a
// change to one needs the other. No click is wired here; the controller's Awake does that.
engine::Button* Arrow(engine::Node* parent, std::string name, float x, std::string sprite) {
    auto* rt = engine::Place(parent, std::move(name), {0.5f, 0.5f}, {x, -20}, {96, 96});
    engine::AddImage(rt, std::move(sprite));
    return rt->GetNode()->AddComponent<engine::Button>();
}

}  // namespace

// Register and Build both get their paths here; a path spelled out elsewhere could miss its
// template.
std::string WorldSelectorScene::CardTemplate(int worldIndex) {
    return "UI/WorldSelector/World" + std::to_string(worldIndex);
}

void WorldSelectorScene::Register(const ContentDatabase& content) {
    const std::vector<WorldSettingsSO*> worlds = GameWorlds(content);
    for (size_t w = 0; w < worlds.size(); ++w) {
        const int index = static_cast<int>(w);
        // A null world still gets a template, with 0 levels, so that later worlds keep their
        // indices.
        const int levels = worlds[w] ? LevelsIn(*worlds[w]) : 0;
        // The index and the level count are captured by value because the template runs long after
        // this loop. The levels are counted once, at registration.
        engine::Resources::RegisterTemplate(CardTemplate(index), [index, levels] {
            // There are four world pictures, used in turn: index 5 shows "WorldSelector/World1".
            return BuildCard(index, levels, "WorldSelector/World" + std::to_string(index % 4), "");
        });
    }
    engine::Resources::RegisterTemplate(kComingSoonTemplate, [] {
        return BuildCard(WorldSelector::kComingSoon, 0, "WorldSelector/ComingSoon", "WorldSelector.ComingSoon");
    });
    // The scene builder keeps this pointer and follows it at each load, so the content must
    // outlive the registration.
    const ContentDatabase* db = &content;
    engine::SceneManager::Register(kSceneName, [db] { return Build(*db); });
}

std::vector<std::unique_ptr<engine::Node>> WorldSelectorScene::Build(const ContentDatabase& content) {
    std::vector<std::unique_ptr<engine::Node>> roots;
    auto camera = std::make_unique<engine::Node>("Main Camera");
    camera->SetLocalPosition({0, 0, -10});
    // Half the height of the view, which is therefore 12.8 units, a hundredth of the canvas's
    // 1280.
    camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    roots.push_back(std::move(camera));
    auto dispatcher = std::make_unique<engine::Node>("InputDispatcher");
    dispatcher->AddComponent<engine::InputDispatcher>();
    roots.push_back(std::move(dispatcher));

    auto canvasNode = std::make_unique<engine::Node>("Canvas");
    canvasNode->AddComponent<engine::Canvas>();

    // The controller's node is the carousel area: its background takes the drags.
    auto* area = engine::Stretch(canvasNode.get(), "WorldSelectorController");
    engine::AddImage(area, "WorldSelector/Background");
    auto* controller = area->GetNode()->AddComponent<WorldSelectorController>();
    // The controller measures this area rather than the Canvas node; it is stretched over the
    // canvas, so its width and centre serve for the centring.
    controller->canvas = area;

    engine::Node* balloon = engine::Place(area->GetNode(), "Balloon", {0, 1}, {120, -260}, {120, 120})->GetNode();
    Picture(balloon, "Picture", {0.5f, 0.5f}, {0, 0}, {120, 120}, "WorldSelector/Balloon");
    auto* decoration = area->GetNode()->AddComponent<WorldSelectorRandomAnim>();
    decoration->animationGO = balloon;
    // The decoration reads only the clip's length: 5 seconds of pause and 3 seconds in view make a
    // cycle of 8 seconds.
    decoration->animationClip = std::make_shared<engine::AnimationClip>("BalloonPass", 3.0f, false);
    decoration->animationsTime = 5;

    Caption(area->GetNode(), "Title", {0.5f, 1}, {0, -120}, {620, 90}, "WorldSelector.Title", 52,
            engine::Color::White(), true);

    // The width starts at 0 because the controller sets it once the cards exist; the height given
    // here is kept.
    auto* worlds = engine::Place(area->GetNode(), "Worlds", {0, 0.5f}, {0, -20}, {0, kCardSize.y});
    // With the pivot and the anchor at the left, the row's x is the position of its left edge, as
    // SnapTarget expects, and widening the row doesn't shift it. The first card's centre at 140 +
    // 220 = 360 then gives a target of 0.
    worlds->SetPivot({0, 0.5f});
    auto* layout = worlds->GetNode()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = kCardSpacing;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    controller->worldsParent = worlds;
    controller->horizontalLayout = layout;

    const int count = static_cast<int>(GameWorlds(content).size());
    for (int w = 0; w < count; ++w) controller->availableWorlds.push_back(CardTemplate(w));
    controller->comingSoonWorld = kComingSoonTemplate;

    // At 300 from the centre and 96 wide, an arrow ends at 348, just inside the 360 of half the
    // canvas.
    controller->previousWorldButton = Arrow(area->GetNode(), "PreviousButton", -300, "UI/Icon/ArrowLeft");
    controller->nextWorldButton = Arrow(area->GetNode(), "NextButton", 300, "UI/Icon/ArrowRight");

    // Where the world-selection lesson goes; hidden until the carousel's check shows it.
    engine::Node* lesson = engine::Stretch(canvasNode.get(), "WorldSelectTutorial")->GetNode();
    lesson->SetActive(false);
    controller->worldSelectTutorial = lesson;

    // Moved only now, when everything under the canvas is built. The move passes on ownership and
    // leaves the nodes in place, so the controller's raw pointers stay good.
    roots.push_back(std::move(canvasNode));
    return roots;
}

void WorldSelectorScene::OpenWorldSelector() {
    // Looked up at each call, so the button can exist before a loader does; without one the press
    // only logs a warning.
    SceneLoader* loader = SceneLoader::instance.Get();
    if (!loader) {
        Log::Warning("WorldSelectorScene: no scene loader to open the world selection");
        return;
    }
    loader->LoadScene(kSceneName, true, false, "", "", SCENE_LOADER_MODE::DEFAULT);
}

void WorldSelectorScene::AddWorldButton(engine::Node* bar) {
    auto* rt = engine::Place(bar, "WorldButton", {0.5f, 0.5f}, {0, 0}, {72, 72});
    engine::AddImage(rt, "UI/Icon/World");
    rt->GetNode()->AddComponent<engine::Button>();
    rt->GetNode()->AddComponent<engine::ButtonClick>([] { OpenWorldSelector(); });
}
