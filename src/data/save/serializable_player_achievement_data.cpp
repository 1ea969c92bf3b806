// The achievements document: the day of the last daily update and every achievement's progress.
#include "data/save/serializable_player_achievement_data.h"

#include "data/save/stored_form_fields.h"
#include "platform/device/log.h"

COOKGAME_STORED_FORM(SerializablePlayerAchievementData)

std::string SerializablePlayerAchievementData::ToJsonText() const {
    return stored_form::WriteFieldsText(*this);
}

namespace {

// Reads the achievements document's fields leniently, each from the document itself: a day of the wrong kind
// stays 0 and an entry that cannot be read is left out, each with a warning.
class AchievementsDocumentReader {
public:
    static constexpr bool kWrites = false;

    explicit AchievementsDocumentReader(const nlohmann::json& document) : document(document) {}

    void operator()(const char* key, int& day) {
        JsonReader reader(document);
        if (!reader.Read(key, day) && !reader.Ok()) {
            Log::Warning("Achievements document: " + reader.Error() + "; the day is read as 0");
            day = 0;
        }
    }

    void operator()(const char* key, std::optional<std::vector<SerializableAchievementData>>& entries) {
        auto list = document.find(key);
        if (list == document.end() || list->is_null()) return;
        if (!list->is_array()) {
            std::string warning = "Achievements document: '";
            warning.append(key).append("' is not a list; the achievements start fresh");
            Log::Warning(warning);
            return;
        }
        entries.emplace();
        for (size_t n = 0; n < list->size(); ++n) {
            JsonReader element((*list)[n]);
            SerializableAchievementData entry;
            entry.Read(element);
            if (element.Ok() && element.IsObject()) {
                entries->push_back(entry);
            } else {
                Log::Warning("Achievements document: entry " + std::to_string(n) + " left out (" +
                             (element.Ok() ? std::string("not an object") : element.Error()) + ")");
            }
        }
    }

private:
    const nlohmann::json& document;
};

}  // namespace

bool SerializablePlayerAchievementData::FromJsonText(std::string_view text, SerializablePlayerAchievementData& out,
                                                     std::string& error) {
    return stored_form::ReadLenientDocument<AchievementsDocumentReader>(text, out, error,
                                                                        "the achievements document is not an object");
}
