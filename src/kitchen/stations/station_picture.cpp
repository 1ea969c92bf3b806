// Pictures switched by clip events.
#include "kitchen/stations/station_picture.h"

#include "platform/engine/node.h"
#include "platform/engine/sprite_renderer.h"

// Maps clip events to two separate switches, the sprite's enabled flag and the node's active flag,
// so "ShowPicture" does not bring back a node that "HideObject" switched off.
StationPicture::StationPicture(bool hidden) : startHidden(hidden) {
    OnMessage("ShowPicture", [this] { SetShown(true); });
    OnMessage("HidePicture", [this] { SetShown(false); });
    OnMessage("HideObject", [this] { GetNode()->SetActive(false); });
}

void StationPicture::Awake() {
    if (startHidden) SetShown(false);
}

bool StationPicture::Shown() const {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    // Both switches count, and so does a hidden parent: an enabled sprite under an inactive node
    // is not shown.
    return sprite && sprite->Enabled() && GetNode()->ActiveInHierarchy();
}

void StationPicture::SetShown(bool shown) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(shown);
}
