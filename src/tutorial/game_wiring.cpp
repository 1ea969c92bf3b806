// The kitchen lessons of the level interface, and the wiring of every folder below that the start-up needs.
#include "tutorial/game_wiring.h"

#include <string>

#include "core/localization.h"
#include "core/localized_text.h"
#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/common/interface_kit.h"
#include "ui/level/level_lessons.h"
#include "ui/ui_wiring.h"

namespace game_wiring {

namespace {

using namespace InterfaceKit;

// Shows the player's-language text of the key another text holds (the tutorial writes keys), whenever the key or
// the language changes.
class LocalizedCopy : public engine::Component {
public:
    LocalizedCopy(const engine::Text& source, engine::Text& shown) : source(&source), shown(&shown) {}

protected:
    void LateUpdate() override {
        if (source->text == key) return;
        key = source->text;
        // Made again on a language change while the lesson shows it.
        LocalizedText::Set(shown, [k = key] { return k.empty() ? std::string() : Localization::GetString(k); });
    }

private:
    // The bubble's own text and this node's, both outliving the copy.
    const engine::Text* source;
    engine::Text* shown;
    std::string key;
};

// The chef's bubble of the kitchen tutorial, placed where each step says: the chef and what it says.
void BuildChefBubble(engine::Node* tutorial, TutorialRestaurant& runner) {
    Place(tutorial, {0.5f, 0.5f}, {0, 0}, {engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
    runner.chefBubble = tutorial->AddChild("ChefBubble");
    Place(runner.chefBubble, {0.5f, 0.5f}, {0, 0}, {600, 180});
    auto* back = runner.chefBubble->AddComponent<engine::Image>();
    back->sprite = "UI/Panel";
    back->raycastTarget = false;
    runner.chefText = runner.chefBubble->AddComponent<engine::Text>();
    runner.chefText->SetEnabled(false);  // holds the step's key; the copy below says it
    AddPicture(runner.chefBubble, "Chef", "Rate/Chef", {-220, 0}, {140, 140});
    engine::Node* says = runner.chefBubble->AddChild("Says");
    Place(says, {0.5f, 0.5f}, {70, 0}, {420, 150});
    auto* text = AddText(says, 28, engine::TextAnchor::MiddleLeft);
    text->color = {0.25f, 0.16f, 0.08f, 1};
    says->AddComponent<LocalizedCopy>(*runner.chefText, *text);
}

// The runner, hidden, with its bubble, then the idle hints, under the level interface's root.
LevelLessons::Parts MakeKitchenLessons(engine::Node* root) {
    engine::Node* tutorial = root->AddChild("TutorialRestaurant");
    tutorial->SetActive(false);
    LevelLessons::Parts parts;
    parts.runner = tutorial->AddComponent<TutorialRestaurant>();
    parts.lessons = parts.runner;
    BuildChefBubble(tutorial, *parts.runner);
    parts.idleHints = TutorialRestaurant::MakeIdleHints(root);
    return parts;
}

void FirstTimeLose(TutorialRestaurant& runner, engine::Node* window, engine::Node* useButton) {
    runner.FirstTimeLose(window, useButton);
}

}  // namespace

void Install() {
    ui_wiring::Install();
    LevelLessons::Install({MakeKitchenLessons, FirstTimeLose});
}

}  // namespace game_wiring
