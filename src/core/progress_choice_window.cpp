// The progress choice and its tree.
#include "core/progress_choice_window.h"

#include <functional>
#include <string>
#include <utility>

#include "core/auto_localizing_text.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "core/save_progress_panel.h"
#include "core/world_progress_panel.h"
#include "data/player/new_player_data.h"
#include "data/save/data_manager.h"
#include "data/save/play_fab_save_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// The summaries are laid out at their own size and shown smaller, side by side.
constexpr float kPanelScale = 0.62f;
// The summaries sit at -180 and +180, so their centres are 360 apart; at the scale of 0.62, panels
// up to about 580 units wide do not overlap.
constexpr float kPanelOffset = 180;

// A message popup through the popup service; without one the accept runs at once, so the launch never stalls.
void Prompt(const std::string& titleKey, const std::string& descKey, std::function<void()> accept,
            std::function<void()> close) {
    if (PopUpManager* popups = PopUpManager::Instance()) {
        // The keys are turned into texts here because PromptPopUp shows what it is given.
        popups->PromptPopUp(Localization::GetString(titleKey), Localization::GetString(descKey), std::move(accept),
                            std::move(close));
        return;
    }
    Log::Warning("No popup service for the message '" + titleKey + "': going on as if it was accepted");
    // The close action is not run on this path, so whatever must happen has to be in accept.
    if (accept) accept();
}

}  // namespace

// Defined here, where NewPlayerData is complete; the header only declares it, and the unique_ptr
// member needs the full type to delete the record.
ProgressChoiceWindow::~ProgressChoiceWindow() = default;

void ProgressChoiceWindow::ShowCompareWindow(DataManager& manager) {
    // Kept, not owned, for the confirmation that comes later; the manager must live until the
    // selection is applied.
    dataManager = &manager;
    SaveProgressPanel* local = localProgress.Get();
    SaveProgressPanel* cloud = cloudProgress.Get();
    // Without both summaries no choice can be offered, so the local progress is applied as if
    // chosen, which also sends it to the cloud.
    if (!local || !cloud) {
        Log::Error("The progress choice has no local or cloud summary; keeping the local progress");
        ApplySelection(manager, true);
        return;
    }
    localChosen = local->OnProgressChosen.Add([this] { OnLocalProgressSelected(); });
    if (NewPlayerData* record = manager.PlayerData()) local->UpdatePanel(*record);
    cloudChosen = cloud->OnProgressChosen.Add([this] { OnCloudProgressSelected(); });
    cloudRecord = manager.CloudData().GetCloudSave();
    // Without a cloud copy the cloud panel stays as built, and its choose button is still listened
    // to.
    if (cloudRecord) {
        cloud->UpdatePanel(*cloudRecord);
    } else {
        Log::Warning("The progress choice has no cloud copy to show");
    }

    // The popup may outlive this window, so the action holds a Ref and looks the node up when it
    // runs.
    engine::Ref<engine::Node> window(GetNode());
    auto show = [window] {
        if (engine::Node* node = window.Get()) node->SetActive(true);
    };
    // Accept and close do the same, so dismissing the message still leads to the choice.
    Prompt("Label.Conflict", "Label.ConflictDesc", show, show);
}

void ProgressChoiceWindow::OnLocalProgressSelected() {
    _overrideWithLocal = true;
    Confirm();
}

void ProgressChoiceWindow::OnCloudProgressSelected() {
    _overrideWithLocal = false;
    Confirm();
}

// Closing the confirmation has no action: the window and both listeners stay, and the player can
// choose again, which overwrites the remembered side.
void ProgressChoiceWindow::Confirm() {
    engine::Ref<ProgressChoiceWindow> self(this);
    Prompt(
        "Label.ConflictAccept", "Label.ConflictAcceptDesc",
        [self] {
            if (ProgressChoiceWindow* window = self.Get()) window->ApplySelection();
        },
        nullptr);
}

void ProgressChoiceWindow::ApplySelection(DataManager& manager, bool overrideWithLocal) {
    dataManager = &manager;
    _overrideWithLocal = overrideWithLocal;
    ApplySelection();
}

void ProgressChoiceWindow::ApplySelection() {
    // Dropped first, so no further choice is heard while the local progress is on its way to the
    // cloud.
    localChosen.Reset();
    cloudChosen.Reset();
    GetNode()->SetActive(false);
    if (!dataManager) {
        Log::Error("The progress choice has no save manager to apply it; going on");
        // Raised even though nothing was applied, because the launch flow waits for it.
        OnProgressResolved.Raise();
        return;
    }
    if (_overrideWithLocal) {
        Log::Info("Progress choice: keeping the local progress and sending it to the cloud");
        PlayFabSaveData& cloud = dataManager->CloudData();
        // Subscribed before the save starts, so an answer that arrives during the call is not
        // missed.
        cloudSaved = cloud.OnDataSaved.Add([this](bool saved) { ContinueGameAfterSave(saved); });
        cloud.SaveToCloud();
        return;
    }
    Log::Info("Progress choice: taking the cloud progress");
    // Must finish before the event is raised, since listeners go on with the replaced record.
    dataManager->OverrideWithCloudData();
    OnProgressResolved.Raise();
}

void ProgressChoiceWindow::ContinueGameAfterSave(bool /*saved*/) {
    // A failed cloud save still lets the game go on with the local progress.
    cloudSaved.Reset();
    OnProgressResolved.Raise();
}

std::unique_ptr<engine::Node> BuildProgressChoiceWindow() {
    auto root = std::make_unique<engine::Node>("ConflictWindow");
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the blocker fill its parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->sprite = "UI/Overlay";  // blocks taps on the splash behind
    auto* window = root->AddComponent<ProgressChoiceWindow>();

    auto* title = engine::RectTransform::Create("Title", root.get());
    title->SetSizeDelta({640, 100});
    title->SetAnchoredPosition({0, 430});
    auto* text = title->GetNode()->AddComponent<engine::Text>();
    text->text = "Label.Conflict";
    text->fontSize = 52;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    title->GetNode()->AddComponent<AutoLocalizingText>();

    // Takes over the panel, hangs it under the root and returns its summary component for the
    // window's reference.
    auto place = [&root](std::unique_ptr<engine::Node> panel, float x) {
        panel->SetLocalScale({kPanelScale, kPanelScale, 1});
        engine::Node* node = engine::Instantiate(std::move(panel), root.get());
        node->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, -40});
        return node->GetComponent<SaveProgressPanel>();
    };
    window->localProgress =
        place(BuildSaveProgressPanel("LocalProgress", "ProgressChoice.Local", "UI/Icon/Device"), -kPanelOffset);
    window->cloudProgress =
        place(BuildSaveProgressPanel("CloudProgress", "ProgressChoice.Cloud", "UI/Icon/Cloud"), kPanelOffset);

    // Hidden until the conflict message has been seen.
    root->SetActive(false);
    return root;
}

void RegisterProgressChoiceTemplates() {
    engine::Resources::RegisterTemplate(kWorldProgressCardTemplate, [] { return BuildWorldProgressCard(); });
    engine::Resources::RegisterTemplate(kProgressChoiceWindowTemplate, [] { return BuildProgressChoiceWindow(); });
}
