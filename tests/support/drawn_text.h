#pragma once
// Where a one-line interface text is drawn on the screen: the block the renderer lays it out in, centred in the
// text's rectangle as a middle-centred text is. Screen tests compare it with what it must keep clear of.

#include <optional>
#include <string_view>

#include "platform/device/system_language.h"
#include "platform/engine/math.h"
#include "platform/render/text_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// Nothing when the text is not on a canvas or has nothing to draw.
inline std::optional<engine::Rect> DrawnTextBlock(engine::TextPainter& painter, const engine::Text& text,
                                                  std::string_view shown, SystemLanguage language) {
    const auto* rect = text.GetNode()->GetComponent<engine::RectTransform>();
    const std::optional<engine::Rect> at = rect ? rect->ScreenRect() : std::nullopt;
    if (!at || rect->Height() <= 0) return std::nullopt;
    engine::TextPainter::Request request;
    request.text = shown;
    request.fontSize = text.fontSize;
    request.style = text.fontStyle;
    request.pixelsPerUnit = at->height / rect->Height();
    request.alignX = 0.5f;
    request.language = language;
    auto drawn = painter.Render(request);
    if (!drawn) return std::nullopt;
    const float w = static_cast<float>(drawn->width), h = static_cast<float>(drawn->height);
    return engine::Rect{at->x + (at->width - w) / 2, at->y + (at->height - h) / 2, w, h};
}
