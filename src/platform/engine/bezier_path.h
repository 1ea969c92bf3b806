#pragma once
// A cubic Bézier path laid out in its node's local space (the event maps' roads, which trucks drive along):
// anchors joined by segments of two control points each, open or closed. Path time runs from 0 at the first anchor
// to 1 at the end, in proportion to the length travelled; points and rotations come back in world space.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// What a path time outside 0..1 means.
enum class EndOfPath { Loop, Stop, Reverse };

class BezierPath : public Component {
public:
    BezierPath() = default;
    explicit BezierPath(std::vector<Vec3> points, bool closed = false) { SetPoints(std::move(points), closed); }

    // anchor, control, control, anchor, ...: 3n + 1 points for an open path of n segments, 3n for a closed one
    // (its last segment returns to the first anchor). Another count logs a warning and empties the path.
    void SetPoints(std::vector<Vec3> points, bool closed = false);
    // A smooth path through the anchors, its control points a third of the way to the neighbours.
    void SetAnchors(const std::vector<Vec3>& anchors, bool closed = false);
    const std::vector<Vec3>& Points() const { return points; }
    bool Closed() const { return closed; }

    int AnchorCount() const;
    // World position of an anchor; the node's position (with a warning) when out of range.
    Vec3 AnchorPoint(int index) const;
    // The path time at which the anchor stands (1 for the closing return to anchor 0 is not an anchor).
    float PathTimeOfAnchor(int index) const;
    Vec3 PointAtTime(float time, EndOfPath end = EndOfPath::Loop) const;
    // Direction of travel at that time, in degrees about z (0 along +x, 90 along +y).
    float RotationAtTime(float time, EndOfPath end = EndOfPath::Loop) const;
    // In the node's local units.
    float Length() const { return distances.empty() ? 0.0f : distances.back(); }

private:
    static constexpr int kSamplesPerSegment = 64;

    int SegmentCount() const;
    void Measure();
    // Segment and parameter 0..1 at the distance along the path.
    void Locate(float distance, int& segment, float& u) const;
    float DistanceAt(float time, EndOfPath end) const;
    Vec3 LocalPoint(int segment, float u) const;
    Vec3 LocalTangent(int segment, float u) const;

    std::vector<Vec3> points;
    bool closed = false;
    std::vector<float> distances;  // cumulative length at each sample
};

}  // namespace engine
