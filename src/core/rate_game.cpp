// The once-per-version rating prompt.
#include "core/rate_game.h"

#include "platform/device/device_info.h"
#include "platform/device/preferences.h"
#include "platform/engine/node.h"

// Loads the stored version once, so that Update compares a member instead of reading the
// preferences again, and shows the prompt when the running version differs.
void RateGame::Start() {
    lastRatedVersion = Preferences::GetString(kLastRatedVersion);
}

void RateGame::Update() {
    const std::string version = DeviceInfo::ApplicationVersion();
    if (version == lastRatedVersion) return;
    // Stored before the prompt shows, so closing the game without an answer does not bring it
    // back.
    Preferences::SetString(kLastRatedVersion, version);
    Preferences::Save();
    lastRatedVersion = version;
    if (ratingPromptText) ratingPromptText->SetActive(true);
}

void RateGame::OnRateNowButtonClicked() {
    DeviceInfo::OpenURL(ratingURL);
}

void RateGame::OnNotNowButtonClicked() {
    if (ratingPromptText) ratingPromptText->SetActive(false);
}
