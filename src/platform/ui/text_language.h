#pragma once
// The language the interface's texts are written in, as the renderer needs it to choose its fonts (Japanese is
// drawn with a Japanese face first, other languages with the Latin one first). The game's localization installs
// the source; without one the texts count as English.

#include <functional>

#include "platform/device/system_language.h"

namespace engine {

class TextLanguage {
public:
    static SystemLanguage Current();
    // Asked at every text drawn, so a change of language shows at the next frame. Cleared by the reset registry.
    static void SetSource(std::function<SystemLanguage()> source);
};

}  // namespace engine
