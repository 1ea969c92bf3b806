#pragma once
// The banner beside the level's top bar: "Level N" and the stars the player already won on this level (won, the
// one to win now, blocked). An event level shows no stars and counts its title in the event's own numbering
// (the food-truck tour, the festival, the seasonal tour).

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace engine {
class LayoutGroup;
class Image;
class Text;
}  // namespace engine

class LevelBanner : public engine::Component {
public:
    // Padding at each side of the banner's layout on an event level, with no stars under the title.
    static constexpr int kEventLevelPadding = 30;

    engine::Text* levelTittle = nullptr;
    std::vector<engine::Image*> stars;  // all under one row
    std::string levelBlockedIcon = "UI/Icon/Star/Empty", levelCompletedIcon = "UI/Icon/Star",
                levelToPlayIcon = "UI/Icon/Star/ToPlay";
    engine::LayoutGroup* layout = nullptr;  // the banner's own layout

    // Star i won below `difficulty`, to win at it, blocked above it; every star shown.
    void UpdateStars(int difficulty);
    void UpdateNormalLevel();
    void UpdateEventLevel();

protected:
    // Title and stars of the level being played, then the layout measured again with the final text.
    void Start() override;
    // The title follows the language while shown.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    engine::Subscription languageChanged;
    // The title hides for three frames so the layout measures the banner with its final text.
    engine::Routine Resize();
};
