#pragma once
// Drives the interface in tests as a player would: finds elements by path, taps them through the
// input dispatcher one frame at a time (press in one frame, release in the next) and reads what the
// screen shows.

#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/node.h"

class UiDriver {
public:
    explicit UiDriver(engine::Engine& engine) : engine(engine) {}

    // "Canvas/Panel/PlayButton" from the roots of the active scene, then of the persistent one;
    // null, and a test failure, when there is no such node.
    engine::Node* Find(std::string_view path) const;
    // Where a finger touches the node: the centre of its rectangle, or of its world hit area.
    engine::Vec2 ScreenPointOf(const engine::Node* node) const;

    void Tap(const engine::Node* node);
    void Tap(std::string_view path) { Tap(Find(path)); }
    void TapAt(engine::Vec2 screen);
    // Press only, in one frame; Release lets go where the pointer is, in the next.
    void Press(const engine::Node* node);
    void Release();
    // Presses on the node, moves by delta pixels in `moves` frames, releases in the frame after.
    void Drag(const engine::Node* node, engine::Vec2 delta, int moves = 4);

    // What the player reads: the node's text with its style tags removed; "" without a text.
    std::string TextOf(const engine::Node* node) const;
    std::string TextOf(std::string_view path) const { return TextOf(Find(path)); }
    // Active in the hierarchy, under no disabled canvas, and not fully transparent (its canvas groups'
    // alphas times its own graphic's alpha).
    bool IsShown(const engine::Node* node) const;

private:
    void Frame() { engine.Step(1.0 / 60.0); }

    engine::Engine& engine;
    engine::Vec2 pointer;
};
