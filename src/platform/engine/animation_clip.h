#pragma once
// A clip of authored animation as the headless engine knows it: name, length, loop flag and the events it calls
// on the animated node (Node::SendMessage) at given times. The pictures a clip would move are not modelled.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AnimationEvent {
    float time = 0;       // seconds from the clip's start, within 0..length
    std::string message;  // the operation called on the animated node
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time (stable)

    AnimationClip() = default;
    // Negative lengths become 0; events are sorted and kept within 0..length.
    AnimationClip(std::string name, float length, bool loop = false, std::vector<AnimationEvent> events = {});

    // {"name": "TimerOut", "length": 0.5, "loop": false, "events": [{"time": 0.5, "message": "TimerDisable"}]};
    // null with an error line naming source when malformed.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& json, std::string_view source);
};

}  // namespace engine
