#pragma once
// The support mail that the settings window and the rate window open in the player's mail client: a localized
// subject naming the game, its version and the player's backend identifier, so that support can find the
// player, sent to the support address of the identifiers.

#include <functional>
#include <string>
#include <string_view>

class SupportMail {
public:
    // The backend identifier while the player is not logged in.
    static constexpr std::string_view kNotConnected = "NOT_CONNECTED";

    // Standard URL escaping (letters, digits and "-._~" kept, a blank as "+", every other byte of the UTF-8 text
    // as %XX), then every "+" replaced by "%20": mail clients show a "+" in a subject as it stands.
    static std::string MyEscapeURL(std::string_view text);
    // Localized "Mail.Subject" + " " + product name + " (" + version + " - " + player id + ")".
    static std::string Subject(std::string_view playerId);
    // "mailto:" + address + "?subject=" + the escaped subject.
    static std::string Link(std::string_view address, std::string_view playerId);
    // Opens the link to the identifiers' support address for the current player; without an address it only
    // logs a warning.
    static void Send();

    // Where the player's backend identifier comes from (the backend client, installed by the root controller);
    // without a source the player counts as not logged in. Cleared by the reset registry.
    static void SetPlayerIdSource(std::function<std::string()> source);
    static std::string PlayerId();
};
