#pragma once
// A text that treats its authored text as a localization key: it shows the key's text when enabled and again
// whenever the player picks another language. Before the tables are loaded it waits for them, checking once
// per frame.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Text;
}

class AutoLocalizingText : public engine::Component {
public:
    const std::string& StartingKey() const { return startingKey; }
    // Shows the key's text now, or once the tables are loaded.
    void Localize();

protected:
    // Takes the text element of its node and its authored text as the key.
    void Awake() override;
    // Localizes and listens to language changes.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WaitForTables();

    std::string startingKey;
    engine::Ref<engine::Text> thisText;
    engine::Subscription languageChanged;
    engine::RoutineHandle waiting;
};
