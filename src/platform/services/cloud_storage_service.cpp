// The desktop cloud storage: the build's bundle folder, answered from a thread of its own.
#include "platform/services/cloud_storage_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/device/app_config.h"
#include "platform/device/atomic_file.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"

#if __has_include("cookgame_bundle_dir.h")
#include "cookgame_bundle_dir.h"
#else
// Without the generated header the default folder is a relative path, so it depends on the working
// directory of the process.
#define COOKGAME_BUNDLE_DIR "build/bundles"
#endif

namespace {

constexpr std::string_view kFileScheme = "file://";

// Accepts 1 to 100 ASCII letters, digits, underscores and hyphens. Slashes and dots fail, so a
// bundle name adds exactly one segment to an object path.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool IsPlainFileName(std::string_view name) {
    // Dots are allowed in file names, so "." and ".." would pass the character test below and have
    // to be refused here.
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// Whether `path` lies inside `folder` once both are made absolute and normal.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code ec;
    // Symbolic links and ".." are resolved before comparing. The weak form also accepts a path
    // whose last parts do not exist, so a missing file still gets a yes or no.
    auto base = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto full = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    auto b = base.begin();
    auto f = full.begin();
    // Compares whole path components, not text: "/data/bundles2/x" is not inside "/data/bundles",
    // although the strings share a prefix.
    for (; b != base.end(); ++b, ++f) {
        if (f == full.end() || *b != *f) return false;
    }
    // Something must remain after the folder's own components, so the folder itself does not count
    // as inside.
    return f != full.end();
}

// A download whose outcome is fixed at construction: a non-empty error text means it will fail
// with `failure`, otherwise `body` is handed out piece by piece. Either way it stays InProgress
// until the first Poll or an Abort.
class LocalDownload : public StorageDownload {
public:
    LocalDownload(std::string body, std::string error, Result failure)
        : body(std::move(body)), error(std::move(error)), failure(failure) {}

    void Poll() override {
        // A finished state is final; further polls change nothing.
        if (state != Result::InProgress) return;
        if (!error.empty()) {
            state = failure;
            return;
        }
        // The last chunk is cut to what remains. A body of 150000 bytes reports 65536, 131072 and
        // then 150000, succeeding on the third poll; an empty body succeeds on the first.
        delivered = std::min<uint64_t>(body.size(), delivered + LocalCloudStorage::kChunkBytes);
        if (delivered == body.size()) state = Result::Success;
    }
    Result State() const override { return state; }
    uint64_t DownloadedBytes() const override { return delivered; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const override {
        // The length is known from the start, so it is given even before the first poll. The name
        // must match exactly, including case.
        if (!error.empty() || name != "Content-Length") return std::nullopt;
        return std::to_string(body.size());
    }
    std::string Error() const override { return state == Result::Success ? std::string() : error; }
    const std::string& Data() const override {
        // The function returns a reference, so the empty answer needs an object that outlives the
        // call.
        static const std::string empty;
        return state == Result::Success ? body : empty;
    }
    void Abort() override {
        // Aborting after the end keeps the result, so a body already delivered stays readable.
        if (state != Result::InProgress) return;
        error = "Request aborted";
        state = Result::ConnectionError;
    }

private:
    std::string body;
    std::string error;
    Result failure;
    Result state = Result::InProgress;
    uint64_t delivered = 0;
};

}  // namespace

std::string_view StorageTaskStateName(StorageTaskState state) {
    switch (state) {
        case StorageTaskState::Completed:
            return "RanToCompletion";
        case StorageTaskState::Faulted:
            return "Faulted";
        case StorageTaskState::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enumerators, which is reported as a failure.
    return "Faulted";
}

LocalCloudStorage::LocalCloudStorage(std::filesystem::path folder) : folder(std::move(folder)) {}

LocalCloudStorage::~LocalCloudStorage() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(mutex);
        running.swap(workers);
    }
    for (auto& t : running) {
        if (t.joinable()) t.join();
    }
}

std::filesystem::path LocalCloudStorage::DefaultFolder() {
    return AppConfig::GetString("bundle_storage", COOKGAME_BUNDLE_DIR);
}

bool LocalCloudStorage::Open(std::string_view storageUrl, std::string& error) {
    // Cleared before any check, so a failed reopening leaves none of the earlier objects served.
    objects.clear();
    opened = false;
    if (storageUrl.empty()) {
        error = "no storage address";
        return false;
    }
    auto manifestPath = folder / "manifest.json";
    auto read = AtomicFile::Read(manifestPath, kMaxObjectBytes);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        error = "no bundle folder at " + folder.string() + " (" + read.error + ")";
        return false;
    }
    JsonParseResult parsed = ParseJson(read.content);
    // The order matters: each test relies on the ones before it, and a key is looked up only once
    // it is known to exist.
    if (!parsed || !parsed.Value().is_object() || !parsed.Value().contains("root") ||
        !parsed.Value()["root"].is_string() || !parsed.Value().contains("bundles") ||
        !parsed.Value()["bundles"].is_array()) {
        error = "the bundle folder's manifest.json is not a manifest";
        return false;
    }
    const nlohmann::json& doc = parsed.Value();
    std::string root = doc["root"].get<std::string>();
    objects[root + "/Android"] = manifestPath;
    // A bad entry is skipped on its own; the remaining bundles are still served and Open still
    // succeeds.
    for (const nlohmann::json& entry : doc["bundles"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("file") ||
            !entry["file"].is_string()) {
            Log::Warning("Cloud storage: a manifest entry without a name or file is skipped.");
            continue;
        }
        std::string name = entry["name"].get<std::string>();
        std::string file = entry["file"].get<std::string>();
        if (!IsPlainName(name) || !IsPlainFileName(file)) {
            Log::Warning("Cloud storage: the manifest entry '" + name + "' is not a plain name and is skipped.");
            continue;
        }
        // With root "shop", name "menu" and file "menu.bundle", the object "shop/menu" maps to
        // menu.bundle in the folder. A repeated name keeps the last entry. Whether the file exists
        // is not checked here; Download finds that out.
        objects[root + "/" + name] = folder / file;
    }
    opened = true;
    return true;
}

std::optional<std::string> LocalCloudStorage::GetDownloadUrl(std::string_view objectPath, AddressAnswer answer) {
    // A refusal is returned directly and `answer` is dropped without being called.
    if (!opened) return std::string("the storage is not open");
    StorageAddressAnswer result;
    if (auto it = objects.find(objectPath); it != objects.end()) {
        std::error_code ec;
        auto absolute = std::filesystem::absolute(it->second, ec);
        result.state = StorageTaskState::Completed;
        // Download strips exactly this prefix again, so both must use the same constant. If no
        // absolute path can be made, the stored one is used.
        result.url = std::string(kFileScheme) + (ec ? it->second : absolute).generic_string();
    } else {
        result.state = StorageTaskState::Faulted;
        result.error = "Object does not exist at location.";
    }
    // Like the device service, the answer comes from a thread of its own; it is waited for here, so the frame
    // in which the game takes it never depends on how busy the machine is (scripted runs repeat exactly).
    std::thread worker([answer = std::move(answer), result] {
        if (answer) answer(result);
    });
    // The calling thread is blocked until `answer` returns, so the callback must not wait for that
    // thread or take a lock it holds.
    worker.join();
    // The request counts as sent even for an unknown object; that failure travels through the
    // answer instead.
    return std::nullopt;
}

std::unique_ptr<StorageDownload> LocalCloudStorage::Download(std::string_view url) {
    using Result = StorageDownload::Result;
    // Failures come back as a download object, never as null, so the caller learns of them by
    // polling like any other result.
    if (!url.starts_with(kFileScheme)) {
        return std::make_unique<LocalDownload>("", "Cannot connect to destination host", Result::ConnectionError);
    }
    std::filesystem::path path(std::string(url.substr(kFileScheme.size())));
    // Must come before the read: an address that leads out of the folder through ".." is refused
    // without its file being opened.
    if (!Inside(folder, path)) {
        return std::make_unique<LocalDownload>("", "HTTP/1.1 403 Forbidden", Result::ProtocolError);
    }
    auto read = AtomicFile::Read(path, kMaxObjectBytes);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        return std::make_unique<LocalDownload>("", "HTTP/1.1 404 Not Found", Result::ProtocolError);
    }
    // The Success passed here is never used as a failure, because the error text is empty.
    return std::make_unique<LocalDownload>(std::move(read.content), "", Result::Success);
}
