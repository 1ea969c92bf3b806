#pragma once
// The speech bubble over a waiting customer: a short elastic pop when it shows, a quick shrink and fade when it
// hides, and an optional slow breathing while shown. Works on an interface rectangle (anchored positions) or on
// a world object (local positions), fading a canvas group or else a sprite.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Animator;
class CanvasGroup;
class Node;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

class CustomerMenuBubble : public engine::Component {
public:
    static constexpr float HiddenScale = 0.6f;
    static constexpr float IdleScale = 1.02f;
    static constexpr float FadeInDuration = 0.06f;
    static constexpr float MoveDuration = 0.1f;
    static constexpr float ScaleUpDuration = 0.07f;
    static constexpr float ScaleDownDuration = 0.04f;
    static constexpr float ScaleSettleDuration = 0.04f;
    static constexpr float PunchDuration = 0.08f;
    static constexpr float HideDuration = 0.1f;
    static constexpr float IdleHalfDuration = 0.7f;

    engine::Node* animatedTarget = nullptr;  // the bubble's own node when not set
    bool enableIdle = false;
    bool disableAnimator = true;
    float uiOffsetY = -10;
    float worldOffsetY = -0.1f;

    // Shows the bubble from where it stands now with the pop sequence.
    void ShowBubble();
    // Hides it at once, or after the shrink and fade.
    void HideBubble(bool instant);

protected:
    // Looks up what it animates and records the resting state.
    void Awake() override;
    // Stops its animations.
    void OnDisable() override;

private:
    void LookUp();
    void CacheDefaults(bool positionOnly);
    void Kill();
    void ApplyRest();
    void ApplyHidden();
    engine::Vec3 BasePosition() const;
    void SetPlace(engine::Vec3 place);
    engine::Vec3 Place() const;
    float Alpha() const;
    void SetAlpha(float alpha);

    engine::Node* target = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    bool isUi = false;
    engine::Vec2 baseAnchoredPos;
    engine::Vec3 baseLocalPos;
    engine::Vec3 baseScale = engine::Vec3::One();
    float baseCanvasAlpha = 1;
    float baseSpriteAlpha = 1;
    bool defaultsCached = false;
    bool lookedUp = false;
};
