#pragma once
// The game backend with a script, for tests: each login answers as scripted (a player after N frames, an error,
// or never until released), title data is what the test puts in, and every request is recorded (tokens too, so
// that tests can check which road was taken: this is test memory, never a log). Install() makes it the service
// in use until the engine is reset. A successful login also signs the per-player data stand-in in as the
// answer's player (and forgetting the session signs it out), as the real backend session covers both.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/backend_service.h"

class ScriptedBackendService : public BackendService {
public:
    enum class Road { Device, Social, Apple };
    struct LoginCall {
        Road road;
        // The device identifier or the token the login carried.
        std::string credential;
        std::string deviceModel;
    };
    // How the next login answers.
    struct LoginScript {
        enum class Mode { Succeed, Fail, Hold };
        Mode mode = Mode::Succeed;
        // Frames until the answer (1 is the next frame); unused for Hold.
        int frames = 1;
        LoginResult result;
        Error error;

        static LoginScript Player(std::string playFabId, int frames = 1);
        static LoginScript Failure(std::string code, std::string message, int frames = 1);
        // No answer until ReleaseHeld: a backend that does not answer in time.
        static LoginScript Held(std::string playFabId);
    };

    static ScriptedBackendService& Install();

    // Answers the next logins in order; when none is queued a login succeeds as "PLAYER1" in the next frame.
    void QueueLogin(LoginScript script) { logins.push_back(std::move(script)); }
    // Runs the held answers now, in request order.
    void ReleaseHeld();
    int HeldAnswers() const { return static_cast<int>(held.size()); }

    // The title's data: key -> text; nullopt stands for an answer that holds no data at all.
    std::optional<std::map<std::string, std::string>> titleData = std::map<std::string, std::string>{};
    // Frames until title-data answers; 0 holds them until ReleaseHeld.
    int titleDataFrames = 1;
    // The next title-data request answers with this error.
    std::optional<Error> titleDataFailure;
    // Title-data requests are refused as unsendable with this reason.
    std::optional<std::string> titleDataRefusal;
    // The title's catalogue; nullopt stands for an answer without one.
    std::optional<std::vector<CatalogItem>> catalog = std::vector<CatalogItem>{};
    // The inventory and the purchase profile the refresh requests answer with (nullopt: an answer without).
    std::optional<std::vector<ItemInstance>> inventory = std::vector<ItemInstance>{};
    std::optional<PlayerProfile> profile = PlayerProfile{uint32_t{0}, std::vector<ValueToDate>{}};
    // The next profile request answers with this error.
    std::optional<Error> profileFailure;
    // The profile version the backend reports (languages bump it).
    int32_t profileVersion = 3;

    // What was asked, in order.
    std::vector<LoginCall> loginCalls;
    std::vector<std::vector<std::string>> titleDataRequests;
    std::vector<std::string> languagesSet;
    std::vector<std::string> avatarUrls;
    std::vector<std::string> displayNames;
    int inventoryRequests = 0;
    int profileRequests = 0;
    int catalogRequests = 0;
    int sessionsForgotten = 0;
    // Sign the per-player data stand-in in on every successful login and out with the session (on by default).
    bool signInPlayerData = true;

    bool HasSession() const { return !session.empty(); }

    void LoginWithDeviceId(std::string_view deviceId, std::string_view deviceModel, LoggedIn done,
                           Failed failed) override;
    void LoginWithSocialNetwork(std::string_view accessToken, LoggedIn done, Failed failed) override;
    void LoginWithApple(std::string_view identityToken, LoggedIn done, Failed failed) override;
    void ForgetSession() override;
    bool GetCatalogItems(CatalogLoaded done, Failed failed, std::string& refusal) override;
    bool GetUserInventory(InventoryLoaded done, Failed failed, std::string& refusal) override;
    bool GetPlayerProfile(ProfileLoaded done, Failed failed, std::string& refusal) override;
    bool UpdateAvatarUrl(std::string_view url, std::string& refusal) override;
    bool UpdateDisplayName(std::string_view name, std::string& refusal) override;
    bool GetTitleData(const std::vector<std::string>& keys, TitleDataLoaded done, Failed failed,
                      std::string& refusal) override;
    bool GetEntityProfile(const EntityKey& entity, ProfileVersion done, Failed failed, std::string& refusal) override;
    bool SetProfileLanguage(const EntityKey& entity, std::string_view language, int32_t expectedVersion,
                            ProfileVersion done, Failed failed, std::string& refusal) override;

private:
    void Login(LoginCall call, LoggedIn done, Failed failed);
    // frames <= 0 holds the answer until ReleaseHeld.
    void Deliver(int frames, std::function<void()> answer);

    std::deque<LoginScript> logins;
    std::deque<std::function<void()>> held;
    std::string session;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};
