// Frame pixels to and from SDL surfaces and PNG files.
#include "platform/render/frame_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/device/log.h"
#include "platform/render/sdl_handles.h"

namespace engine {

namespace {

// SDL_image, with the picture codecs it pulls in, is loaded when a picture is first read or written rather than
// linked: loading them cost every start several milliseconds, and only screenshots and their checks need it.
struct ImageLibrary {
    // Both stay null until LoadImageLibrary succeeds, so callers check its result before calling
    // through them. Taking the types from the SDL_image header keeps the signatures matched
    // without linking.
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";
ImageLibrary images;

// Once per process; the reason when the library or one of its functions is missing, empty when loaded.
const std::string& LoadImageLibrary() {
    // The static's initialiser runs on the first call only, and its outcome is kept: after a
    // failure, later calls return the same reason without trying again.
    static const std::string failure = [] {
        // The handle is not unloaded, since the function pointers lead into the library for the
        // rest of the process.
        void* library = SDL_LoadObject(kImageLibrary);
        if (!library) return std::string(SDL_GetError());
        images.Load = reinterpret_cast<decltype(&IMG_Load)>(SDL_LoadFunction(library, "IMG_Load"));
        images.SavePNG = reinterpret_cast<decltype(&IMG_SavePNG)>(SDL_LoadFunction(library, "IMG_SavePNG"));
        if (!images.Load || !images.SavePNG) {
            return std::string("IMG_Load or IMG_SavePNG is missing from the picture library");
        }
        return std::string();
    }();
    return failure;
}

}  // namespace

// The pixel count uses the clamped members, which are declared before pixels and so are set first:
// -5 by 10 becomes 0 by 10 with no pixels. Widening to size_t comes before the multiplication, so
// large sizes do not overflow int.
FrameImage::FrameImage(int width, int height)
    : width(std::max(0, width)), height(std::max(0, height)), pixels(static_cast<size_t>(this->width) * this->height) {}

FrameImage FrameImage::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    // Converting first means the loop below handles a single layout, whatever format came in.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!rgba) return {};
    FrameImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row is found through a
        // byte pointer.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            uint32_t p = row[x];
            // For 0x80FF4020 this gives r 0xFF, g 0x40, b 0x20 and a 0x80.
            image.pixels[static_cast<size_t>(y) * image.width + x] = {
                static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                static_cast<uint8_t>(p >> 24)};
        }
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

std::optional<FrameImage> FrameImage::LoadPng(const std::filesystem::path& path) {
    if (const std::string& failure = LoadImageLibrary(); !failure.empty()) {
        Log::Error("Render: cannot read the image '" + path.string() + "': " + failure);
        return std::nullopt;
    }
    SurfacePtr surface(images.Load(path.string().c_str()));
    if (!surface) {
        Log::Error("Render: cannot read the image '" + path.string() + "': " + IMG_GetError());
        return std::nullopt;
    }
    // The pixels are copied out, so the surface is not needed after the return.
    return FromSurface(surface.get());
}

Rgba8 FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<size_t>(y) * width + x];
}

void FrameImage::Set(int x, int y, Rgba8 pixel) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<size_t>(y) * width + x] = pixel;
}

bool FrameImage::SavePng(const std::filesystem::path& path) const {
    // An empty image still gets a surface of at least 1 by 1, while the loops below follow the
    // image's own size.
    SurfacePtr surface = CreateArgbSurface(std::max(1, width), std::max(1, height));
    if (!surface) return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            Rgba8 p = pixels[static_cast<size_t>(y) * width + x];
            // The reverse of the unpacking in FromSurface. The channels are widened first, because
            // a byte promotes to int and an alpha of 128 or more would shift into its sign bit.
            row[x] = static_cast<uint32_t>(p.a) << 24 | static_cast<uint32_t>(p.r) << 16 |
                     static_cast<uint32_t>(p.g) << 8 | p.b;
        }
    }
    if (const std::string& failure = LoadImageLibrary(); !failure.empty()) {
        Log::Error("Render: cannot write the image '" + path.string() + "': " + failure);
        return false;
    }
    if (images.SavePNG(surface.get(), path.string().c_str()) != 0) {
        Log::Error("Render: cannot write the image '" + path.string() + "': " + IMG_GetError());
        return false;
    }
    return true;
}

FrameImage::Difference FrameImage::Compare(const FrameImage& a, const FrameImage& b, int tolerance) {
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        // One more than two channels can differ by, so a size mismatch stands out from every real
        // result. The count is that of the larger image: 10x10 against 10x20 gives 200.
        d.largest = 256;
        d.pixelsOver = static_cast<long>(std::max(a.pixels.size(), b.pixels.size()));
        return d;
    }
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        Rgba8 p = a.pixels[i], q = b.pixels[i];
        // Bytes promote to int, so the differences can go negative before abs. If red differs by 4
        // and alpha by 5, m is 5: over a tolerance of 4, but not over 5.
        int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        d.largest = std::max(d.largest, m);
        if (m > tolerance) ++d.pixelsOver;
    }
    return d;
}

}  // namespace engine
