#pragma once
// Draws the engine's node tree as it stands, once per frame at the engine's render stage (after
// LateUpdate): first the world (every active SpriteRenderer through the main camera, by sorting
// layer, order, then tree order), over it the interface trees that stand in the world outside any
// canvas (a customer's patience bar: through the camera, 100 interface units a world unit), then
// every root Canvas by sort order, each tree depth first in sibling order so later siblings cover
// earlier ones. Images are sprites of the sprite library tinted by their colour, with alpha = colour
// alpha x the canvas groups' alpha and their fills (horizontal, vertical, radial); texts are drawn
// with their style tags and alignment. The canvas is letterboxed into the output as Canvas
// documents; the bars are black. RectMask clips its subtree.
//
// Two kinds of output: a software renderer on an ARGB surface (headless runs, tests, screenshots) and
// a window's renderer (accelerated when the system has one, software otherwise).
//
// A frame is first listed as draw operations, then drawn. Off-screen, the surface keeps the last frame:
// the list is matched against the last one and only the rectangles that the unmatched operations cover
// are drawn again, from the bottom up, so the pixels are those of a full redraw. A frame with something
// the list cannot compare (the tutorial spotlight) is drawn whole. A call that later opaque calls wholly cover is
// left out of the list (a loading screen over a level being made ready): it would change no pixel.
//
// A picture first needed by a covered call is not drawn on that frame: the sprite library draws it on its pool
// while the frames go on (a window's renderer; off-screen renderers draw every picture before the frame, as
// screenshots must). Of a picture only partly uncovered, only the rows that show are drawn first. A picture that
// shows is always drawn before the frame that shows it.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/frame_image.h"
#include "platform/render/picture.h"
#include "platform/render/sdl_handles.h"

struct SDL_Rect;

namespace engine {

class Engine;
class Node;
class Camera;
class Canvas;
class Material;
class SpriteLibrary;
class TextPainter;
struct Picture;
enum class FillMethod;

class Renderer {
public:
    // Counts of the last frame's draws.
    struct FrameStats {
        int sprites = 0;  // world pictures
        int images = 0;
        int texts = 0;
        int radialFills = 0;
        bool fullRedraw = true;  // else only the changed rectangles were drawn
        long redrawnPixels = 0;  // the area of those rectangles (the whole output on a full redraw)
        int leftOut = 0;         // calls wholly covered by later ones
        int picturesLater = 0;   // new pictures that nothing showed, left to the pool
        int strips = 0;          // copies of new pictures drawn only in the rows that showed
    };

    // Draws into an off-screen surface of that size. A null library loads the game's sprites file.
    static std::unique_ptr<Renderer> CreateSoftware(int width, int height,
                                                    std::shared_ptr<SpriteLibrary> library = nullptr);
    // Draws into the window: accelerated when possible, else software on the window's surface; null with an
    // error line when neither works.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window,
                                                     std::shared_ptr<SpriteLibrary> library = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws and presents a frame in each render stage of the engine until detached or destroyed.
    void AttachTo(Engine& engine);
    void Detach();

    // Draws the current tree. The output's size becomes the Screen size first.
    void DrawFrame();
    // Shows the drawn frame on the window (nothing to do off-screen).
    void Present();
    // The drawn pixels, rows from the top.
    FrameImage ReadFrame();
    // Draws the current tree with the software renderer and saves it as PNG; false with an error line.
    bool Screenshot(const std::filesystem::path& path);

    // Resizes an off-screen output (a window's output follows the window).
    void Resize(int width, int height);
    int Width() const;
    int Height() const;
    bool IsSoftware() const { return software; }
    // SDL's name of the renderer ("software", "opengl", ...).
    std::string Name() const;

    SpriteLibrary& Library() { return *library; }
    const std::shared_ptr<SpriteLibrary>& SharedLibrary() const { return library; }
    TextPainter& Texts() { return *texts; }
    const FrameStats& LastFrame() const { return stats; }
    size_t TextureCount() const { return textures.size(); }

    // Off by default only where a test or benchmark wants every frame drawn whole to compare with.
    void SetRetainFrames(bool on);
    // Pictures needed only by covered calls drawn on the library's pool: on for a window, off off-screen.
    void SetBackgroundPictures(bool on) { backgroundPictures = on; }

    // The view's colour behind the world, inside the letterbox.
    Color background{0.13f, 0.14f, 0.17f, 1};

private:
    // A node's local plane on the output: pixel position of its origin and of its unit axes (y down).
    struct Plane {
        Vec2 origin;
        Vec2 ex;
        Vec2 ey;
    };
    // From world positions to output pixels: through a canvas, or for interface standing in the world outside
    // any canvas, through the camera with its root's interface units at 1 / SpriteRenderer::kPixelsPerUnit world
    // units.
    struct Projection {
        const Canvas* canvas = nullptr;
        const Camera* camera = nullptr;
        const Node* worldRoot = nullptr;
        float outputHeight = 0;
        Vec2 ToOutput(Vec3 world) const;
    };
    struct Fill {
        FillMethod method;
        int origin = 0;
        bool clockwise = true;
        float amount = 1;
    };
    struct TextureEntry {
        TexturePtr texture;
        uint64_t lastUse = 0;
    };
    struct ScaleEntry {
        Vec3 scale;
        uint64_t since = 0;
        uint64_t seen = 0;
    };
    struct ClipRect {
        int x, y, w, h;
        friend bool operator==(const ClipRect&, const ClipRect&) = default;
    };

    // One drawing call as it reaches SDL with all the state it uses, and the lists of this frame and the last.
    struct DrawOp;
    struct DrawLists;

    Renderer(RendererPtr sdl, SurfacePtr target, std::shared_ptr<SpriteLibrary> library, bool software);

    // This frame's draw operations, nothing drawn yet.
    void ListFrame(int width, int height);
    void DrawWorld();
    void DrawCanvas(Canvas& root);
    void DrawNode(Node& node, const Projection& projection, float alpha, ClipRect clip);
    void DrawImage(Node& node, const Projection& projection, float alpha);
    void DrawText(Node& node, const Projection& projection, float alpha);
    // The tutorial spotlight's material over rect of the plane (highlight_material_draw.h).
    void DrawHighlight(const Material& material, const Plane& plane, Rect rect, Color color);
    // A sprite (or a plain colour when the id is empty) over rect of the plane, from a picture drawn at
    // 1 / pictureScale of the size it covers.
    void DrawSprite(const std::string& sprite, const Plane& plane, Rect rect, Color color, const Fill& fill, bool flipX,
                    bool flipY, Vec2 pictureScale);
    // (1, 1) for a node whose scale is 1 or has stayed the same for a few frames; else its scale, so that a
    // node growing in is drawn from the pictures of its size at scale 1 instead of new ones every frame.
    Vec2 PictureScale(const Node& node);
    // The picture, or the one held by the library under that number (no picture and none held: a plain colour).
    void DrawPicture(std::shared_ptr<const Picture> picture, size_t held, const Plane& plane, Rect rect, Color color,
                     const Fill& fill, bool flipX, bool flipY);
    static constexpr size_t kNotHeld = ~size_t{0};
    SDL_Texture* TextureFor(const Picture& picture);
    void SetClip(const ClipRect& clip);
    void ForgetOldTextures();
    void AddOp(DrawOp op);
    static void SetPicture(DrawOp& op, std::shared_ptr<const Picture> picture, size_t held);
    // Leaves out the calls that later ones cover, draws the held pictures the rest show (now, or in part now and
    // whole on the pool) and makes the textures of what is left.
    void FinishList();
    // Which calls later opaque ones wholly cover; the uncovered parts of those with held pictures (and with
    // newCopies, of large unscaled copies whose pictures have no texture yet).
    std::vector<bool> Covered(std::vector<std::vector<SDL_Rect>>& parts, bool newCopies) const;
    // The op drawn from pictures of some of its rows only, each a picture of the whole width from its first row.
    void AddStrips(const DrawOp& op, const std::vector<std::pair<int, std::shared_ptr<const Picture>>>& strips,
                   std::vector<DrawOp>& out);
    // Those rows of the picture as a picture of their own, kept until the picture has its texture.
    std::shared_ptr<const Picture> RowCopy(const Picture& picture, Picture::Span rows);
    // The output rectangles an op's picture makes opaque, added to `out`.
    static void OpaqueAreas(const DrawOp& op, std::vector<SDL_Rect>& out);
    // Turns a few of the pictures finished on the pool into textures.
    void WarmUpTextures();
    // The changed rectangles between the last frame's list and this one's; false when the frame must be drawn whole.
    bool ChangedAreas(std::vector<ClipRect>& areas) const;
    void Replay(const DrawOp& op, const ClipRect* within);

    RendererPtr sdl;
    SurfacePtr target;  // the off-screen output; null on a window
    std::shared_ptr<SpriteLibrary> library;
    std::unique_ptr<TextPainter> texts;
    bool software;
    std::unordered_map<uint64_t, TextureEntry> textures;
    std::unordered_map<const Node*, ScaleEntry> scales;
    uint64_t frame = 0;
    ClipRect currentClip{};
    bool clipSet = false;
    FrameStats stats;
    std::unique_ptr<DrawLists> lists;
    bool retainFrames = true;
    Engine* engine = nullptr;
    int ticker = 0;
    std::unique_ptr<Renderer> screenshotRenderer;
    bool backgroundPictures = false;
    std::deque<std::shared_ptr<const Picture>> warmUp;
    std::unordered_map<uint64_t, std::vector<std::pair<Picture::Span, std::shared_ptr<const Picture>>>> rowCopies;
};

}  // namespace engine
