#pragma once
// The tutorial spotlight: a full-screen dimming image whose material leaves up to two elliptical holes clear,
// so that one or two targets (an interface element or a point of the kitchen) stand out. Two optional rings can
// be fitted around the holes. Its users show and hide its object; these operations only set the image's colour,
// the material's hole parameters and the rings.

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Image;
class Material;
class Node;
class RectTransform;
}  // namespace engine

class TutorialHighlightElement : public engine::Component {
public:
    // One hole as the screen shows it: centre and radii in screen pixels.
    struct ScreenHole {
        engine::Vec2 centre;
        engine::Vec2 radii;
    };

    engine::RectTransform* firstCircle = nullptr;
    engine::RectTransform* secondCircle = nullptr;
    // The full-screen image; the node's own image when not set.
    engine::Image* m_image = nullptr;
    // Added to both radii of every hole, in the material's units (the screen's height).
    float m_margin = 0.05f;
    // Added to a ring's width and height, in interface units.
    float m_marginPixelsCircle = 80;

    // Whether the image and its material are there; every operation below is skipped without them.
    bool EnsureInitialized();
    // Closes both holes and hides both rings; the colour and the centres stay.
    void ResetHighlightElement();
    // One hole at a kitchen world position (a canvas position where no camera is), size in interface units.
    void HighlightElement(engine::Vec2 position, engine::Vec2 size);
    void HighlightElement(const engine::RectTransform* target, float addedMargin = 0);
    void HighlightTwoElements(const engine::RectTransform* first, const engine::RectTransform* second);
    void HighlightTwoElements(engine::Vec2 position, engine::Vec2 size, const engine::RectTransform* second);
    // Two holes at kitchen world positions (the kitchen's bin has no interface rectangle).
    void HighlightTwoElements(engine::Vec2 first, engine::Vec2 firstSize, engine::Vec2 second, engine::Vec2 secondSize);
    // Clear backdrop (alpha 0) when faded, else dimmed (alpha 0.5).
    void ChangeBackgroundAlpha(bool faded);
    void SetScreenScale();
    static void SetCircleActive(engine::RectTransform* ring, bool active);

    engine::Material* GetMaterial() const { return m_mat; }
    // The open holes, hole 1 first, as they are drawn now; empty while the object is hidden.
    std::vector<ScreenHole> OpenHoles() const;
    // Every spotlight shown in the loaded scenes, the one drawn last first.
    static std::vector<TutorialHighlightElement*> Shown();

    // Builds a spotlight covering the whole canvas of parent, with its material and two rings; hidden. It lets
    // presses through unless blocksPresses.
    static TutorialHighlightElement* Create(engine::Node* parent, bool blocksPresses);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Hole {
        engine::Vec2 centre;  // viewport point
        engine::Vec2 radii;
    };
    std::optional<Hole> HoleOver(const engine::RectTransform& target, float addedMargin) const;
    std::optional<Hole> HoleAt(engine::Vec2 position, engine::Vec2 size) const;
    void WriteHole(int index, const Hole& hole);
    void CloseHole(int index);
    void Dim();
    void CopyRectTransform(engine::RectTransform* ring, const engine::RectTransform& target, float addedMargin);
    void CopyRectTransform(engine::RectTransform* ring, engine::Vec2 position, engine::Vec2 size);
    engine::Vec2 RadiiFor(engine::Vec2 screenSize, float addedMargin) const;

    engine::Material* m_mat = nullptr;
};
