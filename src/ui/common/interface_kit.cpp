// The shared pieces of the screens' window templates.
#include "ui/common/interface_kit.h"

#include "core/auto_localizing_text.h"
#include "core/window_closer.h"
#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace InterfaceKit {
namespace {
// Builds the parts of windows in code: most helpers add a child node, place it by its centre,
// attach its components and return the piece a caller still wants to change. Place and AddText are
// the base that pictures, labels and banners stand on, and ChoiceButton is a WindowButton made
// wider afterwards. Dialog puts a whole window together and leaves it hidden, ready for the caller
// to add content. It takes its animation library from the caller, and WindowAnimations supplies a
// shared one that is read on first use.
constexpr const char* kWindowAnimationsFile = "animation/level_interface.json";
}  // namespace

// The button is needed just for this registration; what the component keeps is the subscription,
// so it belongs on the button's own node.
ClickAction::ClickAction(engine::Button& button, Action action) : click(button.onClick.Add(std::move(action))) {}

const engine::AnimationLibrary& WindowAnimations() {
    // The animators keep pointing into the library, so it lives for the whole run.
    static engine::AnimationLibrary library;
    // Stays false after a failed read, so the next call tries again and logs again, while the
    // caller still gets the library as it is.
    static bool loaded = false;
    if (!loaded) {
        // Starts each try from a blank library, so nothing of a half-read file is left over.
        // Assigning keeps the object's address, which references handed out earlier rely on.
        library = engine::AnimationLibrary();
        loaded = library.LoadFile(kWindowAnimationsFile);
        if (!loaded) {
            std::string line = "The level windows' animations could not be read from ";
            line += kWindowAnimationsFile;
            Log::Error(line);
        }
    }
    return library;
}

// Both anchors get the same point, so the size is the rectangle's own and does not stretch with
// the parent. An existing rectangle is reused, which lets a placed node be placed again.
engine::RectTransform* Place(engine::Node* node, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
    auto* rect = node->GetComponent<engine::RectTransform>();
    if (!rect) rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

engine::Text* AddText(engine::Node* node, float fontSize, engine::TextAnchor alignment) {
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = alignment;
    // Texts let taps through, so a label on a button does not take the button's click.
    text->raycastTarget = false;
    return text;
}

engine::Image* AddPicture(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                          engine::Vec2 size) {
    engine::Node* node = parent->AddChild(name);
    Place(node, {0.5f, 0.5f}, at, size);
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& key, engine::Vec2 at,
                    engine::Vec2 size, float fontSize, engine::Color color) {
    engine::Node* node = parent->AddChild(name);
    Place(node, {0.5f, 0.5f}, at, size);
    engine::Text* text = AddText(node, fontSize, engine::TextAnchor::MiddleCenter);
    text->color = color;
    // The key goes in as the text before the localizing component is added, which is handed
    // nothing else to look it up by. With an empty key the text stays plain for the caller to
    // fill.
    text->text = key;
    if (!key.empty()) node->AddComponent<AutoLocalizingText>();
    return text;
}

engine::Node* WindowButton(engine::Node* window, const std::string& name, const std::string& colour,
                           const std::string& icon, engine::Vec2 at, Action action) {
    engine::Node* node = window->AddChild(name);
    Place(node, {0.5f, 0.5f}, at, {200, 96});
    node->AddComponent<engine::Image>()->sprite = "UI/Button/" + colour;
    AddPicture(node, "Icon", icon, {0, 0}, {60, 60});
    auto* button = node->AddComponent<engine::Button>();
    // The action sits on the button's node as a component, so no caller has to keep a
    // subscription.
    node->AddComponent<ClickAction>(*button, std::move(action));
    return node;
}

engine::Node* ChoiceButton(engine::Node* parent, const std::string& name, const std::string& colour,
                           const std::string& icon, const std::string& key, engine::Vec2 at, Action action,
                           engine::Vec2 size) {
    engine::Node* node = WindowButton(parent, name, colour, icon, at, std::move(action));
    node->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    // Relies on the child name "Icon" given by WindowButton. At the default width of 300 the
    // icon's centre is at -150 + 44 = -106, so it covers -136 to -76; the label, 200 wide around
    // 28, starts just after it at -72.
    node->Find("Icon")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-size.x / 2 + 44, 0});
    Label(node, "Label", key, {28, 0}, {size.x - 100, size.y - 10}, 30);
    return node;
}

engine::Text* Banner(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                     engine::Image** picture) {
    engine::Node* node = parent->AddChild(name);
    Place(node, {0.5f, 0.5f}, at, {150, 70});
    // The picture covers -75 to -15 and the text -15 to 75, so together they fill the 150 units
    // exactly. A change to one needs the other changed too.
    engine::Image* image = AddPicture(node, "Picture", sprite, {-45, 0}, {60, 60});
    if (picture) *picture = image;
    engine::Node* label = node->AddChild("Text");
    Place(label, {0.5f, 0.5f}, {30, 0}, {90, 60});
    auto* text = AddText(label, 28, engine::TextAnchor::MiddleLeft);
    text->color = kInk;
    return text;
}

// The returned node covers the whole layout, not just the panel, so content added to it is placed
// from the screen's centre. The library must outlive the window, because the animator keeps
// pointing into it.
engine::Node* Dialog(engine::Node* parent, const std::string& name, const std::string& titleKey, engine::Vec2 size,
                     const engine::AnimationLibrary& animations) {
    engine::Node* node = parent->AddChild(name);
    Place(node, {0.5f, 0.5f}, {0, 0}, {engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
    node->AddComponent<engine::Image>()->sprite = "UI/Overlay";
    node->AddComponent<engine::Button>();  // the shade: a tap on it goes nowhere
    AddPicture(node, "Panel", "UI/Panel", {0, 0}, size);
    engine::Node* header =
        AddPicture(node, "Header", "UI/Panel/Header", {0, size.y / 2 - 10}, {size.x - 80, 84})->GetNode();
    Label(header, "Title", titleKey, {0, 0}, {size.x - 110, 76}, 36);
    auto* animator = node->AddComponent<engine::Animator>(animations.Controller("LevelWindow"));
    // Lets the window open and close even while game time is stopped.
    animator->updateMode = engine::AnimationUpdateMode::UnscaledTime;
    node->AddComponent<WindowCloser>();
    node->SetActive(false);
    return node;
}
}  // namespace InterfaceKit
