#pragma once
// The level's top bar as the kitchen reaches it: the goal icon the objective icons fly to, the combo bar, the
// level-type text (remaining customers or whole seconds) and the goal total. Its pictures, slider animation and
// level banner come with the rest of the level interface.

#include "platform/engine/component.h"

class ComboPanel;

namespace engine {
class Node;
class Text;
}  // namespace engine

class GameTopBar : public engine::Component {
public:
    engine::Node* objetiveIcon = nullptr;
    ComboPanel* comboHolder = nullptr;
    engine::Text* levelTypeText = nullptr;

    engine::Node* ObjetiveIcon() const { return objetiveIcon; }
    ComboPanel* ComboHolder() const { return comboHolder; }
    // "000" on a timed level, "00" on a customer level.
    void UpdateLevelTypeText(int value);
    // The goal total the bar moves toward.
    void UpdateObjetiveSlider(int value) { objetiveValue = value; }
    int ObjetiveValue() const { return objetiveValue; }

private:
    int objetiveValue = 0;
};
