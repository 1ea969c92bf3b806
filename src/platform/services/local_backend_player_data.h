#pragma once
// Desktop stand-in of the backend's per-player data: one JSON file per player under "backend/players/" of the data
// directory, holding the player's key -> text pairs. The work is done when asked; the answer comes at the start of
// the next frame, as a network answer would. Signing in stands in for the backend login.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/backend_player_data.h"

class LocalBackendPlayerData : public BackendPlayerData {
public:
    // Player ids name files: letters, digits, '_' and '-', 1 to 64 of them; any other id is refused with a warning.
    bool SignIn(std::string_view playerId);
    void SignOut();
    // Empty while nobody is signed in.
    const std::string& SignedInPlayer() const { return playerId; }

    bool UpdateUserData(const Values& data, Updated done, Failed failed, std::string& refusal) override;
    bool GetUserData(const std::vector<std::string>& keys, Loaded done, Failed failed, std::string& refusal) override;

    static bool IsValidPlayerId(std::string_view playerId);
    static std::filesystem::path FileOf(std::string_view playerId);

    // The refusal of a request made while nobody is signed in.
    static constexpr std::string_view kNotSignedIn = "Must be logged in to call this method";

protected:
    // Runs a request's answer on the main thread later: by default at the start of the next frame.
    virtual void Deliver(std::function<void()> answer);

private:
    bool ReadStore(Values& out, std::string& error) const;
    bool WriteStore(const Values& store, std::string& error) const;

    std::string playerId;
};
