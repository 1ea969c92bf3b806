// Keys read as pressed only in the frame they went down.
#include "platform/ui/keyboard.h"

#include "support/engine_fixture.h"

using namespace engine;

namespace {

TEST_F(EngineTest, KeyDownIsTrueOnlyInTheFrameOfThePress) {
    Frames(1);
    Keyboard::Press(Key::Escape);
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::Escape));  // belongs to the next frame
    Frames(1);
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Keyboard::GetKey(Key::Escape));
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::P));
    Frames(1);
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Keyboard::GetKey(Key::Escape));  // still held
    Keyboard::Press(Key::Escape);                // a repeat while held is no new press
    Frames(1);
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::Escape));
    Keyboard::Release(Key::Escape);
    Frames(1);
    EXPECT_FALSE(Keyboard::GetKey(Key::Escape));
}

TEST_F(EngineTest, QuickPressBetweenFramesIsNotLost) {
    Keyboard::Press(Key::P);
    Keyboard::Release(Key::P);
    Frames(1);
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::P));
    Frames(1);
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::P));
    EXPECT_FALSE(Keyboard::GetKey(Key::P));
}

}  // namespace
