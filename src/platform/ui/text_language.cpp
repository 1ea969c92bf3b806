// The installed source of the texts' language.
#include "platform/ui/text_language.h"

#include "platform/engine/reset_registry.h"

namespace engine {

namespace {

// Keeps the function that reports the texts' language and asks it anew on each Current call, with
// English as the answer while none is installed.
struct TextLanguageState {
    TextLanguageState() {
        ResetRegistry::Register([this] { source = nullptr; });
    }
    std::function<SystemLanguage()> source;
};

// Built on first use, which also registers the reset.
TextLanguageState& State() {
    static TextLanguageState state;
    return state;
}

}  // namespace

SystemLanguage TextLanguage::Current() {
    const auto& source = State().source;
    return source ? source() : SystemLanguage::English;
}

void TextLanguage::SetSource(std::function<SystemLanguage()> source) {
    State().source = std::move(source);
}

}  // namespace engine
