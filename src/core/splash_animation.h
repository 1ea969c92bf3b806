#pragma once
// The splash screen's two chefs: on the splash timeline's cue both clink glasses in a one-shot animation and then
// fall into their looping idle. The splash's tree (built in code from the splash's animation content) carries the
// timeline that gives the cue.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class AnimationLibrary;
class Node;
class SkeletonAnimation;
}  // namespace engine

// Content file of the splash's timeline clip and the chefs' skeletons, under the content folder.
inline constexpr const char* kSplashAnimationsFile = "animation/splash.json";
// The template path RegisterSplashTemplate names.
inline constexpr const char* kSplashTemplate = "UI/Init/Splash";

class SplashAnimation : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::SkeletonAnimation> girl;
    engine::Ref<engine::SkeletonAnimation> boy;
    std::string chinAnimationName;
    std::string idleAnimationName;

    // Both chefs play the one-shot from its start and, once it has lasted as long as the girl's data says (game
    // time), loop the idle. Each call waits on its own: a second call restarts the one-shot, and each call ends
    // in the idle.
    void StartChinChin();

protected:
    // Answers the timeline's "StartChinChin".
    void Awake() override;

private:
    engine::Routine ChinChin();
    void PlayOnBoth(const std::string& animation, bool loop);
};

// Reads the splash's animation content into the library; false, with an error line, when it is missing or broken.
bool LoadSplashAnimations(engine::AnimationLibrary& library);
// A detached splash: the background, the two chefs and the timeline whose clip cues StartChinChin each time the
// splash is shown. Missing animation content gives chefs that cannot play (logged).
std::unique_ptr<engine::Node> BuildSplash(const engine::AnimationLibrary& animations);
// Names the builder as kSplashTemplate for Resources::Instantiate.
void RegisterSplashTemplate(std::shared_ptr<const engine::AnimationLibrary> animations);
