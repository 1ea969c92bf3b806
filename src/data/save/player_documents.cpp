// Splitting the record into its documents and joining them back. For now the record holds the progress tree only:
// the player document carries the version, the achievements document is an empty form, and a rebuilt record takes
// the stored progress with every other part fresh.
#include "data/save/player_documents.h"

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "data/player/new_player_data.h"
#include "data/player/serializable_progress_data.h"
#include "platform/device/json_io.h"

namespace {

std::string CheckPlayerDocument(std::string_view text) {
    return ReadJsonForm(text, [](JsonReader& form) {
        std::string version;
        form.Read("v", version);
    });
}

std::string CheckAchievementsDocument(std::string_view text) {
    return ReadJsonForm(text, [](JsonReader&) {});
}

}  // namespace

PlayerDocuments PlayerDocuments::Of(const NewPlayerData& record, bool local, std::string_view version) {
    PlayerDocuments documents;
    nlohmann::ordered_json player;
    player["v"] = std::string(version);
    documents.player = WriteJson(player);
    documents.progress = record.progress->Serialize(local).ToJsonText();
    documents.achievements = WriteJson(nlohmann::ordered_json::object());
    return documents;
}

std::unique_ptr<NewPlayerData> PlayerDocuments::FreshRecord(const GameController& gc) {
    return std::make_unique<NewPlayerData>(gc.worldSettings);
}

std::string PlayerDocuments::Check() const {
    if (std::string error = CheckPlayerDocument(player); !error.empty()) return "player document: " + error;
    SerializablePlayerProgressData form;
    if (std::string error; !SerializablePlayerProgressData::FromJsonText(progress, form, error)) {
        return "progress document: " + error;
    }
    if (std::string error = CheckAchievementsDocument(achievements); !error.empty()) {
        return "achievements document: " + error;
    }
    return {};
}

std::unique_ptr<NewPlayerData> PlayerDocuments::Rebuild(const GameController& gc, std::string& error) const {
    error = Check();
    if (!error.empty()) return nullptr;
    SerializablePlayerProgressData progressForm;
    SerializablePlayerProgressData::FromJsonText(progress, progressForm, error);
    auto record = FreshRecord(gc);
    record->progress = PlayerProgressData::FromStored(&progressForm, gc.worldSettings);
    return record;
}
