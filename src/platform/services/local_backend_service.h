#pragma once
// Desktop stand-in of the hosted game backend: nothing leaves the machine. Accounts live in
// "backend/accounts.json" of the data directory, found by the login road's account key (the device identifier,
// or a digest of the social or Apple token: tokens themselves are never written); title data is read from a
// JSON file of the content ("backend/title_data.json"); a login also signs the per-player data stand-in in as
// the account's player. Answers come a frame or two later, as network answers would; while the device is
// offline every request fails with "ServiceUnavailable".

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/backend_service.h"

class LocalBackendService : public BackendService {
public:
    // Title data from `titleDataFile` (the content's file when empty); answers `latencyFrames` frames after the
    // request (1 is the next frame).
    explicit LocalBackendService(std::filesystem::path titleDataFile = {}, int latencyFrames = 2);
    ~LocalBackendService() override;

    void LoginWithDeviceId(std::string_view deviceId, std::string_view deviceModel, LoggedIn done,
                           Failed failed) override;
    void LoginWithSocialNetwork(std::string_view accessToken, LoggedIn done, Failed failed) override;
    void LoginWithApple(std::string_view identityToken, LoggedIn done, Failed failed) override;
    void ForgetSession() override;

    bool GetCatalogItems(CatalogLoaded done, Failed failed, std::string& refusal) override;
    // The desktop store records no purchases here: the inventory is empty.
    bool GetUserInventory(InventoryLoaded done, Failed failed, std::string& refusal) override;
    bool GetPlayerProfile(ProfileLoaded done, Failed failed, std::string& refusal) override;
    bool UpdateAvatarUrl(std::string_view url, std::string& refusal) override;
    bool UpdateDisplayName(std::string_view name, std::string& refusal) override;
    bool GetTitleData(const std::vector<std::string>& keys, TitleDataLoaded done, Failed failed,
                      std::string& refusal) override;
    bool GetEntityProfile(const EntityKey& entity, ProfileVersion done, Failed failed, std::string& refusal) override;
    bool SetProfileLanguage(const EntityKey& entity, std::string_view language, int32_t expectedVersion,
                            ProfileVersion done, Failed failed, std::string& refusal) override;

    // The player of the session; empty without one.
    const std::string& SessionPlayer() const { return sessionPlayer; }

    // "backend/accounts.json" in the data directory.
    static std::filesystem::path AccountsFile();
    // "backend/title_data.json" in the content folder.
    static std::filesystem::path DefaultTitleDataFile();
    // Device identifiers are 1 to 128 letters, digits, '_' or '-'.
    static bool IsValidDeviceId(std::string_view deviceId);

    static constexpr std::string_view kEntityType = "title_player_account";

protected:
    // Runs a request's answer on the main thread later: by default `latencyFrames` frames on.
    virtual void Deliver(std::function<void()> answer);

private:
    void Login(std::string accountKey, LoggedIn done, Failed failed);
    void Fail(Failed failed, Error error);
    // Answers "InternalServerError" with `error`.
    void FailInternal(Failed failed, std::string error);
    // Answers "ServiceUnavailable" when the device is offline; true when it did.
    bool FailOffline(Failed& failed);
    // Reads the accounts file; false, with "InternalServerError" answered, when it cannot.
    bool LoadAccounts(nlohmann::json& accounts, Failed& failed);
    bool CheckSession(const EntityKey* entity, std::string& refusal) const;
    // Writes one member of the session player's record; false (with a warning) when the file fails.
    bool WritePlayerMember(std::string_view member, std::string_view value);

    // Empty: the content's file.
    std::filesystem::path titleDataFile;
    int latencyFrames;
    std::string sessionPlayer;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};
