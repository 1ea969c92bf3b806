#pragma once
// The game's gateway to the social network: starts its client library, logs the player in with read
// permissions, logs out, reports purchases and opens the game's page. Screens learn about logins through the
// class-level OnFacebookLogin. An auxiliary start-up service ("Facebook").

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/content/powerups.h"
#include "data/util/i_plugin.h"
#include "data/util/social_login.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/services/social_network_service.h"

class FacebookManager : public SocialLogin, public IPlugin {
public:
    FacebookManager();
    explicit FacebookManager(std::unique_ptr<SocialNetworkService> network);
    ~FacebookManager() override;

    // The live instance; null while none exists.
    static FacebookManager* Instance();

    // IPlugin.
    void InitializePlugin() override;
    bool IsInitialized() override { return network->IsInitialized(); }
    std::string GetVersion() override { return network->SdkVersion(); }
    std::string GetAnalyticString() override { return "Facebook"; }

    bool IsUserLogged() const override { return network->IsLoggedIn(); }
    // The logged-in player's friends who play the game; none while logged out.
    std::vector<SocialFriend> Friends() const {
        return IsUserLogged() ? network->Friends() : std::vector<SocialFriend>{};
    }
    // The session's access token for the backend login; empty while logged out. Never logged.
    std::string AccessToken() const { return network->AccessToken(); }
    // `source` names the screen that asked ("Splash", "Settings", ...); the answer comes by OnFacebookLogin.
    void LogIn(std::string_view source);
    void LogOut();
    // The network's purchase event with the bought item's name.
    void LogPurchase(std::string_view purchaseID);
    // The network's spent-credits event for a boost bought with gems, and for gems spent on a kitchen upgrade.
    void LogBuyPowerUp(POWERUPS boost);
    void LogSpendtGems(int gems);
    // Opens the network's page of the game: the page-link prefix (setting "facebookPagePrefix"), the page id
    // and a closing "/".
    void OpenFacebookPage();
    // The game's page id (the identifiers asset); installed by the root controller.
    void SetPageIdSource(std::function<std::string()> source) { pageId = std::move(source); }

    static std::string GetName() { return facebookName; }

    // OnFacebookLogin is SocialLogin's: the login result.

protected:
    // Becomes the instance, survives scene changes, starts the library and listens to the backend login (a
    // failed one logs the player out here too); a later copy destroys itself.
    void Awake() override;
    void OnDestroy() override;
    // Back from the background: the app-activation event.
    void OnApplicationPause(bool paused) override;

private:
    void StartInit(std::function<void()> onComplete);
    void InitComplete();
    void LoginAnswer(const SocialLoginResult& result);
    void LoginAction();
    static void RaiseLogin(bool success);

    std::unique_ptr<SocialNetworkService> network;
    bool _initCalled = false;
    bool _loginOpStarted = false;
    std::function<void()> onInitComplete;
    std::function<std::string()> pageId;
    engine::Subscription backendLogin;
    std::shared_ptr<FacebookManager*> self;
    static std::string facebookName;
};
