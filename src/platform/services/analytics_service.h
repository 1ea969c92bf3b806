#pragma once
// The analytics service as the game talks to it: a dependency check that answers later (possibly on a worker
// thread), named events with typed parameters, user properties and an installation token. The desktop
// stand-in appends each event as one JSON line to a file in the data directory; nothing leaves the machine.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

// Every event parameter is a 64-bit integer, a text or a double.
using AnalyticsValue = std::variant<int64_t, std::string, double>;

struct AnalyticsParameter {
    AnalyticsParameter(std::string name, int64_t value) : name(std::move(name)), value(value) {}
    AnalyticsParameter(std::string name, int value) : name(std::move(name)), value(int64_t{value}) {}
    AnalyticsParameter(std::string name, bool value) : name(std::move(name)), value(int64_t{value ? 1 : 0}) {}
    AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}
    AnalyticsParameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}

    std::string name;
    AnalyticsValue value;
};

// The answer of the dependency check.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Answers once, later, possibly on another thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    // Answers with the token, or nothing when the request failed or was cancelled.
    virtual void RequestInstallationToken(std::function<void(std::optional<std::string>)> answer) = 0;
};

// The desktop stand-in: the check answers "available" from a worker thread; events and user properties are
// appended to `file` as JSON lines ({"event": name, "params": {...}} and {"userProperty": name, "value": v}).
class LocalAnalyticsService : public AnalyticsService {
public:
    explicit LocalAnalyticsService(std::filesystem::path file = DefaultFile());
    ~LocalAnalyticsService() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void RequestInstallationToken(std::function<void(std::optional<std::string>)> answer) override;

    // "analytics.jsonl" in the data directory.
    static std::filesystem::path DefaultFile();
    const std::filesystem::path& File() const { return file; }

private:
    void Append(const std::string& line);

    std::filesystem::path file;
    std::mutex mutex;
    std::thread worker;
};
