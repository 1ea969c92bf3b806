#pragma once
// The store's in-app review flow: the game asks the store for a review ticket, then launches the flow with it; the
// store alone decides whether the player sees a rating card, and never says what the player answered. Callbacks run
// once, on the main thread; a call that cannot be made may throw, which the caller guards.
//
// The desktop stand-in answers at once, inside the call, and needs no network: it logs each request and keeps the
// count of requests and the versions the flow was launched in, in "in_app_review.json" of the data directory. The
// setting "inAppReviewAvailable" (0) makes its request fail as a device without the store's review service does.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct InAppReviewError {
    int errorCode = 0;
    std::string message;
};

// What the store hands back for one launch of the flow; only the store reads it.
struct InAppReviewInfo {
    std::string ticket;
};

class InAppReviewService {
public:
    using InfoReady =
        std::function<void(std::shared_ptr<const InAppReviewInfo> info, const std::optional<InAppReviewError>& error)>;
    using FlowEnded = std::function<void(const std::optional<InAppReviewError>& error)>;

    virtual ~InAppReviewService() = default;

    // Asks the store for the review ticket; `done` gets it, or no ticket and the error.
    virtual void RequestReviewFlow(InfoReady done) = 0;
    // Shows the store's rating card if the store wants to; `done` runs when the flow is over.
    virtual void LaunchReviewFlow(std::shared_ptr<const InAppReviewInfo> info, FlowEnded done) = 0;

    // The service in use: the desktop stand-in unless a test installed another; the reset registry puts the
    // stand-in back.
    static InAppReviewService& Current();
    static void Use(std::unique_ptr<InAppReviewService> service);
};

class LocalInAppReviewService : public InAppReviewService {
public:
    // The launches kept in the file, newest last.
    static constexpr size_t kKeptLaunches = 20;

    explicit LocalInAppReviewService(std::filesystem::path file = DefaultFile());

    void RequestReviewFlow(InfoReady done) override;
    void LaunchReviewFlow(std::shared_ptr<const InAppReviewInfo> info, FlowEnded done) override;

    // What the file holds: the requests made on this device and the application versions of the launches.
    struct Record {
        int requests = 0;
        std::vector<std::string> launchedVersions;
    };
    Record Stored() const;

    // "in_app_review.json" in the data directory.
    static std::filesystem::path DefaultFile();

private:
    void Store(const Record& record) const;

    std::filesystem::path file;
};
