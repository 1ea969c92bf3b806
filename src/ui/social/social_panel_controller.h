#pragma once
// The social window: a send-hearts tab and an ask-for-hearts tab. The ask tab holds the friends list, which shows
// the friends when the player is logged in to the social network and a login reminder otherwise. It can take part
// in the world map's window chain, where it is due when mail asks for it (no mail exists yet, so never).

#include <functional>

#include "core/i_window_flux.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class FBFriendsUIController;

namespace engine {
class Node;
}

class SocialPanelController : public engine::Component, public IWindowFlux {
public:
    engine::Node* sendPanel = nullptr;  // the send-hearts tab's content
    engine::Node* askPanel = nullptr;   // the ask-for-hearts tab's content
    FBFriendsUIController* friends = nullptr;

    // The chain's continuation: raised once when the window has closed, then emptied.
    engine::Event<> OnCloseOnce;

    // Show the window on its send-hearts tab, or on its ask-for-hearts tab.
    void OpenSendPanel();
    void OpenAskPanel();
    // The tab buttons and the close button.
    void SendTabButton() { OpenSendPanel(); }
    void AskTabButton() { OpenAskPanel(); }
    void OnCloseButton();

    // IWindowFlux.
    bool ShouldShow() override { return false; }
    void AddToCloseAction(std::function<void()> action) override;
    void OpenWindow() override { OpenSendPanel(); }
    void CancelFlux() override { closeActions.Reset(); }
    void SetGameWindowFlux(GameWindowFlux*) override {}
    bool EndFlux() override { return false; }
    bool OpenRestaurantAfter() override { return true; }

protected:
    void OnDisable() override;

private:
    void ShowTab(bool ask);

    engine::SubscriptionSet closeActions;
};
