// The edge-on spin.
#include "core/widgets/rotate.h"

#include <cmath>
#include <numbers>

#include "platform/engine/node.h"
#include "platform/engine/time.h"

namespace {
// Imitates a turn about the vertical axis by scaling the picture's width with the cosine of an
// angle that Update advances each frame.
float Cosine(float degrees) {
    return std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
}
}  // namespace

void Rotate::Start() {
    angle = {0, 0, GetNode()->LocalRotation()};
    baseScale = GetNode()->LocalScale();
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * engine::Time::DeltaTime();
    Apply();
}

void Rotate::Apply() {
    engine::Node* node = GetNode();
    node->SetLocalRotation(angle.z);
    // At 60 degrees the width is half; between 90 and 270 the cosine is negative and mirrors the
    // picture.
    node->SetLocalScale({baseScale.x * Cosine(angle.y), baseScale.y * Cosine(angle.x), baseScale.z});
}
