// Frame drawing over an SDL_Renderer: world sprites through the camera, then the letterboxed canvases.
#include "platform/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/render/highlight_material_draw.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_painter.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/text_language.h"

namespace engine {

namespace {

// ForgetOldTextures looks once in 60 frames, so an unused texture goes 121 to 180 frames after its
// last use. Remembered node scales are dropped by the same count.
constexpr uint64_t kTextureIdleFrames = 120;
// A node's scale that has not changed for this many frames is settled: its pictures are drawn at their size.
constexpr uint64_t kScaleSettleFrames = 8;

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
}

float Length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

// The tolerance is relative to the longer step, so it holds at any zoom. Mirrored planes pass,
// since only the cross terms are tested; a quarter turn does not.
bool AxisAligned(Vec2 ex, Vec2 ey) {
    float scale = std::max(Length(ex), Length(ey));
    return std::abs(ex.y) <= 1e-4f * scale && std::abs(ey.x) <= 1e-4f * scale;
}

// The whole output pixels an axis-aligned rectangle of a plane covers, so that a picture drawn at its own
// size is copied without scaling.
SDL_Rect Snapped(Vec2 origin, Vec2 ex, Vec2 ey, Rect rect) {
    // A mirrored plane has negative steps, hence the min and max below. The edges are rounded
    // rather than the size, so rectangles that share an edge meet without a gap or an overlap:
    // 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
    float xa = origin.x + ex.x * rect.x, xb = origin.x + ex.x * (rect.x + rect.width);
    float ya = origin.y + ey.y * rect.y, yb = origin.y + ey.y * (rect.y + rect.height);
    int x0 = static_cast<int>(std::lround(std::min(xa, xb))), x1 = static_cast<int>(std::lround(std::max(xa, xb)));
    int y0 = static_cast<int>(std::lround(std::min(ya, yb))), y1 = static_cast<int>(std::lround(std::max(ya, yb)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Tints in steps of 4 of 255: a colour that glides (a timer's gradient) makes few distinct pictures.
uint8_t TintChannel(float v) {
    int c = static_cast<int>(std::lround(Clamp01(v) * 255));
    // Rounds down to a multiple of 4, as 131 to 128, but takes 254 and 255 to 255 so that white
    // stays white.
    return static_cast<uint8_t>(c >= 254 ? 255 : c & ~3);
}

// The filled part of a radial fill as a polygon in the rectangle's unit square, centre first.
std::vector<Vec2> RadialPolygon(int origin, bool clockwise, float amount) {
    // Angles in degrees, counter-clockwise from the right with y up. An origin outside 0 to 3 is
    // clamped to the nearest one.
    static constexpr std::array<float, 4> kStart = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[static_cast<size_t>(std::clamp(origin, 0, 3))];
    float dir = clockwise ? -1.0f : 1.0f;
    // Stretches the direction until it meets the side of the unit square: 0 degrees gives (1, 0.5)
    // and 45 degrees the corner (1, 1).
    auto edgePoint = [](float degrees) {
        float r = degrees * static_cast<float>(M_PI) / 180;
        float dx = std::cos(r), dy = std::sin(r);
        float s = 0.5f / std::max(std::abs(dx), std::abs(dy));
        return Vec2{0.5f + dx * s, 0.5f + dy * s};
    };
    std::vector<std::pair<float, float>> stops;  // (fraction of the turn, angle)
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // The share of the turn at which the sweep reaches this corner; adding 720 keeps fmod's
        // argument positive. From the top, clockwise, with amount 0.5, the corners at 45 and 315
        // degrees come at 0.125 and 0.375 and are kept. The polygon is then the centre, (0.5, 1),
        // (1, 1), (1, 0) and (0.5, 0): the right half.
        float t = std::fmod((corner - start) * dir + 720.0f, 360.0f) / 360.0f;
        if (t > 0 && t < amount) stops.emplace_back(t, corner);
    }
    // The corners are listed by angle, but the outline needs them in the order the sweep meets
    // them.
    std::sort(stops.begin(), stops.end());
    std::vector<Vec2> polygon{{0.5f, 0.5f}, edgePoint(start)};
    for (auto& [t, angle] : stops) polygon.push_back(edgePoint(angle));
    polygon.push_back(edgePoint(start + dir * 360 * amount));
    return polygon;
}

// The world's sprites, and the roots of interface trees that stand in the world outside any canvas.
void SceneSprites(Node& node, std::vector<SpriteRenderer*>& out, std::vector<Node*>& interfaceRoots, bool inInterface) {
    // An inactive node hides everything below it.
    if (!node.ActiveSelf()) return;
    for (auto& c : node.Components()) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && s->Enabled()) out.push_back(s);
    }
    // Only the topmost node of an interface tree is noted, as DrawNode walks down from there; the
    // flag handed to the children keeps them from being noted again. Trees that start at a canvas
    // are left to the canvas pass. Sprites inside a tree are collected all the same.
    if (!inInterface && node.GetComponent<RectTransform>()) {
        inInterface = true;
        if (!node.GetComponent<Canvas>()) interfaceRoots.push_back(&node);
    }
    for (int i = 0; i < node.ChildCount(); ++i) SceneSprites(*node.Child(i), out, interfaceRoots, inInterface);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Rectangles that do not meet give a width or height of 0, which Empty recognises.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The rectangle around both, which may take in pixels that belong to neither.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

long Area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

// Pictures made on the pool are turned into textures while nothing shows them yet, about this many pixels a frame.
constexpr long kWarmUpPixels = 1 << 18;
// Copies smaller than this are uploaded whole even when little of them shows.
constexpr long kRowCopyPixels = 1 << 14;
// A rectangle is left partly uncovered when taking the covering ones out of it would cut it in more pieces.
constexpr size_t kMaxPieces = 24;

// The parts of `from` outside `cut`, added to `out`.
void Subtract(const SDL_Rect& from, const SDL_Rect& cut, std::vector<SDL_Rect>& out) {
    SDL_Rect in = Intersection(from, cut);
    if (Empty(in)) {
        out.push_back(from);
        return;
    }
    // The strips above and below take the full width and the side pieces only the cut's height, so
    // the pieces do not overlap. Cutting (4, 4, 2, 2) out of a 10 x 10 square leaves two 10 x 4
    // strips and two 4 x 2 sides.
    if (in.y > from.y) out.push_back({from.x, from.y, from.w, in.y - from.y});
    if (in.y + in.h < from.y + from.h) out.push_back({from.x, in.y + in.h, from.w, from.y + from.h - in.y - in.h});
    if (in.x > from.x) out.push_back({from.x, in.y, in.x - from.x, in.h});
    if (in.x + in.w < from.x + from.w) out.push_back({in.x + in.w, in.y, from.x + from.w - in.x - in.w, in.h});
}

// What of `area` the rectangles leave uncovered (a few pieces more than that when it would need many).
std::vector<SDL_Rect> Uncovered(const SDL_Rect& area, const std::vector<SDL_Rect>& covers) {
    std::vector<SDL_Rect> pieces{area}, next;
    for (const SDL_Rect& cover : covers) {
        // Stopping early leaves pieces that later covers would have removed. That errs towards
        // drawing too much, not towards leaving out something that shows.
        if (pieces.empty() || pieces.size() > kMaxPieces) break;
        next.clear();
        for (const SDL_Rect& piece : pieces) Subtract(piece, cover, next);
        pieces.swap(next);
    }
    return pieces;
}

// An unscaled, unmirrored copy: its picture's rows land on output rows one for one.
bool RowForRow(bool copy, SDL_Rect src, SDL_Rect dst, int flip) {
    return copy && flip == SDL_FLIP_NONE && src.w == dst.w && src.h == dst.h;
}

std::vector<Picture::Span> JoinedRows(std::vector<Picture::Span> rows, int height);

// The rows of a width x height picture that the parts of its copy show, in whole bands and joined where they touch;
// nothing when they come to more than half the picture, which is then better drawn whole.
std::vector<Picture::Span> ShownRows(SDL_Rect src, SDL_Rect dst, const std::vector<SDL_Rect>& parts, int width,
                                     int height) {
    const int band = SpriteLibrary::BandRows(width);
    std::vector<Picture::Span> rows;
    for (const SDL_Rect& part : parts) {
        // From output rows to picture rows; the copy is unscaled, so a shift is enough.
        int from = src.y + part.y - dst.y, to = from + part.h;
        // Widened to whole bands: with bands of 16, rows 20 to 35 become 16 to 48, cut at the
        // picture's height.
        rows.push_back({from / band * band, std::min(height, (to + band - 1) / band * band)});
    }
    return JoinedRows(std::move(rows), height);
}

// Rows joined where they overlap or touch (a strip drawn twice would blend its edges twice); nothing when they come
// to more than half the picture.
std::vector<Picture::Span> JoinedRows(std::vector<Picture::Span> rows, int height) {
    // Sorted by their first row, a span needs comparing with the last joined one alone.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
    std::vector<Picture::Span> joined;
    int total = 0;
    for (const Picture::Span& r : rows) {
        if (!joined.empty() && r.from <= joined.back().to) {
            joined.back().to = std::max(joined.back().to, r.to);
        } else {
            joined.push_back(r);
        }
    }
    for (const Picture::Span& r : joined) total += r.to - r.from;
    // Of a 100-row picture 50 rows are kept as strips, while 51 clear the list, which FinishList
    // takes as a request for the whole picture.
    if (total * 2 > height) joined.clear();
    return joined;
}

// Changed rectangles kept apart up to this many; more are drawn as the one rectangle around them.
constexpr size_t kMaxChangedAreas = 12;
// How far ahead the match of two frames' lists looks for an operation that came or went.
constexpr size_t kMatchLookahead = 24;

}  // namespace

// One recorded draw call with all that is needed to compare it with the last frame's and to repeat
// it inside a smaller clip. AddOp sets clip, bounds and clipExact, so the code that fills in a
// call leaves those alone.
struct Renderer::DrawOp {
    enum class Kind : uint8_t { Fill, Copy, Geometry, Spotlight };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;  // the draw blend of fills and plain geometry, else the texture's
    SDL_Color color{};                         // the draw colour of fills, else the texture's colour and alpha mods
    int flip = SDL_FLIP_NONE;
    SDL_Rect clip{};
    SDL_Rect src{};
    SDL_Rect dst{};
    SDL_Texture* texture = nullptr;  // made from the picture once the frame is listed
    std::shared_ptr<const Picture> picture;
    size_t held = kNotHeld;  // a picture the library has not drawn yet, by its number among the held ones
    uint64_t serial = 0;     // the picture's, whose pixels never change
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const Material* material = nullptr;  // the spotlight's, read while the frame is drawn
    SDL_Rect view{};
    Color spotColor{};
    SDL_Rect bounds{};  // every output pixel the call may change
    // Drawn with a smaller clip it changes the same pixels in the same way (fills and unscaled copies).
    bool clipExact = false;
    // Not comparable between frames (the spotlight's parameters are not listed): the frame is drawn whole.
    bool untracked = false;

    // Pictures are compared by serial, not by texture, whose pointer may be out of date in the
    // last frame's list. A difference too many costs a redraw, while a missed one would leave old
    // pixels standing, so any new field that changes the output belongs in here.
    bool Same(const DrawOp& o) const {
        if (untracked || o.untracked) return false;
        if (kind != o.kind || blend != o.blend || flip != o.flip || serial != o.serial) return false;
        if (color.r != o.color.r || color.g != o.color.g || color.b != o.color.b || color.a != o.color.a) return false;
        if (!SameRect(clip, o.clip) || !SameRect(src, o.src) || !SameRect(dst, o.dst)) return false;
        if (vertices.size() != o.vertices.size() || indices != o.indices) return false;
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (!SameVertex(vertices[i], o.vertices[i])) return false;
        }
        return true;
    }
};

// ListFrame fills current, FinishList trims it and DrawFrame draws it and swaps it into last,
// where ChangedAreas compares the next frame with it.
struct Renderer::DrawLists {
    std::vector<DrawOp> current;
    std::vector<DrawOp> last;  // what the off-screen surface shows
    // False before the first frame, after Resize and for a renderer without an off-screen surface:
    // there is then nothing to build on and the frame is drawn whole.
    bool lastValid = false;
    int lastWidth = 0;
    int lastHeight = 0;
    SDL_Rect output{};       // this frame's whole output
    SDL_Rect appliedClip{};  // the clip SDL has while the lists are drawn
    bool clipApplied = false;
};

// The SDL renderer draws straight into the surface's pixels, so both are handed to the new object,
// which keeps the surface for as long as SDL uses it.
std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height, std::shared_ptr<SpriteLibrary> library) {
    SurfacePtr target = CreateArgbSurface(std::max(1, width), std::max(1, height));
    if (!target) return nullptr;
    RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    if (!sdl) {
        Log::Error(std::string("Render: the software renderer did not start: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(sdl), std::move(target), std::move(library), true));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, std::shared_ptr<SpriteLibrary> library) {
    RendererPtr sdl(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    bool software = false;
    if (!sdl) {
        Log::Info(std::string("Render: no accelerated renderer (") + SDL_GetError() + "); drawing in software.");
        sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        software = true;
    }
    if (!sdl) {
        Log::Error(std::string("Render: no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asks the renderer that was really made, since its own flags say more than the branch that
    // created it.
    if (SDL_GetRendererInfo(sdl.get(), &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(sdl), nullptr, std::move(library), software));
    // Lets FinishList put off pictures that nothing shows yet, and WarmUpTextures upload finished
    // ones a few at a time between frames.
    renderer->SetBackgroundPictures(true);
    return renderer;
}

Renderer::Renderer(RendererPtr sdlRenderer, SurfacePtr targetSurface, std::shared_ptr<SpriteLibrary> sprites,
                   bool isSoftware)
    : sdl(std::move(sdlRenderer)),
      target(std::move(targetSurface)),
      library(std::move(sprites)),
      texts(std::make_unique<TextPainter>()),
      software(isSoftware),
      lists(std::make_unique<DrawLists>()) {
    // Without a library of its own the renderer uses the one the images share.
    if (!library) library = Image::ContentSprites();
    SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
    Screen::SetSize(Width(), Height());
}

Renderer::~Renderer() {
    Detach();
    // The textures must go while the SDL renderer that made them still exists, whatever order the
    // members are destroyed in.
    textures.clear();
}

// Detaching first keeps a renderer at one ticker, so no frame is drawn twice. The ticker holds a
// bare pointer to this object, which is why the destructor detaches too.
void Renderer::AttachTo(Engine& e) {
    Detach();
    engine = &e;
    ticker = e.AddTicker(Engine::Stage::Render, [this] {
        DrawFrame();
        Present();
    });
}

void Renderer::Detach() {
    // The engine may be gone or replaced by now. The stored pointer is compared with the current
    // engine first and used only when they are the same.
    if (engine && Engine::Exists() && &Engine::Current() == engine) engine->RemoveTicker(ticker);
    engine = nullptr;
    ticker = 0;
}

int Renderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl.get(), &w, &h);
    return w;
}

int Renderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl.get(), &w, &h);
    return h;
}

std::string Renderer::Name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void Renderer::Resize(int width, int height) {
    // A window's renderer has no target and takes its size from the window, so this is for
    // off-screen ones. The new surface and renderer are both made before anything old is dropped:
    // when either fails, the old pair goes on working.
    if (!target || width < 1 || height < 1 || (width == target->w && height == target->h)) return;
    SurfacePtr surface = CreateArgbSurface(width, height);
    if (!surface) return;
    RendererPtr replacement(SDL_CreateSoftwareRenderer(surface.get()));
    if (!replacement) return;
    textures.clear();  // textures belong to the renderer they were made by
    lists->lastValid = false;
    // The old SDL renderer goes before the surface it draws into; swapped round, it would for a
    // moment point at freed pixels.
    sdl = std::move(replacement);
    target = std::move(surface);
    SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
    Screen::SetSize(width, height);
}

// Draws nothing: it records the frame's calls from back to front. SetClip chooses the clip that
// AddOp then stores with each call.
void Renderer::ListFrame(int w, int h) {
    lists->current.clear();
    lists->output = {0, 0, w, h};
    clipSet = false;
    SetClip({0, 0, w, h});
    Rect view = Screen::ViewRect();
    // The view counts y from the bottom and the output from the top. With h = 1000, view.y = 50
    // and a height of 800 the top row is 150.
    SDL_Rect viewRect{static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(h - view.y - view.height)),
                      static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
    // One black fill over the whole output is enough, as the backdrop listed next covers
    // everything but the bars.
    if (viewRect.x > 0 || viewRect.y > 0 || viewRect.w < w || viewRect.h < h) {
        DrawOp bars;  // the letterbox bars
        bars.color = {0, 0, 0, 255};
        bars.dst = {0, 0, w, h};
        AddOp(std::move(bars));
    }
    DrawOp backdrop;
    backdrop.color = {Channel(background.r), Channel(background.g), Channel(background.b), 255};
    backdrop.dst = viewRect;
    AddOp(std::move(backdrop));

    // Keeps world sprites that reach past the view out of the letterbox bars.
    SetClip({viewRect.x, viewRect.y, viewRect.w, viewRect.h});
    if (Engine::Exists()) DrawWorld();
    std::vector<Canvas*> roots = Canvas::RootCanvases();
    // Walked backwards, so the first canvas of the list is drawn last and ends on top.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DrawCanvas(**it);
}

void Renderer::DrawFrame() {
    stats = {};
    int w = Width(), h = Height();
    // An output without size can hold no frame, so the last list and its textures stay as they
    // are.
    if (w < 1 || h < 1) return;
    if (Screen::Width() != w || Screen::Height() != h) Screen::SetSize(w, h);
    if (backgroundPictures) {
        // Pictures finished in the background wait in a queue for WarmUpTextures, so that their
        // upload is spread over frames.
        for (auto& picture : library->TakeFinished()) warmUp.push_back(std::move(picture));
    }
    // Pictures new to this frame are drawn together on a few threads once the list shows which of them show: a
    // scene's first frame would otherwise draw each of its pictures in turn, several frames' time.
    library->DeferMisses(true);
    ListFrame(w, h);
    // Deferral ends before FinishList has the held pictures drawn; their numbers are good for this
    // list.
    library->DeferMisses(false);
    FinishList();

    // The last frame ended by removing SDL's clip, so the remembered one no longer holds and the
    // first call must set its own.
    lists->clipApplied = false;
    std::vector<ClipRect> areas;
    // Building on the last frame needs pixels that are still there. The off-screen surface keeps
    // them, whereas a window's back buffer is not sure to after it is presented.
    bool retained = retainFrames && target && lists->lastValid && lists->lastWidth == w && lists->lastHeight == h &&
                    ChangedAreas(areas);
    if (retained) {
        stats.fullRedraw = false;
        for (const ClipRect& area : areas) {
            SDL_Rect r{area.x, area.y, area.w, area.h};
            stats.redrawnPixels += Area(r);
            // An area is painted again from the bottom up, so unchanged calls that reach into it
            // are repeated as well, in their listed order. Repeating the changed ones alone would
            // lose what lies over or under them.
            for (const DrawOp& op : lists->current) {
                if (!Empty(Intersection(op.bounds, r))) Replay(op, &area);
            }
        }
    } else {
        stats.redrawnPixels = static_cast<long>(w) * h;
        for (const DrawOp& op : lists->current) Replay(op, nullptr);
    }
    SDL_RenderSetClipRect(sdl.get(), nullptr);
    SDL_RenderFlush(sdl.get());
    // The list just drawn becomes the one to compare with, and the old one's storage is used again
    // for the next frame.
    std::swap(lists->current, lists->last);
    lists->lastValid = target != nullptr;
    lists->lastWidth = w;
    lists->lastHeight = h;

    if (backgroundPictures) WarmUpTextures();
    ++frame;
    texts->EndFrame();
    ForgetOldTextures();
}

// Sets the fields that depend on the picture together. Kind and colour must be set before the
// call, because the blend mode is chosen from them. A picture that exists wins over a held number.
void Renderer::SetPicture(DrawOp& op, std::shared_ptr<const Picture> picture, size_t held) {
    op.held = picture ? kNotHeld : held;
    op.serial = picture ? picture->serial : 0;
    if (op.kind == DrawOp::Kind::Copy && picture) {
        // An opaque picture at full alpha is copied without blending, which gives the same pixels
        // for less work.
        op.blend = picture->opaque && op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
    op.picture = std::move(picture);
}

// Adds rectangles that the call is sure to hide completely. They may be too small but must not be
// too large: Covered drops whatever lies under them.
void Renderer::OpaqueAreas(const DrawOp& op, std::vector<SDL_Rect>& out) {
    if (op.untracked || op.color.a != 255) return;
    if (op.kind == DrawOp::Kind::Fill) {
        out.push_back(op.bounds);
        return;
    }
    if (op.kind != DrawOp::Kind::Copy || !op.picture) return;
    const Picture& p = *op.picture;
    const SDL_Rect limit = Intersection(op.clip, op.bounds);
    const bool exact = op.flip == SDL_FLIP_NONE && op.src.w == op.dst.w && op.src.h == op.dst.h;
    // One axis of a picture rectangle in output pixels. Scaled or mirrored copies blend neighbouring texels: a
    // texel and a pixel less on each side.
    auto axis = [&](int from, int to, int src, int srcLength, int dst, int dstLength, bool mirrored, int& a, int& b) {
        // Keeps the part of the opaque stretch that the copy reads, since a partly filled bar
        // shows only some of its picture.
        from = std::max(from, src), to = std::min(to, src + srcLength);
        if (!exact) ++from, --to;
        if (to <= from) return false;
        double scale = static_cast<double>(dstLength) / srcLength;
        // Rounded inwards. Opaque texels 2 to 8 of 10, drawn 20 pixels long, shrink to 3 to 7,
        // scale to 6 to 14 and end as 7 to 13.
        a = static_cast<int>(std::ceil((from - src) * scale)), b = static_cast<int>(std::floor((to - src) * scale));
        // In a mirrored copy the same stretch is measured from the other end.
        if (mirrored) std::tie(a, b) = std::pair{dstLength - b, dstLength - a};
        a += dst, b += dst;
        if (!exact) ++a, --b;
        return a < b;
    };
    // The opaque rows over the full width and the opaque columns over the full height: for a
    // rounded panel two crossing rectangles that leave out its corners.
    for (SDL_Rect r : {SDL_Rect{0, p.opaqueRows.from, p.width, p.opaqueRows.to - p.opaqueRows.from},
                       SDL_Rect{p.opaqueColumns.from, 0, p.opaqueColumns.to - p.opaqueColumns.from, p.height}}) {
        if (Empty(r)) continue;
        int x0, x1, y0, y1;
        if (!axis(r.x, r.x + r.w, op.src.x, op.src.w, op.dst.x, op.dst.w, op.flip & SDL_FLIP_HORIZONTAL, x0, x1) ||
            !axis(r.y, r.y + r.h, op.src.y, op.src.h, op.dst.y, op.dst.h, op.flip & SDL_FLIP_VERTICAL, y0, y1))
            continue;
        SDL_Rect area = Intersection({x0, y0, x1 - x0, y1 - y0}, limit);
        if (!Empty(area)) out.push_back(area);
    }
}

// Returns which calls are hidden completely. For held pictures, and with newCopies for large
// unscaled copies without a texture, it also leaves in parts the pieces that show.
std::vector<bool> Renderer::Covered(std::vector<std::vector<SDL_Rect>>& parts, bool newCopies) const {
    const std::vector<DrawOp>& ops = lists->current;
    std::vector<bool> covered(ops.size(), false);
    std::vector<SDL_Rect> covers;
    // From the top down: what a call leaves showing is what no call after it covers.
    for (size_t i = ops.size(); i-- > 0;) {
        const DrawOp& op = ops[i];
        // A call that cannot be tracked neither hides others nor is left out itself.
        if (op.untracked) continue;
        // Must come before the call's own opaque areas are added, or it would count as hidden by
        // itself.
        std::vector<SDL_Rect> shown = Uncovered(op.bounds, covers);
        if (shown.empty()) {
            covered[i] = true;
            continue;
        }
        // A held picture has no pixels yet, so what it would hide is not known.
        if (op.held == kNotHeld) OpaqueAreas(op, covers);
        bool newCopy = newCopies && op.picture && RowForRow(op.kind == DrawOp::Kind::Copy, op.src, op.dst, op.flip) &&
                       Area(op.bounds) > kRowCopyPixels && !textures.contains(op.serial);
        if (op.held != kNotHeld || newCopy) parts[i] = std::move(shown);
    }
    return covered;
}

void Renderer::AddStrips(const DrawOp& op, const std::vector<std::pair<int, std::shared_ptr<const Picture>>>& strips,
                         std::vector<DrawOp>& out) {
    for (const auto& [top, strip] : strips) {
        // The strip's rows that the copy reads, counted in rows of the whole picture.
        int from = std::max(op.src.y, top), to = std::min(op.src.y + op.src.h, top + strip->height);
        if (to <= from) continue;
        DrawOp part = op;
        // The source counts from the strip's own top and the target moves down by the rows
        // skipped. For a copy from row 0 to output row 100, a 16-row strip with top 32 is read
        // from its row 0 and lands at 132.
        part.src = {op.src.x, from - top, op.src.w, to - from};
        part.dst = {op.dst.x, op.dst.y + from - op.src.y, op.dst.w, to - from};
        // These parts are added without AddOp, so their bounds are worked out here. The clip and
        // clipExact come along from the original call, which is unscaled.
        part.bounds = Intersection(Intersection(part.dst, part.clip), lists->output);
        SetPicture(part, strip, kNotHeld);
        if (Empty(part.bounds)) continue;
        out.push_back(std::move(part));
        ++stats.strips;
    }
}

// Copies are kept by picture and span, so the next frame gets the same serial. Its call then
// compares as equal and the strip's texture is used again. TextureFor drops them once the whole
// picture is uploaded.
std::shared_ptr<const Picture> Renderer::RowCopy(const Picture& picture, Picture::Span rows) {
    auto& copies = rowCopies[picture.serial];
    for (const auto& [span, copy] : copies) {
        if (span.from == rows.from && span.to == rows.to) return copy;
    }
    SurfacePtr surface = CreateArgbSurface(picture.width, rows.to - rows.from);
    if (!surface) return nullptr;
    for (int y = rows.from; y < rows.to; ++y) {
        // Row by row, as the two surfaces may have different pitches; an ARGB pixel takes 4 bytes.
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + (y - rows.from) * surface->pitch,
                    static_cast<const uint8_t*>(picture.surface->pixels) + y * picture.surface->pitch,
                    static_cast<size_t>(picture.width) * 4);
    }
    auto copy = std::make_shared<Picture>();
    copy->width = surface->w;
    copy->height = surface->h;
    copy->opaque = picture.opaque;
    copy->surface = std::move(surface);
    // The copy holds other pixels than its picture, so it needs a serial of its own to get its own
    // texture.
    copy->serial = Picture::NextSerial();
    copies.emplace_back(rows, copy);
    return copy;
}

// Turns the recorded calls into those that will be drawn: hidden ones go, held pictures are
// rasterised as far as they show, and the rest get textures. Afterwards no call in the list refers
// to a held number.
void Renderer::FinishList() {
    std::vector<DrawOp>& ops = lists->current;
    std::vector<std::vector<SDL_Rect>> parts(ops.size());
    // The parts that show of copies whose pictures have no texture yet, to draw them from only the rows that show.
    std::vector<bool> covered = Covered(parts, backgroundPictures);
    std::vector<SpriteLibrary::Drawn> drawn;
    if (size_t heldCount = library->HeldCount(); heldCount > 0) {
        // A held picture that nothing shows is drawn later; of one that shows only in rows of an unscaled copy,
        // those rows now; else the whole of it now.
        std::vector<SpriteLibrary::Need> needs(heldCount, SpriteLibrary::Need{!backgroundPictures, {}});
        // A picture may be used by several calls, so its need is gathered from all of them. One
        // that is scaled, mirrored or not a plain copy asks for the whole picture, and later calls
        // cannot reduce that.
        for (size_t i = 0; i < ops.size(); ++i) {
            const DrawOp& op = ops[i];
            if (op.held == kNotHeld || covered[i]) continue;
            SpriteLibrary::Need& need = needs[op.held];
            if (need.now || !RowForRow(op.kind == DrawOp::Kind::Copy, op.src, op.dst, op.flip)) {
                need = {true, {}};
                continue;
            }
            const auto [width, height] = library->HeldSize(op.held);
            std::vector<Picture::Span> rows = ShownRows(op.src, op.dst, parts[i], width, height);
            if (rows.empty()) {
                need = {true, {}};
                continue;
            }
            need.rows.insert(need.rows.end(), rows.begin(), rows.end());
            // Several copies of one picture may show different rows.
            need.rows = JoinedRows(std::move(need.rows), height);
            // Joined rows from several copies may pass half the picture together though none did
            // alone; the whole is then drawn.
            if (need.rows.empty()) need.now = true;
        }
        // Counts the pictures that no visible call asked for.
        for (const SpriteLibrary::Need& need : needs) stats.picturesLater += !need.now && need.rows.empty();
        drawn = library->RasteriseDeferred(needs);
    }
    std::vector<DrawOp> kept;
    kept.reserve(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        if (covered[i]) {
            ++stats.leftOut;
            continue;
        }
        DrawOp& op = ops[i];
        if (op.held != kNotHeld) {
            const SpriteLibrary::Drawn* d = op.held < drawn.size() ? &drawn[op.held] : nullptr;
            if (!d || (!d->whole && d->strips.empty())) continue;  // not drawn: out of memory
            // Only some rows were drawn: the one call becomes a call for each strip that shows.
            if (!d->whole) {
                AddStrips(op, d->strips, kept);
                continue;
            }
            // Now that the pixels exist, the serial and the blend mode can be set properly.
            SetPicture(op, d->whole, kNotHeld);
        } else if (!parts[i].empty() && op.picture) {
            // Uploading a large picture takes a frame's time; while little of it shows, only those rows are, and
            // the whole picture soon after.
            std::vector<Picture::Span> rows =
                ShownRows(op.src, op.dst, parts[i], op.picture->width, op.picture->height);
            if (!rows.empty()) {
                std::vector<std::pair<int, std::shared_ptr<const Picture>>> copies;
                for (Picture::Span r : rows) {
                    if (auto copy = RowCopy(*op.picture, r)) copies.emplace_back(r.from, std::move(copy));
                }
                // If a copy could not be made the strips would leave a hole, so the call then
                // falls through and uses the whole picture.
                if (copies.size() == rows.size()) {
                    // Queued so that WarmUpTextures uploads the whole picture; after that Covered
                    // no longer counts it as new and it is drawn in one piece.
                    warmUp.push_back(op.picture);
                    AddStrips(op, copies, kept);
                    continue;
                }
            }
        }
        kept.push_back(std::move(op));
    }
    // Done last, so that hidden calls and replaced pictures cost no upload. It also renews the
    // last use of the textures this frame needs.
    for (DrawOp& op : kept) {
        if (op.picture) op.texture = TextureFor(*op.picture);
    }
    // Without its texture a plain shape would be drawn in the picture's place, so the call is
    // dropped.
    std::erase_if(kept, [](const DrawOp& op) { return op.picture && !op.texture; });
    ops = std::move(kept);
}

void Renderer::WarmUpTextures() {
    // The budget is checked before a picture and charged after it, so a large one is uploaded in
    // one go and ends the round.
    long budget = kWarmUpPixels;
    while (!warmUp.empty() && budget > 0) {
        std::shared_ptr<const Picture> picture = std::move(warmUp.front());
        warmUp.pop_front();
        if (picture.use_count() == 1) {  // the library let it go
            // The whole picture will not be uploaded from here, which would otherwise have cleared
            // its row copies.
            rowCopies.erase(picture->serial);
            continue;
        }
        if (textures.contains(picture->serial)) continue;  // asked for twice
        TextureFor(*picture);
        budget -= static_cast<long>(picture->width) * picture->height;
    }
}

void Renderer::SetRetainFrames(bool on) {
    // May change between any two frames, since DrawFrame keeps the last list up to date either
    // way. It has an effect only with an off-screen surface.
    retainFrames = on;
}

// Stores the clip in force and works out which output pixels the call may touch. Covered,
// ChangedAreas and DrawFrame all rely on bounds not being too small: a pixel changed outside them
// would be left stale.
void Renderer::AddOp(DrawOp op) {
    op.clip = {currentClip.x, currentClip.y, std::max(0, currentClip.w), std::max(0, currentClip.h)};
    const SDL_Rect& output = lists->output;
    if (Empty(op.clip) || op.untracked) {
        op.bounds = output;  // SDL may not clip to an empty rectangle: count it as covering everything
        op.clipExact = false;
        op.untracked = true;
        lists->current.push_back(std::move(op));
        return;
    }
    SDL_Rect reach = op.dst;
    if (op.kind == DrawOp::Kind::Fill) {
        op.clipExact = true;
    } else if (op.kind == DrawOp::Kind::Copy) {
        op.clipExact = op.flip == SDL_FLIP_NONE && op.src.w == op.dst.w && op.src.h == op.dst.h;
        // Scaling and mirroring may reach a pixel past the rectangle, so a margin of one is
        // counted on each side.
        if (!op.clipExact) reach = {op.dst.x - 1, op.dst.y - 1, op.dst.w + 2, op.dst.h + 2};
    } else {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const SDL_Vertex& v : op.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        // Positions that are not finite or are very far apart count as the whole output, which
        // also keeps them from the conversion to int below.
        if (op.vertices.empty() || !std::isfinite(x0 + x1 + y0 + y1) || std::max(x1 - x0, y1 - y0) > 1e6f) {
            reach = output;
        } else {
            // Rounded outwards with a pixel to spare for the rasteriser's edge rules.
            int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
            reach = {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
        }
    }
    op.bounds = Intersection(Intersection(reach, op.clip), output);
    lists->current.push_back(std::move(op));
}

// Compares the two lists and fills areas with what must be painted again. False asks for a whole
// redraw. Two equal frames give true with no areas, and DrawFrame then repeats nothing.
bool Renderer::ChangedAreas(std::vector<ClipRect>& areas) const {
    const std::vector<DrawOp>& before = lists->last;
    const std::vector<DrawOp>& now = lists->current;
    std::vector<SDL_Rect> changed;
    bool drawable = true;
    // Calls from both lists are marked: where an old one stood the background has to come back,
    // and where a new one stands it has to appear.
    auto mark = [&](const DrawOp& op) {
        if (op.untracked) drawable = false;
        if (!Empty(op.bounds)) changed.push_back(op.bounds);
    };
    // Any order-keeping match of equal operations will do: a pixel that no unmatched operation covers goes
    // through the same calls in both frames.
    size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i].Same(now[j])) {
            ++i, ++j;
            continue;
        }
        // Looks ahead for the nearest call that fits again. With A B C before and A C now, B
        // differs from C but C is one further on, so gone is 1: B is marked and C matches. Without
        // this, one inserted call would make all later ones look changed.
        size_t gone = 0, came = 0;
        for (size_t k = 1; k <= kMatchLookahead && !gone && !came; ++k) {
            if (i + k < before.size() && before[i + k].Same(now[j])) gone = k;
            if (!gone && j + k < now.size() && before[i].Same(now[j + k])) came = k;
        }
        if (gone) {
            for (; gone > 0; --gone) mark(before[i++]);
        } else if (came) {
            for (; came > 0; --came) mark(now[j++]);
        } else {
            // Neither turns up again nearby: taken as one call that changed in place.
            mark(before[i++]);
            mark(now[j++]);
        }
    }
    while (i < before.size()) mark(before[i++]);
    while (j < now.size()) mark(now[j++]);
    if (!drawable) return false;

    std::vector<SDL_Rect> merged;
    for (SDL_Rect r : changed) {
        // Rectangles less than 8 pixels apart are joined. The joined one may reach others that
        // were passed over before, so the search starts again until nothing more is near.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto it = merged.begin(); it != merged.end(); ++it) {
                SDL_Rect near{it->x - 8, it->y - 8, it->w + 16, it->h + 16};
                if (!Empty(Intersection(near, r))) {
                    r = Union(*it, r);
                    merged.erase(it);
                    grew = true;
                    break;
                }
            }
        }
        merged.push_back(r);
    }
    if (merged.size() > kMaxChangedAreas) {
        SDL_Rect all = merged.front();
        for (const SDL_Rect& r : merged) all = Union(all, r);
        merged = {all};
    }
    // A call that is not clip-exact is drawn whole, so the rectangle it reaches into must take all of it.
    long total = 0;
    for (SDL_Rect& r : merged) {
        // Taking in one call may bring the rectangle into reach of another, so this repeats until
        // a pass changes nothing. It ends because bounds stay within the output.
        for (bool grew = true; grew;) {
            grew = false;
            for (const DrawOp& op : now) {
                if (op.clipExact || Empty(Intersection(op.bounds, r)) || Contains(r, op.bounds)) continue;
                r = Union(r, op.bounds);
                grew = true;
            }
        }
        total += Area(r);
        areas.push_back({r.x, r.y, r.w, r.h});
    }
    // Past about half the output a whole redraw costs less than the rectangles.
    return total * 2 < static_cast<long>(lists->lastWidth) * lists->lastHeight;
}

// Without `within` the call is drawn under its own clip, as in a whole redraw.
void Renderer::Replay(const DrawOp& op, const ClipRect* within) {
    SDL_Rect clip = op.clip;
    // Calls that are not clip-exact keep their own clip, as cutting them could shift their pixels.
    // ChangedAreas has grown the area to hold them entirely.
    if (within && op.clipExact) {
        clip = Intersection(clip, SDL_Rect{within->x, within->y, within->w, within->h});
        if (Empty(clip)) return;
    }
    // Neighbouring calls often share a clip, so SDL is told only when it differs.
    if (!lists->clipApplied || !SameRect(clip, lists->appliedClip)) {
        lists->clipApplied = true;
        lists->appliedClip = clip;
        SDL_RenderSetClipRect(sdl.get(), &clip);
    }
    switch (op.kind) {
        case DrawOp::Kind::Fill:
            SDL_SetRenderDrawBlendMode(sdl.get(), op.blend);
            SDL_SetRenderDrawColor(sdl.get(), op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRect(sdl.get(), &op.dst);
            break;
        case DrawOp::Kind::Copy:
            // Blend and colour settings stay with the texture, and calls that share a picture
            // share its texture, so they are set anew for each copy.
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            if (op.flip == SDL_FLIP_NONE) {
                SDL_RenderCopy(sdl.get(), op.texture, &op.src, &op.dst);
            } else {
                SDL_RenderCopyEx(sdl.get(), op.texture, &op.src, &op.dst, 0, nullptr,
                                 static_cast<SDL_RendererFlip>(op.flip));
            }
            break;
        case DrawOp::Kind::Geometry:
            if (op.texture) {
                // The vertices carry the colour and alpha here; settings left by an earlier copy
                // of the same texture would be multiplied in as well.
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
                SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
            } else {
                SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(sdl.get(), op.texture, op.vertices.data(), static_cast<int>(op.vertices.size()),
                               op.indices.data(), static_cast<int>(op.indices.size()));
            break;
        case DrawOp::Kind::Spotlight:
            if (op.material) DrawHighlightMaterial(sdl.get(), *op.material, op.dst, op.view, op.spotColor);
            break;
    }
}

void Renderer::Present() {
    SDL_RenderPresent(sdl.get());
}

FrameImage Renderer::ReadFrame() {
    // SDL queues draw calls, so they must be carried out before the pixels are read.
    SDL_RenderFlush(sdl.get());
    if (target) return FrameImage::FromSurface(target.get());
    int w = Width(), h = Height();
    SurfacePtr copy = CreateArgbSurface(w, h);
    if (!copy || SDL_RenderReadPixels(sdl.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
        Log::Error(std::string("Render: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return FrameImage::FromSurface(copy.get());
}

// Draws the scene anew, as it stands now, rather than saving the frame last presented. A renderer
// without an off-screen surface has a second one draw it, made at the same size with the same
// library and kept for the next screenshot.
bool Renderer::Screenshot(const std::filesystem::path& path) {
    Renderer* painter = this;
    if (!software || !target) {
        if (!screenshotRenderer || screenshotRenderer->Width() != Width() || screenshotRenderer->Height() != Height())
            screenshotRenderer = CreateSoftware(Width(), Height(), library);
        if (!screenshotRenderer) return false;
        // Copied each time, since the background may have changed after the second renderer was
        // made.
        screenshotRenderer->background = background;
        painter = screenshotRenderer.get();
    }
    painter->DrawFrame();
    FrameImage image = painter->ReadFrame();
    if (image.Empty()) return false;
    if (!image.SavePng(path)) return false;
    Log::Info("Screenshot saved: " + path.string());
    return true;
}

// Changes the clip that AddOp will record; SDL's own clip is set in Replay.
void Renderer::SetClip(const ClipRect& clip) {
    if (clipSet && clip == currentClip) return;
    clipSet = true;
    currentClip = clip;
}

void Renderer::DrawWorld() {
    Camera* camera = Camera::Main();
    // Without a main camera neither the sprites nor the interface trees in the world are drawn.
    if (!camera) return;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Node*> interfaceRoots;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        for (int i = 0; i < scene->RootCount(); ++i) SceneSprites(*scene->Root(i), sprites, interfaceRoots, false);
    }
    // The stable sort leaves sprites of equal layer and order as the walk found them, so parents
    // stay under their children and ties do not flicker between frames.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    float h = static_cast<float>(Height());
    auto toOutput = [&](Vec3 world) {
        // Screen points count y from the bottom, output pixels from the top.
        Vec3 s = camera->WorldToScreenPoint(world);
        return Vec2{s.x, h - s.y};
    };
    for (SpriteRenderer* s : sprites) {
        if (s->color.a <= 0) continue;
        Node& node = *s->GetNode();
        // A sprite renderer without a picture counts as 100 x 100 before WorldSize, and is drawn
        // as a plain coloured rectangle.
        Vec2 size = s->WorldSize(s->sprite.empty() ? Vec2{100, 100} : library->NaturalSize(s->sprite));
        // Placed around the pivot at the node's origin: a pivot of 0.5 and a size of 2 give -1 to
        // 1.
        Rect rect{-s->pivot.x * size.x, -s->pivot.y * size.y, size.x, size.y};
        Vec2 o = toOutput(node.TransformPoint({0, 0}));
        // Origin and output steps of one local unit to the right and up. Projecting three points
        // takes in the node's position, turn and scale together with the camera.
        Plane plane{o, toOutput(node.TransformPoint({1, 0})) - o, toOutput(node.TransformPoint({0, 1})) - o};
        Fill fill{s->fillMethod, s->fillOrigin, s->fillClockwise, s->FillAmount()};
        DrawSprite(s->sprite, plane, rect, s->color, fill, s->flipX, s->flipY, PictureScale(node));
        ++stats.sprites;
    }
    // Interface in the world (a customer's patience bar) over the world's pictures.
    for (Node* root : interfaceRoots) {
        // With no canvas, ToOutput goes through the camera, scaled about this root.
        Projection projection{nullptr, camera, root, h};
        DrawNode(*root, projection, 1, currentClip);
    }
}

Vec2 Renderer::Projection::ToOutput(Vec3 world) const {
    if (canvas) {
        Vec2 s = canvas->WorldToScreenPoint(world);
        return {s.x, outputHeight - s.y};
    }
    // Interface trees are laid out in pixels, so the offset from the root is divided by
    // kPixelsPerUnit before the camera sees it. The root itself stays where it stands in the
    // world.
    Vec3 local = worldRoot->InverseTransformPoint(world);
    float unit = 1 / SpriteRenderer::kPixelsPerUnit;
    Vec3 s = camera->WorldToScreenPoint(worldRoot->TransformPoint({local.x * unit, local.y * unit, local.z * unit}));
    return {s.x, outputHeight - s.y};
}

void Renderer::DrawCanvas(Canvas& root) {
    float h = static_cast<float>(Height());
    // The reference rectangle's lower left and upper right corners on the screen. The canvas is
    // clipped to them, and y is turned over as the output counts downwards.
    Vec2 lo = root.CanvasToScreenPoint({0, 0});
    Vec2 hi = root.CanvasToScreenPoint(root.ReferenceResolution());
    ClipRect area{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(h - hi.y)),
                  static_cast<int>(std::lround(hi.x - lo.x)), static_cast<int>(std::lround(hi.y - lo.y))};
    DrawNode(*root.GetNode(), Projection{&root, nullptr, nullptr, h}, 1, area);
}

// Alpha and clip are passed by value, so what a node changes reaches its subtree but not its
// siblings.
void Renderer::DrawNode(Node& node, const Projection& projection, float alpha, ClipRect clip) {
    if (!node.ActiveSelf()) return;
    bool masked = false;
    // A first pass over all components, so that a group's alpha or a disabled canvas counts
    // wherever it stands among them.
    for (auto& c : node.Components()) {
        Component* component = c.get();
        if (auto* group = dynamic_cast<CanvasGroup*>(component); group && group->Enabled()) alpha *= group->Alpha();
        if (auto* canvas = dynamic_cast<Canvas*>(component); canvas && !canvas->Enabled()) return;
        if (auto* mask = dynamic_cast<RectMask*>(component); mask && mask->Enabled()) masked = true;
    }
    if (alpha <= 0) return;  // nothing below can show
    // The node's own image and text are drawn under the clip it was given; its mask narrows the
    // clip for the children alone.
    SetClip(clip);
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (dynamic_cast<Image*>(c.get())) DrawImage(node, projection, alpha);
        if (dynamic_cast<Text*>(c.get())) DrawText(node, projection, alpha);
    }
    if (masked) {
        if (auto* rt = node.GetComponent<RectTransform>()) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            // Clips are upright rectangles, so a turned mask clips to the box around its four
            // corners.
            for (Vec3 corner : rt->WorldCorners()) {
                Vec2 s = projection.ToOutput(corner);
                x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
                y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
            }
            int left = std::max(clip.x, static_cast<int>(std::lround(x0)));
            int top = std::max(clip.y, static_cast<int>(std::lround(y0)));
            int right = std::min(clip.x + clip.w, static_cast<int>(std::lround(x1)));
            int bottom = std::min(clip.y + clip.h, static_cast<int>(std::lround(y1)));
            clip = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
            // Nothing below could show. Going on would also record calls with an empty clip, which
            // AddOp treats as touching the whole output.
            if (clip.w == 0 || clip.h == 0) return;
        }
    }
    // Children come after their parent and in order, so later ones lie on top.
    for (int i = 0; i < node.ChildCount(); ++i) DrawNode(*node.Child(i), projection, alpha, clip);
}

void Renderer::DrawImage(Node& node, const Projection& projection, float alpha) {
    auto* image = node.GetComponent<Image>();
    auto* rt = node.GetComponent<RectTransform>();
    if (!image || !rt) return;
    Color color = image->color;
    color.a *= alpha;
    if (color.a <= 0) return;
    Rect rect = rt->LocalRect();
    if (image->preserveAspect && !image->sprite.empty()) {
        Vec2 natural = library->NaturalSize(image->sprite);
        // The largest size that fits, centred: a 50 x 50 picture in a 200 x 100 rectangle is
        // scaled by 2 to 100 x 100, with 50 free on each side.
        float scale = std::min(rect.width / natural.x, rect.height / natural.y);
        Vec2 c = rect.Center();
        rect = {c.x - natural.x * scale / 2, c.y - natural.y * scale / 2, natural.x * scale, natural.y * scale};
    }
    Vec2 o = projection.ToOutput(node.TransformPoint({0, 0}));
    Plane plane{o, projection.ToOutput(node.TransformPoint({1, 0})) - o,
                projection.ToOutput(node.TransformPoint({0, 1})) - o};
    if (IsHighlightMaterial(image->GetMaterial())) {
        DrawHighlight(*image->GetMaterial(), plane, rect, color);
        ++stats.images;
        return;
    }
    Fill fill{image->fillMethod, image->fillOrigin, image->fillClockwise, image->FillAmount()};
    DrawSprite(image->sprite, plane, rect, color, fill, false, false, PictureScale(node));
    ++stats.images;
}

void Renderer::DrawText(Node& node, const Projection& projection, float alpha) {
    auto* text = node.GetComponent<Text>();
    auto* rt = node.GetComponent<RectTransform>();
    if (!text || !rt || text->text.empty()) return;
    float a = text->color.a * alpha;
    if (a <= 0) return;
    Vec2 o = projection.ToOutput(node.TransformPoint({0, 0}));
    Plane plane{o, projection.ToOutput(node.TransformPoint({1, 0})) - o,
                projection.ToOutput(node.TransformPoint({0, 1})) - o};
    // Output pixels per local unit along each axis, whatever the node's turn.
    float unitX = Length(plane.ex), unitY = Length(plane.ey);
    // A flattened node shows no text, and the sizes below are divided by these lengths.
    if (unitX <= 0 || unitY <= 0) return;
    // While the node's scale is in flux the text keeps the size it has at scale 1 and is scaled as a picture.
    Vec2 pictureScale = PictureScale(node);
    unitX /= pictureScale.x;
    unitY /= pictureScale.y;
    Rect rect = rt->LocalRect();
    Vec2 anchor = AnchorFractions(text->alignment);
    TextPainter::Request request;
    request.text = text->text;
    request.color = text->color;
    request.fontSize = text->fontSize;
    request.style = text->fontStyle;
    request.pixelsPerUnit = unitY;
    // The width in picture pixels, at least one so that a rectangle without width still gives a
    // usable request.
    request.wrapWidth = std::max(1.0f, rect.width * unitX);
    request.alignX = anchor.x;
    request.language = TextLanguage::Current();
    auto picture = texts->Render(request);
    if (!picture) return;
    // The picture's size back in local units. While the scale is in flux the plane then stretches
    // this block with the node.
    float bw = static_cast<float>(picture->width) / unitX, bh = static_cast<float>(picture->height) / unitY;
    // Anchor 0 sets the block's top at the rectangle's top, and 1 its bottom at the bottom. In a
    // rectangle from 0 to 100, a block of 20 with anchor 0.5 gets top 60 and covers 40 to 60.
    float top = rect.y + rect.height - anchor.y * (rect.height - bh);
    Rect block{rect.x + anchor.x * (rect.width - bw), top - bh, bw, bh};
    Fill none{FillMethod::None};
    DrawPicture(std::move(picture), kNotHeld, plane, block, {1, 1, 1, a}, none, false, false);
    ++stats.texts;
}

// Returns the scale to divide out of a picture's size. A node that is growing or shrinking so
// keeps one picture, made as for scale 1 and stretched, instead of a new one each frame. Once
// settled it gets 1, and the picture is made at the size it really has.
Vec2 Renderer::PictureScale(const Node& node) {
    Vec3 s = node.LossyScale();
    Vec2 magnitude{std::abs(s.x), std::abs(s.y)};
    if (std::abs(magnitude.x - 1) < 1e-3f && std::abs(magnitude.y - 1) < 1e-3f) return {1, 1};
    if (magnitude.x < 1e-3f || magnitude.y < 1e-3f) return {1, 1};  // drawn as nothing anyway
    ScaleEntry& entry = scales[&node];
    // The count starts again when the scale changes or when the node was not drawn in the frame
    // before.
    if (entry.scale != s || entry.seen + 1 < frame) entry.since = frame;
    entry.scale = s;
    entry.seen = frame;
    return frame - entry.since >= kScaleSettleFrames ? Vec2{1, 1} : magnitude;
}

void Renderer::DrawSprite(const std::string& sprite, const Plane& plane, Rect rect, Color color, const Fill& fill,
                          bool flipX, bool flipY, Vec2 pictureScale) {
    if (sprite.empty()) {
        DrawPicture(nullptr, kNotHeld, plane, rect, color, fill, flipX, flipY);
        return;
    }
    float w = rect.width * Length(plane.ex), h = rect.height * Length(plane.ey);
    // Less than half a pixel on either axis is not worth a picture.
    if (w < 0.5f || h < 0.5f) return;
    int pw = static_cast<int>(std::lround(w / pictureScale.x)), ph = static_cast<int>(std::lround(h / pictureScale.y));
    // A settled, upright sprite takes its size from the same rounding as DrawPicture, so the copy
    // is one to one. A separately rounded size could differ by a pixel and force scaling.
    if (pictureScale == Vec2{1, 1} && AxisAligned(plane.ex, plane.ey)) {
        SDL_Rect snapped = Snapped(plane.origin, plane.ex, plane.ey, rect);
        pw = snapped.w;
        ph = snapped.h;
    }
    // The colour goes into the picture: SDL's software blits are several times slower when they modulate.
    Rgba8 tint{TintChannel(color.r), TintChannel(color.g), TintChannel(color.b), 255};
    // Alpha is left out of the tint and given to the draw call below, so a fade needs no new
    // picture for each step.
    size_t held = kNotHeld;
    auto picture = library->Get(sprite, std::max(1, pw), std::max(1, ph), tint, &held);
    // Neither a picture nor a number for a later one: there is nothing to draw.
    if (!picture && held == kNotHeld) return;
    // A held picture is drawn with the frame's other new pictures once the frame shows what it needs of them.
    DrawPicture(std::move(picture), held, plane, rect, {1, 1, 1, color.a}, fill, flipX, flipY);
}

// Records a plain fill, a copy or a set of triangles. Upright rectangles take the first two, on
// whole pixels; turned ones and partial radial fills need triangles.
void Renderer::DrawPicture(std::shared_ptr<const Picture> picture, size_t held, const Plane& plane, Rect rect,
                           Color color, const Fill& fill, bool flipX, bool flipY) {
    if (fill.method != FillMethod::None && fill.amount <= 0) return;
    if (rect.width <= 0 || rect.height <= 0) return;
    if (picture && !picture->surface) return;
    const bool textured = picture || held != kNotHeld;
    uint8_t alpha = Channel(color.a);
    if (alpha == 0) return;
    SDL_Color vertexColor{Channel(color.r), Channel(color.g), Channel(color.b), alpha};

    // The filled part in fractions of the rectangle (v up).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fill.method == FillMethod::Horizontal) {
        // Origin 1 fills from the right, any other from the left: with an amount of 0.25 that is
        // 0.75 to 1 or 0 to 0.25.
        if (fill.origin == 1) {
            u0 = 1 - fill.amount;
        } else {
            u1 = fill.amount;
        }
    } else if (fill.method == FillMethod::Vertical) {
        if (fill.origin == 1) {
            v0 = 1 - fill.amount;
        } else {
            v1 = fill.amount;
        }
    }
    // A full radial fill is the whole rectangle and can go the quicker way.
    bool radial = fill.method == FillMethod::Radial360 && fill.amount < 1;
    bool axisAligned = AxisAligned(plane.ex, plane.ey);

    if (axisAligned && !radial) {
        SDL_Rect whole = Snapped(plane.origin, plane.ex, plane.ey, rect);
        int ix0 = whole.x, ix1 = whole.x + whole.w, iy0 = whole.y, iy1 = whole.y + whole.h;
        int pw = whole.w, ph = whole.h;
        if (pw <= 0 || ph <= 0) return;
        // Output y grows downwards, so a plane that is not mirrored has a negative y step upwards.
        bool rightward = plane.ex.x > 0, upward = plane.ey.y < 0;
        int n = static_cast<int>(std::lround((u1 - u0) * pw)), m = static_cast<int>(std::lround((v1 - v0) * ph));
        if (n <= 0 || m <= 0) return;
        int du = static_cast<int>(std::lround(u0 * pw)), dv = static_cast<int>(std::lround(v0 * ph));
        // The filled part keeps to the rectangle's own sides, also when mirrored: a quarter from
        // the left of 200 pixels takes the leftmost 50, or the rightmost 50 when the plane runs
        // leftwards.
        SDL_Rect dst{rightward ? ix0 + du : ix1 - du - n, upward ? iy1 - dv - m : iy0 + dv, n, m};
        if (!textured) {
            DrawOp op;
            op.blend = alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            op.color = vertexColor;
            op.dst = dst;
            AddOp(std::move(op));
            return;
        }
        // A held picture's size is known before it is drawn, so the source can be worked out
        // already.
        auto [tw, th] = picture ? std::pair{picture->width, picture->height} : library->HeldSize(held);
        int sn = std::max(1, static_cast<int>(std::lround((u1 - u0) * tw)));
        int sm = std::max(1, static_cast<int>(std::lround((v1 - v0) * th)));
        int su = static_cast<int>(std::lround(u0 * tw)), sv = static_cast<int>(std::lround(v0 * th));
        // Picture rows count from the top but v from the bottom: the lower quarter of 100 rows has
        // sv = 0 and sm = 25, which gives rows 75 to 100. A flip reads from the opposite side.
        SDL_Rect src{flipX ? tw - su - sn : su, flipY ? sv : th - sv - sm, sn, sm};
        int flip = SDL_FLIP_NONE;
        // A mirrored plane and a flipped picture cancel out, so SDL mirrors only when exactly one
        // of the two applies.
        if (rightward == flipX) flip |= SDL_FLIP_HORIZONTAL;
        if (upward == flipY) flip |= SDL_FLIP_VERTICAL;
        DrawOp op;
        op.kind = DrawOp::Kind::Copy;
        op.color = vertexColor;
        op.flip = flip;
        op.src = src;
        op.dst = dst;
        SetPicture(op, std::move(picture), held);
        AddOp(std::move(op));
        return;
    }

    // Rotated pictures and radial fills: triangles over the plane.
    std::vector<Vec2> polygon;
    if (radial) {
        polygon = RadialPolygon(fill.origin, fill.clockwise, fill.amount);
        ++stats.radialFills;
    } else {
        // The centre, then the corners, with the first repeated at the end to close the outline.
        polygon = {{(u0 + u1) / 2, (v0 + v1) / 2}, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, {u0, v0}};
    }
    DrawOp op;
    op.kind = DrawOp::Kind::Geometry;
    if (textured) SetPicture(op, std::move(picture), held);
    std::vector<SDL_Vertex>& vertices = op.vertices;
    vertices.reserve(polygon.size());
    for (Vec2 f : polygon) {
        float lx = rect.x + f.x * rect.width, ly = rect.y + f.y * rect.height;
        SDL_Vertex v;
        v.position = {plane.origin.x + plane.ex.x * lx + plane.ey.x * ly,
                      plane.origin.y + plane.ex.y * lx + plane.ey.y * ly};
        v.color = vertexColor;
        // Texture rows count downwards, hence 1 - f.y when the picture is not flipped.
        v.tex_coord = {flipX ? 1 - f.x : f.x, flipY ? f.y : 1 - f.y};
        vertices.push_back(v);
    }
    // A fan around vertex 0: the 6 points of a plain rectangle give 4 triangles.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        op.indices.push_back(0);
        op.indices.push_back(static_cast<int>(i));
        op.indices.push_back(static_cast<int>(i + 1));
    }
    AddOp(std::move(op));
}

// Makes the texture on first use and keeps it under the picture's serial. Since a serial stands
// for unchanging pixels, a stored texture needs no update.
SDL_Texture* Renderer::TextureFor(const Picture& picture) {
    if (!picture.surface) return nullptr;
    auto it = textures.find(picture.serial);
    if (it == textures.end()) {
        TexturePtr texture(SDL_CreateTextureFromSurface(sdl.get(), picture.surface.get()));
        if (!texture) {
            Log::Error(std::string("Render: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        // The whole picture is on hand now, so the copies of its rows are not needed any more.
        rowCopies.erase(picture.serial);
        it = textures.emplace(picture.serial, TextureEntry{std::move(texture), frame}).first;
    }
    // Renewed at each use, which keeps ForgetOldTextures from dropping a texture that is still
    // shown.
    it->second.lastUse = frame;
    return it->second.texture.get();
}

void Renderer::ForgetOldTextures() {
    if (frame % 60 != 0) return;
    // Runs after the frame is drawn. The last list may still hold pointers to textures erased
    // here, but comparing lists does not read them.
    std::erase_if(textures, [&](const auto& item) { return frame - item.second.lastUse > kTextureIdleFrames; });
    std::erase_if(scales, [&](const auto& item) { return frame - item.second.seen > kTextureIdleFrames; });
}

void Renderer::DrawHighlight(const Material& material, const Plane& plane, Rect rect, Color color) {
    // Two opposite corners; the min and abs below allow for a mirrored plane.
    Vec2 a = plane.origin + plane.ex * rect.x + plane.ey * rect.y;
    Vec2 b = plane.origin + plane.ex * (rect.x + rect.width) + plane.ey * (rect.y + rect.height);
    SDL_Rect area{static_cast<int>(std::lround(std::min(a.x, b.x))), static_cast<int>(std::lround(std::min(a.y, b.y))),
                  static_cast<int>(std::lround(std::abs(b.x - a.x))),
                  static_cast<int>(std::lround(std::abs(b.y - a.y)))};
    Rect view = Screen::ViewRect();
    SDL_Rect viewRect{static_cast<int>(std::lround(view.x)),
                      static_cast<int>(std::lround(static_cast<float>(Height()) - view.y - view.height)),
                      static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
    DrawOp op;
    op.kind = DrawOp::Kind::Spotlight;
    // The holes' positions stay in the material, where Same cannot see a change, so frames with a
    // spotlight are drawn whole.
    op.untracked = true;
    // Only pointed at, so the material must live until Replay has drawn this frame.
    op.material = &material;
    op.dst = area;
    op.view = viewRect;
    op.spotColor = color;
    AddOp(std::move(op));
}

}  // namespace engine
