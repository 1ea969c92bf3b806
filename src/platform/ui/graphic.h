#pragma once
// What images and texts share: a colour, a material and whether the element catches pointer hits.
// A graphic is drawn and hit within its node's RectTransform; an element that is transparent still
// catches hits (only a canvas group that does not block raycasts lets them through).

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/material.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The material set on this graphic; null while it draws with the default look.
    Material* GetMaterial() const { return material.get(); }
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    // Null puts the default look back.
    void SetMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
    // Parameters are read at every draw, so nothing needs marking; kept for callers that mark anyway.
    void SetMaterialDirty() {}

private:
    std::shared_ptr<Material> material;
};

}  // namespace engine
