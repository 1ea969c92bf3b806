#pragma once
// The social network's client library as the social manager uses it: initialisation, app activation, the
// login dialog with read permissions, the session and its access token, log-out and app events. The desktop stand-in is
// logged out and stays so: its login dialog answers "cancelled". App events are only kept in memory.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SocialLoginResult {
    bool cancelled = false;
    // Empty when the login succeeded.
    std::string error;
};

// A friend of the logged-in player who plays the game too.
struct SocialFriend {
    std::string id;
    std::string name;
};

struct SocialAppEvent {
    std::string name;
    std::optional<double> valueToSum;
    std::map<std::string, std::string> parameters;
};

class SocialNetworkService {
public:
    virtual ~SocialNetworkService() = default;

    virtual bool IsInitialized() const = 0;
    // `onInitComplete` runs once, on the main thread.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    // `done` runs once, on the main thread.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    // The session's access token, a secret that only the backend login reads; empty while logged out.
    virtual std::string AccessToken() const { return ""; }
    virtual void LogAppEvent(const SocialAppEvent& event) = 0;
    virtual std::string SdkVersion() const = 0;
    // The logged-in player's friends who play the game; none while logged out.
    virtual std::vector<SocialFriend> Friends() const { return {}; }
};

class LocalSocialNetworkService : public SocialNetworkService {
public:
    LocalSocialNetworkService();
    ~LocalSocialNetworkService() override;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return false; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> done) override;
    void LogOut() override {}
    void LogAppEvent(const SocialAppEvent& event) override { events.push_back(event); }
    std::string SdkVersion() const override { return "desktop (offline)"; }

    const std::vector<SocialAppEvent>& Events() const { return events; }
    int Activations() const { return activations; }

private:
    void Deliver(std::function<void()> answer);

    bool initialized = false;
    int activations = 0;
    std::vector<SocialAppEvent> events;
    std::shared_ptr<bool> alive;
};
