// Self-localizing texts.
#include "core/auto_localizing_text.h"

#include "core/localization.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"

// Keeps the authored text as the key, taken once here before Localize overwrites what is shown, so
// that a later language change looks up the key and not a translation.
void AutoLocalizingText::Awake() {
    thisText = GetComponent<engine::Text>();
    if (thisText) startingKey = thisText->text;
}

void AutoLocalizingText::OnEnable() {
    Localize();
    languageChanged = Localization::onLanguageChanged.Add([this](SystemLanguage) { Localize(); });
}

void AutoLocalizingText::OnDisable() {
    languageChanged.Reset();
}

void AutoLocalizingText::Localize() {
    if (!Localization::IsInitialized()) {
        // The check keeps repeated calls from stacking waits, such as an enable followed by a
        // language change.
        if (!waiting.IsRunning()) waiting = StartRoutine(WaitForTables());
        return;
    }
    if (thisText) thisText->text = Localization::GetString(startingKey);
}

engine::Routine AutoLocalizingText::WaitForTables() {
    co_await engine::Wait::Until([] { return Localization::IsInitialized(); });
    Localize();
}
