// The flying currency: a pooled scatter and a staggered Bezier flight on real time.
#include "ui/common/currency_feedback.h"

#include <algorithm>

#include "core/game_controller.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/util/vrel_utils.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Flies a pool of icon nodes between two points. Awake collects the pool's children, the Show
// calls pick the two ends, and Start replaces a running flight with a new MoveCoins routine. That
// routine keeps its progress in p, a share of the current phase that grows by unscaled time over
// the phase's duration, first for the scatter and then, from zero again, for the flight. It hides
// the pool and its own node when it is done, so each flight has to go through Start.
constexpr float kDepth = 1.5f;

engine::Image* IconImage(engine::Node* icon) {
    return icon ? icon->GetComponent<engine::Image>() : nullptr;
}

void Paint(engine::Node* icon, float alpha) {
    // Overwrites the whole colour, so a tint set on an icon is lost at the next flight.
    if (engine::Image* image = IconImage(icon)) image->color = {1, 1, 1, alpha};
}

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
}  // namespace

void CurrencyFeedback::Awake() {
    coins.clear();
    if (coinPool) {
        for (int i = 0; i < coinPool->ChildCount(); ++i) coins.push_back(coinPool->Child(i));
    }
    GameController* controller = GameController::Instance.Get();
    if (isCoins && controller && controller->CurrentWorldAssetBundle()) {
        SetFeedbackSprite(controller->CurrentWorldAssetBundle()->WorldGenericCoin());
    }
    poolCount = static_cast<int>(coins.size());
    cr = {};
}

void CurrencyFeedback::SetFeedbackSprite(const std::string& sprite) {
    // Walks the pool itself and not the collected list, so it also works before Awake has filled
    // that list.
    if (!coinPool) return;
    for (int i = 0; i < coinPool->ChildCount(); ++i) {
        if (engine::Image* image = IconImage(coinPool->Child(i))) image->sprite = sprite;
    }
}

engine::Vec3 CurrencyFeedback::TopBarPosition() const {
    return coinsTopBar ? coinsTopBar->Position() : GetNode()->Position();
}

void CurrencyFeedback::ShowCoinsFrom(engine::Vec3 from) {
    Start(from, TopBarPosition(), false, 0);
}

void CurrencyFeedback::ShowCoinsFrom(engine::Vec3 from, int amount) {
    Start(from, TopBarPosition(), true, amount);
}

void CurrencyFeedback::ShowCoinsTo(engine::Vec3 to) {
    Start(TopBarPosition(), to, false, 0);
}

void CurrencyFeedback::ShowCoinsFromTo(engine::Vec3 from, engine::Vec3 to) {
    Start(from, to, false, 0);
}

void CurrencyFeedback::Start(engine::Vec3 from, engine::Vec3 to, bool labelled, int amount) {
    // A finished flight leaves the node inactive, so it is switched on again before the routine
    // starts.
    GetNode()->SetActive(true);
    // A stopped routine does not reach its last lines, so the replaced flight raises no
    // OnAnimationFinished.
    if (cr.IsRunning()) StopRoutine(cr);
    cr = StartRoutine(MoveCoins(from, to, labelled, amount));
}

engine::Routine CurrencyFeedback::MoveCoins(engine::Vec3 from, engine::Vec3 to, bool labelled, int amount) {
    if (amountText) {
        engine::Node* label = amountText->GetNode();
        label->SetActive(labelled);
        if (labelled) {
            label->SetLocalScale({0, 0, 0});
            label->SetPosition(from);
            amountText->text = "+" + std::to_string(amount);
        }
    }
    const engine::Vec3 origin{from.x, from.y, kDepth};
    const engine::Vec3 target{to.x, to.y, kDepth};
    float p = 0;
    co_await engine::Wait::NextFrame();

    const size_t n = coins.size();
    std::vector<engine::Vec3> randomOrigs(n);
    std::vector<float> rScale(n);
    std::vector<engine::Vec2> bezierPos(n);
    for (size_t i = 0; i < n; ++i) {
        Paint(coins[i], 1);
        randomOrigs[i] = {origin.x + engine::Random::Range(-spawnRadius, spawnRadius),
                          origin.y + engine::Random::Range(-spawnRadius, spawnRadius), origin.z};
        // Position and zero scale are set before the pool is shown below, so a fresh flight does
        // not flash the icons where the last one left them.
        coins[i]->SetPosition(origin);
        rScale[i] = engine::Random::Range(minScale, maxScale);
        coins[i]->SetLocalScale({0, 0, 0});
    }
    co_await engine::Wait::EndOfFrame();
    if (coinPool) coinPool->SetActive(true);

    // Scatter.
    while (true) {
        // The last step can carry p past 1. Clamping it, and testing for the end only after
        // drawing, puts the icons exactly on their scatter points before the loop breaks.
        const float t = std::clamp(p, 0.0f, 1.0f);
        for (size_t i = 0; i < n; ++i) {
            coins[i]->SetPosition(Lerp(origin, randomOrigs[i], t));
            // Grows towards the size the flight has at its own start, scaleAnim at 0, so the icon
            // does not jump in size between the two phases.
            const float f = rScale[i] * scaleAnim.Evaluate(0);
            coins[i]->SetLocalScale({f * t, f * t, 0});
        }
        if (labelled && amountText) amountText->GetNode()->SetLocalScale({p, p, p});
        if (p >= 1) break;
        co_await engine::Wait::EndOfFrame();
        p += engine::Time::UnscaledDeltaTime() / animGoRandomPositionTime;
    }
    p = 0;
    co_await engine::Wait::NextFrame();

    // Each path first runs sideways, then turns to the target; inverted, odd icons bend the other way.
    for (size_t i = 0; i < n; ++i) {
        // From a scatter point (0, 0) to a target (100, 200) the control point is (100, 0), or (0,
        // 200) for the other bend.
        const bool other = invertBezier && i % 2 == 1;
        bezierPos[i] = other ? engine::Vec2{randomOrigs[i].x, target.y} : engine::Vec2{target.x, randomOrigs[i].y};
    }
    bool firstArrived = false;
    float lastS = 0;
    do {
        for (size_t i = 0; i < n; ++i) {
            // Icon i runs 0.025 * i behind. With ten icons the last one leaves at p = 0.225 and
            // lands at p = 1.225, so a 0.6 second flight takes about 0.74 seconds in all.
            const float s = std::clamp(p - kIconStagger * static_cast<float>(i), 0.0f, 1.0f);
            // Measured on time, before positionAnim shapes it. A long frame that jumps from 0.5 to
            // 1 still raises the event, and the flag holds it to once.
            if (i == 0 && s > kFirstArriveShare && !firstArrived) {
                firstArrived = true;
                OnFirstArrive.Raise();
                OnFirstArrive.Clear();
            }
            Paint(coins[i], alphaAnim.Evaluate(s));
            const float along = std::clamp(positionAnim.Evaluate(s), 0.0f, 1.0f);
            const engine::Vec2 at =
                VrelUtils::Bezier(along, {randomOrigs[i].x, randomOrigs[i].y}, bezierPos[i], {target.x, target.y});
            coins[i]->SetPosition({at.x, at.y, 0});
            const float scale = scaleAnim.Evaluate(s) * rScale[i];
            coins[i]->SetLocalScale({scale, scale, 0});
            // Ends up as the share of the last icon, the one furthest behind, so the loop goes on
            // until that one lands. An empty pool passes through once and goes straight to the
            // finish.
            lastS = s;
        }
        co_await engine::Wait::NextFrame();
        p += engine::Time::UnscaledDeltaTime() / animGoTopBarTime;
    } while (n > 0 && lastS < 1);

    if (labelled && amountText) amountText->GetNode()->SetActive(false);
    OnAnimationFinished.Raise();
    if (coinPool) coinPool->SetActive(false);
    cr = {};
    GetNode()->SetActive(false);
}
