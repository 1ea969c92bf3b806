// A progress summary of the progress choice and its tree.
#include "core/save_progress_panel.h"

#include <utility>
#include <vector>

#include "core/auto_localizing_text.h"
#include "core/widgets/animated_button.h"
#include "core/world_progress_panel.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

// Builds the node tree of a record summary and fills it with counts and one card per world.
// BuildSaveProgressPanel makes the texts, list, arrows and button, and stores references to them
// in the panel. UpdatePanel then reads the counts through the panel's inventory reader, by default
// ReadShownInventory, copies the hidden card template for each world and sizes the scroll content
// to the cards. The bindings component, once awake, passes scroll changes to OnScrollChange, which
// switches the arrows, and presses to ChooseProgress, which raises OnProgressChosen.
ShownInventory ReadShownInventory(const NewPlayerData& record) {
    ShownInventory shown;
    const auto& inventory = record.Inventory();
    shown.gems = inventory.Gems();
    // The kind is also the array index, and UpdatePanel relies on that when it casts a POWERUPS
    // value to find a count.
    for (int kind = 0; kind < kPowerupCount; ++kind) {
        shown.powerUps[static_cast<size_t>(kind)] = static_cast<int>(inventory.GetPowerup(kind));
    }
    shown.cakes = static_cast<int>(inventory.Cakes());
    return shown;
}

namespace {

using engine::Vec2;

constexpr engine::Color kInk{0.35f, 0.23f, 0.12f, 1};
constexpr Vec2 kPanelSize{560, 1040};
constexpr Vec2 kScrollViewSize{540, 340};
constexpr int kListPadding = 10;
constexpr float kCardSpacing = 20;

// A text whose reference yields null is skipped, so a panel with only some of its texts set can
// still be filled.
void Set(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get()) t->text = FormatNumber(value, "N0");
}

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

// Both anchors sit at the parent's centre, so the size delta is the full size and the position is
// an offset from that centre.
engine::RectTransform* Place(engine::Node* parent, std::string name, Vec2 position, Vec2 size) {
    auto* rt = engine::RectTransform::Create(std::move(name), parent);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Image* AddImage(engine::Node* parent, std::string name, std::string sprite, Vec2 position, Vec2 size) {
    auto* image = Place(parent, std::move(name), position, size)->GetNode()->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    // Images made here are decoration: taps and drags pass through to what lies behind them, such
    // as the scroll view under the arrows.
    image->raycastTarget = false;
    return image;
}

engine::Text* AddText(engine::Node* parent, std::string name, Vec2 position, Vec2 size, float fontSize,
                      engine::TextAnchor alignment) {
    auto* text = Place(parent, std::move(name), position, size)->GetNode()->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = kInk;
    text->alignment = alignment;
    text->raycastTarget = false;
    return text;
}

engine::Text* AddLocalizedText(engine::Node* parent, std::string name, std::string key, Vec2 position, Vec2 size,
                               float fontSize) {
    engine::Text* text = AddText(parent, std::move(name), position, size, fontSize, engine::TextAnchor::MiddleCenter);
    // The key goes in as the text first, so it is already there when the localizing component is
    // added.
    text->text = std::move(key);
    text->GetNode()->AddComponent<AutoLocalizingText>();
    return text;
}

// Joins the panel to its scroll view and its choose button, as the scene's bindings would.
class SaveProgressPanelBindings : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<AnimatedButton> chooseButton;

protected:
    // The two references are read once, here. They must be set before the component wakes; one
    // that is still empty is left without a subscription and is not tried again.
    void Awake() override {
        auto* panel = GetComponent<SaveProgressPanel>();
        if (!panel) return;
        if (engine::ScrollRect* scroll = scrollView.Get()) {
            // The callbacks hold a plain pointer to the panel. It sits on the same node as this
            // component, which keeps the subscriptions.
            bindings += scroll->onValueChanged.Add([panel](engine::Vec2 position) { panel->OnScrollChange(position); });
        }
        if (AnimatedButton* button = chooseButton.Get()) {
            bindings += button->originalOnClick.Add([panel] { panel->ChooseProgress(); });
        }
    }

private:
    engine::SubscriptionSet bindings;
};

}  // namespace

void SaveProgressPanel::UpdatePanel(const NewPlayerData& record) {
    // Calling an empty std::function would throw, so a panel without a reader shows zeros instead.
    ShownInventory shown = inventory ? inventory(record) : ShownInventory{};
    auto count = [&shown](POWERUPS kind) { return shown.powerUps[static_cast<size_t>(kind)]; };
    Set(gemsAmount, shown.gems);
    Set(timeAmount, count(POWERUPS::TIME));
    Set(customersAmount, count(POWERUPS::CUSTOMERS));
    Set(multiplierAmount, count(POWERUPS::MULTIPLY_COINS));
    Set(instantCookAmount, count(POWERUPS::INSTANT_COOK));
    Set(noBurnAmount, count(POWERUPS::NO_BURN));
    Set(freezeAmount, count(POWERUPS::FREEZE));
    Set(secondChanceAmount, count(POWERUPS::SECOND_CHANCE));
    Set(cakeAmount, shown.cakes);

    engine::RectTransform* content = worldsProgressParent.Get();
    // The counts are written before this check, so a panel without a list still shows them.
    if (!content) {
        Log::Warning("SaveProgressPanel '" + NodeName() + "' has no list for its world cards");
        return;
    }
    engine::Node* cardTemplate = worldProgressTemplate.Get();
    // The record must carry progress data, and each world entry is dereferenced below, so neither
    // may be null.
    const auto& worlds = record.progress->Worlds();
    for (size_t i = 0; i < worlds.size(); ++i) {
        engine::Node* card = cardTemplate ? engine::Instantiate(*cardTemplate, content->GetNode()) : nullptr;
        auto* panel = card ? card->GetComponent<WorldProgressPanel>() : nullptr;
        // The same template serves every world, so a failure would repeat: one warning is logged
        // and the loop ends. The cards already made are still sized below.
        if (!panel) {
            Log::Warning("SaveProgressPanel '" + NodeName() + "' cannot make a world card");
            break;
        }
        // The template is kept hidden, so its copy has to be switched on.
        card->SetActive(true);
        panel->UpdatePanel(*worlds[i], static_cast<int32_t>(i));
    }

    // Children are counted rather than worlds, so cards left from an earlier fill are included:
    // filling twice from three worlds gives six.
    int cards = content->GetNode()->ChildCount();
    engine::HorizontalLayoutGroup* row = layout.Get();
    float padding = row ? static_cast<float>(row->padding.Horizontal()) : 0;
    float spacing = row ? row->spacing : 0;
    // There is one gap fewer than there are cards. With the built layout (padding 10 + 10, spacing
    // 20) three cards need 20 + 40 = 60 plus three card widths, and no cards give 20 - 20 + 0 = 0.
    float width = padding + spacing * static_cast<float>(cards - 1) + WorldProgressPanel::kCardWidth * cards;
    content->SetSizeDelta({width, 0});
    // Returns the list to its first card, wherever an earlier scroll had left it; the arrows below
    // are set for that position.
    content->SetAnchoredPosition(kFilledContentPosition);

    Show(scrollLeft, false);
    Show(scrollRight, cards > 1);
}

void SaveProgressPanel::OnScrollChange(engine::Vec2 /*position*/) {
    engine::RectTransform* content = worldsProgressParent.Get();
    engine::Node* view = viewPort.Get();
    if (!content || !view) return;
    // With the viewport hanging from its upper left corner its local x is negative, so the right arrow, shown by
    // the fill, goes at the first scroll and does not come back; kept as the players know the window.
    float x = content->AnchoredPosition().x;
    // If the parent's pivot is its centre, a 540 wide viewport hanging from the left edge has
    // local x -270, so the half is -135. The left arrow is then off at the filled position, -5,
    // and on at -140.
    float halfView = view->LocalPosition().x * 0.5f;
    Show(scrollLeft, x < halfView);
    Show(scrollRight, x + halfView > 0);
}

std::unique_ptr<engine::Node> BuildSaveProgressPanel(const std::string& name, const std::string& titleKey,
                                                     const std::string& icon) {
    auto root = std::make_unique<engine::Node>(name);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(kPanelSize);
    root->AddComponent<engine::Image>()->sprite = "UI/Panel";
    auto* panel = root->AddComponent<SaveProgressPanel>();
    auto* bindings = root->AddComponent<SaveProgressPanelBindings>();
    engine::Node* node = root.get();

    AddImage(node, "Icon", icon, {-200, 450}, {80, 80});
    AddLocalizedText(node, "Title", titleKey, {40, 450}, {400, 80}, 44);

    // The nine counts in three rows of three.
    struct Count {
        const char* name;
        const char* sprite;
        // A pointer to member lets one loop create each text and store it in the matching panel
        // field.
        engine::Ref<engine::Text> SaveProgressPanel::*text;
    };
    const std::vector<Count> counts = {
        {"Gems", "UI/Icon/Gem", &SaveProgressPanel::gemsAmount},
        {"Time", "Rewards/Time", &SaveProgressPanel::timeAmount},
        {"Customers", "Rewards/Customers", &SaveProgressPanel::customersAmount},
        {"Multiplier", "Rewards/CoinsMultiplier", &SaveProgressPanel::multiplierAmount},
        {"InstantCook", "Rewards/InstantCook", &SaveProgressPanel::instantCookAmount},
        {"NoBurn", "Rewards/NoBurn", &SaveProgressPanel::noBurnAmount},
        {"Freeze", "Rewards/Freeze", &SaveProgressPanel::freezeAmount},
        {"SecondChance", "Rewards/SecondChance", &SaveProgressPanel::secondChanceAmount},
        {"Cake", "Rewards/Cake", &SaveProgressPanel::cakeAmount},
    };
    for (size_t i = 0; i < counts.size(); ++i) {
        // The remainder picks the column and the quotient the row: index 4 lands at (0, 210), the
        // middle of the grid, and index 8 at (180, 100).
        Vec2 cell{-180.0f + 180.0f * static_cast<float>(i % 3), 320.0f - 110.0f * static_cast<float>(i / 3)};
        engine::Node* group = Place(node, counts[i].name, cell, {170, 90})->GetNode();
        AddImage(group, "Icon", counts[i].sprite, {-45, 0}, {72, 72});
        panel->*counts[i].text = AddText(group, "Amount", {40, 0}, {90, 60}, 34, engine::TextAnchor::MiddleLeft);
    }

    // The world list: a horizontal scroll view whose viewport hangs from its upper left corner and whose content
    // grows to the right from the viewport's left edge.
    auto* scrollRect = Place(node, "WorldsScroll", {0, -110}, kScrollViewSize);
    auto* scroll = scrollRect->GetNode()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    auto* viewport = engine::RectTransform::Create("Viewport", scrollRect->GetNode());
    viewport->SetAnchors({0, 0}, {1, 1});
    // OnScrollChange reads the viewport's local x, which follows from this pivot, so another pivot
    // would move the points where the arrows change.
    viewport->SetPivot({0, 1});
    viewport->SetSizeDelta({0, 0});
    viewport->SetAnchoredPosition({0, 0});
    viewport->GetNode()->AddComponent<engine::RectMask>();
    // Clear, but it catches the drags that scroll the list.
    viewport->GetNode()->AddComponent<engine::Image>()->color = engine::Color::Clear();
    auto* content = engine::RectTransform::Create("Content", viewport->GetNode());
    // Both anchors are on the left edge and span its height, so the size delta's x is the real
    // width and a y of 0 means as tall as the viewport. UpdatePanel sets the size on that basis.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({WorldProgressPanel::kCardWidth + 2 * kListPadding, 0});
    content->SetAnchoredPosition(SaveProgressPanel::kFilledContentPosition);
    auto* row = content->GetNode()->AddComponent<engine::HorizontalLayoutGroup>();
    // UpdatePanel reads the padding and spacing back from this row, so a change here also changes
    // the computed content width.
    row->padding = {kListPadding, kListPadding, 0, 0};
    row->spacing = kCardSpacing;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    scroll->content = content;
    scroll->viewport = viewport;
    bindings->scrollView = scroll;
    panel->worldsProgressParent = content;
    panel->viewPort = viewport->GetNode();
    panel->layout = row;

    // The arrows come after the scroll view so that they are drawn over it: at x -250 and 250 they
    // lie within its edges at -270 and 270.
    panel->scrollLeft = AddImage(node, "ScrollLeft", "UI/Icon/ArrowLeft", {-250, -110}, {64, 64})->GetNode();
    panel->scrollRight = AddImage(node, "ScrollRight", "UI/Icon/ArrowRight", {250, -110}, {64, 64})->GetNode();

    // The card template: a hidden copy of the card template, outside the list so that it is not counted.
    auto card = BuildWorldProgressCard();
    // The origin pairs the template's name with a function that builds a fresh card, so it does
    // not depend on this particular node.
    card->SetOrigin(std::make_shared<engine::TemplateOrigin>(
        engine::TemplateOrigin{kWorldProgressCardTemplate, [] { return BuildWorldProgressCard(); }}));
    // Hidden before it joins the tree, so the template itself is not seen.
    card->SetActive(false);
    panel->worldProgressTemplate = engine::Instantiate(std::move(card), node);

    auto* choose = Place(node, "ChooseButton", {0, -410}, {300, 100});
    choose->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Button/Green";
    choose->GetNode()->AddComponent<engine::Button>();
    // The choice is heard through this component's originalOnClick, which the bindings subscribe
    // to, not through the plain button above.
    bindings->chooseButton = choose->GetNode()->AddComponent<AnimatedButton>();
    engine::Text* label = AddLocalizedText(choose->GetNode(), "Label", "ProgressChoice.Choose", {0, 0}, {280, 90}, 36);
    // Replaces the ink colour that AddText gives every text.
    label->color = engine::Color::White();
    return root;
}
