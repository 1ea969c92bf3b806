#pragma once
// The addresses and outside-service identifiers the game needs: privacy page, support mail, connectivity
// probe, attribution and mediation keys, ad application and default ad units per platform, the fan page and
// the cloud storage of the downloadable content. All are configuration supplied with the content and read-only
// at run time; only the Android values are read by this build, the others are kept for the other platform.
// Keys are client identifiers that ship with the game, never secrets: nothing here is logged.

#include <string>

#include "data/content/content_asset.h"

class GameIDsSO : public ContentAsset {
public:
    const std::string& PolicityUrl() const { return policityUrl; }
    const std::string& SupportEmail() const { return supportEmail; }
    const std::string& IOSStoreID() const { return iOSStoreID; }
    // Empty: the probe uses the application's built-in fallback address.
    const std::string& ConnectivityTestUrl() const { return connectivityTestUrl; }
    const std::string& TenjinAPIKey_android() const { return tenjinAPIKey_android; }
    const std::string& TenjinAPIKey_ios() const { return tenjinAPIKey_ios; }
    const std::string& IronSourceAndroidKey() const { return ironSourceAndroidKey; }
    const std::string& IronSourceIOSKey() const { return ironSourceIOSKey; }
    const std::string& AdmobAndroidAppId() const { return admobAndroidAppId; }
    const std::string& AdmobIOSAppId() const { return admobIOSAppId; }
    // Default ad units, used when a placement names none.
    const std::string& AdmobAndroidInterstitialId() const { return admobAndroidInterstitialId; }
    const std::string& AdmobIOSInterstitialId() const { return admobIOSInterstitialId; }
    const std::string& AdmobAndroidRewardedId() const { return admobAndroidRewardedId; }
    const std::string& AdmobIOSRewardedId() const { return admobIOSRewardedId; }
    const std::string& AdmobAndroidBannerId() const { return admobAndroidBannerId; }
    const std::string& AdmobIOSBannerId() const { return admobIOSBannerId; }
    const std::string& FacebookFanpageUrl() const { return facebookFanpageUrl; }
    const std::string& FacebookPageID() const { return facebookPageID; }
    const std::string& FirebaseStorageUrl() const { return firebaseStorageUrl; }
    // The store page of the game the world map's cross-promotion window advertises; empty: none.
    const std::string& CrossPromoStoreUrl() const { return crossPromoStoreUrl; }

    void Read(ContentReader& reader) override;
    // Addresses the game opens must be https, the support address a plain mail address, and the page id
    // letters and digits only, since each is pasted into a link.
    void Check(ContentChecker& checker) const override;

private:
    std::string policityUrl;
    std::string supportEmail;
    std::string iOSStoreID;
    std::string connectivityTestUrl;
    std::string tenjinAPIKey_android;
    std::string tenjinAPIKey_ios;
    std::string ironSourceAndroidKey;
    std::string ironSourceIOSKey;
    std::string admobAndroidAppId;
    std::string admobIOSAppId;
    std::string admobAndroidInterstitialId;
    std::string admobIOSInterstitialId;
    std::string admobAndroidRewardedId;
    std::string admobIOSRewardedId;
    std::string admobAndroidBannerId;
    std::string admobIOSBannerId;
    std::string facebookFanpageUrl;
    std::string facebookPageID;
    std::string firebaseStorageUrl;
    std::string crossPromoStoreUrl;
};
