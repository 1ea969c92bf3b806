#pragma once
// A finished picture as 8-bit straight-alpha pixels, rows from the top: screenshots, golden images
// and pixel checks read it; it saves to and loads from PNG files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace engine {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class FrameImage {
public:
    FrameImage() = default;
    FrameImage(int width, int height);
    // A copy of any SDL surface's pixels; empty when it is null.
    static FrameImage FromSurface(SDL_Surface* surface);
    // Nothing, with an error line, when the file is missing or not an image.
    static std::optional<FrameImage> LoadPng(const std::filesystem::path& path);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return pixels.empty(); }
    // Top-left origin; a point outside reads as clear.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel);
    const std::vector<Rgba8>& Pixels() const { return pixels; }

    // False with an error line when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

    // The largest difference of one channel between two images of the same size (256 when the sizes differ),
    // and how many pixels differ by more than tolerance.
    struct Difference {
        int largest = 0;
        long pixelsOver = 0;
    };
    static Difference Compare(const FrameImage& a, const FrameImage& b, int tolerance);

private:
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;
};

}  // namespace engine
