#pragma once
// A decoration of the world selection scene that shows itself now and then: hidden, then forever a pause of
// `animationsTime` seconds of game time, shown for the length of its clip, hidden again.

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {
struct AnimationClip;
class Node;
}  // namespace engine

class WorldSelectorRandomAnim : public engine::Component {
public:
    engine::Node* animationGO = nullptr;
    std::shared_ptr<const engine::AnimationClip> animationClip;
    float animationsTime = 4;

protected:
    void Start() override;

private:
    engine::Routine Loop();
};
