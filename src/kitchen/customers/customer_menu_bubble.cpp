// The order bubble's show and hide animations.
#include "kitchen/customers/customer_menu_bubble.h"

#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

namespace {
// Moves a bubble between a recorded resting state and a smaller, shifted, transparent one. Awake
// records place, scale and alpha; ShowBubble reads the place again, jumps to the hidden state and
// tweens to rest, while HideBubble tweens away and then deactivates the node. The show and hide
// sequences and the idle loop carry this component as their id, so Kill reaches whichever is
// running before another one starts.
Vec3 Times(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
}  // namespace

void CustomerMenuBubble::Awake() {
    LookUp();
    CacheDefaults(false);
    if (disableAnimator) {
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    }
}

void CustomerMenuBubble::OnDisable() {
    Kill();
}

// Works once and then returns at once, so CacheDefaults and HideBubble can both call it freely.
// Each component is taken from the bubble's own node first and from the target only if missing
// there, so with a separate animatedTarget the place and alpha may belong to one node and the
// scale to the other.
void CustomerMenuBubble::LookUp() {
    if (lookedUp) return;
    lookedUp = true;
    target = animatedTarget ? animatedTarget : GetNode();
    auto find = [this]<class T>(T*) -> T* {
        if (T* own = GetComponent<T>()) return own;
        return target->GetComponent<T>();
    };
    rectTransform = find(static_cast<engine::RectTransform*>(nullptr));
    canvasGroup = find(static_cast<engine::CanvasGroup*>(nullptr));
    spriteRenderer = find(static_cast<engine::SpriteRenderer*>(nullptr));
    isUi = rectTransform != nullptr;
}

void CustomerMenuBubble::CacheDefaults(bool positionOnly) {
    LookUp();
    if (isUi) {
        baseAnchoredPos = rectTransform->AnchoredPosition();
    } else {
        baseLocalPos = target->LocalPosition();
    }
    // The first call records everything whatever the flag says. Later position-only calls leave
    // scale and alpha alone, because after a hide the node still holds the shrunken, faded values
    // and these would become the new rest.
    if (positionOnly && defaultsCached) return;
    baseScale = target->LocalScale();
    if (canvasGroup) baseCanvasAlpha = canvasGroup->Alpha();
    if (spriteRenderer) baseSpriteAlpha = spriteRenderer->color.a;
    defaultsCached = true;
}

void CustomerMenuBubble::Kill() {
    Tweens::Kill(this);
}

Vec3 CustomerMenuBubble::BasePosition() const {
    return isUi ? Vec3(baseAnchoredPos) : baseLocalPos;
}

Vec3 CustomerMenuBubble::Place() const {
    return isUi ? Vec3(rectTransform->AnchoredPosition()) : target->LocalPosition();
}

// An interface rectangle takes only x and y; the z of the given place is dropped.
void CustomerMenuBubble::SetPlace(Vec3 place) {
    if (isUi) {
        rectTransform->SetAnchoredPosition(place.XY());
    } else {
        target->SetLocalPosition(place);
    }
}

// With neither a canvas group nor a sprite this reports 1 and SetAlpha does nothing, so the fade
// tweens run without effect.
float CustomerMenuBubble::Alpha() const {
    if (canvasGroup) return canvasGroup->Alpha();
    if (spriteRenderer) return spriteRenderer->color.a;
    return 1;
}

void CustomerMenuBubble::SetAlpha(float alpha) {
    if (canvasGroup) {
        canvasGroup->SetAlpha(alpha);
    } else if (spriteRenderer) {
        spriteRenderer->color.a = alpha;
    }
}

void CustomerMenuBubble::ApplyRest() {
    target->SetLocalScale(baseScale);
    SetPlace(BasePosition());
    if (canvasGroup) canvasGroup->SetAlpha(baseCanvasAlpha);
    if (!canvasGroup && spriteRenderer) spriteRenderer->color.a = baseSpriteAlpha;
}

// With the default offsets the place shifts by -10 in y for an interface rectangle and by -0.1 for
// a world object.
void CustomerMenuBubble::ApplyHidden() {
    target->SetLocalScale(baseScale * HiddenScale);
    SetPlace(BasePosition() + Vec3(0, isUi ? uiOffsetY : worldOffsetY, 0));
    SetAlpha(0);
}

void CustomerMenuBubble::ShowBubble() {
    GetNode()->SetActive(true);
    CacheDefaults(true);
    Kill();
    ApplyRest();
    ApplyHidden();

    engine::Node* t = target;
    Vec3 base = baseScale;
    auto pop = Tweens::NewSequence();
    // Wide and low, then narrow and tall, then the resting scale before the punch: 0.07 + 0.04 +
    // 0.04 + 0.08 gives a pop of 0.23 seconds.
    pop.Append(Tweens::Scale(t, Times(base, {1.15f, 0.9f, 1}), ScaleUpDuration).SetEase(Ease::OutBack));
    pop.Append(Tweens::Scale(t, Times(base, {0.95f, 1.05f, 1}), ScaleDownDuration).SetEase(Ease::OutQuad));
    pop.Append(Tweens::Scale(t, base, ScaleSettleDuration).SetEase(Ease::OutQuad));
    pop.Append(Tweens::PunchScale(t, {base.x * 0.06f, base.y * -0.05f, 0}, PunchDuration, 8, 0.8f));
    float baseAlpha = canvasGroup ? baseCanvasAlpha : baseSpriteAlpha;
    // The fade and the move are inserted at time 0, so they run beside the scaling and are over at
    // 0.06 and 0.1 seconds, before the scale settles at 0.15.
    pop.Insert(
        0, Tweens::To<float>([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, baseAlpha, FadeInDuration)
               .SetEase(Ease::OutQuad));
    pop.Insert(
        0, Tweens::To<Vec3>([this] { return Place(); }, [this](Vec3 p) { SetPlace(p); }, BasePosition(), MoveDuration)
               .SetEase(Ease::OutCubic));
    // The breathing waits for the pop to complete because both drive the target's scale. It loops
    // without end, so its id is what lets Kill stop it.
    if (enableIdle) {
        pop.OnComplete([this, t, base] {
            Tweens::Scale(t, base * IdleScale, IdleHalfDuration)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetId(this);
        });
    }
    pop.SetId(this).SetLink(GetNode());
}

void CustomerMenuBubble::HideBubble(bool instant) {
    Kill();
    // A bubble that is not active in the hierarchy cannot be seen shrinking, so it is switched off
    // directly.
    if (instant || !GetNode()->ActiveInHierarchy()) {
        GetNode()->SetActive(false);
        return;
    }
    LookUp();
    float offset = isUi ? uiOffsetY : worldOffsetY;
    auto hide = Tweens::NewSequence();
    hide.Append(Tweens::Scale(target, baseScale * 0.9f, HideDuration).SetEase(Ease::InQuad));
    // Leaving covers only 0.4 of the entry offset: with -10 the bubble shifts by -4.
    hide.Join(Tweens::To<Vec3>([this] { return Place(); }, [this](Vec3 p) { SetPlace(p); },
                               BasePosition() + Vec3(0, 0.4f * offset, 0), HideDuration)
                  .SetEase(Ease::InQuad));
    hide.Join(Tweens::To<float>([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, HideDuration)
                  .SetEase(Ease::OutQuad));
    hide.OnComplete([this] { GetNode()->SetActive(false); });
    hide.SetId(this).SetLink(GetNode());
}
