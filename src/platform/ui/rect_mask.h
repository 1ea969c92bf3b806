#pragma once
// Clips its subtree to its rectangle for pointer hits: the viewport of a scroll view, so that a
// button scrolled out of sight cannot be tapped.

#include "platform/engine/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
