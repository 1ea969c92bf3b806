#pragma once
// The gem balance banner as the level's offer windows build it: the gems held on the bar's currency back, and the
// plus button to the shop. Hidden until its window opens it.

#include "platform/engine/math.h"

class BalanceBanner;

namespace engine {
class Node;
}

// A banner centred `at` from the centre of `parent`.
BalanceBanner* BuildBalanceBanner(engine::Node* parent, engine::Vec2 at);
