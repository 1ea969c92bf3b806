#pragma once
// A station's marker or flourish picture driven by its clips' events, since clips move no pictures themselves:
// "ShowPicture" and "HidePicture" switch its sprite on and off, "HideObject" hides its node (a flourish that has
// played). The picture starts hidden when asked.

#include "platform/engine/component.h"

class StationPicture : public engine::Component {
public:
    explicit StationPicture(bool startHidden = false);

    bool Shown() const;

protected:
    // Hides the sprite when it starts hidden.
    void Awake() override;

private:
    void SetShown(bool shown);

    bool startHidden;
};
