#pragma once
// The analytics service's cloud file storage as the game talks to it: opened at its storage address, it answers
// download-address requests for object paths (later, possibly on a worker thread), and a download of such an
// address reports the bytes received, its response headers, completion and a network or protocol error, moved on
// once per frame. The desktop stand-in serves the bundle folder that the build writes (manifest.json and one
// file per bundle); nothing leaves the machine.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The final state of a download-address request.
enum class StorageTaskState { Completed = 0, Faulted = 1, Canceled = 2 };
std::string_view StorageTaskStateName(StorageTaskState state);

struct StorageAddressAnswer {
    StorageTaskState state = StorageTaskState::Faulted;
    // The download address when completed.
    std::string url;
    // Why it failed, when it did.
    std::string error;
};

// One running download. The game polls it once per frame until it is done.
class StorageDownload {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    virtual ~StorageDownload() = default;

    // Moves the transfer on; the game calls it once per frame.
    virtual void Poll() {}
    virtual Result State() const = 0;
    bool IsDone() const { return State() != Result::InProgress; }
    virtual uint64_t DownloadedBytes() const = 0;
    // A header of the response ("Content-Length"); nothing while it is unknown.
    virtual std::optional<std::string> GetResponseHeader(std::string_view name) const = 0;
    // The network or protocol error; empty without one.
    virtual std::string Error() const = 0;
    // The whole body once the download succeeded.
    virtual const std::string& Data() const = 0;
    // Stops the transfer; it then reports a connection error.
    virtual void Abort() = 0;
};

class CloudStorageService {
public:
    using AddressAnswer = std::function<void(const StorageAddressAnswer&)>;

    virtual ~CloudStorageService() = default;

    // Opens the storage at its address; false, with `error`, when it cannot be opened.
    virtual bool Open(std::string_view storageUrl, std::string& error) = 0;
    // Asks for the download address of an object; the answer comes once, later, possibly on another thread.
    // Nothing when the request was sent, else why asking failed at once (the answer then never comes).
    virtual std::optional<std::string> GetDownloadUrl(std::string_view objectPath, AddressAnswer answer) = 0;
    // Starts a download of an address given by GetDownloadUrl.
    virtual std::unique_ptr<StorageDownload> Download(std::string_view url) = 0;
};

// The desktop stand-in over a folder written by the build: "manifest.json" names the storage root (the object
// path prefix) and the file of each bundle. The manifest object is root + "/Android", a bundle object is root +
// "/" + its name. Addresses are "file://" paths inside the folder; a download hands out a chunk per poll.
class LocalCloudStorage : public CloudStorageService {
public:
    static constexpr uint64_t kChunkBytes = 64 * 1024;
    static constexpr uint64_t kMaxObjectBytes = 64ull * 1024 * 1024;

    explicit LocalCloudStorage(std::filesystem::path folder = DefaultFolder());
    ~LocalCloudStorage() override;
    LocalCloudStorage(const LocalCloudStorage&) = delete;
    LocalCloudStorage& operator=(const LocalCloudStorage&) = delete;

    bool Open(std::string_view storageUrl, std::string& error) override;
    std::optional<std::string> GetDownloadUrl(std::string_view objectPath, AddressAnswer answer) override;
    std::unique_ptr<StorageDownload> Download(std::string_view url) override;

    // The AppConfig setting "bundle_storage" when set, else the build's bundle folder.
    static std::filesystem::path DefaultFolder();
    const std::filesystem::path& Folder() const { return folder; }
    // The object paths served after Open, with their files.
    const std::map<std::string, std::filesystem::path, std::less<>>& Objects() const { return objects; }

private:
    std::filesystem::path folder;
    bool opened = false;
    std::map<std::string, std::filesystem::path, std::less<>> objects;
    std::mutex mutex;
    std::vector<std::thread> workers;
};
