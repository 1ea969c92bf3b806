#pragma once
// One card of the world carousel: the world's name and picture, and for an unlocked world its stars out of the
// possible stars and its mastery stars; a locked world (and the coming-soon card that closes the row) shows the
// locked look. Tapping an unlocked card makes its world current and loads that world's map.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Image;
class Material;
class Node;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class WorldSelector : public engine::Component {
public:
    // The index of the coming-soon card.
    static constexpr int kComingSoon = 999;
    // Logged when a locked card is tapped.
    static constexpr const char* kNotUnlocked = "Not unlocked yet";

    // Scene values.
    int myWorldIndex = 0;
    int levelsInWorld = 0;
    engine::RectTransform* photoBackground = nullptr;
    engine::Image* worldImage = nullptr;
    std::shared_ptr<engine::Material> lockedMat;
    engine::Text* worldName = nullptr;
    engine::Color lockedColor{0.45f, 0.45f, 0.45f, 1};
    engine::Color unlockedColor{0.35f, 0.23f, 0.12f, 1};
    engine::Node* progress = nullptr;
    engine::Text* starsText = nullptr;
    engine::Slider* worldProgress = nullptr;
    std::vector<engine::Image*> starImages;
    std::string emptyStar = "UI/Icon/Star/Empty";
    std::string fullStar = "UI/Icon/Star";
    // The x the card measures its distance from (the screen's centre).
    float m_centerScreenPos = 0;

    // Fills the card from the player's progress; the locked state is taken here, once.
    void UpdateWorldInfo(float halfScreenWidth);
    // The stars text, bar and mastery stars of an unlocked world.
    void UpdateInfoPanel();
    // Scale by the distance from the screen's centre: maxScale there, minScale half a screen away or more.
    void UpdateScale(float minScale, float maxScale);
    // The card's button: loads the world when unlocked, else logs kNotUnlocked.
    void OnWorldSelected();
    void Disable();
    void ChangeScale(float scale);
    float GetCurrentScale() const;

    bool Unlocked() const { return m_unlocked; }

    // The card's scale for a distance `d` from the centre (pure, for the carousel's arithmetic).
    static float ScaleFor(float d, float halfScreenWidth, float minScale, float maxScale);

protected:
    // The world is unlocked when the progress has its record.
    void Awake() override;

private:
    bool m_unlocked = false;
    float m_halfScreenWidth = 0;
};
