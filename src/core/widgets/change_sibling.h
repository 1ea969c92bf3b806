#pragma once
// Draw-order switches for a piece of interface whose parts swap depth during its animations (a card's back, mask,
// front and tap area). The animations call them by name with the index in the message: "ChangeFront(2)".

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Node;
}

class ChangeSibling : public engine::Component {
public:
    engine::Ref<engine::Node> back;
    engine::Ref<engine::Node> mask;
    engine::Ref<engine::Node> front;
    engine::Ref<engine::Node> tap;

    // Messages are answered for these sibling indexes.
    static constexpr int kMessageIndexes = 16;

    // Puts the object at that position among its siblings (0 is drawn first).
    void ChangeBack(int index);
    void ChangeMask(int index);
    void ChangeFront(int index);
    void ChangeTap(int index);

protected:
    // Answers "ChangeBack(i)", "ChangeMask(i)", "ChangeFront(i)" and "ChangeTap(i)".
    void Awake() override;

private:
    void Move(const engine::Ref<engine::Node>& part, const char* what, int index);
};
