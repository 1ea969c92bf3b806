#pragma once
// The player's language changed: raised by the texts in the core (as Localization::onLanguageChanged) and followed
// by services below it, such as the backend's player language.

#include "platform/device/system_language.h"
#include "platform/engine/event.h"

struct LanguageChange {
    static engine::StaticEvent<SystemLanguage> onLanguageChanged;
};
