// Conversions between the kinds of remote values, and the desktop stand-in that answers its defaults.
#include "platform/services/remote_config_service.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/engine.h"

namespace {

// Stores typed values by key and converts them to the kind a caller asks for. SetDefaults fills
// the map; each getter looks its key up through Find and passes the value to the matching
// RemoteValueAs function. FetchAsync updates the fetch info and leaves the values alone. Texts
// become numbers through ParseNumber, which needs the whole text to be a number: "12" gives 12,
// while "12a", " 12" and "" give 0.
template <class T>
T ParseNumber(const std::string& text) {
    T out{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto result = std::from_chars(begin, end, out);
    // Parsing stops at the first character that does not fit, so the end check refuses trailing
    // text; a number too large for T reports an error and gives 0 too.
    if (result.ec != std::errc() || result.ptr != end) return T{};
    return out;
}

}  // namespace

bool RemoteValueAsBool(const RemoteConfigValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    if (auto* i = std::get_if<int64_t>(&value)) return *i != 0;
    if (auto* d = std::get_if<double>(&value)) return *d != 0;
    const std::string& s = std::get<std::string>(value);
    // Only these three spellings count as true: the text "2" is false although the number 2 is
    // true.
    return s == "true" || s == "True" || s == "1";
}

int64_t RemoteValueAsLong(const RemoteConfigValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto* i = std::get_if<int64_t>(&value)) return *i;
    if (auto* d = std::get_if<double>(&value)) {
        // Casting a double outside the 64-bit range is undefined, so such values, infinities and
        // NaN give 0. The limit lies just under 2^63, about 9.223e18.
        if (!std::isfinite(*d) || std::fabs(*d) > 9.2e18) return 0;
        // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int64_t>(*d);
    }
    // A text with a fraction is not cut but refused: "0.5" gives 0.
    return ParseNumber<int64_t>(std::get<std::string>(value));
}

double RemoteValueAsDouble(const RemoteConfigValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value)) return *d;
    return ParseNumber<double>(std::get<std::string>(value));
}

std::string RemoteValueAsString(const RemoteConfigValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) {
        char buffer[64];
        // Writes the shortest text that reads back as the same double, whatever the locale, so 0.5
        // gives "0.5". No terminating zero is added, hence the string is built from the end
        // pointer.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

void LocalRemoteConfigService::SetDefaults(const std::vector<std::pair<std::string, RemoteConfigValue>>& defaults) {
    // Later calls add to the map: a key given again takes the new value, and keys not named keep
    // theirs.
    for (const auto& [key, value] : defaults) values[key] = value;
}

void LocalRemoteConfigService::FetchAsync(TimeSpan, std::function<void(FetchOutcome)> done) {
    // Set before the callback is run or posted, so a callback that reads Info finds the finished
    // fetch.
    info.status = LastFetchStatus::Success;
    info.fetchTime = DateTime::UtcNow();
    if (!done) return;
    // Answers on a later frame, as the real service does; at once when no engine runs.
    if (engine::Engine::Exists()) {
        // The task captures only the callback and not this service, so it does not depend on the
        // service's lifetime.
        engine::Engine::Current().Post([done = std::move(done)] { done(FetchOutcome::Completed); });
    } else {
        done(FetchOutcome::Completed);
    }
}

const RemoteConfigValue* LocalRemoteConfigService::Find(std::string_view key) const {
    // The map's transparent comparison finds a string_view without building a string first.
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool LocalRemoteConfigService::GetBool(std::string_view key) const {
    const RemoteConfigValue* v = Find(key);
    return v && RemoteValueAsBool(*v);
}

int64_t LocalRemoteConfigService::GetLong(std::string_view key) const {
    const RemoteConfigValue* v = Find(key);
    return v ? RemoteValueAsLong(*v) : 0;
}

double LocalRemoteConfigService::GetDouble(std::string_view key) const {
    const RemoteConfigValue* v = Find(key);
    return v ? RemoteValueAsDouble(*v) : 0.0;
}

std::string LocalRemoteConfigService::GetString(std::string_view key) const {
    const RemoteConfigValue* v = Find(key);
    return v ? RemoteValueAsString(*v) : std::string();
}
