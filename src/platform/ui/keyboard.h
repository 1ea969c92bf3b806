#pragma once
// Keys the game reads each frame: the back key (Escape) and, on devices with a keyboard, P to pause
// and Space for developer screens. A key pressed between frames reads as down during the whole next
// frame, even when it was released again before it.

namespace engine {

enum class Key { Escape, P, Space };

class Keyboard {
public:
    // From the window or tests, between frames.
    static void Press(Key key);
    static void Release(Key key);

    // True only in the frame the key went down.
    static bool GetKeyDown(Key key);
    // Held down during this frame.
    static bool GetKey(Key key);
};

}  // namespace engine
