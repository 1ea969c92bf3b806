// The splash chefs and the splash's tree.
#include "core/splash_animation.h"

#include <utility>

#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

// These names are lookup keys into the animation library and must match the names in its data.
constexpr const char* kTimelineClip = "Splash.Timeline";
constexpr const char* kGirlSkeleton = "SplashGirl";
constexpr const char* kBoySkeleton = "SplashBoy";
constexpr const char* kChinAnimation = "ChinChin";
constexpr const char* kIdleAnimation = "Idle";
constexpr engine::Vec2 kChefSize{300, 420};

// A missing skeleton is logged but does not stop the build: the chef keeps its sprite and gets a
// SkeletonAnimation with null data, which is why ChinChin tests skeletonData before using it.
engine::SkeletonAnimation* AddChef(engine::Node* parent, const char* name, const char* sprite, float x,
                                   const engine::AnimationLibrary& animations, const char* skeleton) {
    auto* rect = engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(kChefSize);
    rect->SetAnchoredPosition({x, -80});
    auto* image = rect->GetNode()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto data = animations.Skeleton(skeleton);
    if (!data) {
        std::string line = "Splash chef '";
        line.append(name).append("' built without its skeleton '").append(skeleton).append("'");
        Log::Error(line);
    }
    return rect->GetNode()->AddComponent<engine::SkeletonAnimation>(std::move(data));
}

}  // namespace

// The clink is started by message name, so this string must stay equal to the one the sender uses.
void SplashAnimation::Awake() {
    OnMessage("StartChinChin", [this] { StartChinChin(); });
}

void SplashAnimation::StartChinChin() {
    Log::Info("StartChinChin() en SplashAnimation");
    StartRoutine(ChinChin());
}

// Plays the clink once on both chefs, waits, then loops the idle. The wait is the length of the
// girl's clip alone, so a longer clip on the boy would be cut short. Without the girl, her
// skeleton or the clip, the length stays 0 and the idle follows without a timed pause.
engine::Routine SplashAnimation::ChinChin() {
    PlayOnBoth(chinAnimationName, false);
    float length = 0;
    if (engine::SkeletonAnimation* first = girl.Get(); first && first->skeletonData) {
        if (const engine::AnimationClip* clip = first->skeletonData->FindAnimation(chinAnimationName)) {
            length = clip->length;
        }
    }
    co_await engine::Wait::Seconds(length);
    PlayOnBoth(idleAnimationName, true);
}

// Both animations use track 0, so the idle replaces the clink instead of blending over it. A
// missing chef is skipped and the other still plays.
void SplashAnimation::PlayOnBoth(const std::string& animation, bool loop) {
    for (engine::SkeletonAnimation* chef : {girl.Get(), boy.Get()}) {
        if (chef) chef->SetAnimation(0, animation, loop);
    }
}

// A failure is logged and returned, leaving the caller to decide; BuildSplash copes with missing
// entries, so the splash can still be shown.
bool LoadSplashAnimations(engine::AnimationLibrary& library) {
    if (!library.LoadFile(kSplashAnimationsFile)) {
        std::string line = "The splash's animations in '";
        line.append(kSplashAnimationsFile).append("' could not all be read");
        Log::Error(line);
        return false;
    }
    return true;
}

std::unique_ptr<engine::Node> BuildSplash(const engine::AnimationLibrary& animations) {
    auto root = std::make_unique<engine::Node>("Splash");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* background = root->AddComponent<engine::Image>();
    background->sprite = "Splash/Background";
    background->raycastTarget = false;

    auto* splash = root->AddComponent<SplashAnimation>();
    // The chefs stand at -150 and 150, 300 apart, which equals their width, so their rectangles
    // meet without overlapping.
    splash->girl = AddChef(root.get(), "Girl", "Splash/ChefGirl", -150, animations, kGirlSkeleton);
    splash->boy = AddChef(root.get(), "Boy", "Splash/ChefBoy", 150, animations, kBoySkeleton);
    splash->chinAnimationName = kChinAnimation;
    splash->idleAnimationName = kIdleAnimation;

    // The timeline plays each time the splash is shown and cues the clink.
    auto* timeline = root->AddComponent<engine::AnimationPlayer>();
    // Without the clip the splash is still built, but nothing on this timeline will cue the clink.
    if (auto clip = animations.Clip(kTimelineClip)) {
        timeline->AddClip(std::move(clip));
        timeline->SetDefaultClip(kTimelineClip);
    } else {
        std::string line = "Splash built without its timeline clip '";
        line.append(kTimelineClip).append("'");
        Log::Error(line);
    }
    return root;
}

// The lambda shares ownership of the library, keeping it alive while the template is registered. A
// null library is replaced by one empty static instance, so building still yields a tree, with the
// gaps logged.
void RegisterSplashTemplate(std::shared_ptr<const engine::AnimationLibrary> animations) {
    engine::Resources::RegisterTemplate(kSplashTemplate, [animations] {
        static const engine::AnimationLibrary none;
        return BuildSplash(animations ? *animations : none);
    });
}
