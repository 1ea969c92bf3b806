#pragma once
// The world map's rating window: rate the game in the device's store, send feedback by mail, or close. It is one
// window of the world-map chain: the chain opens it when the player's rate record says it is due and opens its
// next window when it closes. Whatever the player chooses marks the record so that the window is not offered
// again. A player who left for the store or the mail client finds the window gone on coming back.

#include <functional>
#include <string>
#include <string_view>

#include "core/i_window_flux.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

class PlayerRateData;
class WindowCloser;

class RatePanel : public engine::Component, public IWindowFlux {
public:
    enum class MODE { NONE = 0, FEEDBACK = 1, RATE = 2 };

    static constexpr std::string_view kTemplatePath = "UI/Windows/Rate";
    // The character's cue for the shine.
    static constexpr std::string_view kShineEvent = "ShineRate";
    static constexpr double kShineSeconds = 1;

    // The window has closed by a choice; raised only when someone listens.
    static engine::StaticEvent<> OnRateClosed;

    // Makes the window buildable by path.
    static void RegisterTemplates();

    // Scene references (set by the template).
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    engine::Ref<engine::Node> shineParticles;

    // The chain's one-shot close actions; run once when the window is disabled, then dropped.
    engine::Event<> OnCloseOnce;

    // IWindowFlux.
    bool ShouldShow() override;
    void AddToCloseAction(std::function<void()> action) override;
    void OpenWindow() override;
    void CancelFlux() override;
    void SetGameWindowFlux(GameWindowFlux* chain) override { _gwf = chain; }
    bool EndFlux() override { return false; }
    bool OpenRestaurantAfter() override { return true; }

    // Buttons.
    void RateButton();
    void LeaveFeedback();
    void CloseRate();

    static std::string MyEscapeURL(std::string_view text);

    MODE Mode() const { return _mode; }
    GameWindowFlux* Chain() const { return _gwf; }

protected:
    // Takes the window's own closer.
    void Awake() override;
    // Nothing chosen yet; follows the character's cues.
    void OnEnable() override;
    // Hands over to the chain's next window.
    void OnDisable() override;
    // Back from the store or the mail client: closes the window when the player left from it.
    void OnApplicationFocus(bool focused) override;

private:
    static PlayerRateData* RateData();
    void MarkRated();
    // Announces the close and closes through the window's closer.
    void CloseByChoice();
    void OnCharacterEvent(const std::string& name);
    engine::Routine Shine();

    engine::Ref<WindowCloser> m_windowCloser;
    GameWindowFlux* _gwf = nullptr;
    MODE _mode = MODE::NONE;
    engine::SubscriptionSet closeActions;
    engine::Subscription characterEvents;
    engine::RoutineHandle shining;
};
