// Social-network start-up and login.
#include "online/social/facebook_manager.h"

#include "online/analytics/firebase_manager.h"
#include "online/backend/play_fab_controller.h"
#include "platform/device/app_config.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "shop/purchases/iap_manager.h"

// Starts the social network's client library, runs the login flow and sends app events through the
// service it owns. Awake registers the instance and starts the library; LogIn waits for that start
// when it must, then asks the network, whose answer passes through LoginAnswer and, on success,
// LoginAction. RaiseLogin tells the listeners the outcome. _initCalled marks a start made by
// InitializePlugin that is still pending, and _loginOpStarted a login without an answer yet.
// Callbacks handed to the network hold a weak reference to self, so they do nothing once the
// manager is gone.
std::string FacebookManager::facebookName;

namespace {
engine::InstanceSlot<FacebookManager> instance;
}  // namespace

FacebookManager::FacebookManager() : FacebookManager(std::make_unique<LocalSocialNetworkService>()) {}

// self is the lifetime token for callbacks: the manager keeps the strong reference, so weak copies
// expire with it. It is declared after network and so destroyed before it, which means a callback
// fired while the network shuts down finds the token expired.
FacebookManager::FacebookManager(std::unique_ptr<SocialNetworkService> network)
    : network(std::move(network)), self(std::make_shared<FacebookManager*>(this)) {}

FacebookManager::~FacebookManager() {
    instance.ClearIf(this);
    ClearCurrent(this);
}

FacebookManager* FacebookManager::Instance() {
    return instance.Get();
}

void FacebookManager::Awake() {
    // A duplicate leaves here before it registers, starts the library or subscribes, so the first
    // instance's state stays untouched.
    if (engine::DestroyIfDuplicate(instance, this)) return;
    _initCalled = false;
    _loginOpStarted = false;
    if (!GetNode()->Parent()) engine::SceneManager::DontDestroyOnLoad(GetNode());
    instance.Set(this);
    SetCurrent(this);
    facebookName.clear();
    // If the network is already initialised, InitComplete runs inside this call and may raise a
    // login event. The instance therefore has to be registered by now.
    InitializePlugin();
    // The handler captures a plain this, so the subscription must not outlive the manager;
    // OnDestroy resets it.
    backendLogin = PlayFabController::onPlayFabLogin.Add([this](bool success) {
        // A backend login that failed (also for lack of network) ends the social session as well.
        if (!success && network->IsLoggedIn()) LogOut();
    });
}

void FacebookManager::OnDestroy() {
    instance.ClearIf(this);
    ClearCurrent(this);
    backendLogin.Reset();
}

// Because the token is checked before onComplete runs, callers may capture a plain this in it. An
// empty onComplete is allowed.
void FacebookManager::StartInit(std::function<void()> onComplete) {
    std::weak_ptr<FacebookManager*> weak = self;
    network->Init([weak, onComplete = std::move(onComplete)] {
        if (weak.lock() && onComplete) onComplete();
    });
}

void FacebookManager::InitializePlugin() {
    // Set before the start, since a network that answers within the call makes InitComplete clear
    // the flag. Setting it afterwards would leave it on for good.
    _initCalled = true;
    if (network->IsInitialized()) {
        InitComplete();
    } else {
        StartInit([this] { InitComplete(); });
    }
}

void FacebookManager::InitComplete() {
    Log::Info("FacebookManager: initialised");
    _initCalled = false;
    network->ActivateApp();
    // The exchange empties the slot before the waiting login runs, so the call runs once and
    // anything it stores there is kept.
    if (onInitComplete) std::exchange(onInitComplete, nullptr)();
    // A session that is already open when the library comes up is reported as a login without the
    // player asking.
    if (network->IsLoggedIn()) LoginAction();
}

void FacebookManager::OnApplicationPause(bool paused) {
    if (paused) return;
    if (network->IsInitialized()) {
        network->ActivateApp();
    } else {
        StartInit([this] { network->ActivateApp(); });
    }
}

void FacebookManager::LogIn(std::string_view source) {
    // Copied because the callbacks below can run after the caller's view has gone.
    std::string from(source);
    if (!network->IsInitialized()) {
        if (_initCalled) {
            // One login waits at a time: after LogIn("Splash") and LogIn("Settings") during the
            // start, only the "Settings" one runs.
            onInitComplete = [this, from] { LogIn(from); };
            return;
        }
        StartInit([this, from] {
            network->ActivateApp();
            LogIn(from);
        });
        return;
    }
    // A request made while another is pending is dropped without an event of its own; the pending
    // one's answer serves both.
    if (_loginOpStarted) return;
    // Set before the network is asked, because the answer may come within the call and clears the
    // flag.
    _loginOpStarted = true;
    if (network->IsLoggedIn()) {
        LoginAction();
        return;
    }
    std::weak_ptr<FacebookManager*> weak = self;
    network->LogInWithReadPermissions({"public_profile", "email"}, [weak](const SocialLoginResult& result) {
        if (auto alive = weak.lock()) (*alive)->LoginAnswer(result);
    });
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogSignInFacebook(from);
}

void FacebookManager::LoginAnswer(const SocialLoginResult& result) {
    // Cancelling is tested first, so a cancelled login writes no error line. Both failure paths
    // clear the flag before raising, which lets a listener call LogIn again at once.
    if (result.cancelled) {
        _loginOpStarted = false;
        RaiseLogin(false);
        return;
    }
    if (!result.error.empty()) {
        _loginOpStarted = false;
        // Only the error text: the result's other fields can carry the player's identity.
        Log::Info("Login Error: " + result.error);
        RaiseLogin(false);
        return;
    }
    LoginAction();
}

void FacebookManager::LoginAction() {
    _loginOpStarted = false;
    SocialAppEvent registration;
    registration.name = "fb_mobile_complete_registration";
    registration.valueToSum = 0;
    std::string currency = IAPManager::GetCurrencyISO();
    registration.parameters = {{"fb_content_id", "user_login"},
                               {"fb_description", "User login"},
                               {"fb_success", "1"},
                               {"fb_currency", currency}};
    network->LogAppEvent(registration);
    // Stored before the event, so a listener that reads LoginType already sees 1; LogOut keeps the
    // same order with 0.
    Preferences::SetInt("LoginType", 1);
    // The profile picture and first name come with the graph requests of the social feature; the login
    // counts as done once they have answered, which the desktop network does at once.
    RaiseLogin(true);
}

void FacebookManager::LogOut() {
    network->LogOut();
    Preferences::SetInt("LoginType", 0);
    // Listeners get the same false as for a failed or cancelled login, so the event alone does not
    // tell them apart.
    RaiseLogin(false);
}

void FacebookManager::RaiseLogin(bool success) {
    if (OnFacebookLogin.HasListeners()) OnFacebookLogin.Raise(success);
}

void FacebookManager::LogPurchase(std::string_view purchaseID) {
    SocialAppEvent purchase;
    purchase.name = "fb_mobile_purchase";
    purchase.valueToSum = 0;
    purchase.parameters = {{"purchase_id", std::string(purchaseID)}};
    network->LogAppEvent(purchase);
}

// The event carries its own product names, not the enum's: MULTIPLY_COINS goes out as
// "DoubleCoins". A value without a case is sent with an empty product.
void FacebookManager::LogBuyPowerUp(POWERUPS boost) {
    std::string product;
    switch (boost) {
        case POWERUPS::TIME:
            product = "ThirtySeconds";
            break;
        case POWERUPS::CUSTOMERS:
            product = "ThreeClients";
            break;
        case POWERUPS::MULTIPLY_COINS:
            product = "DoubleCoins";
            break;
        case POWERUPS::INSTANT_COOK:
            product = "Instacook";
            break;
        case POWERUPS::NO_BURN:
            product = "NoBurn";
            break;
        case POWERUPS::FREEZE:
            product = "Freeze";
            break;
        case POWERUPS::SECOND_CHANCE:
            product = "SecondChance";
            break;
    }
    SocialAppEvent spent;
    spent.name = "fb_mobile_spent_credits";
    spent.parameters = {{"product", product}};
    network->LogAppEvent(spent);
}

// Shares its event name with LogBuyPowerUp; the parameter tells them apart, "gem_qty" here and
// "product" there.
void FacebookManager::LogSpendtGems(int gems) {
    SocialAppEvent spent;
    spent.name = "fb_mobile_spent_credits";
    spent.parameters = {{"gem_qty", std::to_string(gems)}};
    network->LogAppEvent(spent);
}

void FacebookManager::OpenFacebookPage() {
    // Only the closing slash is added below, so a configured prefix must end with its own
    // separator before the page id.
    std::string prefix = AppConfig::GetString("facebookPagePrefix", "https://www.facebook.com/");
    std::string page = pageId ? pageId() : "";
    DeviceInfo::OpenURL(prefix + page + "/");
}
