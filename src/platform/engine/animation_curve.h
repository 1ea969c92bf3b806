#pragma once
// A designer curve that code evaluates at a time (flight paths, snaps, fades): keys with values and tangents,
// cubic Hermite interpolation between neighbouring keys, and the end keys' values outside their range.

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it; infinite: hold this value until the next key (a step)
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of two at the same time the later one stays.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys, and one that starts and ends flat.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 without keys.
    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }

    // {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]} or just the list of keys;
    // tangents default to 0. Nothing, with an error line, when malformed.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string_view source);

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
