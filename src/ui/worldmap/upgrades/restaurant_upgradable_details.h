#pragma once
// A kitchen upgrades section of the restaurant panel (one for the ingredients, one for the tools): a grid of item
// buttons and the selected item's details, its picture and bonuses now and at the next level, and the next level's
// price in the world's coins, the missing part in gems. Upgrading pays, raises the level (a group's members
// together), marks ingredients for their animation in the next kitchen, reports and asks for a cloud save.

#include <memory>
#include <string>
#include <vector>

#include "data/content/buy_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

class RestaurantPanelController;
class UpgradableSO;
class UpgradableSelector;

namespace engine {
class Animator;
class AudioClip;
class Image;
class Node;
class ScrollRect;
class Text;
}  // namespace engine

class RestaurantUpgradableDetails : public engine::Component {
public:
    // The list is ready (the tutorials wait for it).
    static engine::StaticEvent<> OnFillUpgradeList;
    // (coins) spent on an upgrade.
    static engine::StaticEvent<int> OnSpendCoins;
    // (source) the coins and the gems fell short.
    static engine::StaticEvent<BUY_SOURCE> OnInsufficientGems;
    // A pause of one frame after the buttons 0, 9, 18 ...
    static constexpr int kButtonsPerFrame = 9;
    static constexpr int kColumns = 3;

    // Scene references: the restaurant panel whose recommendation an upgrade reports.
    RestaurantPanelController* myController = nullptr;
    // The grid.
    std::string buttonTemplate;                 // template path of an item button
    engine::Node* upgradablesParent = nullptr;  // the scroll view's content
    engine::ScrollRect* scroll = nullptr;
    engine::Node* viewport = nullptr;
    engine::Node *scrollUp = nullptr, *scrollDown = nullptr;  // the arrows
    engine::Node* selectedRect = nullptr;
    float cellHeight = 150, spacingY = 10, paddingTop = 10, paddingBottom = 10;
    // The details.
    engine::Text* upgradeName = nullptr;
    engine::Text *currentCoinBonus = nullptr, *upgradedCoinBonus = nullptr;
    engine::Text *currentQuantityBonus = nullptr, *upgradedQuantityBonus = nullptr;
    engine::Text *currentTimeBonus = nullptr, *upgradedTimeBonus = nullptr;
    engine::Node *coinUpgrade = nullptr, *quantityUpgrade = nullptr, *timeUpgrade = nullptr;
    engine::Node* upgradeButton = nullptr;
    engine::Image *upgradableImageNow = nullptr, *upgradableImageNext = nullptr;
    std::vector<engine::Node*> toActivateMaxLevel, toDeactivateMaxLevel;
    engine::Text* toActivateLocked = nullptr;
    // The price.
    std::vector<engine::Image*> upgradableTextCoins;
    engine::Node *upgradeZone = nullptr, *coinsZone = nullptr, *gemsZone = nullptr;
    engine::Text *fullCoinsUpgrade = nullptr, *fullCoinsGemUpgrade = nullptr, *coinGemUpgrade = nullptr,
                 *GemsUpgrade = nullptr;
    // The maximum level.
    engine::Text* maxUpgradeName = nullptr;
    engine::Image* upgradedIngredientImage = nullptr;
    engine::Node *maxCoinUpgrade = nullptr, *maxQuantityUpgrade = nullptr, *maxTimeUpgrade = nullptr;
    engine::Text *maxCurrentCoinBonus = nullptr, *maxCurrentQuantityBonus = nullptr, *maxCurrentTimeBonus = nullptr;
    // Feedback.
    std::shared_ptr<const engine::AudioClip> tapClip, upgradeClip;
    engine::Animator* detailsAnim = nullptr;

    // Fills the grid with the restaurant's items (`firstLevelIndex` names the restaurant) and selects the
    // recommended one, or the first.
    engine::Routine FillUpgradeList(std::vector<UpgradableSO*> items, int firstLevelIndex, int recommendedIndex);
    void FillUpgradeDetails(UpgradableSO* item, int index);
    // The upgrade button.
    void UpgradeIngredient(bool payWithGems);
    // The scroll view moved: the arrows show while more rows lie that way.
    void OnScrollChanged(engine::Vec2 position);

    UpgradableSO* SelectedUpgrade() const { return selectedUpgrade; }
    int SelectedIndex() const { return selectedUpgradeIndex; }
    int DisplayedRestaurant() const { return currentDisplayedIngredients; }
    const std::vector<UpgradableSO*>& CurrentUpgrades() const { return currentUpgrades; }
    float ContentHeight() const { return contentHeight; }
    // The shown button of an item index, or null.
    UpgradableSelector* ButtonOf(int index) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FillUpgradeCost(int amount);
    void FillUpgradeInfo(int level);
    void FillMaxLevel(int level);
    void MarkIngredientUpgradeAnim(UpgradableSO* item);
    // The item at `index` is the panel's recommendation of its kind (the list's own when there is no panel).
    bool IsRecommended(const UpgradableSO* item, int index) const;
    // Glides the grid in about 0.2 s so that the item's row shows.
    engine::Routine ScrollToUpgrade(int index);
    float ViewportHeight() const;
    float ContentY() const;
    void PlayClip(const std::shared_ptr<const engine::AudioClip>& clip) const;
    UpgradableSelector* ButtonAt(int child);

    std::vector<UpgradableSO*> currentUpgrades;
    UpgradableSO* selectedUpgrade = nullptr;
    int selectedUpgradeIndex = -1;
    int selectedUpgradeLevel = 0;
    int currentIngredientLevel = 0;
    int currentDisplayedIngredients = -1;
    int recommendedUpgradeIndex = -1;
    float contentHeight = 0;
    bool filling = false;
    engine::Subscription selected;
    engine::Subscription scrolled;
    engine::RoutineHandle scrolling;
};
