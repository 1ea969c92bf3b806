#pragma once
// What the root controller and the purchase manager ask of the game backend's client: whether a player is
// logged in, the player's total purchase value, the log-out of a restart and a fresh copy of the backend
// inventory. The backend client installs itself; until then (and in tests that install nothing) no player is
// logged in, nothing was bought, and the log-out and the refresh do nothing.

class BackendSession {
public:
    virtual ~BackendSession() = default;

    // A backend session exists.
    virtual bool IsUserLogged() = 0;
    // The player's purchases to date in US cents; 0 for a player who never paid.
    virtual int TotalValueUSD() = 0;
    // Forgets the session (no request).
    virtual void LogOut() = 0;
    // Asks the backend for the player's inventory again.
    virtual void RefreshInventory() = 0;

    // The installed client (not owned; cleared by the reset registry), or null.
    static void Set(BackendSession* session);
    static BackendSession* Get();

    // The same questions with the stand-in answers when none is installed.
    static bool LoggedIn();
    static int TotalPurchaseValue();
    static void LogOutPlayer();
    static void RefreshPlayerInventory();
};
