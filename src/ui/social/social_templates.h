#pragma once
// The social window as a template part: its two tabs, the friends list with its login reminder, and its buttons.

namespace engine {
class Node;
}

class SocialPanelController;

namespace SocialTemplates {
// Builds the hidden social window as the last child of `layer`.
SocialPanelController* BuildSocialWindow(engine::Node* layer);
}  // namespace SocialTemplates
