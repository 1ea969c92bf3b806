// The scripted storage and its downloads.
#include "support/fake_cloud_storage.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/hash128.h"
#include "support/frame_delay.h"

namespace {

constexpr std::string_view kScheme = "fake://";

// The caller's side of a download. The Transfer is shared with the storage's transfers list, so a
// test can steer it while it runs and still read it after this object is gone.
class FakeDownload : public StorageDownload {
public:
    explicit FakeDownload(std::shared_ptr<FakeCloudStorage::Transfer> transfer) : transfer(std::move(transfer)) {}

    // Moves the download on by one step; a finished state is final. The order of the checks
    // matters: an abort wins over a scripted failure, and both win over a stall, so a stalled
    // transfer can still be ended. With a 10-byte body and 4 bytes per poll, delivered goes 4, 8,
    // 10 and the third poll succeeds.
    void Poll() override {
        if (state != Result::InProgress) return;
        if (transfer->aborted) {
            state = Result::ConnectionError;
            return;
        }
        if (transfer->failure) {
            state = *transfer->failure;
            return;
        }
        if (transfer->stalled) return;
        // The cap keeps delivered from passing the body size, which the equality test below relies
        // on. An empty body succeeds on its first poll.
        transfer->delivered = std::min<uint64_t>(transfer->body.size(), transfer->delivered + transfer->bytesPerPoll);
        if (transfer->delivered == transfer->body.size()) state = Result::Success;
    }
    Result State() const override { return state; }
    uint64_t DownloadedBytes() const override { return transfer->delivered; }
    // The length is that of the whole body, however much has been delivered. The name must match
    // exactly, including case.
    std::optional<std::string> GetResponseHeader(std::string_view name) const override {
        if (name != "Content-Length" || !transfer->sendsLength) return std::nullopt;
        return std::to_string(transfer->body.size());
    }
    std::string Error() const override {
        if (state == Result::ConnectionError && transfer->aborted) return "Request aborted";
        return state == Result::Success ? std::string() : transfer->error;
    }
    // A partial body is not exposed before success. The empty string is static because a reference
    // to it is returned.
    const std::string& Data() const override {
        static const std::string empty;
        return state == Result::Success ? transfer->body : empty;
    }
    // Only sets the flag; the state changes at the next Poll.
    void Abort() override { transfer->aborted = true; }

private:
    std::shared_ptr<FakeCloudStorage::Transfer> transfer;
    Result state = Result::InProgress;
};

}  // namespace

FakeCloudStorage::~FakeCloudStorage() {
    JoinWorkers();
}

// A thread still joinable when destroyed would end the program, so the destructor comes through
// here too.
void FakeCloudStorage::JoinWorkers() {
    for (auto& worker : workers) {
        if (worker.joinable()) worker.join();
    }
    workers.clear();
}

bool FakeCloudStorage::Open(std::string_view storageUrl, std::string& error) {
    openedAt.emplace_back(storageUrl);
    if (openFails) error = "storage refused";
    return !openFails;
}

// The answer is prepared from whether the object exists now, and the mode may then replace it. A
// returned string means refusal and answer is not called; nullopt means the request was accepted.
// The request is recorded in every mode.
std::optional<std::string> FakeCloudStorage::GetDownloadUrl(std::string_view objectPath, AddressAnswer answer) {
    addressRequests.emplace_back(objectPath);
    StorageAddressAnswer result;
    bool exists = objects.contains(std::string(objectPath));
    result.state = exists ? StorageTaskState::Completed : StorageTaskState::Faulted;
    result.url = exists ? std::string(kScheme) + std::string(objectPath) : std::string();
    result.error = exists ? std::string() : "Object does not exist at location.";
    switch (addressMode) {
        case AddressMode::RefusedAtOnce:
            return std::string("storage reference refused");
        case AddressMode::Never:
            return std::nullopt;
        case AddressMode::Faulted:
            result = {StorageTaskState::Faulted, "", "faulted"};
            break;
        case AddressMode::Canceled:
            result = {StorageTaskState::Canceled, "", "canceled"};
            break;
        case AddressMode::WorkerThread:
            // Runs at once on its own thread, without waiting for addressFrames. The lambda holds
            // copies, so it does not touch the storage.
            workers.emplace_back([answer, result] { answer(result); });
            return std::nullopt;
        case AddressMode::AfterFrames:
            break;
    }
    AfterFrames(addressFrames, [answer, result] { answer(result); });
    return std::nullopt;
}

// Body and bytesPerPoll are copied into the transfer, so later changes to the storage affect new
// downloads only.
std::unique_ptr<StorageDownload> FakeCloudStorage::Download(std::string_view url) {
    auto transfer = std::make_shared<Transfer>();
    transfer->url = std::string(url);
    transfer->bytesPerPoll = bytesPerPoll;
    std::string object = url.starts_with(kScheme) ? std::string(url.substr(kScheme.size())) : std::string();
    if (auto it = objects.find(object); it != objects.end()) {
        transfer->body = it->second;
    } else {
        transfer->Fail("HTTP/1.1 404 Not Found");
    }
    // Comes after the lookup so that it replaces a 404 as well. The exchange clears failNext, so
    // just one download is hit.
    if (failNext) transfer->Fail(*std::exchange(failNext, std::nullopt));
    transfers.push_back(transfer);
    return std::make_unique<FakeDownload>(transfer);
}

// Compares the whole url, so it counts downloads of exactly this object, repeats and failed ones
// included.
int FakeCloudStorage::DownloadsOf(const std::string& objectPath) const {
    return static_cast<int>(std::count_if(transfers.begin(), transfers.end(),
                                          [&](const auto& t) { return t->url == std::string(kScheme) + objectPath; }));
}

std::string FakeCloudStorage::BundleText(const std::string& name, const std::vector<std::string>& scenes,
                                         const std::map<std::string, std::string>& assets) {
    // Ordered keys and a sorted asset map make equal input give equal text, and so an equal
    // digest.
    nlohmann::ordered_json doc;
    doc["bundle"] = name;
    doc["scenes"] = scenes;
    doc["assets"] = nlohmann::ordered_json::object();
    for (const auto& [path, text] : assets) doc["assets"][path] = text;
    return doc.dump();
}

std::string FakeCloudStorage::AddBundle(const std::string& root, const std::string& name,
                                        const std::vector<std::string>& scenes,
                                        const std::map<std::string, std::string>& assets) {
    std::string text = BundleText(name, scenes, assets);
    objects[root + "/" + name] = text;
    auto& list = manifests[root];
    // Adding a name again replaces its entry, keeping one per name, and moves it to the end of the
    // list.
    std::erase_if(list, [&](const Listed& l) { return l.name == name; });
    list.push_back({name, Sha256Hex(text), text.size()});
    Publish(root);
    return text;
}

// Rebuilds the whole manifest from the list, so it must run after each change to that list. The
// version is the first 32 characters of the digest.
void FakeCloudStorage::Publish(const std::string& root) {
    nlohmann::ordered_json doc;
    doc["root"] = root;
    doc["bundles"] = nlohmann::ordered_json::array();
    for (const Listed& l : manifests[root]) {
        doc["bundles"].push_back({{"name", l.name},
                                  {"version", l.digest.substr(0, 32)},
                                  {"size", l.size},
                                  {"sha256", l.digest},
                                  {"file", l.name + ".bundle"}});
    }
    objects[root + "/Android"] = doc.dump();
}
