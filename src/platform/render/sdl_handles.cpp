// SDL object release and shared SDL_ttf start-up.
#include "platform/render/sdl_handles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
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

namespace {

struct MappedFile {
    const void* data = nullptr;
    size_t size = 0;
};

// Mapped for the rest of the process: the fonts are a few files, read-only, and their pages are the system's file
// cache, loaded as glyphs are drawn.
MappedFile Mapped(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, MappedFile> files;
    std::lock_guard guard(lock);
    if (auto it = files.find(path); it != files.end()) return it->second;
    MappedFile file;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* data = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) file = {data, static_cast<size_t>(info.st_size)};
    }
    if (fd >= 0) ::close(fd);
    if (file.data) files[path] = file;  // a file that failed is tried again (and opened plainly) next time
    return file;
}

}  // namespace

FontPtr OpenFont(const std::string& path, int pixels) {
    MappedFile file = Mapped(path);
    if (!file.data) return FontPtr(TTF_OpenFont(path.c_str(), pixels));
    return FontPtr(TTF_OpenFontRW(SDL_RWFromConstMem(file.data, static_cast<int>(file.size)), 1, pixels));
}

TtfLibrary::TtfLibrary() {
    ready = TTF_Init() == 0;
    if (!ready) Log::Error(std::string("Render: SDL_ttf did not start: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
    if (ready) TTF_Quit();
}

}  // namespace engine
