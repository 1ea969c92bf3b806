// Texts made by code that follow the player's language.
#include "core/localized_text.h"

#include "core/localization.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"

// Keeps a generated text in step with the language: Set stores the maker on the text's own node
// and runs it, and while the component is enabled each language change runs it again.
void LocalizedText::Set(engine::Text* text, std::function<std::string()> make) {
    if (!text) return;
    auto* localized = text->GetComponent<LocalizedText>();
    if (!localized) localized = text->GetNode()->AddComponent<LocalizedText>();
    localized->text = text;
    localized->make = std::move(make);
    localized->Localize();
}

void LocalizedText::Localize() {
    // Either one is still empty if the component is enabled before Set has stored both.
    if (text && make) text->text = make();
}

void LocalizedText::OnEnable() {
    Localize();
    languageChanged = Localization::onLanguageChanged.Add([this](SystemLanguage) { Localize(); });
}

void LocalizedText::OnDisable() {
    languageChanged.Reset();
}
