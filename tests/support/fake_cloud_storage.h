#pragma once
// A scripted cloud storage for tests: objects by path (bundles and the manifest built here with real digests),
// address answers after a number of frames or failing, cancelled, never, refused at once or from a worker
// thread, and downloads that hand out a number of bytes per frame and can be stalled, resumed and failed by the
// test while they run.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/cloud_storage_service.h"

class FakeCloudStorage : public CloudStorageService {
public:
    enum class AddressMode { AfterFrames, Faulted, Canceled, Never, RefusedAtOnce, WorkerThread };

    // One download, as the test sees it.
    struct Transfer {
        std::string url;
        std::string body;
        uint64_t delivered = 0;
        uint64_t bytesPerPoll = 0;
        bool stalled = false;
        bool sendsLength = true;
        std::optional<StorageDownload::Result> failure;
        std::string error;
        bool aborted = false;

        // The next poll ends the download with this error.
        void Fail(std::string text, StorageDownload::Result kind = StorageDownload::Result::ProtocolError) {
            error = std::move(text);
            failure = kind;
        }
    };

    ~FakeCloudStorage() override;

    bool Open(std::string_view storageUrl, std::string& error) override;
    std::optional<std::string> GetDownloadUrl(std::string_view objectPath, AddressAnswer answer) override;
    std::unique_ptr<StorageDownload> Download(std::string_view url) override;

    // A bundle document of that name at root/name, listed in the manifest at root/Android; its text.
    std::string AddBundle(const std::string& root, const std::string& name, const std::vector<std::string>& scenes,
                          const std::map<std::string, std::string>& assets = {});
    // The bundle document text as AddBundle makes it.
    static std::string BundleText(const std::string& name, const std::vector<std::string>& scenes,
                                  const std::map<std::string, std::string>& assets = {});
    // The latest download; null before the first.
    std::shared_ptr<Transfer> Last() const { return transfers.empty() ? nullptr : transfers.back(); }
    // Waits until the answers given on worker threads so far have been handed over.
    void JoinWorkers();
    // Downloads of objects under that path.
    int DownloadsOf(const std::string& objectPath) const;

    std::map<std::string, std::string> objects;
    AddressMode addressMode = AddressMode::AfterFrames;
    int addressFrames = 1;
    uint64_t bytesPerPoll = 1 << 20;
    bool openFails = false;
    // The next download ends with this protocol error.
    std::optional<std::string> failNext;
    std::vector<std::string> openedAt;
    std::vector<std::string> addressRequests;
    std::vector<std::shared_ptr<Transfer>> transfers;

private:
    void Publish(const std::string& root);
    struct Listed {
        std::string name;
        std::string digest;
        uint64_t size;
    };
    std::map<std::string, std::vector<Listed>> manifests;
    std::vector<std::thread> workers;
};
