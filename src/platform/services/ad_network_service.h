#pragma once
// The ad network as the advertising manager talks to it: set-up, fetching an interstitial, rewarded or banner
// ad for a placement, readiness and caps per placement, and showing. The desktop stand-in plays nothing: it
// sets up, and every fetch and show ends in "not available".

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

enum class AdFormat { Interstitial, Rewarded, Banner };

struct AdShowResult {
    // The ad opened on screen.
    bool started = false;
    // The viewer earned the reward (rewarded ads).
    bool completed = false;
    // The viewer tapped the ad.
    bool clicked = false;
    std::string error;
};

class AdNetworkService {
public:
    virtual ~AdNetworkService() = default;

    // `done` runs once, on the main thread, with whether the network is usable.
    virtual void Initialize(std::function<void(bool)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string Version() const = 0;
    // `done` runs once, on the main thread: loaded, or the error text.
    virtual void Fetch(AdFormat format, const std::string& placement,
                       std::function<void(bool loaded, const std::string& error)> done) = 0;
    virtual bool IsReady(AdFormat format, std::string_view placement) const = 0;
    virtual bool IsCapped(std::string_view placement) const = 0;
    // `done` runs once, on the main thread, when the ad has closed or failed.
    virtual void Show(AdFormat format, const std::string& placement, std::function<void(const AdShowResult&)> done) = 0;
};

class LocalAdNetworkService : public AdNetworkService {
public:
    enum class Videos { None, Watched, Abandoned };
    // For every desktop stand-in; cleared by the reset registry back to the "desktopVideos" setting.
    static void SetVideos(Videos videos);
    static Videos CurrentVideos();

    LocalAdNetworkService();
    ~LocalAdNetworkService() override;

    void Initialize(std::function<void(bool)> done) override;
    bool IsInitialized() const override { return initialized; }
    std::string Version() const override { return "desktop (no ads)"; }
    void Fetch(AdFormat format, const std::string& placement,
               std::function<void(bool loaded, const std::string& error)> done) override;
    bool IsReady(AdFormat format, std::string_view placement) const override;
    bool IsCapped(std::string_view) const override { return false; }
    void Show(AdFormat format, const std::string& placement, std::function<void(const AdShowResult&)> done) override;

private:
    void Deliver(std::function<void()> answer);

    bool initialized = false;
    std::shared_ptr<bool> alive;
    std::set<std::string, std::less<>> readyVideos;
};
