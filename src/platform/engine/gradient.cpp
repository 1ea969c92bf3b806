/*
 * Turns a fraction into a colour by sampling two independent key lists, one for colour and one for
 * alpha, and joining the results. The constructor and the JSON reader both go through SetKeys,
 * which sorts each list by time, and Evaluate depends on that order for its binary search. Either
 * list may be empty: colour then reads as white and alpha as 1.
 */
#include "platform/engine/gradient.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/device/log.h"

namespace engine {

namespace {

// The blend of the two keys around t (by time), or the nearest end key; fallback without keys.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The returns above leave t strictly between the first and last times, so the first key later
    // than t is neither begin nor end and next - 1 is valid. With alpha 0 at 0.2 and 1 at 0.6, t =
    // 0.3 gives s = 0.1 / 0.4 = 0.25 and alpha 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    float s = span > 0 ? (t - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * s;
}

// Supplies the arithmetic Sample needs, which Color lacks, and keeps a colour key's alpha out of
// the blend.
struct Rgb {
    float r, g, b;
    friend Rgb operator+(Rgb x, Rgb y) { return {x.r + y.r, x.g + y.g, x.b + y.b}; }
    friend Rgb operator-(Rgb x, Rgb y) { return {x.r - y.r, x.g - y.g, x.b - y.b}; }
    friend Rgb operator*(Rgb x, float s) { return {x.r * s, x.g * s, x.b * s}; }
};

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    SetKeys(std::move(c), std::move(a));
}

void Gradient::SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    colorKeys = std::move(c);
    alphaKeys = std::move(a);
    // Stable, so keys with equal times keep the order given. Two inner keys at 0.5 make a hard
    // step: the blend runs up to the first, and from 0.5 on starts at the second.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& x, auto& y) { return x.time < y.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& x, auto& y) { return x.time < y.time; });
}

Color Gradient::Evaluate(float time) const {
    float t = Clamp01(time);
    Rgb rgb = Sample(colorKeys, t, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
    });
    float alpha = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

std::optional<Gradient> Gradient::FromJson(const nlohmann::json& json, std::string_view source) {
    auto fail = [&](const char* why) {
        Log::Error("Gradient in " + std::string(source) + ": " + why);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("not an object");
    // Empty when the key is not an object or its time is not a number; a set result therefore also
    // tells the loops below that k can be searched by name.
    auto time = [](const nlohmann::json& k) -> std::optional<float> {
        auto it = k.is_object() ? k.find("time") : k.end();
        if (it == k.end() || !it->is_number()) return std::nullopt;
        return it->get<float>();
    };
    std::vector<GradientColorKey> colours;
    if (auto it = json.find("colorKeys"); it != json.end()) {
        if (!it->is_array()) return fail("colorKeys is not a list");
        for (const auto& k : *it) {
            auto t = time(k);
            auto c = t ? k.find("color") : k.end();
            // One bad key rejects the whole gradient. A fourth colour component is accepted if it
            // is a number, but dropped, since the key is stored with alpha 1.
            if (!t || c == k.end() || !c->is_array() || c->size() < 3 || c->size() > 4 ||
                !std::all_of(c->begin(), c->end(), [](const nlohmann::json& v) { return v.is_number(); }))
                return fail("a colour key needs a time and a colour of three numbers");
            colours.push_back({Color{(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), 1}, *t});
        }
    }
    std::vector<GradientAlphaKey> alphas;
    if (auto it = json.find("alphaKeys"); it != json.end()) {
        if (!it->is_array()) return fail("alphaKeys is not a list");
        for (const auto& k : *it) {
            auto t = time(k);
            auto a = t ? k.find("alpha") : k.end();
            if (!t || a == k.end() || !a->is_number()) return fail("an alpha key needs a time and an alpha");
            alphas.push_back({a->get<float>(), *t});
        }
    }
    return Gradient(std::move(colours), std::move(alphas));
}

}  // namespace engine
