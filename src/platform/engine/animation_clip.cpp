/*
 * Turns clip data, given directly or read from JSON, into a clip whose events are in time order
 * and lie inside it. FromJson checks the shape of the data and gives up at the first fault, so a
 * half-read clip never comes out. It then passes the values to the constructor, which does the
 * clamping and sorting, so clips built in code are treated the same way.
 */
#include "platform/engine/animation_clip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/device/log.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events)
    : name(std::move(name)), length(length > 0 ? length : 0), loop(loop), events(std::move(events)) {
    // The parameters hide the members of the same name and events has been moved from, hence
    // this->. Clamping comes before sorting so that events pushed to the same end keep their
    // listed order: in a clip of 0.5, events at 0.7 and 0.6 both become 0.5 and the first listed
    // stays first.
    for (auto& e : this->events) e.time = std::clamp(e.time, 0.0f, this->length);
    std::stable_sort(this->events.begin(), this->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string_view source) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const AnimationClip> {
        Log::Error("Animation clip in " + std::string(source) + " skipped: " + why);
        return nullptr;
    };
    if (!json.is_object()) return fail("not an object");
    auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) return fail("no name");
    // Read once: adding a literal to a fresh temporary each time is what g++ 12 at -O3 takes for an overlapping copy.
    const std::string clipName = name->get<std::string>();
    auto length = json.find("length");
    if (length == json.end() || !length->is_number() || length->get<double>() < 0)
        return fail("'" + clipName + "' has no valid length");
    bool loop = false;
    if (auto it = json.find("loop"); it != json.end()) {
        if (!it->is_boolean()) return fail("'" + clipName + "' has a loop flag that is not a bool");
        loop = it->get<bool>();
    }
    std::vector<AnimationEvent> events;
    // A clip without events is fine, but one malformed event rejects the whole clip.
    if (auto it = json.find("events"); it != json.end()) {
        if (!it->is_array()) return fail("'" + clipName + "' has events that are not a list");
        for (const auto& e : *it) {
            // For an entry that is no object, e.end() is just a placeholder; the check below tests
            // is_object first and so never reads through it.
            auto time = e.is_object() ? e.find("time") : e.end();
            auto message = e.is_object() ? e.find("message") : e.end();
            if (!e.is_object() || time == e.end() || !time->is_number() || message == e.end() ||
                !message->is_string() || message->get<std::string>().empty())
                return fail("'" + clipName + "' has an event without time or message");
            events.push_back({time->get<float>(), message->get<std::string>()});
        }
    }
    float len = length->get<float>();
    // Only warns; the times are changed in the constructor. Comparing with len as a float uses the
    // same values that the constructor will clamp by.
    for (const auto& e : events) {
        if (e.time < 0 || e.time > len)
            Log::Warning("Animation clip '" + clipName + "' in " + std::string(source) + ": event '" + e.message +
                         "' lies outside the clip and moves to its nearest end");
    }
    return std::make_shared<AnimationClip>(clipName, len, loop, std::move(events));
}

}  // namespace engine
