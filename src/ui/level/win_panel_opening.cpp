// The win window's tween-driven presentation: the element-by-element opening of a normal win, the chef's idle
// motion, the claim button's pop and the currency bar hidden while the window opens and brought back on claim.
// Everything ignores the time scale (it is 0 while the window is up).
#include <memory>

#include "platform/engine/node.h"
#include "platform/engine/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/common/currency_ui.h"
#include "ui/level/win_panel.h"

namespace {
using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

// Animates a set of window elements from a displaced, faded start pose back to the pose in which
// they were found. PlayOpenTween stops what is running, which also restores the resting poses,
// then captures those poses anew, applies the start state and builds one sequence that ends on the
// captured values. The opening, the chef's idle and the reset share these captured elements, so
// capture has to come first. The currency bar has its own base pose and sequence:
// PrepareTopBarForClaimReveal hides it, and TryPlayTopBarReveal brings it back and then reports to
// its caller.
engine::RectTransform* RectOf(engine::Node* node) {
    return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

// Looks at direct children only and takes the first with that name. A null parent gives null, so a
// lookup can be chained on an element that was itself not found, as with the win text under the
// ribbon.
engine::RectTransform* ChildRect(engine::RectTransform* parent, const char* name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->GetNode()->ChildCount(); ++i) {
        engine::Node* child = parent->GetNode()->Child(i);
        if (child->Name() == name) return RectOf(child);
    }
    return nullptr;
}

engine::Node* Child(engine::Node* parent, const char* name) {
    for (int i = 0; parent && i < parent->ChildCount(); ++i) {
        if (parent->Child(i)->Name() == name) return parent->Child(i);
    }
    return nullptr;
}

// A null element counts as hidden, so callers can pass one that was not captured without a check
// of their own.
bool ActiveInHierarchy(const WinPanel::OpenElement* element) {
    return element && element->Rect->GetNode()->ActiveInHierarchy();
}

Vec3 Scaled(Vec3 v, float f) {
    return {v.x * f, v.y * f, v.z * f};
}

// The lambdas hold a bare pointer to the group, so the tween is linked to the group's node. No
// start value is passed: the getter supplies it, which is why the start pose has to be applied
// before the tween plays.
Tween Fade(engine::CanvasGroup* group, float to, float duration) {
    return Tweens::To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to, duration)
        .SetLink(group->GetNode());
}

Tween Move(engine::RectTransform* rect, Vec2 to, float duration) {
    return Tweens::To<Vec2>([rect] { return rect->AnchoredPosition(); },
                            [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, to, duration)
        .SetLink(rect->GetNode());
}

Tween Scale(engine::RectTransform* rect, Vec3 to, float duration) {
    return Tweens::Scale(rect->GetNode(), to, duration);
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}
}  // namespace

// ------------------------------------------------------------------ capture

WinPanel::OpenElement* WinPanel::CacheElement(engine::RectTransform* rect, engine::CanvasGroup* preferred) {
    if (!rect) return nullptr;
    // Each element has its own heap allocation, so the bare pointers handed out stay valid when
    // the vector grows and moves its entries.
    auto element = std::make_unique<OpenElement>();
    element->Rect = rect;
    // A preferred group counts only if it sits on the element's own node; otherwise the node's own
    // group is used, or one is added so that the element can be faded.
    if (preferred && preferred->GetNode() == rect->GetNode()) {
        element->Group = preferred;
    } else if (auto* own = rect->GetNode()->GetComponent<engine::CanvasGroup>()) {
        element->Group = own;
    } else {
        element->Group = rect->GetNode()->AddComponent<engine::CanvasGroup>();
    }
    // These values become both the targets of the opening tweens and what the reset restores, so
    // the element must be at rest when it is captured.
    element->BaseScale = rect->GetNode()->LocalScale();
    element->BaseAnchoredPos = rect->AnchoredPosition();
    element->BaseAlpha = element->Group->Alpha();
    openElements.push_back(std::move(element));
    return openElements.back().get();
}

void WinPanel::CacheOpenElements() {
    // The named element pointers point into this vector, so they are nulled along with it; one
    // left over would dangle.
    openElements.clear();
    panelElement = ribbonElement = winTextElement = prizesElement = prizesContentElement = comboTextElement =
        buttonsElement = chefElement = nullptr;
    engine::RectTransform* own = RectOf(GetNode());
    // An openPanelRoot that is the window's own rect gives way to genericPanel when there is one.
    // The order is thus a distinct openPanelRoot, then genericPanel, then the window itself.
    engine::RectTransform* panel = openPanelRoot && !(openPanelRoot == own && genericPanel) ? openPanelRoot : nullptr;
    if (!panel) panel = genericPanel ? RectOf(genericPanel) : own;
    panelElement = CacheElement(panel, openPanelCanvasGroup);
    if (!panelElement) return;
    backgroundImage = openBackgroundImage;
    if (!backgroundImage) {
        if (engine::Node* background = Child(GetNode(), "Background")) {
            backgroundImage = background->GetComponent<engine::Image>();
        }
    }
    backgroundCached = backgroundImage != nullptr;
    if (backgroundCached) backgroundBaseColor = backgroundImage->color;
    // An assigned reference wins over the lookup by name; the pieces below follow the same
    // pattern, and one found neither way stays null and is skipped later.
    engine::RectTransform* ribbon = openWinRibbon ? openWinRibbon : ChildRect(panel, "WinRibbon");
    ribbonElement = CacheElement(ribbon, nullptr);
    winTextElement = CacheElement(openWinText ? openWinText : ChildRect(ribbon, "WinText"), nullptr);
    engine::RectTransform* prizes = openPrizesRoot ? openPrizesRoot : RectOf(prizesBanner);
    if (!prizes) prizes = ChildRect(panel, "Banner");
    prizesElement = CacheElement(prizes, nullptr);
    prizesContentElement = CacheElement(openPrizesContent ? openPrizesContent : ChildRect(prizes, "Prizes"), nullptr);
    engine::RectTransform* combo = openComboText ? openComboText : (comboText ? RectOf(comboText->GetNode()) : nullptr);
    comboTextElement = CacheElement(combo ? combo : ChildRect(prizes, "ComboText"), nullptr);
    engine::RectTransform* buttons =
        openButtonsRoot ? openButtonsRoot : (buttonLayout ? RectOf(buttonLayout->GetNode()) : nullptr);
    buttonsElement = CacheElement(buttons ? buttons : ChildRect(panel, "ButtonsLayout"), nullptr);
    engine::RectTransform* chefRect = openChef ? openChef : RectOf(chef);
    chefElement = CacheElement(chefRect ? chefRect : ChildRect(panel, "Chef-Cooking-Brannoc"), nullptr);
    if (!openExplosionStars) openExplosionStars = Child(GetNode(), "ExplosionStars");
    if (!openStarParticles) openStarParticles = Child(GetNode(), "StarParticles");
    if (!openCandiesParticles) openCandiesParticles = Child(GetNode(), "Candys_particles");
    // ActiveSelf is the node's own flag, whatever the state of its parents, and it is the flag
    // that SetActive writes back on reset. It must be read before ApplyOpenStartState switches the
    // effects off.
    explosionStarsBaseActive = openExplosionStars && openExplosionStars->ActiveSelf();
    starParticlesBaseActive = openStarParticles && openStarParticles->ActiveSelf();
    candiesParticlesBaseActive = openCandiesParticles && openCandiesParticles->ActiveSelf();
}

// Scale and offset are applied to the captured base, not to the current pose, so applying them
// twice gives the same result. For example, a base y of 100 with an offset of -40 puts the element
// at 60, whatever its position was before.
void WinPanel::ApplyOpenStartState() {
    auto pose = [](OpenElement* e, float scale, Vec2 offset, float alpha) {
        if (!e) return;
        e->Rect->GetNode()->SetLocalScale(Scaled(e->BaseScale, scale));
        e->Rect->SetAnchoredPosition({e->BaseAnchoredPos.x + offset.x, e->BaseAnchoredPos.y + offset.y});
        e->Group->SetAlpha(alpha);
    };
    if (backgroundCached) {
        engine::Color c = backgroundBaseColor;
        c.a = backgroundBaseColor.a * BackgroundStartAlphaFactor;
        backgroundImage->color = c;
    }
    pose(panelElement, OpenStartScale, {0, OpenStartYOffset}, 0);
    pose(ribbonElement, RibbonStartScale, {0, RibbonStartYOffset}, 0);
    pose(winTextElement, TextStartScale, {0, TextStartYOffset}, 0);
    pose(chefElement, 1, {ChefStartXOffset, 0}, 0);
    // The banner itself stays at its base pose and alpha, as the sequence has no intro for it;
    // only its content and the combo text animate.
    if (prizesElement) pose(prizesElement, 1, {0, 0}, prizesElement->BaseAlpha);
    pose(prizesContentElement, PrizesContentStartScale, {0, 0}, 0);
    if (comboTextElement) {
        // A hidden combo text keeps its base alpha: intro skips inactive elements, so nothing
        // would fade it in again.
        if (comboText && comboText->GetNode()->ActiveInHierarchy()) {
            pose(comboTextElement, PrizesContentStartScale, {0, 0}, 0);
        } else {
            comboTextElement->Group->SetAlpha(comboTextElement->BaseAlpha);
        }
    }
    pose(buttonsElement, ButtonsStartScale, {0, ButtonsStartYOffset}, 0);
    SetActive(openExplosionStars, false);
    SetActive(openStarParticles, false);
    SetActive(openCandiesParticles, false);
}

// Works from the captured values alone, so it can run at any point of the opening, but the tweens
// must be killed first or they would write over the restored pose.
void WinPanel::ResetOpenElements() {
    for (const auto& e : openElements) {
        e->Rect->GetNode()->SetLocalScale(e->BaseScale);
        e->Rect->SetAnchoredPosition(e->BaseAnchoredPos);
        if (e->Group) e->Group->SetAlpha(e->BaseAlpha);
    }
    if (backgroundCached && backgroundImage) backgroundImage->color = backgroundBaseColor;
    SetActive(openExplosionStars, explosionStarsBaseActive);
    SetActive(openStarParticles, starParticlesBaseActive);
    SetActive(openCandiesParticles, candiesParticlesBaseActive);
}

// ------------------------------------------------------------------ opening

void WinPanel::PlayOpenTween() {
    // The order matters: killing puts the elements back at their base pose, and only then may they
    // be captured. Captured halfway through an opening, a half-faded panel would take that alpha
    // as its resting value.
    KillOpenSequence();
    CacheOpenElements();
    // With no panel there is nothing to animate, so the prize is enabled at once instead of from
    // the sequence's callback.
    if (!panelElement) {
        EnablePrize();
        return;
    }
    ApplyOpenStartState();
    openSequence = Tweens::NewSequence();
    // SetUpdate(true) puts the sequence on unscaled time; without it no step would come while the
    // scale is 0, including the callback that enables the prize.
    openSequence.SetUpdate(true).SetId(this);
    engine::Sequence& s = openSequence;
    if (backgroundCached) {
        engine::Image* image = backgroundImage;
        const float alpha = backgroundBaseColor.a;
        // Only the alpha channel is written, so the image keeps its colour while it fades up to
        // the captured alpha.
        s.Insert(0, Tweens::To<float>([image] { return image->color.a; }, [image](float a) { image->color.a = a; },
                                      alpha, BackgroundFadeDuration)
                        .SetEase(Ease::OutQuad)
                        .SetLink(image->GetNode()));
    }
    OpenElement* p = panelElement;
    s.Insert(0, Fade(p->Group, p->BaseAlpha, OpenFadeDuration).SetEase(Ease::OutQuad));
    s.Insert(0, Move(p->Rect, p->BaseAnchoredPos, OpenMoveDuration).SetEase(Ease::OutCubic));
    s.Insert(0, Scale(p->Rect, Scaled(p->BaseScale, OpenOvershootScale), OpenScaleInDuration).SetEase(Ease::OutCubic));
    // The panel's four scale steps run end to end, each starting when the one before it is over,
    // because two at once would fight over the same scale. With durations of 0.3, 0.1 and 0.1
    // seconds, for instance, the squash starts at 0.3, the rebound at 0.4 and the settle at 0.5.
    // The last step targets the plain base scale, so no rounding or overshoot is left behind.
    const float squashAt = OpenScaleInDuration, reboundAt = squashAt + OpenSquashDuration,
                settleAt = reboundAt + OpenReboundDuration;
    s.Insert(squashAt,
             Scale(p->Rect, Scaled(p->BaseScale, OpenSquashScale), OpenSquashDuration).SetEase(Ease::InOutQuad));
    s.Insert(reboundAt,
             Scale(p->Rect, Scaled(p->BaseScale, OpenReboundScale), OpenReboundDuration).SetEase(Ease::OutQuad));
    s.Insert(settleAt, Scale(p->Rect, p->BaseScale, OpenSettleDuration).SetEase(Ease::OutQuad));
    // The other elements join only when captured and shown.
    auto intro = [&s](OpenElement* e, float at, float fade, float move, float scale, bool moves, bool scales) {
        if (!ActiveInHierarchy(e)) return;
        s.Insert(at, Fade(e->Group, e->BaseAlpha, fade).SetEase(Ease::OutQuad));
        // Elements that start without an offset pass false for moves, and their move duration of 0
        // is then unused.
        if (moves) s.Insert(at, Move(e->Rect, e->BaseAnchoredPos, move).SetEase(Ease::OutCubic));
        if (scales) s.Insert(at, Scale(e->Rect, e->BaseScale, scale).SetEase(Ease::OutBack));
    };
    if (ActiveInHierarchy(chefElement)) {
        s.Insert(ChefIntroDelay,
                 Fade(chefElement->Group, chefElement->BaseAlpha, ChefFadeDuration).SetEase(Ease::OutQuad));
        s.Insert(ChefIntroDelay,
                 Move(chefElement->Rect, chefElement->BaseAnchoredPos, ChefMoveDuration).SetEase(Ease::OutBack));
        // The idle waits for the end of the entrance move, since both drive the chef's position.
        s.InsertCallback(ChefIntroDelay + ChefMoveDuration, [this] { StartChefIdle(); });
    }
    intro(ribbonElement, RibbonIntroDelay, RibbonFadeDuration, RibbonMoveDuration, RibbonMoveDuration, true, true);
    intro(winTextElement, TextIntroDelay, TextFadeDuration, TextScaleDuration, TextScaleDuration, true, true);
    intro(prizesContentElement, PrizesContentIntroDelay, PrizesContentFadeDuration, 0, PrizesContentScaleDuration,
          false, true);
    intro(comboTextElement, ComboTextIntroDelay, ComboTextFadeDuration, 0, ComboTextScaleDuration, false, true);
    intro(buttonsElement, ButtonsIntroDelay, ButtonsFadeDuration, ButtonsMoveDuration, ButtonsMoveDuration, true, true);
    s.InsertCallback(ExplosionStarsDelay, [this] { SetActive(openExplosionStars, true); });
    s.InsertCallback(CandiesParticlesDelay, [this] { SetActive(openCandiesParticles, true); });
    s.InsertCallback(OpenEnablePrizeDelay, [this] {
        SetActive(openStarParticles, true);
        EnablePrize();
    });
}

void WinPanel::StartChefIdle() {
    if (!enableChefIdle || !chefElement) return;
    // An idle already running is stopped first, so that two loops don't drive the same rect. The
    // new one repeats without end until it is killed.
    chefIdleSequence.Kill();
    OpenElement* c = chefElement;
    chefIdleSequence = Tweens::NewSequence();
    chefIdleSequence.SetUpdate(true).SetId(c->Rect).SetLoops(-1);
    const Vec3 big = Scaled(c->BaseScale, chefIdleScale);
    // Append starts a step after the previous one and Join runs a step alongside it. With a base y
    // of 100 and an amplitude of 10, the chef rises to 110 while growing, then sinks to 90 while
    // shrinking back to the base scale.
    if (chefIdleUseVertical) {
        const Vec2 up{c->BaseAnchoredPos.x, c->BaseAnchoredPos.y + chefIdleAmplitude};
        const Vec2 down{c->BaseAnchoredPos.x, c->BaseAnchoredPos.y - chefIdleAmplitude};
        chefIdleSequence.Append(Move(c->Rect, up, chefIdleDuration).SetEase(Ease::InOutSine));
        chefIdleSequence.Join(Scale(c->Rect, big, chefIdleDuration).SetEase(Ease::InOutSine));
        chefIdleSequence.Append(Move(c->Rect, down, chefIdleDuration).SetEase(Ease::InOutSine));
        chefIdleSequence.Join(Scale(c->Rect, c->BaseScale, chefIdleDuration).SetEase(Ease::InOutSine));
    } else {
        // The second step ends at the base scale, where the entrance left the chef, so each repeat
        // carries on without a jump.
        chefIdleSequence.Append(Scale(c->Rect, big, chefIdleDuration).SetEase(Ease::InOutSine));
        chefIdleSequence.Append(Scale(c->Rect, c->BaseScale, chefIdleDuration).SetEase(Ease::InOutSine));
    }
}

void WinPanel::PlayButtonPop(engine::Node* button, float delay) {
    engine::RectTransform* rect = RectOf(button);
    if (!button || !button->ActiveInHierarchy() || !rect) return;
    auto* group = button->GetComponent<engine::CanvasGroup>();
    if (!group) group = button->AddComponent<engine::CanvasGroup>();
    // The resting scale and alpha are read before the button is shrunk and made transparent, as
    // the pop has to end on them.
    const Vec3 scale = button->LocalScale();
    const float alpha = group->Alpha();
    // The start pose is set now and not after the delay, so the button stays invisible while it
    // waits.
    button->SetLocalScale(Scaled(scale, ButtonPopStartScale));
    group->SetAlpha(0);
    Tweens::Kill(button);
    engine::Sequence pop = Tweens::NewSequence();
    // The sequence is a local variable, so its id is the handle by which the Tweens::Kill calls
    // here and in KillOpenSequence reach it.
    pop.SetUpdate(true).SetId(button);
    // The interval pushes back both tweens, because Join aligns with the fade and not with the
    // start of the sequence: with a delay of 0.2 seconds, fade and scale both begin at 0.2.
    if (delay > 0) pop.AppendInterval(delay);
    pop.Append(Fade(group, alpha, ButtonPopFadeDuration).SetEase(Ease::OutQuad));
    pop.Join(Scale(rect, scale, ButtonPopScaleDuration).SetEase(Ease::OutBack));
}

// Stops the opening, the idle and both button pops before restoring the poses, so that no tween
// can overwrite them afterwards. Clearing the handles drops the references to the killed
// sequences.
void WinPanel::KillOpenSequence() {
    openSequence.Kill();
    openSequence = {};
    chefIdleSequence.Kill();
    chefIdleSequence = {};
    if (claimButton) Tweens::Kill(claimButton);
    if (doubleRewardButton) Tweens::Kill(doubleRewardButton);
    ResetOpenElements();
}

// ------------------------------------------------------------------ the bar's return

void WinPanel::PrepareTopBarForClaimReveal() {
    if (!revealTopBarOnClaim || !topBar) return;
    topBarRect = RectOf(topBar->GetNode());
    if (!topBarRect) return;
    topBarGroup = topBar->GetNode()->GetComponent<engine::CanvasGroup>();
    if (!topBarGroup) topBarGroup = topBar->GetNode()->AddComponent<engine::CanvasGroup>();
    // The bar must be at rest here, since the position and alpha read now are the ones it returns
    // to. They have to be read before the two lines that displace and hide it.
    topBarBaseAnchoredPos = topBarRect->AnchoredPosition();
    topBarBaseAlpha = topBarGroup->Alpha();
    topBarRect->SetAnchoredPosition({topBarBaseAnchoredPos.x, topBarBaseAnchoredPos.y + topBarRevealOffset});
    topBarGroup->SetAlpha(0);
    topBarHidden = true;
    topBarCached = true;
}

void WinPanel::ResetTopBarState() {
    // Until PrepareTopBarForClaimReveal has run there are no base values to restore, so the bar is
    // left alone.
    if (!topBarCached || !topBarRect) return;
    topBarRect->SetAnchoredPosition(topBarBaseAnchoredPos);
    if (topBarGroup) topBarGroup->SetAlpha(topBarBaseAlpha);
    topBarHidden = false;
}

void WinPanel::KillTopBarSequence() {
    topBarSequence.Kill();
    topBarSequence = {};
    ResetTopBarState();
}

// Returns false when there is no hidden bar to reveal; done is then not called, and the caller has
// to continue by itself. On true, done runs when the sequence completes.
bool WinPanel::TryPlayTopBarReveal(std::function<void()> done) {
    if (!revealTopBarOnClaim || !topBarHidden || !topBarRect) return false;
    // Besides stopping an earlier sequence, this restores the bar and clears topBarHidden, so a
    // second call during the reveal returns false.
    KillTopBarSequence();
    engine::RectTransform* rect = topBarRect;
    const Vec2 base = topBarBaseAnchoredPos;
    // Back at its place and fully shown, it dips and bounces into place.
    topBarSequence = Tweens::NewSequence();
    topBarSequence.SetUpdate(true).SetId(rect);
    topBarSequence.Insert(0, Fade(topBarGroup, topBarBaseAlpha, topBarRevealFadeDuration).SetEase(Ease::OutQuad));
    // Joined to the fade, the dip starts at 0 too. With a base y of 0, an overshoot of 10 and a
    // bounce of 5, the bar goes from 0 to -10, up to 5 and back to 0.
    topBarSequence.Join(
        Move(rect, {base.x, base.y - topBarRevealOvershoot}, topBarRevealDuration).SetEase(Ease::OutCubic));
    topBarSequence.Append(
        Move(rect, {base.x, base.y + topBarRevealBounceHeight}, topBarRevealOvershootDuration).SetEase(Ease::OutQuad));
    topBarSequence.Append(Move(rect, base, topBarRevealSettleDuration).SetEase(Ease::InOutQuad));
    // The callback owns done, as the parameter is gone by the time the sequence completes. An
    // empty done is allowed.
    topBarSequence.OnComplete([this, done = std::move(done)] {
        topBarHidden = false;
        if (done) done();
    });
    return true;
}
