#pragma once
// One item of a reward popup: an icon and the count received. The shared popup service's rewards popup shows
// one per rewarded count, and counts a shown item up when the reward is doubled.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RewardElement : public engine::Component {
public:
    engine::Ref<engine::Text> quantityText;
    engine::Ref<engine::Image> icon;

    int CurrentQuantity() const { return currentQuantity; }
    // Sets the icon, remembers the quantity and shows it with the "N0" format.
    void SetPanel(const std::string& sprite, int quantity);
    // When the item is shown in the scene: counts the text up from the remembered quantity to the new one over a
    // third of a second of game time, then remembers it. An item not shown does nothing.
    void UpdateQuantity(int newQuantity);

private:
    engine::Routine UpdateCR(int previous, int next);
    void Show(int quantity);

    int currentQuantity = 0;
};
