// The social window and its two tabs.
#include "ui/social/social_panel_controller.h"

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "ui/level/level_window.h"

void SocialPanelController::OpenSendPanel() {
    ShowTab(false);
}

void SocialPanelController::OpenAskPanel() {
    ShowTab(true);
}

void SocialPanelController::ShowTab(bool ask) {
    GetNode()->SetActive(true);
    LevelWindow::Show(askPanel, ask);
    LevelWindow::Show(sendPanel, !ask);
    Log::Info(std::string("SocialPanelController: ") + (ask ? "ask" : "send") + " tab shown");
}

void SocialPanelController::OnCloseButton() {
    LevelWindow::Close(GetNode());
}

void SocialPanelController::AddToCloseAction(std::function<void()> action) {
    if (action) closeActions += OnCloseOnce.Add(std::move(action));
}

void SocialPanelController::OnDisable() {
    // The chain's next step runs once; a step it adds meanwhile waits for the next close.
    engine::SubscriptionSet pending = std::move(closeActions);
    closeActions.Reset();
    OnCloseOnce.Raise();
    pending.Reset();
}
