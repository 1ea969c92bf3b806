#pragma once
// One side of the progress choice: a summary of a player record (its gems, the count of every boost and of mini
// cakes, and a card per world in a horizontal scroll list with arrows) and the button that chooses it. The panel
// only shows the record and reports the choice; the progress-choice window applies it.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/content/powerups.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class HorizontalLayoutGroup;
class Node;
class RectTransform;
class Text;
}  // namespace engine

class NewPlayerData;

// What a summary shows of a record's inventory.
struct ShownInventory {
    int gems = 0;
    std::array<int, kPowerupCount> powerUps{};  // by POWERUPS value
    int cakes = 0;
};
using ShownInventoryReader = std::function<ShownInventory(const NewPlayerData& record)>;
// The record's gems, boost counts and mini cakes.
ShownInventory ReadShownInventory(const NewPlayerData& record);

class SaveProgressPanel : public engine::Component {
public:
    // The count texts, each written "N0".
    engine::Ref<engine::Text> gemsAmount;
    engine::Ref<engine::Text> timeAmount;
    engine::Ref<engine::Text> customersAmount;
    engine::Ref<engine::Text> multiplierAmount;
    engine::Ref<engine::Text> instantCookAmount;
    engine::Ref<engine::Text> noBurnAmount;
    engine::Ref<engine::Text> cakeAmount;
    engine::Ref<engine::Text> freezeAmount;
    engine::Ref<engine::Text> secondChanceAmount;
    // The scroll content that holds the world cards, the scroll view's viewport and the content's layout.
    engine::Ref<engine::RectTransform> worldsProgressParent;
    engine::Ref<engine::Node> viewPort;
    engine::Ref<engine::HorizontalLayoutGroup> layout;
    // A card carrying a WorldProgressPanel, copied once per world (kept hidden, outside the content).
    engine::Ref<engine::Node> worldProgressTemplate;
    engine::Ref<engine::Node> scrollLeft;
    engine::Ref<engine::Node> scrollRight;
    // Where the inventory counts are read.
    ShownInventoryReader inventory = ReadShownInventory;

    // The choose button was pressed.
    engine::Event<> OnProgressChosen;

    // Content offset of a filled list, so that the first card's edge sits under the viewport's.
    static constexpr engine::Vec2 kFilledContentPosition{-5, 0};

    // Writes the counts, adds a card per world record in order (cards are added on every fill), sizes the
    // content to the cards and shows the right arrow only when there is more than one card.
    void UpdatePanel(const NewPlayerData& record);
    // The choose button.
    void ChooseProgress() { OnProgressChosen.Raise(); }
    // The scroll view's change: the left arrow shows while the content's x lies below half the viewport's local
    // x, the right one while x plus that half is above 0. The position itself is not used.
    void OnScrollChange(engine::Vec2 position);
};

// A detached summary: the header (its localized title key and icon), the nine counts, the world list with its
// arrows and a hidden card template, and the choose button.
std::unique_ptr<engine::Node> BuildSaveProgressPanel(const std::string& name, const std::string& titleKey,
                                                     const std::string& icon);
