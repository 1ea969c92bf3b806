#pragma once
// The clock of one playing clip, shared by the animator, the single-clip player and the skeleton stand-in so that
// all three fire events on the same frames (the rule is written out in animator.h).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation_clip.h"

namespace engine {

class ClipPlayback {
public:
    // Starts clip (null: a still state of length 0) at startTime seconds; the next Advance is the first.
    void Start(std::shared_ptr<const AnimationClip> clip, bool loop, double startTime = 0);
    void Clear();

    struct Step {
        std::vector<std::string> events;  // messages crossed, in time order
        int completions = 0;              // times the end was reached: once, or once per loop
    };
    // Advances by dt seconds (negative counts as 0). The first advance after Start also fires the events at the
    // start time itself; later ones fire those after the previous time, up to and including the new time.
    Step Advance(double dt) {
        // Most frames of a playing clip reach no event, end or loop: only the time moves.
        if (active && !fresh) {
            const double to = time + (dt > 0 ? dt : 0.0);
            if (to + kEpsilon < quietUntil) {
                time = to;
                if (loop) wrapsTime = to;  // still in loop wrapsAtTime
                return {};
            }
        }
        return AdvanceCrossing(dt);
    }

    bool Active() const { return active; }
    const AnimationClip* Clip() const { return clip.get(); }
    const std::shared_ptr<const AnimationClip>& ClipShared() const { return clip; }
    bool Loop() const { return loop; }
    float Length() const { return clip ? clip->length : 0.0f; }
    // Seconds since the start (grows through loops; a non-looping clip stops at its length).
    double Time() const { return time; }
    // Time over length: past 1 after loops; 1 for a zero-length clip.
    double NormalizedTime() const;
    // A non-looping clip has reached its end.
    bool Finished() const { return active && !loop && !fresh && time + kEpsilon >= Length(); }
    // Past its end exactly: advancing would change nothing and send nothing.
    bool AtRest() const { return active && !loop && !fresh && time >= Length(); }
    // Changes at every Start, so a caller notices that an event handler restarted the clip.
    uint64_t Generation() const { return generation; }

    // Times are sums of frame steps; marks this close count as reached.
    static constexpr double kEpsilon = 1e-6;

private:
    Step AdvanceCrossing(double dt);
    // Below the first time at which a later step could cross an event, the end or a loop's end.
    void FindQuietUntil(double to, long wrapsTo);

    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
    bool active = false;
    bool fresh = true;
    double time = 0;
    uint64_t generation = 0;
    // The loop count at the time and length of the last step's end, which the next step starts from: a division
    // and a floor fewer for every looping clip every frame.
    double wrapsTime = -1;
    double wrapsLength = 0;
    long wrapsAtTime = 0;
    // A step ending below this (its end plus kEpsilon) crosses nothing; kept once the clip has advanced.
    double quietUntil = -std::numeric_limits<double>::infinity();
};

class Component;

// Sends each message to owner's node (Node::SendMessage), warning when nothing answers. Stops early when the owner
// is destroyed or no longer active and enabled, or when a handler restarted the playback (its generation changed).
void SendClipEvents(Component* owner, const ClipPlayback* playback, uint64_t generation,
                    const std::vector<std::string>& messages, const std::string& clipName);

}  // namespace engine
