// The world carousel: building the row, dragging, snapping, arrows, the lesson check and the back key.
#include "ui/worldselector/world_selector_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/rect_transform.h"
#include "ui/worldselector/world_selector.h"

namespace {
// Keeps one selected index, m_selectedWorld, and turns it into a position of the card row. Awake
// wires the arrows and records the departure world; Start runs InitWorldButtons, which measures
// the canvas, makes the cards, sizes the row and then starts the first snap and the lesson check.
// The arrows and a released drag change the index and call StartSnap, whose routine slides the row
// until the selected card is centred. A drag itself moves the row directly and leaves the index
// alone until the release.
constexpr int kFrameRate = 60;
// The share of the canvas width a drag must exceed to change the card: a width of 720 gives 36.
// OnDrag also uses the resulting threshold as a factor of its speed.
constexpr float kDragThresholdShare = 0.05f;

// Null while there is no game controller or no player data, so callers test the result. The
// pointer reaches into the player's data and is not owned here.
PlayerProgressData* Progress() {
    GameController* gc = GameController::Instance.Get();
    return gc && gc->PlayerData() ? &gc->PlayerData()->Progress() : nullptr;
}
}  // namespace

// --- Arithmetic ---

int WorldSelectorController::IndexAfterSwipe(int selected, float diff, float threshold, int cards) {
    // Both comparisons are strict, so a release exactly at the threshold keeps the selection. With
    // a threshold of 36, a press at 500 released at 400 gives 100 and selects the next card.
    int index = selected;
    if (diff < -threshold) {
        --index;  // a swipe to the right
    } else if (diff > threshold) {
        ++index;  // a swipe to the left
    }
    // The inner max keeps the upper bound at 0 for an empty row; std::clamp must not be given an
    // upper bound below its lower one.
    return std::clamp(index, 0, std::max(0, cards - 1));
}

// With 4 cards, 2 gives 3 and 3 gives 0; an empty row gives 0.
int WorldSelectorController::NextIndex(int selected, int cards) {
    if (cards <= 0) return 0;
    return selected + 1 >= cards ? 0 : selected + 1;
}

int WorldSelectorController::PreviousIndex(int selected, int cards) {
    if (cards <= 0) return 0;
    return selected - 1 < 0 ? cards - 1 : selected - 1;
}

// Clamping the curve's value stops a curve that overshoots from carrying the row past the target.
// From 0 to -480, a curve value of 0.5 gives -240.
float WorldSelectorController::SnapPosition(float from, float target, const engine::AnimationCurve& curve, float t) {
    return from + (target - from) * std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
}

std::string WorldSelectorController::TutorialKey(int departureWorld) {
    return std::string(kTutorialKey) + std::to_string(departureWorld);
}

// CheckWorldSelectTutorial takes any value but 0 as done, and reads the same key.
void WorldSelectorController::MarkWorldSelectTutorialDone(int departureWorld) {
    Preferences::SetInt(TutorialKey(departureWorld), 1);
}

// --- Life ---

void WorldSelectorController::Awake() {
    engine::Time::SetTargetFrameRate(kFrameRate);
    if (previousWorldButton) {
        // Emptied first, so that a click runs this handler and no listener added earlier.
        previousWorldButton->onClick.Clear();
        previousClick = previousWorldButton->onClick.Add([this] { OnPreviousWorld(); });
    }
    if (nextWorldButton) {
        nextWorldButton->onClick.Clear();
        nextClick = nextWorldButton->onClick.Add([this] { OnNextWorld(); });
    }
    if (GameController* gc = GameController::Instance.Get()) gc->ComingFromWorldSelector = true;
    // Without progress data the departure world stays 0.
    if (PlayerProgressData* progress = Progress()) m_departureWorld = progress->CurrentWorldIndex();
}

void WorldSelectorController::Start() {
    StartRoutine(InitWorldButtons());
}

// Works in two halves around a wait for the frame's end: the cards and the padding come first, the
// measuring and the first snap after the layout has had its turn.
engine::Routine WorldSelectorController::InitWorldButtons() {
    if (canvas) {
        const engine::Rect area = canvas->WorldRect();
        m_viewportSize = {area.width, area.height};
        m_centerScreenPosition = engine::Vec3(area.Center());
        m_halfScreenWidth = area.Center().x - area.x;
    }
    m_dragThreshold = m_viewportSize.x * kDragThresholdShare;

    // A path that yields no card is logged and skipped, so m_worldSelectors never holds a null and
    // the loops over it need no test.
    auto makeCard = [this](const std::string& path) {
        engine::Node* made = worldsParent ? engine::Resources::Instantiate(path, worldsParent->GetNode()) : nullptr;
        WorldSelector* card = made ? made->GetComponent<WorldSelector>() : nullptr;
        if (!card) {
            Log::Warning("WorldSelectorController: no world card at " + path);
            return;
        }
        card->m_centerScreenPos = m_centerScreenPosition.x;
        card->UpdateWorldInfo(m_halfScreenWidth);
        m_worldSelectors.push_back(card);
    };
    for (const std::string& path : availableWorlds) makeCard(path);
    if (!comingSoonWorld.empty()) makeCard(comingSoonWorld);

    PlayerProgressData* progress = Progress();
    // A current world beyond the row falls back to the last card, and missing progress to the
    // first.
    m_selectedWorld = std::clamp(progress ? progress->CurrentWorldIndex() : 0, 0,
                                 std::max(0, static_cast<int>(m_worldSelectors.size()) - 1));

    float cardWidth = 0;
    if (!m_worldSelectors.empty()) {
        if (auto* rt = m_worldSelectors.front()->GetNode()->GetComponent<engine::RectTransform>()) {
            cardWidth = rt->Width();
        }
    }
    // Padding of half the space left beside a card lets the first and the last card reach the
    // centre: (720 - 440) / 2 = 140. It is rounded up because the padding is a whole number.
    const int side = static_cast<int>(std::ceil((m_viewportSize.x - cardWidth) * 0.5f));
    if (horizontalLayout) {
        horizontalLayout->padding.left = side;
        horizontalLayout->padding.right = side;
    }

    co_await engine::Wait::EndOfFrame();

    // The sum of both paddings, the card widths and the gaps between them: five cards of 440 with
    // gaps of 40 and sides of 140 make 280 + 2200 + 160 = 2640.
    float contentWidth = static_cast<float>(2 * side);
    for (WorldSelector* card : m_worldSelectors) {
        if (auto* rt = card->GetNode()->GetComponent<engine::RectTransform>()) contentWidth += rt->Width();
    }
    if (horizontalLayout && m_worldSelectors.size() > 1) {
        contentWidth += horizontalLayout->spacing * static_cast<float>(m_worldSelectors.size() - 1);
    }
    // The row keeps its own height, so that the cards stay where the layout put them across the middle.
    if (worldsParent) worldsParent->SetSizeDelta({contentWidth, worldsParent->SizeDelta().y});

    StartSnap();
    // The cards have their places by now; with the layout off, nothing rearranges them while drags
    // and snaps move the row and rescale them.
    if (horizontalLayout) horizontalLayout->SetEnabled(false);
    Log::Info(std::string(kShown) + std::to_string(m_selectedWorld + 1));
    CheckWorldSelectTutorial();
}

void WorldSelectorController::Update() {
    if (!engine::Keyboard::GetKeyDown(engine::Key::Escape)) return;
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) return;
    // The key press only opens the question; quitting happens in the callback handed to the popup.
    popups->PromptPopUp(Localization::GetString("Label.Quit"), Localization::GetString("Label.ConflictAccept"), [] {
        Log::Info("WorldSelectorController: quitting the game");
        DeviceInfo::Quit();
    });
}

// --- Selection ---

void WorldSelectorController::OnNextWorld() {
    m_selectedWorld = NextIndex(m_selectedWorld, static_cast<int>(m_worldSelectors.size()));
    StartSnap();
}

void WorldSelectorController::OnPreviousWorld() {
    m_selectedWorld = PreviousIndex(m_selectedWorld, static_cast<int>(m_worldSelectors.size()));
    StartSnap();
}

// Blocks new drags and arrow clicks, but a snap already running goes on to its end, as
// GoToSelectedWorld doesn't look at this flag.
void WorldSelectorController::DisableScroll() {
    _scrollEnabled = false;
    if (previousWorldButton) previousWorldButton->interactable = false;
    if (nextWorldButton) nextWorldButton->interactable = false;
}

void WorldSelectorController::EnableScroll() {
    _scrollEnabled = true;
    if (previousWorldButton) previousWorldButton->interactable = true;
    if (nextWorldButton) nextWorldButton->interactable = true;
}

void WorldSelectorController::OnDrag(engine::PointerEventData& data) {
    if (!_scrollEnabled) return;
    // Only the horizontal part moves the row.
    MoveContentTo(ContentX() + engine::Time::UnscaledDeltaTime() * data.delta.x * m_dragThreshold * 0.5f);
    UpdateScales();
}

void WorldSelectorController::OnEndDrag(engine::PointerEventData& data) {
    // A release during a snap is ignored, so the running snap keeps its target.
    if (!_scrollEnabled || m_animating) return;
    const float diff = data.pressPosition.x - data.position.x;
    m_selectedWorld =
        IndexAfterSwipe(m_selectedWorld, diff, m_dragThreshold, static_cast<int>(m_worldSelectors.size()));
    // Runs even when the index did not change, which slides the row back after a drag that was too
    // short.
    StartSnap();
}

// --- Snap ---

void WorldSelectorController::StartSnap() {
    // Two snaps at once would both write the row's position. The new one starts from wherever the
    // row stands, and the stopped one never raises OnAnimOver.
    StopRoutine(snapRoutine);
    snapRoutine = StartRoutine(GoToSelectedWorld());
}

float WorldSelectorController::CardX(int index) const {
    if (!worldsParent || index < 0 || index >= static_cast<int>(m_worldSelectors.size())) return 0;
    // Measured in the row's own space, so the result doesn't depend on how far the row is
    // scrolled.
    return worldsParent->GetNode()->InverseTransformPoint(m_worldSelectors[index]->GetNode()->Position()).x;
}

float WorldSelectorController::ContentX() const {
    return worldsParent ? worldsParent->AnchoredPosition().x : 0;
}

void WorldSelectorController::MoveContentTo(float x) {
    if (worldsParent) worldsParent->SetAnchoredPosition({x, worldsParent->AnchoredPosition().y});
}

engine::Routine WorldSelectorController::GoToSelectedWorld() {
    m_animating = true;
    UpdateButtons();
    // With no cards there is nothing to centre, and OnAnimOver is not raised.
    if (m_selectedWorld >= static_cast<int>(m_worldSelectors.size())) {
        m_animating = false;
        co_return;
    }
    const float from = ContentX();
    // With a half width of 360 and a card at 840, the row's target is -480.
    const float target = SnapTarget(m_halfScreenWidth, CardX(m_selectedWorld));
    float t = 0;
    while (t < 1) {
        MoveContentTo(SnapPosition(from, target, scrollSnapCurve, t));
        co_await engine::Wait::EndOfFrame();
        // t runs from 0 to 1 in scrollAnimationTime seconds of unscaled time: at 60 frames a
        // second and 0.5 seconds, each frame adds 1/30.
        t += engine::Time::UnscaledDeltaTime() / scrollAnimationTime;
        UpdateScales();
    }
    UpdateButtons();
    // The loop ends without drawing t = 1, so the exact target is set here.
    MoveContentTo(target);
    co_await engine::Wait::EndOfFrame();
    UpdateScales();
    // Raised while m_animating is still true, so a listener that asks Animating() gets true.
    OnAnimOver.Raise();
    m_animating = false;
}

void WorldSelectorController::UpdateButtons() {
    const int last = static_cast<int>(m_worldSelectors.size()) - 1;
    // The arrow that would leave the row is hidden at either end; a row of one card hides both.
    if (previousWorldButton) previousWorldButton->GetNode()->SetActive(m_selectedWorld != 0);
    if (nextWorldButton) nextWorldButton->GetNode()->SetActive(m_selectedWorld != last);
}

void WorldSelectorController::UpdateScales() {
    for (WorldSelector* card : m_worldSelectors) card->UpdateScale(minScale, maxScale);
}

// --- The lesson ---

void WorldSelectorController::CheckWorldSelectTutorial() {
    // Shows the lesson only if four things hold: no record for this departure, the next world is
    // the last one unlocked, no restaurant after its first is unlocked, and the last level in that
    // first restaurant is -1. Leaving world 0, the last unlocked world must be exactly 1; a player
    // already at world 2 doesn't get it.
    PlayerProgressData* progress = Progress();
    if (!progress) return;
    const int w = m_departureWorld;
    if (Preferences::GetInt(TutorialKey(w), 0) != 0) return;
    if (progress->GetLastWorldUnlocked() != w + 1) return;
    if (progress->GetLastRestaurantUnlockedInWorld(w + 1) > 0) return;
    const int lastLevel = progress->GetLastLevelInRestaurant(w + 1, 0);
    Log::Info("LastLevel: " + std::to_string(lastLevel));
    if (lastLevel != -1) return;
    if (worldSelectTutorial) worldSelectTutorial->SetActive(true);
}
