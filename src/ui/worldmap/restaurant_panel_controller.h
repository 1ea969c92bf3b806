#pragma once
// The window of one restaurant on the world map, with three sections behind three tabs: the levels (the grid,
// the selected level and Play), the ingredients and the tools (the kitchen upgrades, which fill their own
// bodies). A restaurant whose keys are still missing is refused with an event instead of opening. The panel also
// carries the one-shot level requests the map puts in before opening it, and hands them to the levels section
// at its next fill.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class GameController;
class RestaurantLevelsDetails;
class RestaurantSO;
class WindowCloser;
class WorldMenuController;

class RestaurantPanelController : public engine::Component {
public:
    // (restaurant index) the world holds fewer keys than the restaurant asks for.
    static engine::StaticEvent<int> OnInsufficientKeys;
    // After every recommendation check: (ingredient index, -1 nothing, -2 something but no particular item); the
    // ingredient buttons mark the item of that index.
    static engine::StaticEvent<int> OnRecommendedIngredientFound;
    // The same for the tools.
    static engine::StaticEvent<int> OnRecommendedToolFound;
    // The first check that finds a restaurant whose items are all available and upgraded as far as asked.
    static engine::StaticEvent<> OnRestaurantUpgraded;
    // The recommendation's "something to upgrade, no particular item".
    static constexpr int kSomethingToUpgrade = -2;
    // Raised right after the closing has started.
    engine::Event<> OnWindowClose;

    // Scene references.
    RestaurantLevelsDetails* levelsSection = nullptr;
    engine::Text* titleText = nullptr;
    engine::Color nonSelectedColor{0.65f, 0.65f, 0.65f, 1};
    std::vector<engine::Image*> levelSectionImg, ingredientSectionImg, toolSectionImg;
    // The pictures on the ingredients and tools tabs: the shown restaurant's first ingredient and first tool.
    engine::Image* ingredientTabIcon = nullptr;
    engine::Image* toolTabIcon = nullptr;
    // The three section bodies; exactly one is shown. The upgrade sections fill the last two.
    engine::Node* levels = nullptr;
    engine::Node* ingredients = nullptr;
    engine::Node* tools = nullptr;
    // The badges of the ingredients and tools tabs.
    engine::Node* ingredientUpgrade = nullptr;
    engine::Node* toolUpgrade = nullptr;
    WindowCloser* windowCloser = nullptr;

    // The entry point: the restaurant the root holds as current, its first level's index in the world and its
    // index; shows the panel unless keys are missing.
    void SetRestaurant(WorldMenuController* wmc, int flIndex, int restIndex);
    void OpenRestaurantPanel(int flIndex, int restIndex);
    // The tab buttons.
    void SelectLevels() { SelectLevelSection(); }
    void SelectIngredients() { SelectIngredientsSection(); }
    void SelectTools() { SelectToolsSection(); }
    // Shows the levels body and starts its fill on the root with the pending requests, which are then cleared.
    void SelectLevelSection();
    void SelectIngredientsSection();
    void SelectToolsSection();
    void CloseWindow();

    // One-shot requests for the next fill of the levels section.
    void SetFindKey(bool v, int lwk) {
        _levelWithKey = lwk;
        findKey = v;
    }
    void OpenForEvent() { _openForEvent = true; }
    void SetOverrideSelect(int level) { _levelToSelect = level; }
    void SetIngredientUpgrade(bool available);
    void SetToolUpgrade(bool available);
    // Works out the ingredient and the tool to upgrade next in the current restaurant, tells the buttons, sets
    // the tab badges on a restaurant's first check, and tells the end windows whether an upgrade button makes sense.
    void CheckRecommendedUpgrade();
    // Drops every listener of the two recommendation events (the buttons of another restaurant's lists).
    void CleanSelectableCallbacks();
    bool IsRecommendedIngredient(int index) const { return index == _ingredientUpgrade; }
    bool IsRecommendedTool(int index) const { return index == _toolUpgrade; }
    int IngredientUpgrade() const { return _ingredientUpgrade; }
    int ToolUpgrade() const { return _toolUpgrade; }

    RestaurantLevelsDetails* LevelsDetails() const { return levelsSection; }
    RestaurantSO* SelectedRestaurant() const { return selectedRestaurant; }
    int FirstLevelIndex() const { return firstlevelIndex; }

protected:
    // Closes when the restaurant's completion has played, and checks again after every upgrade, while shown.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Tints the chosen tab white and the others, and shows its body only.
    void ShowSection(engine::Node* body, const std::vector<engine::Image*>& tab);
    void ShowTabIcons(const GameController* gc);

    WorldMenuController* m_wmc = nullptr;
    RestaurantSO* selectedRestaurant = nullptr;
    int firstlevelIndex = -1;
    int _ingredientUpgrade = -1;
    int _toolUpgrade = -1;
    bool _firstCheck = false;
    int _levelWithKey = -1;
    int _levelToSelect = -1;
    bool findKey = false;
    bool _openForEvent = false;
    engine::Subscription fullRestaurant;
    engine::Subscription upgraded;
};
