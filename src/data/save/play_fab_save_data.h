#pragma once
// The cloud copy of the player record, in the backend's per-player data: the player, progress and achievements
// documents under "Data", "Worlds" and "Achievements". At most one write is in flight; writes asked for meanwhile
// fold into one buffered write, sent with the record as it is when the first answer arrives. A load fetches the
// three documents back for start-up's choice between local and cloud progress. Never blocks: answers arrive on
// later frames.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save/player_documents.h"
#include "platform/engine/event.h"
#include "platform/services/backend_player_data.h"

class DataManager;
class NewPlayerData;

class PlayFabSaveData {
public:
    // The per-player data keys, in document order: player, progress, achievements.
    static const std::vector<std::string> Keys;

    // Raised at the end of every load: whether all three documents came back.
    engine::Event<bool> OnDataLoaded;
    // Raised at the end of every write attempt: whether it was saved.
    engine::Event<bool> OnDataSaved;

    // Writes the live record of `dataManager`, which owns this client.
    explicit PlayFabSaveData(DataManager& dataManager);
    ~PlayFabSaveData();
    PlayFabSaveData(const PlayFabSaveData&) = delete;
    PlayFabSaveData& operator=(const PlayFabSaveData&) = delete;

    // Sends the record now, or buffers one write while another is in flight. While writes are held (below) and
    // no load has answered yet, the write is refused: OnDataSaved (false) and, the first time, a warning.
    void SaveToCloud();
    void LoadFromPlayFab();
    // From now on writes wait for a load to answer (start-up: nothing may write over a cloud copy before it was
    // read and offered). Nothing to wait for once a load has answered.
    void HoldWritesUntilRead() { holdWritesUntilRead = true; }
    // A load has been answered in this run, with or without the three documents.
    bool CloudCopyRead() const { return cloudCopyRead; }
    // A new record rebuilt from the last loaded cloud copy on every call; null without one.
    std::unique_ptr<NewPlayerData> GetCloudSave() const;
    // The documents of the last load; none when it failed or did not find all three.
    const std::optional<PlayerDocuments>& GetSerializedCloudSave() const { return cloudSave; }

    bool AwaitingServerResponse() const { return awaitingServerResponse; }
    bool BufferedSave() const { return bufferedSave; }
    // Key -> text of the last write prepared; every key is there from the start, with "".
    const std::map<std::string, std::string>& LastSavedData() const { return lastSavedData; }

private:
    void TrySaveRequest();
    void UpdateFromGameData();
    void SaveSucceeded();
    void SaveFailed(const BackendPlayerData::Error& error);
    void Loaded(const BackendPlayerData::Values& values);

    std::map<std::string, std::string> lastSavedData;
    bool awaitingServerResponse = false;
    bool bufferedSave = false;
    bool holdWritesUntilRead = false;
    bool cloudCopyRead = false;
    bool heldWriteLogged = false;
    std::optional<PlayerDocuments> cloudSave;
    DataManager& dataManager;
    // Answers that arrive after this client is gone are dropped.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};
