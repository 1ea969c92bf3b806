// The draw-order switches.
#include "core/widgets/change_sibling.h"

#include "platform/device/log.h"
#include "platform/engine/node.h"

// Lets animations reorder parts through messages that carry both the part and the sibling index in
// their text. Awake registers each combination, and the four Change methods share Move, which sets
// the index or logs a warning when the part is not set.
void ChangeSibling::Awake() {
    for (int i = 0; i < kMessageIndexes; ++i) {
        // For i = 2 this gives "(2)", so the message is "ChangeBack(2)"; an index of 16 or above
        // finds no handler here.
        std::string index = "(" + std::to_string(i) + ")";
        OnMessage("ChangeBack" + index, [this, i] { ChangeBack(i); });
        OnMessage("ChangeMask" + index, [this, i] { ChangeMask(i); });
        OnMessage("ChangeFront" + index, [this, i] { ChangeFront(i); });
        OnMessage("ChangeTap" + index, [this, i] { ChangeTap(i); });
    }
}

void ChangeSibling::ChangeBack(int index) {
    Move(back, "back", index);
}
void ChangeSibling::ChangeMask(int index) {
    Move(mask, "mask", index);
}
void ChangeSibling::ChangeFront(int index) {
    Move(front, "front", index);
}
void ChangeSibling::ChangeTap(int index) {
    Move(tap, "tap", index);
}

void ChangeSibling::Move(const engine::Ref<engine::Node>& part, const char* what, int index) {
    engine::Node* node = part.Get();
    if (!node) {
        Log::Warning("ChangeSibling '" + NodeName() + "' has no " + what + " object to move");
        return;
    }
    node->SetSiblingIndex(index);
}
