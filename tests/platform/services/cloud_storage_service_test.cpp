// The desktop cloud storage: it serves only what its folder's manifest lists, by plain names and files inside the
// folder, answers address requests on a thread of its own and hands a download out in chunks.
#include "platform/services/cloud_storage_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "platform/device/data_directory.h"
#include "platform/device/log.h"

namespace {

// Turns the callback interface of the storage into a plain call: a request refused at once comes
// back as a Faulted answer with the reason, otherwise the caller blocks until the answer arrives.
// The test below uses it on a folder whose manifest mixes one good entry with two that reach
// outside or carry a path as a name, then downloads by address.
StorageAddressAnswer Ask(LocalCloudStorage& storage, const std::string& object) {
    std::promise<StorageAddressAnswer> promise;
    auto answer = promise.get_future();
    auto refused = storage.GetDownloadUrl(object, [&promise](const StorageAddressAnswer& a) { promise.set_value(a); });
    if (refused) return {StorageTaskState::Faulted, "", *refused};
    return answer.get();
}

TEST(LocalCloudStorageTest, ServesOnlyListedPlainNamesFromInsideItsFolder) {
    LogCapture log;
    DataDirectory::ScopedOverride data;
    std::filesystem::path folder = data.Dir() / "bundles";
    std::filesystem::create_directories(folder);
    std::ofstream(data.Dir() / "secret.txt") << "not for download";
    // Ten bytes more than a chunk, so the download needs exactly two polls.
    std::ofstream(folder / "good.bundle") << std::string(LocalCloudStorage::kChunkBytes + 10, 'g');
    std::ofstream(folder / "manifest.json") << R"({"root": "R/Android/v1", "bundles": [
        {"name": "good", "file": "good.bundle"},
        {"name": "../up", "file": "good.bundle"},
        {"name": "sneaky", "file": "../secret.txt"}]})";

    LocalCloudStorage storage(folder);
    // Asking before Open is refused, even for an object that the manifest lists.
    EXPECT_EQ(Ask(storage, "R/Android/v1/good").error, "the storage is not open");
    std::string error;
    ASSERT_TRUE(storage.Open("https://storage.example.invalid", error)) << error;
    EXPECT_EQ(storage.Objects().size(), 2u) << "the manifest and 'good'";
    // One warning for the name "../up" and one for the file "../secret.txt".
    EXPECT_EQ(log.Count("is not a plain name"), 2);

    StorageAddressAnswer good = Ask(storage, "R/Android/v1/good");
    ASSERT_EQ(good.state, StorageTaskState::Completed);
    auto download = storage.Download(good.url);
    download->Poll();
    EXPECT_FALSE(download->IsDone()) << "a chunk per poll";
    EXPECT_EQ(download->DownloadedBytes(), LocalCloudStorage::kChunkBytes);
    EXPECT_EQ(download->GetResponseHeader("Content-Length"), std::to_string(LocalCloudStorage::kChunkBytes + 10));
    download->Poll();
    EXPECT_EQ(download->State(), StorageDownload::Result::Success);
    EXPECT_EQ(download->Data().size(), LocalCloudStorage::kChunkBytes + 10);

    EXPECT_EQ(Ask(storage, "R/Android/v1/sneaky").state, StorageTaskState::Faulted);
    // An address built by hand skips GetDownloadUrl and the manifest, so Download has to check the
    // location itself.
    auto outside = storage.Download("file://" + (data.Dir() / "secret.txt").string());
    outside->Poll();
    EXPECT_EQ(outside->State(), StorageDownload::Result::ProtocolError);
    EXPECT_TRUE(outside->Data().empty());
    // This path begins with the folder's own path and leaves it through "..", so comparing the
    // beginning of the text would not be enough to refuse it.
    auto climbing = storage.Download("file://" + (folder / ".." / "secret.txt").string());
    climbing->Poll();
    EXPECT_EQ(climbing->State(), StorageDownload::Result::ProtocolError);
}

}  // namespace
