// The tutorial spotlight's holes and rings.
#include "tutorial/tutorial_highlight_element.h"

#include <algorithm>
#include <string>

#include "platform/engine/node.h"
#include "platform/render/highlight_material_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "tutorial/tutorial_screen_points.h"

namespace {

// Shared by Create, Dim and ChangeBackgroundAlpha, so a backdrop brought back after fading matches
// a freshly built one.
constexpr float kDimmedAlpha = 0.5f;
// Ring growth per unit of added margin, in units of m_marginPixelsCircle.
constexpr float kRingMarginFactor = 20;

// The enabled spotlights, in the order they were enabled. The pointers are not owned: OnDisable
// has to take each one out, or Shown would hand out an element that no longer exists.
std::vector<TutorialHighlightElement*>& Registered() {
    static std::vector<TutorialHighlightElement*> shown;
    return shown;
}

// Turns screen pixels into a 0 to 1 position within the view. With a view starting at x 100 and
// 800 wide, pixel 500 becomes 0.5. An empty view gives the middle instead of a division by zero.
engine::Vec2 ToViewport(engine::Vec2 screen) {
    engine::Rect view = engine::Screen::ViewRect();
    if (view.width <= 0 || view.height <= 0) return {0.5f, 0.5f};
    return {(screen.x - view.x) / view.width, (screen.y - view.y) / view.height};
}

// The code counts holes from 0 and the material from 1: index 0 of "_PosX" is "_PosX1".
std::string Param(const char* name, int index) {
    return std::string(name) + std::to_string(index + 1);
}

}  // namespace

void TutorialHighlightElement::Awake() {
    EnsureInitialized();
}

void TutorialHighlightElement::OnEnable() {
    Registered().push_back(this);
}

void TutorialHighlightElement::OnDisable() {
    auto& shown = Registered();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

// Can be called again at no cost: the image and the material are looked up until found, then kept.
// The screen scale is written once here, so after a change of screen size SetScreenScale has to be
// called on its own.
bool TutorialHighlightElement::EnsureInitialized() {
    if (!m_image) m_image = GetNode()->GetComponent<engine::Image>();
    if (!m_image) return false;
    if (m_mat) return true;
    m_mat = m_image->GetMaterial();
    if (!m_mat) return false;
    SetScreenScale();
    return true;
}

void TutorialHighlightElement::SetScreenScale() {
    if (!m_mat) return;
    // Radii are measured in screen heights, so x carries the aspect ratio: 1920 by 1080 gives
    // about 1.78. The casts keep the division from being done in whole numbers.
    m_mat->SetFloat("_ScaleY", 1);
    m_mat->SetFloat("_ScaleX",
                    static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()));
}

// Turns a size in pixels into hole radii. On a 1920 by 1080 overlay, a 192 by 108 target with the
// default margin gives 0.1 * 1.78 + 0.05 = 0.228 across and 0.1 + 0.05 = 0.15 down. The margin
// comes to 54 pixels both ways. An overlay without a size gives zero radii, which is a closed
// hole.
engine::Vec2 TutorialHighlightElement::RadiiFor(engine::Vec2 screenSize, float addedMargin) const {
    auto* own = GetNode()->GetComponent<engine::RectTransform>();
    std::optional<engine::Rect> overlay = own ? own->ScreenRect() : std::nullopt;
    if (!overlay || overlay->width <= 0 || overlay->height <= 0) return {};
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    return {screenSize.x / overlay->width * aspect + m_margin + addedMargin,
            screenSize.y / overlay->height + m_margin + addedMargin};
}

std::optional<TutorialHighlightElement::Hole> TutorialHighlightElement::HoleOver(const engine::RectTransform& target,
                                                                                 float addedMargin) const {
    // The centre is the target's pivot and the size is that of its screen rectangle. If either is
    // unavailable there is no hole, and the callers then leave the material's values for it as
    // they were.
    std::optional<engine::Vec2> pivot = tutorial_points::PivotOnScreen(target);
    std::optional<engine::Rect> rect = target.ScreenRect();
    if (!pivot || !rect) return std::nullopt;
    return Hole{ToViewport(*pivot), RadiiFor({rect->width, rect->height}, addedMargin)};
}

std::optional<TutorialHighlightElement::Hole> TutorialHighlightElement::HoleAt(engine::Vec2 position,
                                                                               engine::Vec2 size) const {
    // The size comes in interface units and RadiiFor wants pixels: 100 units at a canvas scale of
    // 1.5 are 150 pixels.
    const float scale = tutorial_points::CanvasScale(*GetNode());
    return Hole{ToViewport(tutorial_points::WorldOnScreen(position, *GetNode())), RadiiFor(size * scale, 0)};
}

// Uses m_mat unchecked, so callers must have passed EnsureInitialized first.
void TutorialHighlightElement::WriteHole(int index, const Hole& hole) {
    m_mat->SetFloat(Param("_PosX", index), hole.centre.x);
    m_mat->SetFloat(Param("_PosY", index), hole.centre.y);
    m_mat->SetFloat(Param("_RadiusX", index), hole.radii.x);
    m_mat->SetFloat(Param("_RadiusY", index), hole.radii.y);
}

// Zero radii are what close a hole, here and in OpenHoles. The centre also goes back to the
// middle, which ResetHighlightElement does not do.
void TutorialHighlightElement::CloseHole(int index) {
    WriteHole(index, {{0.5f, 0.5f}, {0, 0}});
}

// Sets the whole colour, so a highlight made after ChangeBackgroundAlpha(true) brings the dimmed
// backdrop back.
void TutorialHighlightElement::Dim() {
    m_image->color = {0, 0, 0, kDimmedAlpha};
}

void TutorialHighlightElement::ResetHighlightElement() {
    if (!EnsureInitialized()) return;
    for (int i = 0; i < 2; ++i) {
        m_mat->SetFloat(Param("_RadiusX", i), 0);
        m_mat->SetFloat(Param("_RadiusY", i), 0);
    }
    SetCircleActive(firstCircle, false);
    SetCircleActive(secondCircle, false);
}

void TutorialHighlightElement::HighlightElement(engine::Vec2 position, engine::Vec2 size) {
    if (!EnsureInitialized()) return;
    Dim();
    if (std::optional<Hole> hole = HoleAt(position, size)) WriteHole(0, *hole);
    // A previous two-target highlight may have left the second hole open.
    CloseHole(1);
    SetCircleActive(firstCircle, true);
    CopyRectTransform(firstCircle, position, size);
    SetCircleActive(secondCircle, false);
    m_image->SetMaterialDirty();
}

// The added margin widens both the hole and its ring. Without a target nothing changes, not even
// the backdrop's colour.
void TutorialHighlightElement::HighlightElement(const engine::RectTransform* target, float addedMargin) {
    if (!target || !EnsureInitialized()) return;
    Dim();
    if (std::optional<Hole> hole = HoleOver(*target, addedMargin)) WriteHole(0, *hole);
    CloseHole(1);
    SetCircleActive(firstCircle, true);
    CopyRectTransform(firstCircle, *target, addedMargin);
    SetCircleActive(secondCircle, false);
    m_image->SetMaterialDirty();
}

void TutorialHighlightElement::HighlightTwoElements(const engine::RectTransform* first,
                                                    const engine::RectTransform* second) {
    // Both targets are required: with one missing, the previous highlight stays whole instead of
    // being half replaced.
    if (!first || !second || !EnsureInitialized()) return;
    Dim();
    if (std::optional<Hole> hole = HoleOver(*first, 0)) WriteHole(0, *hole);
    if (std::optional<Hole> hole = HoleOver(*second, 0)) WriteHole(1, *hole);
    SetCircleActive(firstCircle, true);
    SetCircleActive(secondCircle, true);
    CopyRectTransform(firstCircle, *first, 0);
    CopyRectTransform(secondCircle, *second, 0);
    m_image->SetMaterialDirty();
}

void TutorialHighlightElement::HighlightTwoElements(engine::Vec2 position, engine::Vec2 size,
                                                    const engine::RectTransform* second) {
    if (!second || !EnsureInitialized()) return;
    Dim();
    // Hole 1 comes from a world position and hole 2 from an interface element, and each ring is
    // fitted by the matching overload of CopyRectTransform.
    if (std::optional<Hole> hole = HoleAt(position, size)) WriteHole(0, *hole);
    if (std::optional<Hole> hole = HoleOver(*second, 0)) WriteHole(1, *hole);
    SetCircleActive(firstCircle, true);
    SetCircleActive(secondCircle, true);
    CopyRectTransform(firstCircle, position, size);
    CopyRectTransform(secondCircle, *second, 0);
    m_image->SetMaterialDirty();
}

void TutorialHighlightElement::HighlightTwoElements(engine::Vec2 first, engine::Vec2 firstSize, engine::Vec2 second,
                                                    engine::Vec2 secondSize) {
    if (!EnsureInitialized()) return;
    Dim();
    if (std::optional<Hole> hole = HoleAt(first, firstSize)) WriteHole(0, *hole);
    if (std::optional<Hole> hole = HoleAt(second, secondSize)) WriteHole(1, *hole);
    SetCircleActive(firstCircle, true);
    SetCircleActive(secondCircle, true);
    CopyRectTransform(firstCircle, first, firstSize);
    CopyRectTransform(secondCircle, second, secondSize);
    m_image->SetMaterialDirty();
}

// Holes and rings are left alone; with alpha 0 they are still set and show again in the backdrop
// once it is dimmed.
void TutorialHighlightElement::ChangeBackgroundAlpha(bool faded) {
    if (!EnsureInitialized()) return;
    m_image->color.a = faded ? 0 : kDimmedAlpha;
}

void TutorialHighlightElement::SetCircleActive(engine::RectTransform* ring, bool active) {
    if (ring) ring->GetNode()->SetActive(active);
}

void TutorialHighlightElement::CopyRectTransform(engine::RectTransform* ring, const engine::RectTransform& target,
                                                 float addedMargin) {
    if (!ring) return;
    std::optional<engine::Vec2> pivot = tutorial_points::PivotOnScreen(target);
    std::optional<engine::Rect> rect = target.ScreenRect();
    if (!pivot || !rect) return;
    const float scale = tutorial_points::CanvasScale(*ring->GetNode());
    // With the default of 80 units, no added margin makes the ring 80 larger than its target, and
    // an added 0.05 makes it 80 + 80 * 0.05 * 20 = 160 larger.
    const float grow = m_marginPixelsCircle + m_marginPixelsCircle * addedMargin * kRingMarginFactor;
    // The ring takes the target's pivot, so that placing it at the pivot's screen point lines up
    // the same point of both rectangles. The pixel size is divided by the canvas scale: 300 pixels
    // at 1.5 are 200 units.
    ring->SetPivot(target.Pivot());
    ring->GetNode()->SetPosition(tutorial_points::OnCanvas(*ring->GetNode(), *pivot));
    ring->SetSizeDelta({rect->width / scale + grow, rect->height / scale + grow});
}

void TutorialHighlightElement::CopyRectTransform(engine::RectTransform* ring, engine::Vec2 position,
                                                 engine::Vec2 size) {
    if (!ring) return;
    // Here the size is in interface units already, so it is not divided by the canvas scale, and
    // the ring keeps its own pivot.
    engine::Vec2 screen = tutorial_points::WorldOnScreen(position, *ring->GetNode());
    ring->GetNode()->SetPosition(tutorial_points::OnCanvas(*ring->GetNode(), screen));
    ring->SetSizeDelta({size.x + m_marginPixelsCircle, size.y + m_marginPixelsCircle});
}

std::vector<TutorialHighlightElement::ScreenHole> TutorialHighlightElement::OpenHoles() const {
    std::vector<ScreenHole> holes;
    if (!m_mat || !GetNode()->ActiveInHierarchy()) return holes;
    engine::Rect view = engine::Screen::ViewRect();
    // Undoes the conversions of ToViewport and RadiiFor from the values the material holds. A
    // radius of 0.228 with scale 1.78 on a view 1920 wide is about 246 pixels. A missing scale
    // counts as 1 to avoid dividing by zero.
    float scaleX = m_mat->GetFloat("_ScaleX");
    if (scaleX <= 0) scaleX = 1;
    for (int i = 0; i < 2; ++i) {
        float rx = m_mat->GetFloat(Param("_RadiusX", i));
        float ry = m_mat->GetFloat(Param("_RadiusY", i));
        // Closed holes are left out, so when only the second is open it is the first entry of the
        // result.
        if (rx <= 0 || ry <= 0) continue;
        engine::Vec2 centre{view.x + m_mat->GetFloat(Param("_PosX", i)) * view.width,
                            view.y + m_mat->GetFloat(Param("_PosY", i)) * view.height};
        holes.push_back({centre, {rx / scaleX * view.width, ry * view.height}});
    }
    return holes;
}

std::vector<TutorialHighlightElement*> TutorialHighlightElement::Shown() {
    // A copy, so reversing it leaves the registration order intact.
    std::vector<TutorialHighlightElement*> shown = Registered();
    std::reverse(shown.begin(), shown.end());
    return shown;
}

TutorialHighlightElement* TutorialHighlightElement::Create(engine::Node* parent, bool blocksPresses) {
    engine::Node* node = parent->AddChild("TutorialHighlight");
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* image = node->AddComponent<engine::Image>();
    image->color = {0, 0, 0, kDimmedAlpha};
    image->raycastTarget = blocksPresses;
    // Each spotlight gets a material of its own; sharing one would make two spotlights share their
    // holes.
    image->SetMaterial(std::make_shared<engine::Material>(engine::kHighlightMaterialName));
    auto* overlay = node->AddComponent<TutorialHighlightElement>();
    overlay->m_image = image;
    // Pointers to the two fields, so that the loop fills firstCircle and secondCircle in turn.
    engine::RectTransform** rings[] = {&overlay->firstCircle, &overlay->secondCircle};
    for (int i = 0; i < 2; ++i) {
        engine::Node* ring = node->AddChild(i == 0 ? "FirstCircle" : "SecondCircle");
        *rings[i] = ring->AddComponent<engine::RectTransform>();
        auto* picture = ring->AddComponent<engine::Image>();
        picture->sprite = "UI/Ring";
        picture->color = {1, 0.86f, 0.35f, 0.6f};
        picture->raycastTarget = false;
        ring->SetActive(false);
    }
    overlay->EnsureInitialized();
    overlay->ResetHighlightElement();
    node->SetActive(false);
    return overlay;
}
