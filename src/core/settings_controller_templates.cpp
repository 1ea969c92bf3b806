// The settings window as the game builds it: a dimmed blocker holding the window, three on/off switches (a knob
// sliding under the highlighted label), the language button with its drop-down list, the social-network and
// sign-in buttons, the links, the delete-data button and the version line. Static labels are localization keys.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/auto_localizing_text.h"
#include "core/settings_controller.h"
#include "core/window_closer.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"

namespace {

using engine::Vec2;

constexpr engine::Color kInk{0.35f, 0.23f, 0.12f, 1};  // dark brown on the light panel
// Every row is 88 units tall, so a step of 104 leaves 16 units between neighbours; a taller row
// has to widen the step too.
constexpr float kRowStep = 104;                        // between the window's rows
constexpr float kFirstRowY = -190;                     // the first row, from the window's top

// Sets up a caption on the given rectangle. With localized true, the text is a localization key
// and the node also gets an AutoLocalizingText; with false, no such component is added, which
// suits labels whose wording the controller supplies at run time.
engine::Text* AddText(engine::RectTransform* rt, std::string text, float size, engine::Color color, bool localized,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* label = engine::AddCaption(rt, std::move(text), size, color, alignment);
    if (localized) rt->GetNode()->AddComponent<AutoLocalizingText>();
    return label;
}

// Puts the image, the Button and its ButtonClick on one node, and returns the Button so that
// callers can hang an icon, a label or a knob under that node. The action is kept for the button's
// lifetime, so whatever it captures must live at least as long as the button.
engine::Button* AddButton(engine::Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                          std::string sprite, std::function<void()> action) {
    auto* rt = Place(parent, std::move(name), anchor, position, size);
    AddImage(rt, std::move(sprite));
    auto* button = rt->GetNode()->AddComponent<engine::Button>();
    rt->GetNode()->AddComponent<engine::ButtonClick>(std::move(action));
    return button;
}

// A wide button with an icon at its left and a label; the label is returned.
engine::Text* AddWideButton(engine::Node* window, std::string name, float y, std::string sprite, std::string icon,
                            std::string key, bool localized, std::function<void()> action) {
    // The anchor is the middle of the window's top edge, so y is negative and grows more negative
    // further down.
    engine::Button* button =
        AddButton(window, std::move(name), {0.5f, 1}, {0, y}, {520, 88}, std::move(sprite), std::move(action));
    AddImage(Place(button->GetNode(), "Icon", {0, 0.5f}, {52, 0}, {60, 60}), std::move(icon));
    return AddText(Stretch(button->GetNode(), "Label", {60, 6}), std::move(key), 32, engine::Color::White(), localized);
}

// One row: icon, name and an on/off switch whose knob and labels the controller sets.
void AddSwitchRow(engine::Node* window, std::string name, float y, std::string icon, std::string key,
                  std::function<void()> action, engine::Ref<engine::RectTransform>& knob,
                  engine::Ref<engine::Text>& onText, engine::Ref<engine::Text>& offText) {
    // The name is joined into new strings here and for the switch below, and must not be moved
    // from, because both uses need it intact. Knob, onText and offText refer to the controller's
    // own fields and are filled in as the row is built.
    auto* row = Place(window, name + "Row", {0.5f, 1}, {0, y}, {540, 88});
    AddImage(Place(row->GetNode(), "Icon", {0, 0.5f}, {36, 0}, {64, 64}), std::move(icon));
    AddText(Place(row->GetNode(), "Name", {0, 0.5f}, {190, 0}, {220, 70}), std::move(key), 32, kInk, true,
            engine::TextAnchor::MiddleLeft);
    engine::Button* toggle = AddButton(row->GetNode(), name + "Switch", {1, 0.5f}, {-110, 0}, {210, 72},
                                       "Settings/Switch", std::move(action));
    // The knob comes first, so the labels are drawn over it.
    knob = Stretch(toggle->GetNode(), "Knob", {4, 4});
    AddImage(knob.Get(), "Settings/Knob");
    // With a size delta of zero a label covers exactly the area between its anchors: the left 105
    // units of the 210-wide switch for on, the right 105 for off. These halves match the
    // controller's onAnchor and offAnchor values, so the knob lands under the right label; change
    // both together.
    auto* on = engine::RectTransform::Create("OnText", toggle->GetNode());
    on->SetAnchors({0, 0}, {0.5f, 1});
    on->SetSizeDelta({0, 0});
    onText = AddText(on, "Settings.On", 26, engine::Color::White(), true);
    auto* off = engine::RectTransform::Create("OffText", toggle->GetNode());
    off->SetAnchors({0.5f, 0}, {1, 1});
    off->SetSizeDelta({0, 0});
    offText = AddText(off, "Settings.Off", 26, engine::Color::White(), true);
}

// Builds the language list closed and gives the controller the two nodes it needs: the blocker,
// which is shown or hidden as a whole, and the empty list that takes the rows.
void BuildDropdown(engine::Node* window, SettingsController* controller) {
    // Over the whole window: a tap beside the list closes it.
    auto* blocker = Stretch(window, "Dropdown");
    AddImage(blocker, "UI/Overlay");
    blocker->GetNode()->AddComponent<engine::Button>();
    blocker->GetNode()->AddComponent<engine::ButtonClick>([controller] { controller->HideDropdown(); });
    controller->dropdownRect = blocker->GetNode();

    auto* panel = Place(blocker->GetNode(), "Panel", {0.5f, 0.5f}, {0, 0}, {580, 600});
    AddImage(panel, "UI/Panel");
    auto* list = engine::RectTransform::Create("Languages", panel->GetNode());
    // Anchored and pivoted at the panel's top edge, the list keeps its top 36 units below that
    // edge and extends downwards. Without spacing, seven rows of 75.5 end at 564.5, inside the
    // panel's 600; an eighth would reach 640.
    list->SetAnchors({0, 1}, {1, 1});
    list->SetPivot({0.5f, 1});
    list->SetAnchoredPosition({0, -36});
    auto* layout = list->GetNode()->AddComponent<engine::VerticalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    controller->languagesParent = list;
    blocker->GetNode()->SetActive(false);
}

// Assembles the whole tree and passes its ownership to the caller. The button actions capture raw
// pointers to the closer and the controller, which works because both sit on the root and the
// buttons are its descendants; a button moved to another tree could outlive them.
std::unique_ptr<engine::Node> BuildSettingsWindow() {
    auto root = std::make_unique<engine::Node>("Settings");
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size delta make the root fill its parent at any screen
    // size.
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->sprite = "UI/Overlay";
    auto* closer = root->AddComponent<WindowCloser>();
    auto* controller = root->AddComponent<SettingsController>();
    // One pair of label materials is created per window and serves all three switches.
    controller->onMaterial = std::make_shared<engine::Material>("SettingsLabelOn");
    controller->offMaterial = std::make_shared<engine::Material>("SettingsLabelOff");

    auto* window = Place(root.get(), "Window", {0.5f, 0.5f}, {0, 0}, {640, 1180});
    AddImage(window, "UI/Panel");
    engine::Node* w = window->GetNode();
    auto* header = Place(w, "Header", {0.5f, 1}, {0, -70}, {480, 96});
    AddImage(header, "UI/Panel/Header");
    AddText(Stretch(header->GetNode(), "Title", {16, 6}), "Settings.Title", 38, engine::Color::White(), true);
    AddButton(w, "CloseButton", {1, 1}, {-36, -36}, {80, 80}, "UI/Button/Close", [closer] { closer->CloseWindow(); });

    // y runs down the window one step per row: -190 for music, -294 for sound, -398 for
    // notifications, and so on to -1022 for the delete-data button. A row inserted here shifts all
    // later ones, and the window's height of 1180 must still leave room for the version line at
    // the bottom.
    float y = kFirstRowY;
    AddSwitchRow(
        w, "Music", y, "Settings/Music", "Settings.Music", [controller] { controller->OnMusicToggle(); },
        controller->musicToggle, controller->musicOnText, controller->musicOffText);
    y -= kRowStep;
    AddSwitchRow(
        w, "Sound", y, "Settings/Sound", "Settings.Sound", [controller] { controller->OnSFXToggle(); },
        controller->sfxToggle, controller->sfxOnText, controller->sfxOffText);
    y -= kRowStep;
    AddSwitchRow(
        w, "Notifications", y, "Settings/Notifications", "Settings.NotificationTitle",
        [controller] { controller->OnNotificationsToggle(); }, controller->notificationToggle, controller->notifOnText,
        controller->notifOffText);
    y -= kRowStep;
    // Not localized, since the label shows the name of the current language; the returned text is
    // kept so that the controller can write it.
    controller->currentLanguage = AddWideButton(w, "LanguageButton", y, "UI/Button/Yellow", "Settings/Language", "",
                                                false, [controller] { controller->ShowDropdown(); });
    y -= kRowStep;
    // y is not lowered after this button, so the sign-in button that follows takes the same place,
    // at -606.
    controller->facebookStatus = AddWideButton(w, "FacebookButton", y, "UI/Button/Blue", "Settings/Facebook", "", false,
                                               [controller] { controller->OnFacebookButton(); });
    // Hidden at creation; kept for the platforms that sign in with Apple.
    AddWideButton(w, "AppleButton", y, "UI/Button/Grey", "Settings/Apple", "Settings.SignInApple", true,
                  [controller] { controller->OnAppleButton(); });
    // AddWideButton returns the label, not the button, so the node is looked up by name. The
    // string must equal the one passed at creation; the contact button below follows the same
    // rule.
    controller->appleButton = w->Find("AppleButton");
    y -= kRowStep;
    AddWideButton(w, "FanPageButton", y, "UI/Button/Blue", "Settings/FanPage", "Settings.FanPage", true,
                  [controller] { controller->OnFacebookPageButton(); });
    y -= kRowStep;
    AddWideButton(w, "PolicyButton", y, "UI/Button/Green", "Settings/Policy", "Settings.Privacy", true,
                  [controller] { controller->OnPrivacyPolicyButton(); });
    y -= kRowStep;
    AddWideButton(w, "ContactButton", y, "UI/Button/Green", "Settings/Contact", "Settings.Contact", true,
                  [controller] { controller->OnContactButton(); });
    controller->contactButton = w->Find("ContactButton");
    y -= kRowStep;
    AddWideButton(w, "DeleteDataButton", y, "UI/Button/Red", "Settings/Delete", "DeleteData.Title", true,
                  [controller] { controller->DeleteDataButton(); });

    // Anchored to the bottom edge, so it stays put when rows are added or removed.
    controller->versionText = AddText(Place(w, "Version", {0.5f, 0}, {0, 36}, {400, 40}), "", 24, kInk, false);
    // Built last so that the blocker is drawn over all the rows and takes the taps meant for them.
    BuildDropdown(w, controller);
    return root;
}

// One entry of the language list, built separately so that it can be created once per language. It
// has a Button but no ButtonClick, because the action depends on which language the row stands
// for; the controller keeps those click subscriptions itself.
std::unique_ptr<engine::Node> BuildLanguageRow() {
    auto root = std::make_unique<engine::Node>("LanguageRow");
    auto* rt = root->AddComponent<engine::RectTransform>();
    // The height comes from the controller's constant, so the template and the list's measurements
    // cannot drift apart.
    rt->SetSizeDelta({520, SettingsController::kLanguageRowHeight});
    root->AddComponent<engine::Image>()->sprite = "Settings/LanguageRow";
    root->AddComponent<engine::Button>();
    AddText(Stretch(root.get(), "Label", {16, 4}), "", 32, kInk, false);
    return root;
}

}  // namespace

// Registers the builder functions, not finished nodes, so each request gets a fresh tree. The row
// path is also the default of languageRowTemplate, so both registrations must be done before a
// settings window fills its list.
void SettingsController::RegisterTemplates() {
    engine::Resources::RegisterTemplate(std::string(kTemplatePath), BuildSettingsWindow);
    engine::Resources::RegisterTemplate(std::string(kLanguageRowPath), BuildLanguageRow);
}
