#pragma once
// A small rating prompt shown once for each new version of the game: a rate-now button that opens the rating
// address and a not-now button that hides the prompt for the rest of that version.

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Node;
}

class RateGame : public engine::Component {
public:
    // The device preference holding the version the prompt was last shown for.
    static constexpr std::string_view kLastRatedVersion = "lastRatedVersion";
    static constexpr std::string_view kDefaultRatingURL = "https://cookgame.example.invalid/rate";

    // The version the prompt was last shown for.
    std::string lastRatedVersion;
    // The prompt's text, shown and hidden.
    engine::Ref<engine::Node> ratingPromptText;
    // Opened by the rate-now button.
    std::string ratingURL{kDefaultRatingURL};

    void OnRateNowButtonClicked();
    void OnNotNowButtonClicked();

protected:
    // Reads the version the prompt was last shown for.
    void Start() override;
    // Shows the prompt once a new version runs.
    void Update() override;
};
