// The support mail's subject and link.
#include "core/support_mail.h"

#include <cctype>

#include "core/core_host.h"
#include "core/localization.h"
#include "data/content/game_ids_so.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace {

// Builds a mailto link whose percent-encoded subject carries the player's identifier and hands it
// to the device to open. Send takes the address from the identifiers and the player from PlayerId,
// and Link runs the finished Subject through MyEscapeURL. PlayerId asks a callback kept in one
// shared holder, which the reset registry empties, so the callback has to be installed again after
// a reset.
struct PlayerIdSource {
    PlayerIdSource() {
        engine::ResetRegistry::Register([this] { source = nullptr; });
    }
    std::function<std::string()> source;
};

// The function-local static is built on first use, so the reset handler is registered once and the
// address it captures does not change.
PlayerIdSource& Source() {
    static PlayerIdSource state;
    return state;
}

bool KeptAsItIs(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string SupportMail::MyEscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // Three characters per byte is the longest possible result, so the loop never has to
    // reallocate.
    escaped.reserve(text.size() * 3);
    for (char ch : text) {
        // Without the cast a byte above 0x7F could be negative, which std::isalnum does not accept
        // and which would make the shift index outside kHex.
        auto c = static_cast<unsigned char>(ch);
        // The range check comes first because std::isalnum depends on the C locale; the two UTF-8
        // bytes C3 A9 thus become %C3%A9 under every locale.
        if (c < 0x80 && KeptAsItIs(c)) {
            escaped += ch;
        } else if (c == ' ') {
            // The escaping's "+" for a blank, already replaced; a "+" of the text itself becomes %2B below.
            escaped += "%20";
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

std::string SupportMail::Subject(std::string_view playerId) {
    return Localization::GetString("Mail.Subject") + " " + DeviceInfo::ProductName() + " (" +
           DeviceInfo::ApplicationVersion() + " - " + std::string(playerId) + ")";
}

std::string SupportMail::Link(std::string_view address, std::string_view playerId) {
    return "mailto:" + std::string(address) + "?subject=" + MyEscapeURL(Subject(playerId));
}

void SupportMail::Send() {
    const GameIDsSO* ids = CoreHost::Identifiers();
    if (!ids || ids->SupportEmail().empty()) {
        Log::Warning("Support mail: no support address in the identifiers; nothing opened.");
        return;
    }
    DeviceInfo::OpenURL(Link(ids->SupportEmail(), PlayerId()));
}

void SupportMail::SetPlayerIdSource(std::function<std::string()> source) {
    Source().source = std::move(source);
}

std::string SupportMail::PlayerId() {
    auto& source = Source().source;
    if (!source) return std::string(kNotConnected);
    std::string id = source();
    return id.empty() ? std::string(kNotConnected) : id;
}
