/*
 * Stores keys in time order and computes the curve's value between them. The constructor, both
 * factories and FromJson add their keys through AddKey, which keeps the order and lets no two keys
 * share a time. Evaluate depends on both: it finds the neighbouring keys by binary search and
 * divides by the time between them.
 */
#include "platform/engine/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/device/log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> list) {
    for (const auto& k : list) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // From (0, 0) to (2, 6) the slope is 3, and with it on both sides the cubic becomes a straight
    // line. Equal times would divide by zero; they take slope 0, and AddKey then keeps only the
    // end key.
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Finds the first key that is not earlier than the new one: either the key to replace or the
    // place to insert before.
    auto at =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) {
        *at = key;
    } else {
        keys.insert(at, key);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // NaN has to be caught here: it fails every comparison, so the search below would return the
    // end of the list and next would point at no key.
    if (std::isnan(time) || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two range checks above leave a key on either side of time. At exactly a key's time that
    // key becomes a, so s is 0 and its own value results.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // An infinite tangent multiplied by a zero weight would give NaN, so a step is answered before
    // the weights are used.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes over time while s runs from 0 to 1, hence the factor span. Keys (0, 0)
    // and (2, 4) with tangents 2 give at time 1: 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json, std::string_view source) {
    const nlohmann::json* list = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        list = it == json.end() ? nullptr : &*it;
    }
    if (!list || !list->is_array()) {
        Log::Error("Animation curve in " + std::string(source) + " has no list of keys");
        return std::nullopt;
    }
    AnimationCurve curve;
    for (const auto& k : *list) {
        // Empty means the key is refused: a required number is missing, or a field is present but
        // not a number. A tangent of the wrong type therefore rejects the whole curve, while an
        // absent one takes the fallback.
        auto number = [&](const char* key, float fallback, bool required) -> std::optional<float> {
            auto it = k.find(key);
            if (it == k.end()) return required ? std::nullopt : std::optional<float>(fallback);
            return it->is_number() ? std::optional<float>(it->get<float>()) : std::nullopt;
        };
        if (!k.is_object()) {
            Log::Error("Animation curve in " + std::string(source) + " has a key that is not an object");
            return std::nullopt;
        }
        auto time = number("time", 0, true);
        auto value = number("value", 0, true);
        auto in = number("inTangent", 0, false);
        auto out = number("outTangent", 0, false);
        if (!time || !value || !in || !out) {
            Log::Error("Animation curve in " + std::string(source) + " has a key without a numeric time and value");
            return std::nullopt;
        }
        curve.AddKey({*time, *value, *in, *out});
    }
    return curve;
}

}  // namespace engine
