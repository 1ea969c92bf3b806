// SDL object release and shared SDL_ttf start-up.
#include "platform/render/sdl_handles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/device/log.h"

namespace engine {

void SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}
void SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}
void SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SdlDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void SdlDeleter::operator()(TTF_Font* font) const {
    // Fonts outlive nothing: a font closed after TTF_Quit would touch freed FreeType state.
    if (TTF_WasInit()) TTF_CloseFont(font);
}

SurfacePtr CreateArgbSurface(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Error("Render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " picture: " + SDL_GetError());
        return nullptr;
    }
    return surface;  // SDL clears a new surface
}

TtfLibrary::TtfLibrary() {
    ready = TTF_Init() == 0;
    if (!ready) Log::Error(std::string("Render: SDL_ttf did not start: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
    if (ready) TTF_Quit();
}

}  // namespace engine
