// World pictures: the size rule and the fill limits.
#include "platform/engine/sprite_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Checks that a sprite's zero size axes are filled from its picture's natural size, axis by axis,
// and that its fill amount is clamped.
TEST(SpriteRendererSize, ZeroAxesTakeTheSpritesNaturalSize) {
    struct Case {
        Vec2 size, natural, expected;
    } cases[] = {{{0, 0}, {100, 100}, {1, 1}},
                 {{0, 0}, {240, 96}, {2.4f, 0.96f}},
                 {{3, 0}, {240, 96}, {3, 0.96f}},
                 {{0.5f, 2}, {240, 96}, {0.5f, 2}}};
    SpriteRenderer sprite;
    for (const Case& c : cases) {
        sprite.size = c.size;
        // A hundred natural units make one world unit, so 240 by 96 becomes 2.4 by 0.96.
        Vec2 world = sprite.WorldSize(c.natural);
        EXPECT_FLOAT_EQ(world.x, c.expected.x);
        EXPECT_FLOAT_EQ(world.y, c.expected.y);
    }
}

TEST(SpriteRendererFill, AmountIsKeptWithinZeroAndOne) {
    SpriteRenderer sprite;
    // NaN fails every ordered comparison, so it needs its own case; it must end as 0.
    for (auto [set, expected] : {std::pair{0.4f, 0.4f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}}) {
        sprite.SetFillAmount(set);
        EXPECT_EQ(sprite.FillAmount(), expected) << set;
    }
}

}  // namespace
