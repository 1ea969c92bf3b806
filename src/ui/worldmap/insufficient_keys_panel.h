#pragma once
// The window a tap on a restaurant whose keys are still missing opens: its name and picture, the world's keys
// against the keys it asks for, and a button that leads to a level where a key can still be won.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class InsufficientKeysPanel : public engine::Component {
public:
    // The find button was pressed; the map looks for a level that still gives a key.
    static engine::StaticEvent<> OnFindKeys;

    // Scene references.
    engine::Text* restaurantName = nullptr;
    engine::Text* neededKeys = nullptr;
    engine::Image* restaurantImage = nullptr;

    // Shows the window for the restaurant.
    void UpdatePanel(const std::string& nameKey, const std::string& sprite, int keysNeeded);
    // The find button: closes the window, then asks for the search.
    void FindButtonCallback();
};
