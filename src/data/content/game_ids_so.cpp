// The game's addresses and service identifiers, with the shape checks of what gets pasted into links.
#include "data/content/game_ids_so.h"

#include <algorithm>
#include <cctype>

#include "data/content/content_reader.h"

namespace {
// Accepts the bytes 0x21 to 0x7e, so blanks, control characters and anything outside ASCII fail.
// Empty text passes, because all_of over nothing is true; the callers rule that out themselves.
bool Printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

bool IsHttpsAddress(const std::string& text) {
    const std::string scheme = "https://";
    return text.size() > scheme.size() && text.compare(0, scheme.size(), scheme) == 0 && Printable(text);
}

// One '@' with text on both sides and nothing that would break out of a "mailto:" link.
bool IsMailAddress(const std::string& text) {
    // For "a@b" the position is 1 and 1 + 1 < 3 holds, so it passes. "@b" fails at > 0, "a@" fails
    // because 2 < 2 is false, and "a@b@c" fails on the second search.
    auto at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() && text.find('@', at + 1) == std::string::npos &&
           Printable(text) && text.find_first_of("?&#/:") == std::string::npos;
}

bool IsAlphanumeric(const std::string& text) {
    // The parameter is unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 0x7f.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}
}  // namespace

void GameIDsSO::Read(ContentReader& reader) {
    reader.Field("policityUrl", policityUrl);
    reader.Field("supportEmail", supportEmail);
    reader.Field("iOSStoreID", iOSStoreID);
    reader.Field("connectivityTestUrl", connectivityTestUrl);
    reader.Field("tenjinAPIKey_android", tenjinAPIKey_android);
    reader.Field("tenjinAPIKey_ios", tenjinAPIKey_ios);
    reader.Field("ironSourceAndroidKey", ironSourceAndroidKey);
    reader.Field("ironSourceIOSKey", ironSourceIOSKey);
    reader.Field("admobAndroidAppId", admobAndroidAppId);
    reader.Field("admobIOSAppId", admobIOSAppId);
    reader.Field("admobAndroidInterstitialId", admobAndroidInterstitialId);
    reader.Field("admobIOSInterstitialId", admobIOSInterstitialId);
    reader.Field("admobAndroidRewardedId", admobAndroidRewardedId);
    reader.Field("admobIOSRewardedId", admobIOSRewardedId);
    reader.Field("admobAndroidBannerId", admobAndroidBannerId);
    reader.Field("admobIOSBannerId", admobIOSBannerId);
    reader.Field("facebookFanpageUrl", facebookFanpageUrl);
    reader.Field("facebookPageID", facebookPageID);
    reader.Field("firebaseStorageUrl", firebaseStorageUrl);
    // Read with Optional, unlike the fields above, in line with Check, which accepts an empty
    // address here.
    reader.Optional("crossPromoStoreUrl", crossPromoStoreUrl);
}

// Covers the addresses, the support mail and the page id. The store id, the service keys and the
// ad identifiers are taken as they are, so a mistyped one is not reported here.
void GameIDsSO::Check(ContentChecker& checker) const {
    const char* https = "must be an https:// address without blanks";
    checker.Require(IsHttpsAddress(policityUrl), "policityUrl", https);
    // Emptiness is tested first because IsHttpsAddress refuses empty text; the same goes for
    // crossPromoStoreUrl below.
    checker.Require(connectivityTestUrl.empty() || IsHttpsAddress(connectivityTestUrl), "connectivityTestUrl",
                    "must be empty (built-in probe) or an https:// address without blanks");
    checker.Require(IsHttpsAddress(facebookFanpageUrl), "facebookFanpageUrl", https);
    checker.Require(IsHttpsAddress(firebaseStorageUrl), "firebaseStorageUrl", https);
    checker.Require(crossPromoStoreUrl.empty() || IsHttpsAddress(crossPromoStoreUrl), "crossPromoStoreUrl",
                    "must be empty (no promotion) or an https:// address without blanks");
    checker.Require(IsMailAddress(supportEmail), "supportEmail", "must be one mail address (name@domain)");
    checker.Require(IsAlphanumeric(facebookPageID), "facebookPageID", "must be letters and digits only");
}
