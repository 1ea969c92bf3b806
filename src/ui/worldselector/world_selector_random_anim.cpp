// The selection scene's occasional decoration.
#include "ui/worldselector/world_selector_random_anim.h"

#include "platform/engine/animation_clip.h"
#include "platform/engine/node.h"

void WorldSelectorRandomAnim::Start() {
    if (animationGO) animationGO->SetActive(false);
    StartRoutine(Loop());
}

engine::Routine WorldSelectorRandomAnim::Loop() {
    if (!animationGO) co_return;
    // A clip of no length would show it for no time; the decoration then stays hidden.
    const double shown = animationClip ? animationClip->length : 0;
    while (true) {
        co_await engine::Wait::Seconds(animationsTime);
        if (shown <= 0) continue;
        animationGO->SetActive(true);
        co_await engine::Wait::Seconds(shown);
        animationGO->SetActive(false);
    }
}
