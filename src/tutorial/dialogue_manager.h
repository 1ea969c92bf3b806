#pragma once
// The world map's portrait conversation: black bars slide in, two portraits face each other, a name ribbon and
// a speech box show one line at a time; a tap advances, Skip ends it, and the completion action runs once the
// overlay has closed. Input is refused while it animates in or out.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "tutorial/dialogue_line.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

class DialogueManager : public engine::Component {
public:
    static constexpr float kAnimateInSeconds = 0.71f;
    static constexpr float kAnimateOutSeconds = 1.18f;

    engine::RectTransform* letterboxUp = nullptr;
    engine::RectTransform* letterboxDown = nullptr;
    engine::Node* dialoguePanel = nullptr;
    engine::Image* leftPortrait = nullptr;
    engine::Image* rightPortrait = nullptr;
    engine::Text* dialogueText = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Node* dialogueBox = nullptr;
    engine::Image* ribbonLeft = nullptr;
    engine::Image* ribbonRight = nullptr;
    engine::Text* ribbonLeftText = nullptr;
    engine::Text* ribbonRightText = nullptr;
    engine::Image* tailLeft = nullptr;
    engine::Image* tailRight = nullptr;
    float tabletTailCenterOffset = 80;
    float tabletAspectRatioThreshold = 1.5f;
    float referenceAspectRatio = 1.78f;

    // The overlay of the loaded scene (an inactive one is activated); none, with an error line, when the scene
    // has none.
    static DialogueManager* Instance();

    // Plays the lines; the completion action runs after the overlay has closed. An empty list ends at once.
    void StartDialogue(std::vector<DialogueLine> lines, std::function<void()> onComplete);
    // The tap area: the next line, or the end after the last; refused while animating.
    void OnTapDialogue();
    // Ends the conversation from any line.
    void SkipDialogue();

    bool InputEnabled() const { return inputEnabled; }
    bool IsAnimating() const { return isAnimating; }
    bool HasEnded() const { return hasEnded; }
    int CurrentIndex() const { return currentIndex; }
    // The sound cue last played ("confirm", "deny", ...), for who listens in.
    const std::string& LastSound() const { return lastSound; }
    // The tails' horizontal places for a screen of this aspect (width over height).
    void PlaceTails(float aspect);

    // Builds a hidden overlay over the whole canvas of parent.
    static DialogueManager* Create(engine::Node* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AnimateIn();
    engine::Routine AnimateOut();
    void ShowCurrentLine();
    void EndDialogue();
    void Play(const std::string& cue);
    void SetAlpha(float alpha);

    std::vector<DialogueLine> currentDialogue;
    int currentIndex = 0;
    std::function<void()> onDialogueComplete;
    bool inputEnabled = false;
    bool isAnimating = false;
    bool hasEnded = false;
    float tailLeftBaseX = 0;
    float tailRightBaseX = 0;
    bool tailAnchorsCached = false;
    std::string lastSound;
    engine::Subscription tapClick;
    engine::Subscription skipClick;
};

// Switches the interface's input off for a short moment while an overlay animates.
class EventSystemManager : public engine::Component {
public:
    static constexpr float kBlockSeconds = 1.25f;
    static EventSystemManager* Instance();
    void DisableEventSystemTemporarily();

private:
    engine::Routine ReenableEventSystem();
    engine::RoutineHandle pending;
};
