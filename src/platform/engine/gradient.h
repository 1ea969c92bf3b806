#pragma once
// A colour ramp that code evaluates at a fraction 0..1 (timer fills, patience bars): colour keys and alpha keys
// blended linearly, each holding its end key's value outside its range.

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/math.h"

namespace engine {

struct GradientColorKey {
    Color color;  // its alpha is not used
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    // Opaque white throughout.
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    Color Evaluate(float time) const;
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }

    // {"colorKeys": [{"time": 0, "color": [r, g, b]}], "alphaKeys": [{"time": 0, "alpha": 1}]}, components 0..1;
    // nothing, with an error line, when malformed.
    static std::optional<Gradient> FromJson(const nlohmann::json& json, std::string_view source);

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

}  // namespace engine
