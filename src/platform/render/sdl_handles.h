#pragma once
// Owning handles of SDL objects, so that headers can hold them without including SDL.

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct SdlDeleter {
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Window* window) const;
    void operator()(TTF_Font* font) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// A straight-alpha 32-bit surface (SDL_PIXELFORMAT_ARGB8888), cleared; null with an error line on failure.
SurfacePtr CreateArgbSurface(int width, int height);

// The font file at that size, read from the file mapped into memory once per process: a font opened from the
// file reads it in small pieces, a system call each, whenever it opens or draws a glyph. Null when it cannot be
// opened (SDL_ttf's error says why).
FontPtr OpenFont(const std::string& path, int pixels);

// Keeps SDL_ttf initialised while it lives (nested holders share one initialisation).
class TtfLibrary {
public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool Ready() const { return ready; }

private:
    bool ready = false;
};

}  // namespace engine
