#pragma once
// The world map's gift windows as the game builds them (coin chest, mystery gift, gem video, welcome back, second
// session, cross promotion), each hidden until the chain opens it, with the grants that listen to them. They are
// put into the interface's chain steps: one rewarded gift per step, so that the welcome-back, second-session and
// cross-promotion windows are offered before any of them ends a chain.

class ContentDatabase;
class WorldInterface;

namespace engine {
class Node;
}

namespace GiftWindows {
// The gem video gives twice this many gems per batch.
inline constexpr int kRewardedGemsGiven = 2;
// Steps the gifts spread over.
inline constexpr int kSteps = 3;
// The step that offers the cross promotion.
inline constexpr int kCrossPromoStep = 2;

// Builds the windows under `interfaceRoot` (over everything built before) and joins them to `ui`'s chain.
void Build(engine::Node* interfaceRoot, WorldInterface& ui, const ContentDatabase& content);
}  // namespace GiftWindows
