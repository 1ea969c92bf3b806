// The world map's portrait conversation.
#include "tutorial/dialogue_manager.h"

#include <algorithm>
#include <cctype>

#include "core/localization.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

using engine::Wait;

namespace {

// Plays a portrait conversation over the world map and builds its overlay. StartDialogue stores
// the lines and the completion action, starts the opening animation and shows the first line. Taps
// then step through the lines until the last tap, or Skip, leads to EndDialogue, whose closing
// animation hides the panel and runs the action. The flags inputEnabled, isAnimating and hasEnded
// decide whether a tap or Skip counts. Separately, EventSystemManager switches the whole input
// dispatcher off for a moment at the opening and at the closing.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.75f, 0.75f, 0.75f, 1};
// How far the bars slide: Create makes them 160 high, so at 200 they sit wholly outside their edge
// with 40 to spare.
constexpr float kBarTravel = 200;

DialogueManager* registered = nullptr;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Trim(const std::string& text) {
    size_t from = text.find_first_not_of(" \t");
    size_t to = text.find_last_not_of(" \t");
    return from == std::string::npos ? std::string() : text.substr(from, to - from + 1);
}

bool OnLeft(const DialogueLine& line) {
    return Lower(line.Side) == "left";
}

engine::RectTransform* Rect(engine::Node* node) {
    return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

void Show(engine::Component* component, bool shown) {
    if (component) component->GetNode()->SetActive(shown);
}

}  // namespace

DialogueManager* DialogueManager::Instance() {
    if (registered) return registered;
    for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()}) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            if (auto* found = scene->Root(i)->GetComponentInChildren<DialogueManager>(true)) {
                if (!found->GetNode()->ActiveInHierarchy()) found->GetNode()->SetActive(true);
                // Activating the node can run Awake, which registers the overlay; if nothing got
                // registered, the one found is returned as it is.
                return registered ? registered : found;
            }
        }
    }
    Log::Error("DialogueManager no encontrado en escena. ¿Está dentro de WorldInterface?");
    return nullptr;
}

void DialogueManager::Awake() {
    registered = this;
    if (dialoguePanel) dialoguePanel->SetActive(false);
    // Changes nothing while the tails are unassigned, which is the case if Awake runs inside
    // Create's AddComponent; StartDialogue places them again.
    PlaceTails(static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()));
}

void DialogueManager::OnDestroy() {
    // A newer overlay may have registered since; destroying the older one must not unregister it.
    if (registered == this) registered = nullptr;
}

// Only records the cue's name, and a later cue replaces it: a tap that advances goes through
// "confirm" and "next" and leaves "ribbon".
void DialogueManager::Play(const std::string& cue) {
    lastSound = cue;
}

// Narrower screens pull the tails towards the centre. With the default fields and Create's places
// of -160 and 160, an aspect of 1.5 or less gives offset 80 and places of -80 and 80; 1.64 gives
// blend 0.5, offset 40 and places of -120 and 120; 1.78 or more leaves them where they were.
void DialogueManager::PlaceTails(float aspect) {
    auto* left = tailLeft ? Rect(tailLeft->GetNode()) : nullptr;
    auto* right = tailRight ? Rect(tailRight->GetNode()) : nullptr;
    if (!left || !right) return;
    // The base places are taken once, before the first move; reading them on later calls would
    // take an already shifted place and pull the tails in further each time.
    if (!tailAnchorsCached) {
        tailLeftBaseX = left->AnchoredPosition().x;
        tailRightBaseX = right->AnchoredPosition().x;
        tailAnchorsCached = true;
    }
    float span = referenceAspectRatio - tabletAspectRatioThreshold;
    float blend = span == 0 ? 0 : std::clamp((aspect - tabletAspectRatioThreshold) / span, 0.0f, 1.0f);
    float offset = tabletTailCenterOffset * (1 - blend);
    left->SetAnchoredPosition({-std::max(0.0f, std::abs(tailLeftBaseX) - offset), left->AnchoredPosition().y});
    right->SetAnchoredPosition({std::max(0.0f, std::abs(tailRightBaseX) - offset), right->AnchoredPosition().y});
}

void DialogueManager::StartDialogue(std::vector<DialogueLine> lines, std::function<void()> onComplete) {
    Log::Info("StartDialogue llamado con " + std::to_string(lines.size()) + " líneas");
    // Nothing to say: the caller goes on at once rather than waiting on an empty box.
    if (lines.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // The dispatcher stays off for 1.25 s, so taps get through only some time after the 0.71 s
    // opening has finished.
    if (EventSystemManager* events = EventSystemManager::Instance()) events->DisableEventSystemTemporarily();
    inputEnabled = false;
    isAnimating = true;
    // Clears the latch left by the conversation before; without this EndDialogue would return at
    // once and the new one could not close.
    hasEnded = false;
    currentDialogue = std::move(lines);
    currentIndex = 0;
    onDialogueComplete = std::move(onComplete);
    if (skipButton) {
        skipButton->interactable = false;
        skipClick = skipButton->onClick.Add([this] { SkipDialogue(); });
    }
    Play("open");
    StartRoutine(AnimateIn());
    PlaceTails(static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()));
    ShowCurrentLine();
}

void DialogueManager::SetAlpha(float alpha) {
    if (dialoguePanel) {
        if (auto* group = dialoguePanel->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
    }
}

engine::Routine DialogueManager::AnimateIn() {
    if (dialoguePanel) dialoguePanel->SetActive(true);
    auto* group = dialoguePanel ? dialoguePanel->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group) group->blocksRaycasts = false;
    const float start = engine::Time::Now();
    while (true) {
        // Elapsed time over the full length, capped at 1 so the last step lands exactly on full
        // alpha with the bars at 0. Halfway, at 0.355 s, alpha is 0.5 and the bars are still 100
        // units out.
        float t = std::min(1.0f, (engine::Time::Now() - start) / kAnimateInSeconds);
        SetAlpha(t);
        if (letterboxUp) letterboxUp->SetAnchoredPosition({0, kBarTravel * (1 - t)});
        if (letterboxDown) letterboxDown->SetAnchoredPosition({0, -kBarTravel * (1 - t)});
        if (t >= 1) break;
        co_await Wait::NextFrame();
    }
    if (group) group->blocksRaycasts = true;
    inputEnabled = true;
    Play("ready");
    isAnimating = false;
    if (skipButton) skipButton->interactable = true;
}

void DialogueManager::ShowCurrentLine() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(currentDialogue.size())) return;
    Play("next");
    const DialogueLine& line = currentDialogue[currentIndex];
    const bool left = OnLeft(line);
    engine::Image* speaking = left ? leftPortrait : rightPortrait;
    engine::Image* other = left ? rightPortrait : leftPortrait;
    // A name without a sprite shows no picture on that side.
    if (speaking) speaking->sprite = line.Portrait.empty() ? "" : "Portraits/" + Trim(line.Portrait);
    if (speaking) {
        speaking->color = kWhite;
        speaking->GetNode()->SetLocalScale({1, 1, 1});
    }
    if (other) {
        other->color = kGrey;
        other->GetNode()->SetLocalScale({0.95f, 0.95f, 1});
    }
    if (dialogueText) dialogueText->text = Localization::GetString(line.Text);
    Show(ribbonLeft, left);
    Show(ribbonRight, !left);
    if (engine::Text* name = left ? ribbonLeftText : ribbonRightText) name->text = Upper(line.Speaker);
    Play("ribbon");
    Show(tailLeft, left);
    Show(tailRight, !left);
}

void DialogueManager::OnTapDialogue() {
    if (!inputEnabled || isAnimating || hasEnded) {
        Play("deny");
        return;
    }
    Play("confirm");
    ++currentIndex;
    // With three lines the index goes 0, 1, 2, and the third tap takes it to 3, which ends the
    // conversation; the last line stays on view during the closing.
    if (currentIndex >= static_cast<int>(currentDialogue.size())) {
        EndDialogue();
    } else {
        ShowCurrentLine();
    }
}

void DialogueManager::SkipDialogue() {
    if (!inputEnabled || isAnimating || hasEnded) return;
    if (skipButton) skipButton->interactable = false;
    inputEnabled = false;
    Play("skip");
    EndDialogue();
}

// The hasEnded latch lets the closing start just once per conversation, so the completion action
// cannot run twice; it stays set until the next StartDialogue.
void DialogueManager::EndDialogue() {
    if (hasEnded) return;
    hasEnded = true;
    Play("close");
    inputEnabled = false;
    isAnimating = true;
    StartRoutine(AnimateOut());
}

engine::Routine DialogueManager::AnimateOut() {
    // Restarts the 1.25 s input block, which outlasts the 1.18 s closing by about 0.07 s, so input
    // is normally still off when the completion action runs.
    if (EventSystemManager* events = EventSystemManager::Instance()) events->DisableEventSystemTemporarily();
    auto* group = dialoguePanel ? dialoguePanel->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group) group->blocksRaycasts = false;
    const float start = engine::Time::Now();
    while (true) {
        float t = std::min(1.0f, (engine::Time::Now() - start) / kAnimateOutSeconds);
        SetAlpha(1 - t);
        if (letterboxUp) letterboxUp->SetAnchoredPosition({0, kBarTravel * t});
        if (letterboxDown) letterboxDown->SetAnchoredPosition({0, -kBarTravel * t});
        if (t >= 1) break;
        co_await Wait::NextFrame();
    }
    // The panel is hidden and the flag cleared before the action runs, because the action may call
    // StartDialogue; done afterwards, these steps would hide the new conversation.
    if (dialoguePanel) dialoguePanel->SetActive(false);
    isAnimating = false;
    // Taken out first: a completion that starts another conversation gets its own.
    std::function<void()> done = std::move(onDialogueComplete);
    onDialogueComplete = nullptr;
    if (done) done();
}

// Made on first request and kept across scene loads; whenever the kept reference yields null, a
// new node is built.
EventSystemManager* EventSystemManager::Instance() {
    static engine::Ref<EventSystemManager> kept;
    if (EventSystemManager* found = kept.Get()) return found;
    engine::Node* node = engine::Node::Create("EventSystemManager");
    engine::SceneManager::DontDestroyOnLoad(node);
    auto* manager = node->AddComponent<EventSystemManager>();
    kept = engine::Ref<EventSystemManager>(manager);
    return manager;
}

void EventSystemManager::DisableEventSystemTemporarily() {
    engine::InputDispatcher* dispatcher = engine::InputDispatcher::Current();
    if (!dispatcher) return;
    dispatcher->SetEnabled(false);
    // Cancels the earlier timer, so each call counts its full time anew: calls at 0 s and 1 s
    // switch input back on at 2.25 s, not at 1.25 s.
    StopRoutine(pending);
    pending = StartRoutine(ReenableEventSystem());
}

engine::Routine EventSystemManager::ReenableEventSystem() {
    co_await Wait::Seconds(kBlockSeconds);
    if (engine::InputDispatcher* dispatcher = engine::InputDispatcher::Current()) {
        dispatcher->SetEnabled(true);
    } else {
        Log::Warning("EventSystem was null when trying to re-enable it");
    }
}

namespace {

// Both anchors are the same point, so size is the box's real size and at is its offset from that
// point of the parent.
engine::RectTransform* Box(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                           engine::Vec2 size) {
    auto* rect = engine::RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

engine::Image* Picture(engine::RectTransform* rect, const std::string& sprite, engine::Color color = kWhite) {
    auto* image = rect->GetNode()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Pictures ignore raycasts, as the texts do, so taps on the portraits or the speech box reach
    // the panel's button underneath.
    image->raycastTarget = false;
    return image;
}

engine::Text* Words(engine::Node* parent, float size, engine::Color color) {
    auto* rect = engine::RectTransform::Create("Text", parent);
    rect->SetAnchors({0, 0}, {1, 1});
    // Relative to the parent, which the text fills: the 640 by 220 speech box gives it 600 by 200,
    // a 240 by 60 ribbon 200 by 40.
    rect->SetSizeDelta({-40, -20});
    auto* text = rect->GetNode()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

}  // namespace

DialogueManager* DialogueManager::Create(engine::Node* parent) {
    auto* root = engine::RectTransform::Create("DialogueManager", parent);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    auto* panel = engine::RectTransform::Create("DialoguePanel", root->GetNode());
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    panel->GetNode()->AddComponent<engine::CanvasGroup>();
    // The whole panel is the tap area; Skip sits above it.
    auto* shade = panel->GetNode()->AddComponent<engine::Image>();
    shade->color = {0, 0, 0, 0.35f};
    auto* tap = panel->GetNode()->AddComponent<engine::Button>();

    auto* manager = root->GetNode()->AddComponent<DialogueManager>();
    manager->dialoguePanel = panel->GetNode();
    manager->letterboxUp = Box(panel->GetNode(), "LetterboxUp", {0.5f, 1}, {0, 0}, {720, 160});
    // The pivot is on the bar's outer edge, so y 0 puts it flush with the top and a positive y
    // lifts it out of view.
    manager->letterboxUp->SetPivot({0.5f, 1});
    Picture(manager->letterboxUp, "", {0, 0, 0, 1});
    manager->letterboxDown = Box(panel->GetNode(), "LetterboxDown", {0.5f, 0}, {0, 0}, {720, 160});
    manager->letterboxDown->SetPivot({0.5f, 0});
    Picture(manager->letterboxDown, "", {0, 0, 0, 1});
    manager->leftPortrait = Picture(Box(panel->GetNode(), "LeftPortrait", {0.5f, 0}, {-190, 560}, {300, 300}), "");
    manager->rightPortrait = Picture(Box(panel->GetNode(), "RightPortrait", {0.5f, 0}, {190, 560}, {300, 300}), "");
    auto* box = Box(panel->GetNode(), "DialogueBox", {0.5f, 0}, {0, 300}, {640, 220});
    manager->dialogueBox = box->GetNode();
    box->GetNode()->AddComponent<engine::CanvasGroup>();
    Picture(box, "UI/Panel");
    manager->dialogueText = Words(box->GetNode(), 30, {0.25f, 0.16f, 0.08f, 1});
    // The x places of -160 and 160 become the base values that PlaceTails caches on its first call
    // with both tails set.
    manager->tailLeft =
        Picture(Box(box->GetNode(), "TailLeft", {0.5f, 1}, {-160, 14}, {40, 40}), "UI/Disc", {1, 0.96f, 0.86f, 1});
    manager->tailRight =
        Picture(Box(box->GetNode(), "TailRight", {0.5f, 1}, {160, 14}, {40, 40}), "UI/Disc", {1, 0.96f, 0.86f, 1});
    manager->ribbonLeft = Picture(Box(box->GetNode(), "RibbonLeft", {0, 1}, {150, 20}, {240, 60}), "UI/Panel/Header");
    manager->ribbonLeftText = Words(manager->ribbonLeft->GetNode(), 26, kWhite);
    manager->ribbonRight =
        Picture(Box(box->GetNode(), "RibbonRight", {1, 1}, {-150, 20}, {240, 60}), "UI/Panel/Header");
    manager->ribbonRightText = Words(manager->ribbonRight->GetNode(), 26, kWhite);
    auto* skip = Box(panel->GetNode(), "SkipButton", {1, 1}, {-110, -200}, {180, 72});
    skip->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Button/Grey";
    manager->skipButton = skip->GetNode()->AddComponent<engine::Button>();
    Words(skip->GetNode(), 26, kWhite)->text = Localization::GetString("Dialogue.Skip");
    manager->tapClick = tap->onClick.Add([manager] { manager->OnTapDialogue(); });
    // Only the panel is hidden; the root node is left active, so the manager on it can still run
    // AnimateIn, which shows the panel.
    panel->GetNode()->SetActive(false);
    return manager;
}
