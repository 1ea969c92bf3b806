// The player document: written in key order and read part by part.
#include "data/save/serializable_player_save_data.h"

#include "data/save/stored_form_fields.h"
#include "platform/device/log.h"

using nlohmann::ordered_json;

namespace {

// Each part gets a reader of its own, so a broken part fails alone and the rest of the document is kept.
template <class Form>
std::optional<Form> ReadPart(const nlohmann::json& document, const char* key) {
    auto found = document.find(key);
    if (found == document.end() || found->is_null()) return std::nullopt;
    Form form;
    JsonReader reader(*found);
    if (reader.IsObject()) form.Read(reader);
    if (!reader.IsObject() || !reader.Ok()) {
        std::string why = reader.IsObject() ? reader.Error() : "not an object";
        Log::Warning(std::string("Player document: part '") + key + "' cannot be read (" + why +
                     "); the record starts it fresh");
        return std::nullopt;
    }
    return form;
}

template <class T>
void ReadScalar(const nlohmann::json& document, const char* key, T& out) {
    JsonReader reader(document);
    stored_form::ReadField(reader, key, out);
    if (!reader.Ok()) Log::Warning("Player document: " + reader.Error() + "; the default is kept");
}

std::optional<SerializableDateTime> ReadDate(const nlohmann::json& document, const char* key) {
    JsonReader reader(document);
    std::optional<SerializableDateTime> date = SerializableDateTime::ReadOptional(reader, key);
    if (!reader.Ok()) {
        Log::Warning("Player document: " + reader.Error() + "; the date is read as absent");
        return std::nullopt;
    }
    if (date && !date->IsValidDateTime()) {
        Log::Warning(std::string("Player document: '") + key + "' is no date; it is read as absent");
        return std::nullopt;
    }
    return date;
}

// Reads the player document's fields one by one, each from the document itself: a part that cannot be read is
// left absent and a scalar that cannot be read keeps its default, so one bad key costs only itself.
class PlayerDocumentReader {
public:
    static constexpr bool kWrites = false;

    explicit PlayerDocumentReader(const nlohmann::json& document) : document(document) {}

    void operator()(const char* key, std::optional<SerializableDateTime>& date) { date = ReadDate(document, key); }

    template <class Form>
    void operator()(const char* key, std::optional<Form>& part) {
        part = ReadPart<Form>(document, key);
    }

    template <class T>
    void operator()(const char* key, T& scalar) {
        ReadScalar(document, key, scalar);
    }

private:
    const nlohmann::json& document;
};

}  // namespace

ordered_json SerializablePlayerSaveData::ToJson() const {
    return stored_form::WriteFields(*this);
}

std::string SerializablePlayerSaveData::ToJsonText() const {
    return stored_form::WriteFieldsText(*this);
}

bool SerializablePlayerSaveData::FromJsonText(std::string_view text, SerializablePlayerSaveData& out,
                                              std::string& error) {
    return stored_form::ReadLenientDocument<PlayerDocumentReader>(text, out, error,
                                                                  "the player document is not an object");
}
