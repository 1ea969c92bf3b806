#pragma once
// The hosted backend's per-player data as the game's client reaches it: key -> text pairs of the signed-in player.
// A request answers later, on the main thread, through exactly one of its two callbacks; a request that cannot be
// sent (nobody signed in) is refused at once with its reason, and then no callback runs.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BackendPlayerData {
public:
    using Values = std::map<std::string, std::string>;
    struct Error {
        std::string message;
        // Named groups of detail texts, as the backend reports them; often none.
        std::vector<std::pair<std::string, std::vector<std::string>>> details;
    };
    using Updated = std::function<void()>;
    using Loaded = std::function<void(const Values& values)>;
    using Failed = std::function<void(const Error& error)>;

    virtual ~BackendPlayerData() = default;

    // Writes every pair in one request; the player's other keys stay. False with `refusal` when not sent.
    virtual bool UpdateUserData(const Values& data, Updated done, Failed failed, std::string& refusal) = 0;
    // The pairs of the asked keys that the player has; keys the player lacks are left out of the answer.
    virtual bool GetUserData(const std::vector<std::string>& keys, Loaded done, Failed failed,
                             std::string& refusal) = 0;

    // The service in use: the desktop stand-in unless a test installed another; the reset registry puts the
    // stand-in back (nobody signed in).
    static BackendPlayerData& Current();
    static void Use(std::unique_ptr<BackendPlayerData> service);
};
