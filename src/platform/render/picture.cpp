// Pixel reads of rasterised pictures.
#include "platform/render/picture.h"

#include <SDL.h>

#include <atomic>

namespace engine {

Rgba8 Picture::At(int x, int y) const {
    if (!surface || x < 0 || y < 0 || x >= width || y >= height) return {};
    // The pitch counts bytes, so the row is found on a byte pointer before the cast.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    uint32_t p = row[x];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

uint64_t Picture::NextSerial() {
    // Counting starts at 1, which leaves a default picture's serial 0 apart; the atomic lets
    // several threads take serials.
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace engine
