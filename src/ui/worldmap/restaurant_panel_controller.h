#pragma once
// The window of one restaurant on the world map. For now it has its levels section only (the chosen level and
// Play); the ingredient and tool upgrade sections are still to come. A restaurant whose keys are still missing
// is refused with an event instead of opening. The panel also carries the one-shot level requests the map puts
// in before opening it, and hands them to the levels section at its next fill.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class RestaurantLevelsDetails;
class RestaurantSO;
class WindowCloser;
class WorldMenuController;

class RestaurantPanelController : public engine::Component {
public:
    // (restaurant index) the world holds fewer keys than the restaurant asks for.
    static engine::StaticEvent<int> OnInsufficientKeys;
    // Raised right after the closing has started.
    engine::Event<> OnWindowClose;

    // Scene references.
    RestaurantLevelsDetails* levelsSection = nullptr;
    engine::Text* titleText = nullptr;
    engine::Node* levels = nullptr;
    WindowCloser* windowCloser = nullptr;

    // The entry point: the restaurant the root holds as current, its first level's index in the world and its
    // index; shows the panel unless keys are missing.
    void SetRestaurant(WorldMenuController* wmc, int flIndex, int restIndex);
    void OpenRestaurantPanel(int flIndex, int restIndex);
    void SelectLevels() { SelectLevelSection(); }
    // Shows the levels body and fills it with the pending requests, which are then cleared.
    void SelectLevelSection();
    void CloseWindow();

    // One-shot requests for the next fill of the levels section.
    void SetFindKey(bool v, int lwk) {
        _levelWithKey = lwk;
        findKey = v;
    }
    void OpenForEvent() { _openForEvent = true; }
    void SetOverrideSelect(int level) { _levelToSelect = level; }

    RestaurantLevelsDetails* LevelsDetails() const { return levelsSection; }
    RestaurantSO* SelectedRestaurant() const { return selectedRestaurant; }

private:
    WorldMenuController* m_wmc = nullptr;
    RestaurantSO* selectedRestaurant = nullptr;
    int firstlevelIndex = -1;
    int _levelWithKey = -1;
    int _levelToSelect = -1;
    bool findKey = false;
    bool _openForEvent = false;
};
