#pragma once
// A text that code makes from localization keys ("Level 3", a restaurant's name, a goal with its number): it is
// made at once and again whenever the player picks another language, so that a screen already shown follows the
// change like the self-localizing texts do. One per text node; setting it again replaces how the text is made.

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace engine {
class Text;
}

class LocalizedText : public engine::Component {
public:
    // Makes the text now with `make` and keeps it for later language changes; null text: nothing.
    static void Set(engine::Text* text, std::function<std::string()> make);

    // Makes the text again in the current language.
    void Localize();

protected:
    // Makes the text again (the language may have changed while hidden) and follows language changes.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<std::string()> make;
    engine::Ref<engine::Text> text;
    engine::Subscription languageChanged;
};
