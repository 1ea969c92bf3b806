#pragma once
// The world carousel of the "WorldSelector" scene: one card per world in a row, then the coming-soon card. The
// card nearest the screen's centre is drawn largest; a drag or swipe and the previous and next buttons move the
// row, which always comes to rest with the selected card centred. When the player has just unlocked the next
// world and not yet entered it, the world-selection lesson starts. The back key offers to quit the game.

#include <string>
#include <vector>

#include "platform/engine/animation_curve.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Node;
class RectTransform;
}  // namespace engine

class WorldSelector;

class WorldSelectorController final : public engine::Component,
                                      public engine::IDragHandler,
                                      public engine::IEndDragHandler {
public:
    // The device preference of the world-selection lesson: this prefix and the index of the world the player
    // travelled from (1 once the lesson was done).
    static constexpr const char* kTutorialKey = "TutorialWorldSelector";
    // Logged once the row is built, followed by the selected world's number ("World selector shown: 1").
    static constexpr const char* kShown = "World selector shown: ";

    // Scene values: the card templates by resource path, in world order, and the coming-soon card's.
    std::vector<std::string> availableWorlds;
    std::string comingSoonWorld;
    engine::Button* previousWorldButton = nullptr;
    engine::Button* nextWorldButton = nullptr;
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* worldsParent = nullptr;
    engine::HorizontalLayoutGroup* horizontalLayout = nullptr;
    engine::AnimationCurve scrollSnapCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float minScale = 0.75f;
    float maxScale = 1;
    engine::Node* worldSelectTutorial = nullptr;
    // Seconds of one snap (real time).
    float scrollAnimationTime = 0.5f;

    // Raised when a snap has come to rest.
    engine::Event<> OnAnimOver;

    void OnNextWorld();
    void OnPreviousWorld();
    void DisableScroll();
    void EnableScroll();
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    const std::vector<WorldSelector*>& WorldSelectors() const { return m_worldSelectors; }
    int SelectedWorld() const { return m_selectedWorld; }
    bool Animating() const { return m_animating; }
    bool ScrollEnabled() const { return _scrollEnabled; }
    float DragThreshold() const { return m_dragThreshold; }
    // The current world when the scene opened, before any selection changes it: the lesson's record belongs to
    // this departure, so the one who writes it and the check that reads it use this same index.
    int DepartureWorld() const { return m_departureWorld; }
    static std::string TutorialKey(int departureWorld);
    // The lesson was done for travels from that world.
    static void MarkWorldSelectTutorialDone(int departureWorld);

    // The carousel's arithmetic, pure so that it can be checked on its own.
    // The selection after a release `diff` = press x - release x screen units away, clamped to the row.
    static int IndexAfterSwipe(int selected, float diff, float threshold, int cards);
    // The arrow buttons wrap around the row.
    static int NextIndex(int selected, int cards);
    static int PreviousIndex(int selected, int cards);
    // Where the content comes to rest so that a card at `cardX` of its own space sits at the centre.
    static float SnapTarget(float halfScreenWidth, float cardX) { return halfScreenWidth - cardX; }
    // The content's x at snap time `t` (0 to 1) from `from` to `target` along the curve, its value clamped to 0..1.
    static float SnapPosition(float from, float target, const engine::AnimationCurve& curve, float t);

protected:
    // 60 frames a second, the arrows wired, and the map told that the player comes from here.
    void Awake() override;
    // Builds the row on the first frame.
    void Start() override;
    // The back key offers to quit.
    void Update() override;

private:
    engine::Routine InitWorldButtons();
    engine::Routine GoToSelectedWorld();
    void StartSnap();
    void UpdateButtons();
    void UpdateScales();
    void CheckWorldSelectTutorial();
    float CardX(int index) const;
    void MoveContentTo(float x);
    float ContentX() const;

    bool _scrollEnabled = true;
    std::vector<WorldSelector*> m_worldSelectors;
    int m_selectedWorld = 0;
    int m_departureWorld = 0;
    bool m_animating = false;
    engine::RoutineHandle snapRoutine;
    engine::Vec2 m_viewportSize;
    float m_dragThreshold = 0;
    engine::Vec3 m_centerScreenPosition;
    float m_halfScreenWidth = 0;
    engine::Subscription previousClick;
    engine::Subscription nextClick;
};
