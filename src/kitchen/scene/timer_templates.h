#pragma once
// The station timers and the patience bar as the kitchen scenes place them: the trees with their pictures,
// colours and animator, built from the timers' animation content.

#include <memory>

namespace engine {
class AnimationLibrary;
class Node;
}  // namespace engine

// Content file of the timers' clips and animator controller, under the content folder.
inline constexpr const char* kTimerAnimationsFile = "animation/timers.json";
// The animator controller every station timer runs.
inline constexpr const char* kStationTimerController = "StationTimer";

// Template paths registered by RegisterTimerTemplates.
inline constexpr const char* kCookTimerTemplate = "Kitchen/CookTimer";
inline constexpr const char* kOvercookTimerTemplate = "Kitchen/OvercookTimer";
inline constexpr const char* kRefillTimerTemplate = "Kitchen/RefillTimer";
inline constexpr const char* kCustomerTimerTemplate = "Kitchen/CustomerTimer";

// Reads the timers' animation content into the library; false, with an error line, when it is missing or broken.
bool LoadTimerAnimations(engine::AnimationLibrary& library);

// Detached trees: a radial fill over its back picture, the animator and the timer. A library without the station
// timer's controller gives an animator without one (logged).
std::unique_ptr<engine::Node> BuildCookTimer(const engine::AnimationLibrary& animations);
std::unique_ptr<engine::Node> BuildOvercookTimer(const engine::AnimationLibrary& animations);
std::unique_ptr<engine::Node> BuildRefillTimer(const engine::AnimationLibrary& animations);
// The patience bar: a slider with its fill picture and the freeze hearts (hidden).
std::unique_ptr<engine::Node> BuildCustomerTimer();

// Names the four builders as templates for Resources::Instantiate.
void RegisterTimerTemplates(std::shared_ptr<const engine::AnimationLibrary> animations);
