// The demo scene's tree and the component that animates it.
#include "platform/render/demo_scene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

// Runs the timer round every four seconds; the customer's mood and the pan follow it.
class DemoTimer : public Component {
public:
    // BuildDemo sets these four pointers right after adding the component; Update uses them
    // unchecked, so each must be set before the first frame runs.
    Image* fill = nullptr;
    Text* label = nullptr;
    SpriteRenderer* customer = nullptr;
    SpriteRenderer* pan = nullptr;

protected:
    void Awake() override { Time::SetTargetFrameRate(60); }
    void Update() override {
        // The phase within the four-second round, from 0 up to but not including 1: at 5 s, 1.25
        // leaves 0.25.
        float t = std::fmod(Time::Now() / 4.0f, 1.0f);
        fill->SetFillAmount(1 - t);
        fill->color = Color::Lerp({0.36f, 0.8f, 0.3f, 1}, {0.9f, 0.25f, 0.2f, 1}, t);
        // Rounding up shows 4s at t = 0, 2s at t = 0.5 and 1s just before the round ends; 0s does
        // not appear, since t stays below 1.
        label->text = std::to_string(static_cast<int>(std::ceil(4 - t * 4))) + "s";
        static constexpr std::array<const char*, 4> kMoods = {"Customer/Happy", "Customer/Neutral", "Customer/Angry",
                                                              "Customer/Leaving"};
        // Each mood lasts a quarter of the round: t = 0.6 gives 2.4, so index 2. The cap keeps the
        // index within the four entries.
        customer->sprite = kMoods[static_cast<size_t>(std::min(3.0f, t * 4))];
        // In seconds of the round: raw until 1.32, cooked until 3, burnt for the last one.
        pan->sprite = t < 0.33f ? "Cooker/Pan/Raw" : t < 0.75f ? "Cooker/Pan/Cooked" : "Cooker/Pan/Burnt";
    }
};

// Counts the taps on its button and says so in the status line and the log.
class TapCounter : public Component {
public:
    TapCounter(Text* status, std::string name) : status(status), name(std::move(name)) {}

protected:
    void Awake() override {
        // The Button must already be on the node when this runs, as the lookup result is used
        // directly. The handler captures this, and the subscription is kept as a member beside the
        // state it touches.
        clicks = GetComponent<Button>()->onClick.Add([this] {
            ++taps;
            status->text = name + " tapped <color=#2F7D24>" + std::to_string(taps) + "</color>";
            // Scripts wait for this line to see that the tap arrived.
            Log::Info(name + " tapped " + std::to_string(taps));
        });
    }

private:
    // One text shared by all the counters, so the latest tap replaces the line, while taps counts
    // separately for each button.
    Text* status;
    std::string name;
    int taps = 0;
    Subscription clicks;
};

// Both anchors sit at the parent's (0, 0) corner, so centre is measured from that corner and size
// is the full size, whatever the parent's own size.
RectTransform* Place(Node* parent, std::string name, Vec2 centre, Vec2 size) {
    auto* rt = RectTransform::Create(std::move(name), parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

Image* AddImage(Node* parent, std::string name, std::string sprite, Vec2 centre, Vec2 size) {
    auto* image = Place(parent, std::move(name), centre, size)->GetNode()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    return image;
}

Text* AddText(Node* parent, std::string name, std::string text, Vec2 centre, Vec2 size, float fontSize) {
    auto* t = Place(parent, std::move(name), centre, size)->GetNode()->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// The returned vector owns the three root nodes. Raw pointers taken along the way stay valid,
// because moving a unique_ptr does not move the node it holds.
std::vector<std::unique_ptr<Node>> BuildDemo() {
    std::vector<std::unique_ptr<Node>> roots;

    auto camera = std::make_unique<Node>("Main Camera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 6.4f;
    auto* customer = camera->AddChild("Customer")->AddComponent<SpriteRenderer>();
    // The local z of 10 cancels the camera's -10, which puts the sprite at world z 0; the pan does
    // the same.
    customer->GetNode()->SetLocalPosition({-1.6f, 4.2f, 10});
    customer->size = {1.6f, 1.6f};
    auto* pan = camera->AddChild("Pan")->AddComponent<SpriteRenderer>();
    pan->GetNode()->SetLocalPosition({1.6f, 4.2f, 10});
    pan->size = {1.6f, 1.6f};
    roots.push_back(std::move(camera));

    auto dispatcher = std::make_unique<Node>("InputDispatcher");
    dispatcher->AddComponent<InputDispatcher>();
    roots.push_back(std::move(dispatcher));

    auto canvasNode = std::make_unique<Node>("Canvas");
    canvasNode->AddComponent<Canvas>();
    Node* canvas = canvasNode.get();
    AddText(canvas, "Title", "<color=#FFBF2B>Cook</color>game", {360, 1180}, {640, 100}, 72)->fontStyle =
        FontStyle::Bold;
    // What is placed under the panel counts from the panel's corner, not the canvas's: the panel
    // spans 40 to 680 across and 200 to 840 up.
    Node* panel = AddImage(canvas, "Panel", "UI/Panel", {360, 520}, {640, 640})->GetNode();
    Text* status = AddText(panel, "Status", "Tap a button", {320, 580}, {560, 60}, 36);
    status->color = {0.3f, 0.2f, 0.1f, 1};

    struct Choice {
        const char* button;
        const char* icon;
        const char* label;
    };
    static constexpr std::array<Choice, 3> kChoices = {{{"UI/Button/Green", "Ingredient/Egg", "Egg"},
                                                        {"UI/Button/Blue", "UI/Icon/Coin", "Coin"},
                                                        {"UI/Button/Red", "UI/Icon/Heart", "Heart"}}};
    for (size_t i = 0; i < kChoices.size(); ++i) {
        // Rows at 460, 340 and 220; with buttons 100 high this leaves gaps of 20.
        float y = 460 - static_cast<float>(i) * 120;
        Image* back = AddImage(panel, kChoices[i].label, kChoices[i].button, {190, y}, {300, 100});
        // The icon and the label lie over the button's picture, so they are taken out of hit
        // testing to let the tap reach the button.
        AddImage(back->GetNode(), "Icon", kChoices[i].icon, {56, 50}, {72, 72})->raycastTarget = false;
        AddText(back->GetNode(), "Label", kChoices[i].label, {180, 50}, {200, 80}, 40)->raycastTarget = false;
        // Added before TapCounter, whose Awake looks it up on the same node.
        back->GetNode()->AddComponent<Button>();
        back->GetNode()->AddComponent<TapCounter>(status, kChoices[i].label);
    }

    AddImage(panel, "TimerBack", "UI/Disc", {480, 340}, {200, 200})->color = {0, 0, 0, 0.2f};
    // Same centre as the disc behind it but 20 smaller, so a rim of 10 stays visible all round.
    Image* fill = AddImage(panel, "TimerFill", "UI/Disc", {480, 340}, {180, 180});
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
    Text* seconds = AddText(panel, "Seconds", "4s", {480, 340}, {160, 80}, 48);
    seconds->fontStyle = FontStyle::Bold;

    // The timer sits on the canvas but points into the camera's tree too, so both roots have to
    // live as long as it updates.
    auto* timer = canvas->AddComponent<DemoTimer>();
    timer->fill = fill;
    timer->label = seconds;
    timer->customer = customer;
    timer->pan = pan;
    roots.push_back(std::move(canvasNode));
    return roots;
}

}  // namespace

void RegisterDemoScene() {
    // Hands over the function itself; no node is created here.
    SceneManager::Register(std::string(kDemoScene), BuildDemo);
}

}  // namespace engine
