#pragma once
// The remote-configuration service: in-app defaults, a fetch of the remote values, their activation, and reads
// of the active value of a key as a boolean, a 64-bit integer, a double or a text. The desktop stand-in has no
// remote side: a fetch completes with nothing new and every read answers the registered default.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/device/date_time.h"
#include "platform/device/time_span.h"

using RemoteConfigValue = std::variant<bool, int64_t, double, std::string>;

class RemoteConfigService {
public:
    enum class FetchOutcome { Completed, Canceled, Faulted };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Unknown, Throttled, Error };
    struct FetchInfo {
        LastFetchStatus status = LastFetchStatus::Pending;
        FetchFailureReason failure = FetchFailureReason::Unknown;
        DateTime fetchTime;
        DateTime throttledEnd;
    };

    virtual ~RemoteConfigService() = default;

    virtual void SetDefaults(const std::vector<std::pair<std::string, RemoteConfigValue>>& defaults) = 0;
    // Fetches remote values older than cacheExpiration; `done` is called once, on the main thread.
    virtual void FetchAsync(TimeSpan cacheExpiration, std::function<void(FetchOutcome)> done) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the fetched values the active ones.
    virtual void Activate() = 0;

    // The active value converted to the kind asked for; an unknown key gives false, 0, 0.0 or "".
    virtual bool GetBool(std::string_view key) const = 0;
    virtual int64_t GetLong(std::string_view key) const = 0;
    virtual double GetDouble(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
};

// Reads a value of any kind as another kind: numbers from texts ("12", "0.5"), booleans from "true"/"1".
bool RemoteValueAsBool(const RemoteConfigValue& value);
int64_t RemoteValueAsLong(const RemoteConfigValue& value);
double RemoteValueAsDouble(const RemoteConfigValue& value);
std::string RemoteValueAsString(const RemoteConfigValue& value);

// The desktop stand-in: the defaults are the active values; fetching succeeds with nothing to activate.
class LocalRemoteConfigService : public RemoteConfigService {
public:
    void SetDefaults(const std::vector<std::pair<std::string, RemoteConfigValue>>& defaults) override;
    void FetchAsync(TimeSpan cacheExpiration, std::function<void(FetchOutcome)> done) override;
    FetchInfo Info() const override { return info; }
    void Activate() override {}

    bool GetBool(std::string_view key) const override;
    int64_t GetLong(std::string_view key) const override;
    double GetDouble(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

private:
    const RemoteConfigValue* Find(std::string_view key) const;

    std::map<std::string, RemoteConfigValue, std::less<>> values;
    FetchInfo info;
};
