#pragma once
// The welcome-back envelope of the world map, for a player away more than three days: its claim grants a
// designer-set bundle, shows it in the reward popup, records when it was received and closes the envelope. The
// window is a link of the map's chain and never ends it.

#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "ui/worldmap/gifts/gift_window.h"

#include "data/player/player_welcome_back_data.h"

namespace engine {
class AnimationPlayer;
class Button;
class Text;
}  // namespace engine

class DailyLoginReward;

class WelcomeBackPanel : public GiftWindow {
public:
    static constexpr const char* kCloseClip = "CloseEnvelope_animation";

    // Content and scene references.
    const DailyLoginReward* welcomeBack = nullptr;
    const DailyLoginReward* welcomeBackPlus = nullptr;
    engine::Text* welcomeTitle = nullptr;
    engine::Text* welcomeDesc = nullptr;
    engine::Button* claimButton = nullptr;
    engine::AnimationPlayer* envelopeAnimation = nullptr;

    // IWindowFlux: due while the player's welcome-back state is MORE_THAN_3 or a longer absence.
    bool ShouldShow() override;
    void OpenWindow() override;
    bool EndFlux() override { return false; }

    // The second step's texts and claim; nothing in the window's own flow starts it.
    void PrepareToReceiveSecondReward();
    // Closes the envelope without a reward.
    void ClosePanel();

    PlayerWelcomeBackData::STATE OpenState() const { return _openState; }

private:
    void SetClaim(int type);
    void ReceiveReward(int type);
    void OnRewardPopUpClosed(int type);
    engine::Routine CloseEnvelope();
    engine::Routine ReplayEnvelope();
    bool PlayAndWait(engine::AnimationPlayer* clip);

    PlayerWelcomeBackData::STATE _openState = PlayerWelcomeBackData::STATE::LESS_THAN_3;
    double _openDays = 0;
    engine::Subscription claimListener;
    engine::RoutineHandle closing;
};
