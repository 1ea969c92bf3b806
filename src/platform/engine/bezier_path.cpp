/*
 * Lets callers move along a cubic Bézier path by distance travelled instead of by the curve's own
 * parameter, which does not advance evenly. SetAnchors builds control points and hands them to
 * SetPoints, which checks the count and has Measure rebuild the table of cumulative lengths. A
 * query turns path time into a distance (DistanceAt), the distance into a segment and parameter
 * (Locate), and evaluates the curve there. That work is in local space; the node's transform is
 * applied last. The table must always match the points, so points change only through SetPoints.
 */
#include "platform/engine/bezier_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace engine {

namespace {

Vec3 Normalized(Vec3 v) {
    float length = v.Length();
    // A vector too short to have a direction becomes zero instead of being divided by almost
    // nothing.
    return length > 1e-6f ? v * (1 / length) : Vec3();
}

Vec3 Cubic(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u) {
    float v = 1 - u;
    return a * (v * v * v) + b * (3 * v * v * u) + c * (3 * v * u * u) + d * (u * u * u);
}

Vec3 CubicSlope(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u) {
    float v = 1 - u;
    return (b - a) * (3 * v * v) + (c - b) * (6 * v * u) + (d - c) * (3 * u * u);
}

}  // namespace

void BezierPath::SetPoints(std::vector<Vec3> list, bool isClosed) {
    size_t n = list.size();
    // For example, 7 points make an open path of 2 segments, while a closed one of 2 segments has
    // 6, because the first anchor also serves as the end.
    bool valid = isClosed ? (n >= 3 && n % 3 == 0) : (n >= 4 && n % 3 == 1);
    if (!valid) {
        Log::Warning("Bezier path on '" + (GetNode() ? GetNode()->Path() : std::string("?")) + "' got " +
                     std::to_string(n) + " points, which make no whole segments; the path is empty");
        list.clear();
    }
    points = std::move(list);
    closed = isClosed && !points.empty();
    Measure();
}

void BezierPath::SetAnchors(const std::vector<Vec3>& anchors, bool isClosed) {
    size_t n = anchors.size();
    if (n < 2) {
        SetPoints({}, isClosed);
        return;
    }
    const long count = static_cast<long>(n);
    // Wraps the index in both directions: with 4 anchors, -1 gives 3 and 4 gives 0. The added
    // count is needed because % keeps the sign of a negative number.
    auto anchor = [&](long i) { return anchors[static_cast<size_t>((i % count + count) % count)]; };
    auto tangent = [&](long i) {
        if (!isClosed && i == 0) return Normalized(anchors[1] - anchors[0]);
        if (!isClosed && i == count - 1) return Normalized(anchors[n - 1] - anchors[n - 2]);
        // The direction runs parallel to the line between the two neighbours, so the curve passes
        // through the anchor without a kink. In a closed path of two anchors both neighbours are
        // the same point, so the tangent is zero and the segments are straight.
        return Normalized(anchor(i + 1) - anchor(i - 1));
    };
    std::vector<Vec3> list;
    long segments = isClosed ? count : count - 1;
    for (long i = 0; i < segments; ++i) {
        Vec3 a = anchor(i);
        Vec3 b = anchor(i + 1);
        float third = (b - a).Length() / 3;
        // Each segment adds its start and two controls; its end is the next segment's start. Only
        // an open path needs the last anchor added afterwards.
        list.push_back(a);
        list.push_back(a + tangent(i) * third);
        list.push_back(b - tangent((i + 1) % count) * third);
    }
    if (!isClosed) list.push_back(anchors.back());
    SetPoints(std::move(list), isClosed);
}

int BezierPath::SegmentCount() const {
    if (points.empty()) return 0;
    return static_cast<int>(closed ? points.size() / 3 : (points.size() - 1) / 3);
}

int BezierPath::AnchorCount() const {
    return points.empty() ? 0 : SegmentCount() + (closed ? 0 : 1);
}

Vec3 BezierPath::LocalPoint(int segment, float u) const {
    size_t i = static_cast<size_t>(segment) * 3;
    // The wrap matters only for the last segment of a closed path: with 6 points, segment 1 starts
    // at 3 and ends at 6 % 6 = 0.
    const Vec3& end = points[(i + 3) % points.size()];
    return Cubic(points[i], points[i + 1], points[i + 2], end, u);
}

Vec3 BezierPath::LocalTangent(int segment, float u) const {
    size_t i = static_cast<size_t>(segment) * 3;
    const Vec3& end = points[(i + 3) % points.size()];
    Vec3 slope = CubicSlope(points[i], points[i + 1], points[i + 2], end, u);
    // The slope is not normalized, so only its direction is of use to callers.
    if (slope.Length() > 1e-6f) return slope;
    // A control point on its anchor: take the chord around u instead.
    float a = std::max(0.0f, u - 0.01f);
    float b = std::min(1.0f, u + 0.01f);
    return LocalPoint(segment, b) - LocalPoint(segment, a);
}

void BezierPath::Measure() {
    distances.clear();
    int segments = SegmentCount();
    if (segments == 0) return;
    distances.push_back(0);
    Vec3 previous = points[0];
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            Vec3 p = LocalPoint(s, static_cast<float>(k) / kSamplesPerSegment);
            // Adds up straight chords between samples. Sample s * 64 + k belongs to segment s at k
            // / 64, and Locate and PathTimeOfAnchor rely on that numbering.
            distances.push_back(distances.back() + (p - previous).Length());
            previous = p;
        }
    }
}

// Needs a measured path: with an empty table, size() - 2 would wrap around. Both callers return
// early in that case.
void BezierPath::Locate(float distance, int& segment, float& u) const {
    auto it = std::upper_bound(distances.begin(), distances.end(), distance);
    size_t j = it == distances.begin() ? 0 : static_cast<size_t>(it - distances.begin()) - 1;
    // At the full length the search lands on the last sample, which has no following one; stepping
    // back one interval gives f = 1 instead.
    j = std::min(j, distances.size() - 2);
    float span = distances[j + 1] - distances[j];
    float f = span > 0 ? std::clamp((distance - distances[j]) / span, 0.0f, 1.0f) : 0.0f;
    float sample = static_cast<float>(j) + f;
    // With 2 segments, sample 96.5 is segment 1 at 32.5 / 64, about 0.51. The end, sample 128,
    // would give segment 2, so it is held to segment 1 and u becomes 1.
    segment = std::min(static_cast<int>(sample / kSamplesPerSegment), SegmentCount() - 1);
    u = std::clamp((sample - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment, 0.0f, 1.0f);
}

float BezierPath::DistanceAt(float time, EndOfPath end) const {
    float t = time;
    // Exactly 1 is left alone, so a looping path still reaches its end there instead of jumping to
    // the start.
    if (t < 0 || t > 1) {
        switch (end) {
            case EndOfPath::Loop:
                // 1.25 becomes 0.25, and -0.25 becomes 0.75, since floor rounds down.
                t -= std::floor(t);
                break;
            case EndOfPath::Stop:
                t = std::clamp(t, 0.0f, 1.0f);
                break;
            case EndOfPath::Reverse:
                // Folds time into a there-and-back trip of length 2: 1.25 becomes 0.75 on the way
                // back, and 2.5 becomes 0.5 going forward again.
                t = std::fmod(std::fabs(t), 2.0f);
                if (t > 1) t = 2 - t;
                break;
        }
    }
    return t * Length();
}

Vec3 BezierPath::AnchorPoint(int index) const {
    if (index < 0 || index >= AnchorCount()) {
        Log::Warning("Bezier path on '" + (GetNode() ? GetNode()->Path() : std::string("?")) + "' has no anchor " +
                     std::to_string(index));
        return GetNode() ? GetNode()->Position() : Vec3();
    }
    Vec3 local = points[static_cast<size_t>(index) * 3 % points.size()];
    return GetNode() ? GetNode()->TransformPoint(local) : local;
}

float BezierPath::PathTimeOfAnchor(int index) const {
    if (index < 0 || index >= AnchorCount() || Length() <= 0) return 0;
    // Anchors sit on segment boundaries, so the table gives their distance directly; in a path of
    // two equally long segments, anchor 1 is at 0.5.
    return distances[static_cast<size_t>(index) * kSamplesPerSegment] / Length();
}

Vec3 BezierPath::PointAtTime(float time, EndOfPath end) const {
    if (distances.empty()) return GetNode() ? GetNode()->Position() : Vec3();
    int segment = 0;
    float u = 0;
    Locate(DistanceAt(time, end), segment, u);
    Vec3 local = LocalPoint(segment, u);
    return GetNode() ? GetNode()->TransformPoint(local) : local;
}

float BezierPath::RotationAtTime(float time, EndOfPath end) const {
    if (distances.empty()) return GetNode() ? GetNode()->Rotation() : 0.0f;
    int segment = 0;
    float u = 0;
    Locate(DistanceAt(time, end), segment, u);
    Vec3 direction = LocalTangent(segment, u);
    // The angle is measured in local space, so the node's own rotation is added to give the world
    // angle.
    float degrees = std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>;
    return degrees + (GetNode() ? GetNode()->Rotation() : 0.0f);
}

}  // namespace engine
