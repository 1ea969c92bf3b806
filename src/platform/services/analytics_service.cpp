// The desktop analytics: a local file of JSON lines.
#include "platform/services/analytics_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "platform/device/data_directory.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path file) : file(std::move(file)) {}

LocalAnalyticsService::~LocalAnalyticsService() {
    if (worker.joinable()) worker.join();
}

std::filesystem::path LocalAnalyticsService::DefaultFile() {
    return DataDirectory::File("analytics.jsonl");
}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    if (worker.joinable()) worker.join();
    // Like the device service, the answer comes from a thread of its own; it is waited for here, so the frame
    // in which the game takes it never depends on how busy the machine is (scripted runs repeat exactly).
    worker = std::thread([answer = std::move(answer)] {
        if (answer) answer(DependencyStatus::Available);
    });
    worker.join();
}

void LocalAnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["params"] = std::move(params);
    Append(WriteJson(line));
}

void LocalAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    nlohmann::ordered_json line;
    line["userProperty"] = std::string(name);
    line["value"] = std::string(value);
    Append(WriteJson(line));
}

void LocalAnalyticsService::RequestInstallationToken(std::function<void(std::optional<std::string>)> answer) {
    // No installation service on the desktop: the request fails, which the game ignores.
    if (answer) answer(std::nullopt);
}

void LocalAnalyticsService::Append(const std::string& line) {
    std::lock_guard lock(mutex);
    // The events name the player: owner-only, like the saves, also when an older build made the file wider.
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Log::Warning("Analytics file could not be opened: " + file.string());
        return;
    }
    ::fchmod(fd, 0600);
    std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Log::Warning("Analytics file could not be written: " + file.string());
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}
