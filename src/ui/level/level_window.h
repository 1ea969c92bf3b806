#pragma once
// Small helpers the windows of a kitchen level share: the player record they read and change, and showing and
// closing their parts.

class NewPlayerData;
class PlayerInventoryData;

namespace engine {
class Node;
}

namespace LevelWindow {
// The root controller's player record, or null outside the game (a window then shows and spends nothing).
NewPlayerData* Record();
PlayerInventoryData* Inventory();
// Shows or hides a part that may be missing.
void Show(engine::Node* node, bool shown);
// Closes a window through its window closer (its close animation first), or hides it at once without one.
void Close(engine::Node* window);
}  // namespace LevelWindow
