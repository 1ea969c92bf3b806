// The start scene's tree and the least world maps.
#include "core/init_scene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/auto_localizing_text.h"
#include "core/content_refusal_scene.h"
#include "core/game_content_check.h"
#include "core/game_controller.h"
#include "core/game_installers.h"
#include "core/init_controller.h"
#include "core/persistent_root.h"
#include "core/progress_choice_window.h"
#include "core/splash_animation.h"
#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "online/backend/play_fab_controller.h"
#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"

namespace {

using engine::Vec2;

// Checks the game's content, registers the scenes and builds the start scene's node tree in code.
// StartGame either refuses the content or does the registering and then loads the start scene,
// whose tree comes from BuildInitScene through the function that Register hands to the scene
// manager. The start controller gets raw pointers to the widgets, and the buttons call back into
// it through lambdas. The maker of the root's services is shared state behind RootServices, so
// SetRootServices has to run before the build that makes the persistent root.
std::function<PersistentRootServices()>& RootServices() {
    static std::function<PersistentRootServices()> make;
    return make;
}

// The constant exists for its initializer, which registers the reset at static initialization.
// After a reset the next root made gets a default PersistentRootServices.
const int registered = engine::ResetRegistry::Register([] { RootServices() = nullptr; });

engine::Text* AddText(engine::RectTransform* rt, std::string text, float size) {
    auto* label = rt->GetNode()->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // A label lies over its button's image, so it is no raycast target and leaves the press to the
    // button.
    label->raycastTarget = false;
    return label;
}

// Returns the button's own node; the text sits on a child named "Label", which exists only when
// `label` is not empty. Callers that go on with Find("Label") therefore have to pass a text.
engine::Node* AddButton(engine::Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string sprite, std::string label, std::function<void()> action) {
    auto* rt = Place(parent, std::move(name), anchor, position, size);
    rt->GetNode()->AddComponent<engine::Image>()->sprite = std::move(sprite);
    rt->GetNode()->AddComponent<engine::Button>();
    rt->GetNode()->AddComponent<engine::ButtonClick>(std::move(action));
    if (!label.empty()) {
        auto* text = engine::RectTransform::Create("Label", rt->GetNode());
        // Stretched between the parent's corners, the label follows the button's size less the
        // delta: on the 360 by 130 Play button it is 344 by 122.
        text->SetAnchors({0, 0}, {1, 1});
        text->SetSizeDelta({-16, -8});
        AddText(text, std::move(label), 34)->color = engine::Color::White();
    }
    return rt->GetNode();
}

std::vector<std::unique_ptr<engine::Node>> BuildInitScene(const ContentDatabase& content,
                                                          const engine::AnimationLibrary& animations) {
    // The persistent nodes come first when they have to be made; while both live, the list starts
    // with the camera. The services maker is tested before it is called, because calling an empty
    // std::function throws.
    std::vector<std::unique_ptr<engine::Node>> roots;
    // A restart keeps the live root and its services.
    if (!GameController::Instance)
        roots.push_back(BuildPersistentRoot(content, RootServices() ? RootServices()() : PersistentRootServices{}));
    // The backend client is persistent too; the root's tree does not hold it.
    if (!PlayFabController::Instance()) {
        auto backend = std::make_unique<engine::Node>("PlayFabController");
        backend->AddComponent<PlayFabController>();
        roots.push_back(std::move(backend));
    }

    auto camera = std::make_unique<engine::Node>("Main Camera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    roots.push_back(std::move(camera));
    auto dispatcher = std::make_unique<engine::Node>("InputDispatcher");
    dispatcher->AddComponent<engine::InputDispatcher>();
    roots.push_back(std::move(dispatcher));

    // Made ahead of the canvas because the button lambdas below capture the controller pointer.
    // Moving the owning unique_ptr into the roots at the end leaves the node, and so that pointer,
    // where it is.
    auto controllerNode = std::make_unique<engine::Node>("InitController");
    auto* controller = controllerNode->AddComponent<InitController>();

    auto canvasNode = std::make_unique<engine::Node>("Canvas");
    canvasNode->AddComponent<engine::Canvas>();
    engine::Node* canvas = canvasNode.get();

    engine::Node* splash = engine::Instantiate(BuildSplash(animations), canvas);
    controller->splash = splash;
    auto* version = Place(canvas, "SplashData", {0, 0}, {150, 60}, {280, 80});
    engine::Text* versionText = AddText(version, "", 22);
    versionText->color = {0.35f, 0.23f, 0.12f, 1};
    controller->splashData = versionText;

    controller->playButton = AddButton(canvas, "PlayButton", {0.5f, 0}, {0, 320}, {360, 130}, "UI/Button/Green",
                                       "Label.Play", [controller] { controller->OnPlayButtonClick(); });
    // Its label is a key, shown in the player's language once the tables are in.
    controller->playButton->Find("Label")->AddComponent<AutoLocalizingText>();
    // Starts hidden, as the contact button does; the controller holds the node through which it
    // can be shown.
    controller->playButton->SetActive(false);

    // Both sign-in buttons hang on this panel, so switching one node off hides the pair. They are
    // 280 wide and centred at -150 and 150, which leaves a gap of 20 between them.
    auto* social = Place(canvas, "SocialPanel", {0.5f, 0}, {0, 170}, {600, 110});
    controller->socialPanel = social->GetNode();
    // These labels are shown as written and are not keys, so they get no AutoLocalizingText.
    controller->facebookButton =
        AddButton(social->GetNode(), "FacebookButton", {0.5f, 0.5f}, {-150, 0}, {280, 96}, "UI/Button/Blue", "Facebook",
                  [controller] { controller->OnFacebookButton(); });
    controller->saveApple =
        AddButton(social->GetNode(), "AppleButton", {0.5f, 0.5f}, {150, 0}, {280, 96}, "UI/Button/Blue", "Apple",
                  [controller] { controller->OnSignInWithAppleButton(); });
    controller->contactButton = AddButton(canvas, "ContactButton", {1, 1}, {-70, -70}, {96, 96}, "UI/Button/Blue", "?",
                                          [controller] { controller->OnContactButton(); });
    controller->contactButton->SetActive(false);
    AddButton(canvas, "PolicyButton", {0, 1}, {70, -70}, {96, 96}, "UI/Button/Blue", "i",
              [controller] { controller->OpenPolicyURL(); });

    // The size given here does not last: the two calls below stretch the panel over its parent,
    // and the zero delta makes it exactly as large as the canvas.
    auto* update = Place(canvas, "ForceUpdatePanel", {0.5f, 0.5f}, {0, 0}, {720, 1280});
    update->SetAnchors({0, 0}, {1, 1});
    update->SetSizeDelta({0, 0});
    update->GetNode()->AddComponent<engine::Image>()->sprite = "UI/Overlay";
    // Keys too: a returning player reads the panel in the language picked before.
    AddText(Place(update->GetNode(), "Title", {0.5f, 0.5f}, {0, 120}, {600, 120}), "ForceUpdate.NewVersion", 40)
        ->GetNode()
        ->AddComponent<AutoLocalizingText>();
    AddButton(update->GetNode(), "UpdateButton", {0.5f, 0.5f}, {0, -60}, {320, 110}, "UI/Button/Green",
              "ForceUpdate.Update", [controller] { controller->UpdateApp(); })
        ->Find("Label")
        ->AddComponent<AutoLocalizingText>();
    update->GetNode()->SetActive(false);
    controller->forceUpdatePanel = update->GetNode();

    // The component is looked up on the window's top node, so BuildProgressChoiceWindow has to put
    // it there and not on a child.
    engine::Node* conflict = engine::Instantiate(BuildProgressChoiceWindow(), canvas);
    controller->conflictWindow = conflict;
    controller->progressChoice = conflict->GetComponent<ProgressChoiceWindow>();

    // Made after the other widgets, so it is the canvas's last child. It is opaque from the start,
    // and the scene stays black until the controller's `blackFade` is changed.
    auto* fade = Place(canvas, "BlackFade", {0.5f, 0.5f}, {0, 0}, {0, 0});
    fade->SetAnchors({0, 0}, {1, 1});
    fade->SetSizeDelta({0, 0});
    auto* black = fade->GetNode()->AddComponent<engine::Image>();
    black->color = {0, 0, 0, 1};
    black->raycastTarget = false;
    controller->blackFade = black;

    roots.push_back(std::move(canvasNode));
    roots.push_back(std::move(controllerNode));
    return roots;
}

}  // namespace

bool InitScene::StartGame(const std::filesystem::path& contentFolder, std::string* refusal) {
    ContentDatabase& content = ContentDatabase::Main();
    std::string reason;
    // Content already in the database is not loaded again, but the check in the else branch runs
    // for it just as after a fresh load. A failed load skips that check and reports the database's
    // own errors.
    if (content.Count() == 0 && !LoadGameContent(content, contentFolder)) {
        reason = "The game's content in " + contentFolder.string() + " was refused:\n" + content.ErrorReport();
    } else {
        const std::vector<std::string> problems = GameContentCheck::Problems(content, contentFolder);
        // The heading is written only when there is a problem, so an empty list leaves `reason`
        // empty, which is what lets the start go on below.
        if (!problems.empty()) reason = "The game's content in " + contentFolder.string() + " is incomplete:";
        for (const std::string& problem : problems) reason += "\n  - " + problem;
    }
    if (!reason.empty()) {
        // Returning here comes before the registrations, so none of the game's scenes reaches the
        // scene manager. `refusal` may be null.
        Refuse(reason);
        if (refusal) *refusal = reason;
        return false;
    }
    // The kitchens and their templates come with the persistent root (RegisterGameTemplates).
    SetGameBuildList(content);
    RegisterProgressChoiceTemplates();
    // The start scene has to be registered under its name before LoadScene asks for it.
    Register(content);
    engine::SceneManager::LoadScene(InitController::kSceneName);
    return true;
}

// The added line about not starting goes to the log only; the screen gets the bare reason.
void InitScene::Refuse(const std::string& reason) {
    Log::Error(reason + "\nThe game does not start; nothing is saved.");
    ContentRefusalScene::Show(reason);
}

// Takes effect when the next persistent root is made, since a live root keeps the services it has.
// An empty function brings back the default ones.
void InitScene::SetRootServices(std::function<PersistentRootServices()> make) {
    RootServices() = std::move(make);
}

void InitScene::Register(const ContentDatabase& content) {
    // Loaded once and shared by the builds: the copy of the shared_ptr in the lambda keeps the
    // library alive after this function returns.
    auto animations = std::make_shared<engine::AnimationLibrary>();
    LoadSplashAnimations(*animations);
    const ContentDatabase* db = &content;
    engine::SceneManager::Register(InitController::kSceneName,
                                   [db, animations] { return BuildInitScene(*db, *animations); });
    GameInstallers::RunScenes(content);
}
