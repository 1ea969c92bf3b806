// The rating window as the game builds it: a hidden, dimmed blocker holding the window with the chef, whose idle
// animation cues the shine behind five stars, the question, and the rate, feedback and close buttons. Static
// labels are localization keys.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/auto_localizing_text.h"
#include "core/rate_panel.h"
#include "core/window_closer.h"
#include "platform/engine/animation_clip.h"
#include "platform/engine/node.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"

namespace {

using engine::Vec2;

constexpr engine::Color kInk{0.35f, 0.23f, 0.12f, 1};
// The chef's idle loop, and when in it the stars shine.
constexpr float kIdleSeconds = 4;
// Has to stay below kIdleSeconds to fall inside the loop. With a cue at 1.5 and a shine of one
// second, the stars shine from 1.5 to 2.5, then stay dark for 3 seconds until the loop reaches the
// cue again at 5.5.
constexpr float kShineCue = 1.5f;

// The key itself goes in as the caption's text, and AutoLocalizingText joins the same node
// afterwards, when the key is already there.
void AddLabel(engine::RectTransform* rt, std::string key, float size, engine::Color color) {
    engine::AddCaption(rt, std::move(key), size, color);
    rt->GetNode()->AddComponent<AutoLocalizingText>();
}

void AddButton(engine::Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string sprite,
               std::string key, std::function<void()> action) {
    auto* rt = Place(parent, std::move(name), anchor, position, size);
    AddImage(rt, std::move(sprite));
    rt->GetNode()->AddComponent<engine::Button>();
    rt->GetNode()->AddComponent<engine::ButtonClick>(std::move(action));
    // Without a key the button stays a plain picture and gets no label node.
    if (key.empty()) return;
    auto* label = engine::RectTransform::Create("Label", rt->GetNode());
    label->SetAnchors({0, 0}, {1, 1});
    // The anchors stretch the label over the whole button, so this size is a difference, not a
    // length: a button of 250 by 96 leaves the text 226 by 84.
    label->SetSizeDelta({-24, -12});
    AddLabel(label, std::move(key), 32, engine::Color::White());
}

// One looping clip with a single event. The event takes its name from RatePanel::kShineEvent, the
// same constant OnCharacterEvent compares with, so cue and listener cannot drift apart.
std::shared_ptr<const engine::SkeletonData> ChefSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "RateChef";
    data->animations.push_back(std::make_shared<engine::AnimationClip>(
        "Idle", kIdleSeconds, true,
        std::vector<engine::AnimationEvent>{{kShineCue, std::string(RatePanel::kShineEvent)}}));
    return data;
}

// Builds the whole tree and hands its ownership to the caller. The raw pointers used on the way
// belong to nodes of that tree.
std::unique_ptr<engine::Node> BuildRateWindow() {
    auto root = std::make_unique<engine::Node>("Rate");
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->sprite = "UI/Overlay";
    // Has to sit on the same node as RatePanel, whose Awake looks it up with GetComponent; without
    // it a choice just deactivates the window.
    root->AddComponent<WindowCloser>();
    // Made before the children, because the shine and the chef are stored in it and the button
    // actions capture it.
    auto* panel = root->AddComponent<RatePanel>();

    auto* window = Place(root.get(), "Window", {0.5f, 0.5f}, {0, 0}, {620, 860});
    AddImage(window, "UI/Panel");
    engine::Node* w = window->GetNode();
    auto* header = Place(w, "Header", {0.5f, 1}, {0, -70}, {480, 96});
    AddImage(header, "UI/Panel/Header");
    auto* title = engine::RectTransform::Create("Title", header->GetNode());
    title->SetAnchors({0, 0}, {1, 1});
    title->SetSizeDelta({-32, -12});
    AddLabel(title, "Rate.Title", 38, engine::Color::White());

    // The shine sits behind the chef and the stars; hidden until the chef's cue.
    auto* shine = Place(w, "Shine", {0.5f, 1}, {0, -300}, {420, 300});
    AddImage(shine, "Rate/Shine");
    // Takes the constant that RatePanel::Shine waits for, so that the effect and its switch-off
    // keep the same length.
    shine->GetNode()->AddComponent<engine::ParticleSystem>(static_cast<float>(RatePanel::kShineSeconds), false);
    shine->GetNode()->SetActive(false);
    panel->shineParticles = shine->GetNode();

    auto* chef = Place(w, "Chef", {0.5f, 1}, {0, -280}, {220, 220});
    AddImage(chef, "Rate/Chef");
    auto* skeleton = chef->GetNode()->AddComponent<engine::SkeletonAnimation>(ChefSkeleton());
    // Must match the clip's name in ChefSkeleton; the shine's cue lives in that clip.
    skeleton->startingAnimation = "Idle";
    skeleton->startingLoop = true;
    // OnEnable subscribes to the cues through this reference, so it has to be set before the
    // window is first activated.
    panel->skeletonGraphic = skeleton;

    auto* stars = Place(w, "Stars", {0.5f, 1}, {0, -440}, {420, 72});
    auto* row = stars->GetNode()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Five stars of 72 with four gaps of 12 take 408, which fits the row's 420.
    for (int i = 0; i < 5; ++i)
        AddImage(Place(stars->GetNode(), "Star" + std::to_string(i), {0, 0}, {0, 0}, {72, 72}), "UI/Icon/Star");

    AddLabel(Place(w, "Desc", {0.5f, 1}, {0, -550}, {540, 120}), "Rate.Desc", 30, kInk);

    // This button and the next stand 280 apart and are 250 wide, which leaves a gap of 30 between
    // them.
    AddButton(w, "RateButton", {0.5f, 0}, {-140, 90}, {250, 96}, "UI/Button/Green", "Rate.RateButton",
              [panel] { panel->RateButton(); });
    AddButton(w, "FeedbackButton", {0.5f, 0}, {140, 90}, {250, 96}, "UI/Button/Blue", "Rate.Feedback",
              [panel] { panel->LeaveFeedback(); });
    AddButton(w, "CloseButton", {1, 1}, {-36, -36}, {80, 80}, "UI/Button/Close", "", [panel] { panel->CloseRate(); });

    // The chain opens it.
    root->SetActive(false);
    return root;
}

}  // namespace

// Registers the builder function, not a finished window, so nothing is built at this point.
void RatePanel::RegisterTemplates() {
    engine::Resources::RegisterTemplate(std::string(kTemplatePath), BuildRateWindow);
}
