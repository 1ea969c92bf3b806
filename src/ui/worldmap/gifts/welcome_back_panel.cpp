// The welcome-back envelope's steps and its grant.
#include "ui/worldmap/gifts/welcome_back_panel.h"

#include "core/localization.h"
#include "data/content/daily_login_reward.h"
#include "data/player/new_player_data.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/log.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {
using STATE = PlayerWelcomeBackData::STATE;

// Opens an envelope for a returning player, grants its bundle on the claim press and closes it
// after the reward popup. OpenWindow notes the absence and arms the button through SetClaim;
// ReceiveReward grants and shows the popup, whose callback reports to analytics and calls
// ClosePanel. The step number, 0 or 1, travels along this path and selects the bundle and the
// popup title. The player's record is looked up afresh at each stage, as it may be null.
PlayerWelcomeBackData* Record() {
    NewPlayerData* player = GiftRules::Player();
    return player ? &player->WelcomeBack() : nullptr;
}

void SetText(engine::Text* text, const char* key) {
    if (text) text->text = Localization::GetString(key);
}
}  // namespace

bool WelcomeBackPanel::ShouldShow() {
    PlayerWelcomeBackData* record = Record();
    if (!record) return false;
    Log::Info("WelcomeBackPanel: state " + std::to_string(static_cast<int>(record->State())) + " after " +
              std::to_string(static_cast<int>(record->DaysWithoutPlay())) + " days away");
    return record->State() >= STATE::MORE_THAN_3;
}

void WelcomeBackPanel::OpenWindow() {
    PlayerWelcomeBackData* record = Record();
    if (record) {
        // Copied before UpdateState can replace it, so OpenState() still tells which state the
        // window opened on.
        _openState = record->State();
        // The arrival's save moment has stamped today as the last play, so the state computed now finds no
        // absence: the days reported are those the player was away when the window was found due.
        _openDays = record->DaysWithoutPlay();
        record->UpdateState();
    }
    SetText(welcomeTitle, "WelcomeBack.Title");
    SetText(welcomeDesc, "WelcomeBack.Desc");
    SetClaim(0);
    Log::Info("WelcomeBackPanel: shown");
    GetNode()->SetActive(true);
}

void WelcomeBackPanel::SetClaim(int type) {
    // The old handler goes before the new one is added, so after a change of step one press cannot
    // claim both bundles.
    claimListener.Reset();
    if (!claimButton) return;
    claimButton->onClick.Clear();
    claimListener = claimButton->onClick.Add([this, type] { ReceiveReward(type); });
}

void WelcomeBackPanel::ReceiveReward(int type) {
    // One claim per step: a second press finds no listener.
    claimListener.Reset();
    const DailyLoginReward* reward = type == 0 ? welcomeBack : welcomeBackPlus;
    NewPlayerData* player = GiftRules::Player();
    PlayerWelcomeBackData* record = Record();
    if (!reward || !player || !record) {
        Log::Warning("WelcomeBackPanel: no reward or no player record, the envelope closes empty");
        ClosePanel();
        return;
    }
    // Granted before the popup is shown, so the bundle does not depend on the popup ever being
    // closed; the callback only records, reports and closes.
    reward->ConsumeReward(*player);
    record->UpdateLastReceived();
    Log::Info("WelcomeBackPanel: granted " + reward->AssetName());
    engine::Ref<WelcomeBackPanel> self(this);
    GiftRules::ShowRewardPopUp(*reward, type == 0 ? "WelcomeBack.Title" : "WelcomeBack.PlusTitle", Position(),
                               [self, type] {
                                   if (self) self->OnRewardPopUpClosed(type);
                               });
}

void WelcomeBackPanel::OnRewardPopUpClosed(int type) {
    PlayerWelcomeBackData* record = Record();
    // The cast drops the fraction, so 4.9 days away are reported as 4.
    const int days = static_cast<int>(_openDays);
    Log::Info("WelcomeBackPanel: claimed step " + std::to_string(type) + " after " + std::to_string(days) + " days");
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->LogClaimWelcomeBack(type, days);
    if (record) record->UpdateLastReceived();
    ClosePanel();
}

void WelcomeBackPanel::PrepareToReceiveSecondReward() {
    SetText(welcomeTitle, "WelcomeBack.PlusTitle");
    SetText(welcomeDesc, "WelcomeBack.PlusDesc");
    SetClaim(1);
    // The texts and the claim are set even on a hidden panel; only the animation needs an active
    // node.
    if (GetNode()->ActiveInHierarchy()) StartRoutine(ReplayEnvelope());
}

void WelcomeBackPanel::ClosePanel() {
    if (!GetNode()->ActiveInHierarchy()) return;
    // A further call while the closing clip plays is ignored, so the envelope is not closed by two
    // routines at once.
    if (closing.IsRunning()) return;
    closing = StartRoutine(CloseEnvelope());
}

// Does not wait itself: it starts the closing clip and tells the calling routine whether there is
// anything to wait for. The result is false when the player is missing or inactive or Play fails,
// and the routine then goes straight on to its next step.
bool WelcomeBackPanel::PlayAndWait(engine::AnimationPlayer* clip) {
    return clip && clip->GetNode()->ActiveInHierarchy() && clip->Play(kCloseClip);
}

engine::Routine WelcomeBackPanel::CloseEnvelope() {
    if (PlayAndWait(envelopeAnimation)) {
        engine::AnimationPlayer* clip = envelopeAnimation;
        co_await engine::Wait::While([clip] { return clip->IsPlaying(); });
    }
    // Reached at once when no clip plays, so a missing animation still hides the window.
    GetNode()->SetActive(false);
}

engine::Routine WelcomeBackPanel::ReplayEnvelope() {
    if (PlayAndWait(envelopeAnimation)) {
        engine::AnimationPlayer* clip = envelopeAnimation;
        co_await engine::Wait::While([clip] { return clip->IsPlaying(); });
    }
    if (envelopeAnimation) {
        envelopeAnimation->GetNode()->SetActive(false);
        envelopeAnimation->GetNode()->SetActive(true);
    }
}
