#pragma once
// The gem video of the world map: a video watched to the end leads to the claim step, where the player takes the
// gems, or takes them and watches one more video for the same gems again. An abandoned video closes the window.
// The window announces each batch of gems with its position; the map grants them.

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "ui/worldmap/gifts/gift_window.h"

namespace engine {
class InputDispatcher;
class Node;
class Text;
}  // namespace engine

class GemRewardedPanel : public GiftWindow {
public:
    // Scene references.
    engine::Node* watchVideoWindow = nullptr;
    engine::Node* claimWindow = nullptr;
    engine::Node* claimAndSeeAnother = nullptr;
    engine::Text* gemsText = nullptr;
    engine::Text* amountGivenText = nullptr;

    // Raised every time the window hides, before the chain's continuation.
    engine::Event<> OnClose;
    // After each watched video; the map refreshes its gem-video button on it.
    engine::Event<> OnRewardedWatched;
    // (window position, gems) for each batch.
    engine::Event<engine::Vec3, int> OnGiveGems;

    // The placement and the gems of one video, set by the world interface when it starts.
    void Initialize(std::string placement, int gems);
    // Each batch gives twice the gems of one video.
    int GemsToGive() const { return 2 * gemsToGive; }
    const std::string& AdIdentifier() const { return adIdentifier; }

    // IWindowFlux: due while its video can be offered and the gifts are unlocked.
    bool ShouldShow() override;
    void OpenWindow() override { Open(); }
    bool EndFlux() override { return true; }

    void Open();
    bool IsAvailable() const;
    // Buttons.
    void OnClick();
    void OnClaimButton();
    void OnClaimAndSeeAnotherButton();
    void Close();

    bool Claimed() const { return claimed; }

protected:
    void OnDisable() override;

private:
    void OnVideoCompleted();
    engine::Routine ClaimAndSeeAnother();
    void SwitchInputBackOn();
    void SeeAnotherVideo();

    std::string adIdentifier;
    int gemsToGive = 0;
    bool claimed = false;
    bool watched = false;
    engine::Ref<engine::InputDispatcher> switchedOffInput;
};
