#pragma once
// What the game's art draws for a sprite: a bare shape (a plain circle, a box) has a handful of colours, a picture
// of something has many. Icons that stand for a thing are checked against this.

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/sprite_library.h"
#include "support/game_content_fixture.h"

// The number of colours in the middle of `sprite` drawn at 64 x 64 by the game's art; 0 when the art has no such
// sprite.
inline size_t ColoursDrawn(const std::string& sprite) {
    engine::SpriteLibrary art;
    std::ifstream file(GameContentFolder() / "art" / "sprites.json");
    if (art.LoadText(std::string(std::istreambuf_iterator<char>(file), {}), "sprites.json") == 0) return 0;
    if (!art.Has(sprite)) return 0;
    auto picture = art.Get(sprite, 64, 64);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 16; y < 48; ++y) {
        for (int x = 16; x < 48; ++x) {
            const engine::Rgba8 p = picture->At(x, y);
            colours.insert({p.r, p.g, p.b});
        }
    }
    return colours.size();
}

// More colours than a bare shape is drawn with.
constexpr size_t kPictureColours = 16;
