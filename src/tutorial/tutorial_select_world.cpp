// The world selection's lesson.
#include "tutorial/tutorial_select_world.h"

#include <vector>

#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_highlight_element.h"
#include "ui/worldselector/world_selector.h"
#include "ui/worldselector/world_selector_controller.h"

namespace {
// Leads the player by a chain of callbacks from the carousel to the next world's card. Create
// builds the parts, Awake waits for a running scene change to finish, FirstStep starts the scroll,
// the scroll's end brings SecondStep, and a press on the button then runs LoadWorld1. The steps
// share the controller and work out the card from the player's progress each time instead of
// storing it. Without a game controller or player record the current world counts as 0.
int CurrentWorld() {
    GameController* root = GameController::Instance.Get();
    NewPlayerData* record = root ? root->PlayerData() : nullptr;
    return record ? record->Progress().CurrentWorldIndex() : 0;
}
}  // namespace

int TutorialSelectWorld::TargetCard() const {
    // A zero-based index into the cards, while the log lines count from 1: current world 0 gives
    // card 1, logged as world 2.
    return CurrentWorld() + 1;
}

void TutorialSelectWorld::Awake() {
    if (highlightElement) highlightElement->ResetHighlightElement();
    SceneLoader* loader = SceneLoader::instance.Get();
    if (loader && loader->ChangingScene()) {
        sceneShown = SceneLoader::OnLoadSceneHide.Add([this] { FirstStep(); });
    } else {
        // The carousel shows the lesson once its row is built, after the scene has been shown.
        FirstStep();
    }
}

void TutorialSelectWorld::FirstStep() {
    sceneShown = {};
    if (!controller) return;
    Log::Info("TutorialSelectWorld: to world " + std::to_string(TargetCard() + 1));
    // Subscribed before the scroll starts, so that an end raised during OnNextWorld itself is not
    // missed.
    animOver = controller->OnAnimOver.Add([this] { SecondStep(); });
    controller->OnNextWorld();
}

void TutorialSelectWorld::SecondStep() {
    // Dropping the subscription keeps the end of a later scroll from running this step again.
    animOver = {};
    if (!controller) return;
    controller->DisableScroll();
    const int card = TargetCard();
    const std::vector<WorldSelector*>& cards = controller->WorldSelectors();
    if (card < 0 || card >= static_cast<int>(cards.size()) || !cards[card]) {
        Log::Warning("TutorialSelectWorld: no card for world " + std::to_string(card + 1));
        return;
    }
    auto* target = cards[card]->GetNode()->GetComponent<engine::RectTransform>();
    if (highlightElement) {
        highlightElement->GetNode()->SetActive(true);
        highlightElement->HighlightElement(target, 0.05f);
        highlightElement->ChangeBackgroundAlpha(false);
    }
    if (hand && target) {
        hand->SetActive(true);
        if (auto* pointer = hand->GetComponent<TutorialHand>()) pointer->SetTarget(target);
        engine::Vec3 at = hand->Position();
        hand->SetPosition({at.x, at.y, at.z + 50});
    }
    if (travelButton && target) {
        travelButton->GetNode()->SetPosition(target->GetNode()->Position());
        travelButton->SetSizeDelta({target->Width(), target->Height()});
        travelButton->GetNode()->SetActive(true);
        // Later siblings lie on top, so the button goes over the spotlight and the hand is then
        // lifted over the button.
        travelButton->GetNode()->SetAsLastSibling();
        if (hand) hand->SetAsLastSibling();
    }
    Log::Info("TutorialSelectWorld: card " + std::to_string(card + 1) + " shown");
}

void TutorialSelectWorld::LoadWorld1() {
    if (!controller) return;
    const int card = TargetCard();
    // Recorded for this departure, which is what the carousel's check reads.
    WorldSelectorController::MarkWorldSelectTutorialDone(controller->DepartureWorld());
    const std::vector<WorldSelector*>& cards = controller->WorldSelectors();
    if (card >= 0 && card < static_cast<int>(cards.size()) && cards[card]) cards[card]->OnWorldSelected();
}

// The lesson node has to be inactive here: Awake leads to code that reads the controller and the
// spotlight, which are set only after AddComponent returns. The click handler holds a bare pointer
// to the lesson, and its subscription is a member of that lesson.
TutorialSelectWorld* TutorialSelectWorld::Create(engine::Node* lessonNode, WorldSelectorController* controller) {
    auto* lesson = lessonNode->AddComponent<TutorialSelectWorld>();
    lesson->controller = controller;
    lesson->highlightElement = TutorialHighlightElement::Create(lessonNode, true);
    auto* travel = engine::Place(lessonNode, "TravelButton", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* picture = travel->GetNode()->AddComponent<engine::Image>();
    picture->color = {0, 0, 0, 0};  // the card shows through its hole
    auto* button = travel->GetNode()->AddComponent<engine::Button>();
    lesson->clicks = button->onClick.Add([lesson] { lesson->LoadWorld1(); });
    travel->GetNode()->SetActive(false);
    lesson->travelButton = travel;
    lesson->hand = TutorialHand::Create(lessonNode)->GetNode();
    return lesson;
}
