// The in-app review service in use, and its desktop stand-in.
#include "platform/services/in_app_review_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/device/app_config.h"
#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/device_info.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"
#include "platform/services/service_slot.h"

namespace {

constexpr std::size_t kMaxFileBytes = 8192;

ServiceSlot<InAppReviewService>& Slot() {
    static ServiceSlot<InAppReviewService> slot;
    return slot;
}

}  // namespace

InAppReviewService& InAppReviewService::Current() {
    return Slot().Current<LocalInAppReviewService>();
}

void InAppReviewService::Use(std::unique_ptr<InAppReviewService> service) {
    Slot().Use(std::move(service));
}

LocalInAppReviewService::LocalInAppReviewService(std::filesystem::path stateFile) : file(std::move(stateFile)) {}

std::filesystem::path LocalInAppReviewService::DefaultFile() {
    return DataDirectory::File("in_app_review.json");
}

void LocalInAppReviewService::RequestReviewFlow(InfoReady done) {
    // The record is read from the file on each call and not cached, so the file is the only state
    // the two flow methods share.
    Record record = Stored();
    ++record.requests;
    // Stored before availability is checked, so a request that then fails is counted too.
    Store(record);
    if (AppConfig::GetInt("inAppReviewAvailable", 1) == 0) {
        Log::Info("In-app review: asked, but the store's review flow is not available here");
        if (done) done(nullptr, InAppReviewError{1, "The store's review flow is not available"});
        return;
    }
    Log::Info("In-app review: asked for review " + std::to_string(record.requests));
    // The callback gets a ticket or an error, not both, and runs before this method returns. The
    // first request on a device raises the count from 0 to 1 and yields the ticket "desktop-1".
    if (done)
        done(std::make_shared<InAppReviewInfo>(InAppReviewInfo{"desktop-" + std::to_string(record.requests)}),
             std::nullopt);
}

void LocalInAppReviewService::LaunchReviewFlow(std::shared_ptr<const InAppReviewInfo> info, FlowEnded done) {
    // Without a ticket the launch ends with an error and is not recorded.
    if (!info) {
        Log::Warning("In-app review: launched without a review ticket; nothing shown");
        if (done) done(InAppReviewError{2, "No review ticket"});
        return;
    }
    Record record = Stored();
    record.launchedVersions.push_back(DeviceInfo::ApplicationVersion());
    // New versions go to the back, so the oldest are dropped from the front: with 21 entries and a
    // limit of 20, one is erased. The size test also keeps `end() - 20` from pointing before the
    // beginning.
    if (record.launchedVersions.size() > kKeptLaunches) {
        record.launchedVersions.erase(record.launchedVersions.begin(),
                                      record.launchedVersions.end() - static_cast<std::ptrdiff_t>(kKeptLaunches));
    }
    Store(record);
    // The desktop has no store card to show: the flow is over at once, as when the store decides not to show one.
    Log::Info("In-app review: flow launched with " + info->ticket + " (the desktop shows no rating card)");
    if (done) done(std::nullopt);
}

LocalInAppReviewService::Record LocalInAppReviewService::Stored() const {
    Record record;
    auto read = AtomicFile::Read(file, kMaxFileBytes);
    // No file is the normal state before the first request, so it gives an empty record without a
    // warning.
    if (read.status == AtomicFile::ReadStatus::Missing) return record;
    // A file that cannot be read is treated like one that does not parse: the test below warns and
    // starts from an empty record.
    JsonParseResult parsed = read.status == AtomicFile::ReadStatus::Ok ? ParseJson(read.content) : JsonParseResult();
    if (!parsed || !parsed.Value().is_object()) {
        Log::Warning("In-app review: the stored review record is damaged; it starts again");
        return record;
    }
    const nlohmann::json& document = parsed.Value();
    // Each field is checked by itself, so a missing or mistyped one falls back to its default
    // while the other is kept.
    if (auto it = document.find("requests"); it != document.end() && it->is_number_integer()) {
        // A negative count in the file becomes 0.
        record.requests = std::max(0, it->get<int>());
    }
    if (auto it = document.find("launches"); it != document.end() && it->is_array()) {
        for (const nlohmann::json& version : *it) {
            if (version.is_string()) record.launchedVersions.push_back(version.get<std::string>());
        }
    }
    return record;
}

void LocalInAppReviewService::Store(const Record& record) const {
    // These two keys must match the ones Stored looks up, or the record would read back as empty.
    nlohmann::json document = {{"requests", record.requests}, {"launches", record.launchedVersions}};
    // A failed write is only logged; the caller goes on and still runs its callback.
    if (!AtomicFile::Write(file, WriteJson(document))) Log::Warning("In-app review: the review record was not stored");
}
