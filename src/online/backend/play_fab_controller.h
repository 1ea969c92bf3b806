#pragma once
// The game's client of the hosted game backend. It logs the player in by the first road that applies: the
// Sign in with Apple identity token kept in the secure store, the social network's session, or the device's
// identifier, within 15 s of real time; keeps what the login answer says of the player (backend id, purchases
// to date, inventory); sends the post-login requests (catalogue, title data); refreshes the inventory and the
// value to date after purchases; and keeps the profile's language, display name and avatar up to date. The
// launch calls LogIn when Play is pressed and listens to onPlayFabLogin.
//
// Secrets stay secret: the identity token is kept in the secure store only (never in the preferences or in
// memory past the request), and no log line carries a token, an e-mail address or a sign-in result field.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/backend/play_fab_title_data.h"
#include "platform/device/system_language.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/services/backend_service.h"
#include "platform/services/sign_in_with_apple_service.h"

enum class PURCHASER_TYPE;

class PlayFabController : public engine::Component {
public:
    // Real seconds a login may take.
    static constexpr float loginMaxTime = 15;
    // The backend id while there is no login.
    static constexpr std::string_view kNotConnected = "NOT_CONNECTED";
    // The secure-store item of the Sign in with Apple identity token.
    static constexpr std::string_view kAppleTokenKey = "AppleIdToken";

    // Raised at the end of every login attempt: true after a login and its follow-up requests (also for a login
    // asked for while logged in), false on no network, an error answer or the time-out.
    static engine::StaticEvent<bool> onPlayFabLogin;
    // The value to date changed after a refresh (for the analytics purchase properties).
    static engine::StaticEvent<uint32_t> OnValueToDateUpdated;

    // Talks to the backend service in use (BackendService::Current), or to its own `backend`.
    PlayFabController();
    explicit PlayFabController(std::unique_ptr<BackendService> backend);
    ~PlayFabController() override;

    // The live controller; null while none exists.
    static PlayFabController* Instance();

    // Starts a login (see the top of this file). Offline it records "init_flow" / "playfab_offline_skip", hides
    // the loading and waiting screens and raises onPlayFabLogin with false.
    void LogIn();
    // Logs in with the identity token of a fresh Sign in with Apple result; the token is kept in the secure store
    // once the login succeeded.
    void LogInWithApple(const SignInWithAppleResult& result);
    // Forgets the backend session here ("NOT_CONNECTED", not logged in, no login tried); nothing is sent.
    void LogOut();
    // The progress reset and the Apple sign-out: removes the stored identity token from the secure store and
    // logs the live controller (if any) out, so the next login takes the social or the device road.
    static void ForgetStoredSignIn();
    // Sends the player's settings language to the backend profile (ISO 639 code).
    void GetPlayerLanguage();
    // The settings window's language change: the same with that language, while logged in.
    void GetPlayerLanguage(SystemLanguage language);
    // The total purchase value to date in US dollars.
    float GetTotalValueUSDFloat() const { return static_cast<float>(totalValueUSD) / 100.0f; }
    // Asks for the inventory again (after each completed purchase); an answer with one replaces it.
    void GetUserInventory();
    // Asks the backend to set the player's avatar address and display name; answers and errors are ignored.
    void UpdateAvatarURL(std::string_view url);
    void UpdateDisplayName(std::string_view name);
    // Refreshes the value to date now; every completed purchase does so.
    void GetValueToDateAfterPurchase();
    // Waits `seconds` of real time (none when 0 or less), then refreshes the value to date.
    engine::Routine GetValueToDateAfter(float seconds);
    // The purchaser segment of the value to date in cents against the game settings' two tiers (x, y):
    // tier1.x < v < tier1.y MINNOW, tier2.x <= v < tier2.y DOLPHIN, v >= tier2.y WHALE, else RAT (also without
    // settings). Never AD_WHALE.
    PURCHASER_TYPE GetPurcharserType() const;
    // The real money of the inventory items bought after game clock minus `days` days.
    int GetLastDaysPurchase(int days) const;
    // The item's catalogue "RM" price times its remaining uses (1 when unset); 0 without such a price.
    int GetRMOfInventoryItem(const BackendService::ItemInstance& item) const;

    // The backend id of the current login, "NOT_CONNECTED" without one.
    const std::string& PlayfabId() const { return playfabId; }
    bool IsUserLogged() const { return m_isUserLogged; }
    // A login was attempted since start-up or the last LogOut.
    bool TriedToLog() const { return m_triedToLog; }
    // In US cents; 0 for a non-payer.
    uint32_t TotalValueUSD() const { return totalValueUSD; }
    const std::vector<BackendService::ValueToDate>& Purchases() const { return purchases; }
    const std::vector<BackendService::ItemInstance>& Inventory() const { return inventory; }
    const std::vector<BackendService::CatalogItem>& Catalog() const { return catalog; }
    PlayFabTitleData& TitleData() { return *titleData; }
    const PlayFabTitleData& TitleData() const { return *titleData; }
    int CatalogCalls() const { return catalogCalls; }
    int InventoryCalls() const { return inventoryCalls; }
    // The countdown of the last attempt expired.
    bool LoginTimedOut() const { return loginTimeOut; }
    // The Sign in with Apple result last received, without its identity token and e-mail address.
    const SignInWithAppleResult& AppleCallbackArgs() const { return appleCallbackArgs; }
    BackendService& Backend() { return owned ? *owned : BackendService::Current(); }

protected:
    // Becomes the instance and survives scene changes, or destroys itself as a duplicate; listens to the
    // settings window's language changes and to completed purchases.
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Road { Device, Social, Apple };

    void SendLogin(Road road, std::string credential);
    void StartCountdown();
    void StopCountdown();
    engine::Routine LogInitWait();
    void OnLoginSuccess(Road road, const BackendService::LoginResult& result, const std::string& appleToken);
    void SuccessfullLoginAction(const BackendService::LoginResult& result);
    void OnAnyLoginSuccess();
    void OnLoginFailure(const BackendService::Error& error);
    void OnAnyLoginFailure();
    void GetCatalog();
    void RequestProfileLanguage(SystemLanguage language);
    void UpdatePlayerLanguage(SystemLanguage language);
    static void ShowLoading();
    static void HideLoading(bool waitingScreenToo);
    static void RaiseLogin(bool success);

    // Null when the service in use answers.
    std::unique_ptr<BackendService> owned;
    bool loginTimeOut = false;
    std::string playfabId = std::string(kNotConnected);
    bool m_isUserLogged = false;
    bool m_triedToLog = false;
    engine::RoutineHandle waitCR;
    uint32_t totalValueUSD = 0;
    std::vector<BackendService::ValueToDate> purchases;
    std::vector<BackendService::ItemInstance> inventory;
    std::vector<BackendService::CatalogItem> catalog;
    std::optional<BackendService::EntityKey> myEntityKey;
    int versionNumber = -1;
    SignInWithAppleResult appleCallbackArgs;
    std::unique_ptr<PlayFabTitleData> titleData;
    int catalogCalls = 0;
    int inventoryCalls = 0;
    engine::Subscription languageChanged;
    engine::Subscription purchaseCompleted;
    // Answers that arrive after this controller is gone are dropped.
    std::shared_ptr<PlayFabController*> self;
};
