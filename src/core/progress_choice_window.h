#pragma once
// The window that lets a returning player choose between the progress on this device and the progress saved in
// the cloud when the two differ and cannot be ranked: the two summaries side by side, a message before it shows
// and a confirmation after a choice. Keeping the local progress sends it to the cloud and goes on once the
// cloud answers; taking the cloud progress replaces the local record at once. The launch flow shows the window,
// and runs Play again when OnProgressResolved is raised.

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace engine {
class Node;
}

class DataManager;
class NewPlayerData;
class SaveProgressPanel;

// The template path of the window.
inline constexpr const char* kProgressChoiceWindowTemplate = "UI/Init/ConflictWindow";

class ProgressChoiceWindow : public engine::Component {
public:
    engine::Ref<SaveProgressPanel> localProgress;
    engine::Ref<SaveProgressPanel> cloudProgress;

    // The chosen progress is in place (the local one also answered by the cloud, saved or not).
    engine::Event<> OnProgressResolved;

    // Fills the local side from the save manager's live record and the cloud side from a record rebuilt from the
    // loaded cloud copy, listens to both choose buttons, and shows the window once the conflict message is
    // accepted or closed.
    void ShowCompareWindow(DataManager& dataManager);
    // The choose buttons: remember the side and ask for confirmation, whose accept applies the selection.
    void OnLocalProgressSelected();
    void OnCloudProgressSelected();
    // Stops listening to the panels, hides the window and puts the chosen progress in place; also the launch
    // flow's way when the comparison decided by itself.
    void ApplySelection(DataManager& dataManager, bool overrideWithLocal);
    // The cloud's answer to the local progress sent after a choice.
    void ContinueGameAfterSave(bool saved);

    // True: keep the local progress.
    bool OverrideWithLocal() const { return _overrideWithLocal; }
    // The record the cloud side shows; null before the window was filled or without a cloud copy.
    const NewPlayerData* CloudRecord() const { return cloudRecord.get(); }

    ~ProgressChoiceWindow() override;

private:
    void Confirm();
    void ApplySelection();

    DataManager* dataManager = nullptr;
    bool _overrideWithLocal = false;
    std::unique_ptr<NewPlayerData> cloudRecord;
    engine::Subscription localChosen;
    engine::Subscription cloudChosen;
    engine::Subscription cloudSaved;
};

// A detached, hidden window: a dimmed blocker over the screen with the conflict title and the local and cloud
// summaries side by side.
std::unique_ptr<engine::Node> BuildProgressChoiceWindow();
// Names the window's and the world card's templates for Resources::Instantiate.
void RegisterProgressChoiceTemplates();
