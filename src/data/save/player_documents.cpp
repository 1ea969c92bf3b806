// Splitting the record into its documents and joining them back.
#include "data/save/player_documents.h"

#include <nlohmann/json.hpp>

#include "data/player/new_player_data.h"
#include "data/player/record_root.h"
#include "data/save/serializable_new_player_data.h"
#include "platform/device/json_io.h"

namespace {

// Turns a player record into three JSON texts and back, and compares or inspects such texts
// without building a record. Of serialises the record once and cuts the texts from that bundle;
// Rebuild parses them into three forms and joins these into a new record, while Check runs the
// same parsers in the same order just for the error. Differ rests on the comparison here:
// identical texts match at once, even if they are no JSON, and otherwise both must parse to equal
// values, so {"a":1,"b":2} matches {"b":2, "a":1} but [1,2] does not match [2,1].
bool SameDocument(const std::string& a, const std::string& b) {
    if (a == b) return true;
    JsonParseResult left = ParseJson(a);
    JsonParseResult right = ParseJson(b);
    return left && right && left.Value() == right.Value();
}

}  // namespace

PlayerDocuments PlayerDocuments::Of(const NewPlayerData& record, bool local, std::string_view version) {
    SerializableNewPlayerData bundle = record.Serialize(local);
    // The stamp must come before the next lines, since the player document is built from the
    // bundle as it stands then.
    bundle.l = std::string(version);
    PlayerDocuments documents;
    documents.player = SerializablePlayerSaveData(bundle).ToJsonText();
    documents.progress = bundle.p->ToJsonText();
    documents.achievements = bundle.a->ToJsonText();
    return documents;
}

std::unique_ptr<NewPlayerData> PlayerDocuments::FreshRecord(const RecordRoot& gc) {
    return std::make_unique<NewPlayerData>(&gc);
}

std::string PlayerDocuments::Check() const {
    std::string error;
    SerializablePlayerSaveData playerForm;
    if (!SerializablePlayerSaveData::FromJsonText(player, playerForm, error)) return "player document: " + error;
    SerializablePlayerProgressData progressForm;
    if (!SerializablePlayerProgressData::FromJsonText(progress, progressForm, error)) {
        return "progress document: " + error;
    }
    SerializablePlayerAchievementData achievementsForm;
    if (!SerializablePlayerAchievementData::FromJsonText(achievements, achievementsForm, error)) {
        return "achievements document: " + error;
    }
    return {};
}

std::unique_ptr<NewPlayerData> PlayerDocuments::Rebuild(const RecordRoot& gc, std::string& error) const {
    SerializablePlayerSaveData playerForm;
    SerializablePlayerProgressData progressForm;
    SerializablePlayerAchievementData achievementsForm;
    // The player and achievements readers keep what they can of a damaged document; they refuse only text that
    // is no document at all.
    if (!SerializablePlayerSaveData::FromJsonText(player, playerForm, error)) {
        error = "player document: " + error;
        return nullptr;
    }
    if (!SerializablePlayerProgressData::FromJsonText(progress, progressForm, error)) {
        error = "progress document: " + error;
        return nullptr;
    }
    if (!SerializablePlayerAchievementData::FromJsonText(achievements, achievementsForm, error)) {
        error = "achievements document: " + error;
        return nullptr;
    }
    // Clears whatever the caller or a lenient reader left in `error`, so a returned record comes
    // with an empty text.
    error.clear();
    // The forms are locals passed by address, so they must outlive the constructor call and are
    // gone once this returns.
    return std::make_unique<NewPlayerData>(SerializableNewPlayerData(&playerForm, &progressForm, &achievementsForm),
                                           &gc);
}

std::array<bool, 3> PlayerDocuments::Differ(const PlayerDocuments& other) const {
    return {!SameDocument(player, other.player), !SameDocument(progress, other.progress),
            !SameDocument(achievements, other.achievements)};
}

std::string PlayerDocuments::Version() const {
    JsonParseResult parsed = ParseJson(player);
    if (!parsed || !parsed.Value().is_object()) return {};
    auto version = parsed.Value().find("v");
    // A version that is not a string counts as none: {"v":"7"} gives "7", while {"v":7} gives an
    // empty text, because get<std::string>() would throw on a number.
    return version != parsed.Value().end() && version->is_string() ? version->get<std::string>() : std::string();
}
