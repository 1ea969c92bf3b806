#pragma once
// The device store's rating page: the rate window sends the player there to rate the game. The desktop stand-in
// records every request and opens the application-details link made from the link form of the setting
// "storeDetailsLink" ("{0}" stands for the application's identifier), which the desktop only records too.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;

    // Takes the player to the store's page of the application, where it can be rated.
    virtual void OpenRatingPage(std::string_view applicationId) = 0;

    // The service in use: the desktop stand-in until replaced (tests); the reset registry puts it back.
    static StoreReviewService& Current();
    static void Install(std::shared_ptr<StoreReviewService> service);
};

class LocalStoreReviewService : public StoreReviewService {
public:
    static constexpr std::string_view kDefaultLinkForm = "market://details?id={0}";

    void OpenRatingPage(std::string_view applicationId) override;

    // The application identifiers asked for, oldest first.
    const std::vector<std::string>& Requests() const { return requests; }
    // The link form with the identifier put in; the form without "{0}" gets the identifier appended.
    static std::string DetailsLink(std::string_view linkForm, std::string_view applicationId);

private:
    std::vector<std::string> requests;
};
