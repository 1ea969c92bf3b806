// The shared helpers that need no template.
#include "data/util/vrel_utils.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/engine/scene_manager.h"

namespace vrel_detail {

// The limit does not depend on the element type, so the int version serves for all. 30 elements
// pass and 31 are refused.
bool PowerSetFits(size_t elements) {
    if (elements <= PowerSet<int>::kMaxElements) return true;
    Log::Error("VREL GetPowerSet: a list of " + std::to_string(elements) + " elements is over the limit of " +
               std::to_string(PowerSet<int>::kMaxElements) + ", no subsets");
    return false;
}

}  // namespace vrel_detail

// Shows the largest positive unit and the one below it, even when that is zero: 1 day and 50
// minutes gives "1 d : 0 h", with the minutes dropped.
std::string VrelUtils::TimeSpanToString(TimeSpan span) {
    if (span.Days() > 0) return std::to_string(span.Days()) + " d : " + std::to_string(span.Hours()) + " h";
    if (span.Hours() > 0) return std::to_string(span.Hours()) + " h : " + std::to_string(span.Minutes()) + " m";
    return std::to_string(span.Minutes()) + " m : " + std::to_string(span.Seconds()) + " s";
}

std::vector<std::string> VrelUtils::GetAllScenes() {
    std::vector<std::string> names;
    for (const std::string& path : engine::SceneManager::BuildList()) {
        // Accepts both kinds of slash; a path without a folder is taken whole.
        size_t folderEnd = path.find_last_of("/\\");
        std::string name = folderEnd == std::string::npos ? path : path.substr(folderEnd + 1);
        // Only the last extension goes, so "a.b.unity" becomes "a.b". A dot in first place is
        // kept, as cutting there would leave an empty name.
        if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
        names.push_back(std::move(name));
    }
    return names;
}

// Interpolates from a to b and from b to c, then between those two points. For t 0.5 with a (0,0),
// b (4,0) and c (4,4) they are (2,0) and (4,2), and the result is (3,1).
engine::Vec2 VrelUtils::Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    t = engine::Clamp01(t);
    // Per coordinate, in this order, so that flights land on the same pixels everywhere.
    float p0x = a.x + t * (b.x - a.x);
    float p0y = a.y + t * (b.y - a.y);
    float p1x = b.x + t * (c.x - b.x);
    float p1y = b.y + t * (c.y - b.y);
    return {p0x + t * (p1x - p0x), p0y + t * (p1y - p0y)};
}

// This control point makes the curve leave a horizontally and reach c vertically.
engine::Vec2 VrelUtils::Bezier(float t, engine::Vec2 a, engine::Vec2 c) {
    return Bezier(t, a, {c.x, a.y}, c);
}

std::string VrelUtils::LanguageToISO639(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Japanese:
            return "ja";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Spanish:
            return "es";
        default:
            return "en";
    }
}

// Drops the time of day before adding the day, so month and year ends carry over: 31 January 18:30
// gives 1 February 00:00. An exact midnight moves on a full day.
DateTime VrelUtils::GetNextDay(DateTime date) {
    return DateTime(date.Year(), date.Month(), date.Day(), 0, 0, 0).AddDays(1);
}

// Keeps length and order, so flag i stays at index i; an empty list gives an empty one.
std::vector<int> VrelUtils::BoolArrayToInt(const std::vector<bool>& flags) {
    std::vector<int> values(flags.size());
    std::transform(flags.begin(), flags.end(), values.begin(), [](bool flag) { return BoolToInt(flag); });
    return values;
}

// Going there and back normalizes: 0 and 2 become false and true, which BoolArrayToInt writes as 0
// and 1.
std::vector<bool> VrelUtils::IntArrayToBool(const std::vector<int>& values) {
    std::vector<bool> flags(values.size());
    std::transform(values.begin(), values.end(), flags.begin(), [](int value) { return IntToBool(value); });
    return flags;
}
