#pragma once
// The tappable area of a world object (stations, plates, customers), seen through the main camera:
// a box or a circle in the node's local units, around the node's position plus an offset. Where
// areas overlap, the higher sorting order wins, then the one nearer the camera (smaller z), then the
// later enabled one.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class HitArea2D : public Component {
public:
    enum class Shape { Box, Circle };

    Shape shape = Shape::Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    Vec2 offset;
    int sortingOrder = 0;

    bool Contains(Vec3 world) const;
    // The enabled area on top at a world point; null when none is there.
    static HitArea2D* TopAt(Vec3 world);

protected:
    // Enabled areas are listed for hit tests.
    void OnEnable() override;
    void OnDisable() override;

private:
    long enableSerial = 0;
};

}  // namespace engine
