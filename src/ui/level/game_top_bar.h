#pragma once
// The level's top bar as the kitchen reaches it: the goal icon the objective icons fly to, the combo bar, the
// level-type text (remaining customers or whole seconds) and the goal total. It shows the goal's icon (coins,
// likes or dishes) and progress ("12/24"), and a clock or a customer by the level-type text. Its slider animation
// and level banner come with the rest of the level interface.

#include "platform/engine/component.h"

class ComboPanel;

namespace engine {
class Node;
class Image;
class Text;
}  // namespace engine

class GameTopBar : public engine::Component {
public:
    engine::Node* objetiveIcon = nullptr;
    ComboPanel* comboHolder = nullptr;
    engine::Text* levelTypeText = nullptr;
    engine::Image* objetiveImage = nullptr;  // the goal's icon, picked when the bar starts
    engine::Text* objetiveText = nullptr;    // "value/goal"
    engine::Image* levelTypeImage = nullptr;

    engine::Node* ObjetiveIcon() const { return objetiveIcon; }
    ComboPanel* ComboHolder() const { return comboHolder; }
    // "000" on a timed level, "00" on a customer level.
    void UpdateLevelTypeText(int value);
    // The goal total the bar moves toward.
    void UpdateObjetiveSlider(int value);
    int ObjetiveValue() const { return objetiveValue; }

protected:
    // Picks the goal's and the level type's icons from the current level and writes the starting progress.
    void Start() override;

private:
    void ShowObjetive();

    int objetiveValue = 0;
};
