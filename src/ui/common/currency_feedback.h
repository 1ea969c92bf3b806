#pragma once
// The flight of coins, gems or a key to a counter of the currency bar: a small pool of icons pops out around a
// start point, scatters, then flies one after another along curved paths to the target, fading and shrinking on
// the way. Its owner learns when the first icon is about to land (the counter starts counting then) and when the
// last one has landed. All of it runs on real time, so it flies while the game is paused.

#include <string>
#include <vector>

#include "platform/engine/animation_curve.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class CurrencyFeedback : public engine::Component {
public:
    // The icons' paths bend this much of a flight later, one after another.
    static constexpr float kIconStagger = 0.025f;
    // Icon 0 reports its arrival at this share of its flight.
    static constexpr float kFirstArriveShare = 0.9f;

    bool isCoins = false;  // the pool takes the current world's coin picture when created
    engine::Text* amountText = nullptr;
    engine::Node* coinsTopBar = nullptr;  // default target (or start) of a flight
    engine::Node* coinPool = nullptr;     // its children are the icons
    float spawnRadius = 0.7f;
    float minScale = 1, maxScale = 1;
    float animGoRandomPositionTime = 0.6f;
    float animGoTopBarTime = 0.6f;
    engine::AnimationCurve scaleAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::AnimationCurve positionAnim = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve alphaAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
    bool invertBezier = false;

    // Raised once a flight when the first icon is about to land; its handlers are dropped then, so the next
    // flight's owner subscribes again.
    engine::Event<> OnFirstArrive;
    // Raised when the last icon has landed.
    engine::Event<> OnAnimationFinished;

    // Each starts a new flight (stopping a running one where it is) and shows the effect.
    void ShowCoinsFrom(engine::Vec3 from);
    // The same with the label "+amount" growing at the start point.
    void ShowCoinsFrom(engine::Vec3 from, int amount);
    void ShowCoinsTo(engine::Vec3 to);
    void ShowCoinsFromTo(engine::Vec3 from, engine::Vec3 to);
    void SetFeedbackSprite(const std::string& sprite);

    bool Flying() const { return cr.IsRunning(); }
    int PoolCount() const { return poolCount; }
    const std::vector<engine::Node*>& Icons() const { return coins; }

protected:
    // Takes the pool's icons (and the world's coin picture when it shows coins).
    void Awake() override;

private:
    void Start(engine::Vec3 from, engine::Vec3 to, bool labelled, int amount);
    engine::Routine MoveCoins(engine::Vec3 from, engine::Vec3 to, bool labelled, int amount);
    engine::Vec3 TopBarPosition() const;

    std::vector<engine::Node*> coins;
    int poolCount = 0;
    engine::RoutineHandle cr;
};
