// The connectivity probe over a scripted web request: offline at once, the backend session counting as online, no
// address to probe, each transport outcome, a request that never ends, and an owner destroyed while it waits.
#include <gtest/gtest.h>

#include <optional>

#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "data/content/game_ids_so.h"
#include "platform/device/app_config.h"
#include "platform/device/device_info.h"
#include "platform/services/web_request.h"
#include "support/root_fixture.h"

namespace {

using Result = WebRequest::Result;

// Ends with its outcome once polled `polls` times; never with no outcome.
class ScriptedRequest : public WebRequest {
public:
    // `aborted` points to a flag of the fixture, because the probe owns the request and it may be
    // gone when the test looks.
    ScriptedRequest(std::optional<Result> outcome, bool* aborted) : outcome(outcome), aborted(aborted) {}
    // With an outcome, the first poll ends the request. Only a request in progress changes here,
    // so an abort or an earlier end stays as it is.
    void Poll() override {
        if (state == Result::InProgress && outcome) state = *outcome;
    }
    Result State() const override { return state; }
    void Abort() override {
        *aborted = true;
        // After an abort the request reads as a connection error, which the probe answers as
        // offline.
        state = Result::ConnectionError;
    }

private:
    std::optional<Result> outcome;
    bool* aborted;
    Result state = Result::InProgress;
};

// The defaults describe the plain success: reachable, no session, an address to probe, one request
// and the answer true. A case names only what differs, in the order of the fields, as designated
// initializers require.
struct ProbeCase {
    const char* name;
    bool reachable = true;
    bool backendLogged = false;
    bool playfabLogin = false;
    bool noAddress = false;
    std::optional<Result> outcome = Result::Success;
    bool destroyOwner = false;
    // Expected: the answer (none: no answer) and whether a request went out.
    std::optional<bool> answer = true;
    bool request = true;
};
void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

// An empty component that gives CheckInternet an owner, whose node a case can destroy.
class Owner : public engine::Component {};

class ProbeTest : public RootTest, public ::testing::WithParamInterface<ProbeCase> {
protected:
    void SetUp() override {
        StartRoot();
        // The sender reads `outcome` when a request goes out, so the test may set it after SetUp,
        // as long as it does so before the probe sends.
        WebRequest::SetSender([this](const std::string& url, double timeout) {
            requests.push_back(url);
            timeouts.push_back(timeout);
            // Sampled at the moment of sending, since the loading screen is hidden again by the
            // time the test checks.
            loadingShownAtRequest = SceneLoader::instance->loadingScreen->ActiveSelf();
            return std::make_unique<ScriptedRequest>(outcome, &aborted);
        });
    }

    std::optional<Result> outcome;
    bool aborted = false;
    bool loadingShownAtRequest = false;
    std::vector<std::string> requests;
    std::vector<double> timeouts;
};

TEST_P(ProbeTest, AnswersOnceWithTheTablesOutcome) {
    const ProbeCase& c = GetParam();
    ScriptedBackendSession session;
    session.loggedIn = c.backendLogged;
    DeviceInfo::SetReachability(c.reachable ? Reachability::ViaLocalArea : Reachability::NotReachable);
    // Held in an optional outside the block, so that the override lasts to the end of the test.
    // With no address, both sources are emptied: the identifiers and the app setting.
    std::optional<AppConfig::ScopedOverride> fallback;
    if (c.noAddress) {
        controller->gameIDsSO = nullptr;
        fallback.emplace("connectivityTestUrl", "");
    }
    outcome = c.outcome;
    Owner* owner = engine::Node::Create("Window")->AddComponent<Owner>();
    std::vector<bool> answers;
    controller->CheckInternet([&](bool connected) { answers.push_back(connected); }, owner, c.playfabLogin);
    // Destroyed before any frame has run, while the probe still waits. The request goes out all
    // the same, but the callback must not run.
    if (c.destroyOwner) engine::DestroyImmediate(owner->GetNode());
    EXPECT_TRUE(answers.empty()) << "the probe waits a frame first";

    Frames(1);
    if (c.outcome || !c.request) {
        // Known at once: the answer comes in the next frame.
        EXPECT_EQ(answers.size(), c.answer ? 1u : 0u);
    } else {
        EXPECT_TRUE(answers.empty());
        // One second past the probe's own limit, so a request that never ends has been stopped by
        // then.
        Seconds(GameController::connectivityTimeoutSeconds + 1);
        EXPECT_TRUE(aborted) << "the probe stops a request past its time-out";
    }
    // Further frames give a wrong second answer the chance to arrive before the count is checked
    // again.
    Frames(5);
    ASSERT_EQ(answers.size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(answers[0], *c.answer);
    }
    ASSERT_EQ(requests.size(), c.request ? 1u : 0u);
    if (c.request) {
        // The identifiers are null only in the case without an address, which expects no request
        // and so does not get here.
        EXPECT_EQ(requests[0], controller->gameIDsSO->ConnectivityTestUrl());
        EXPECT_EQ(timeouts[0], 6.0);
        EXPECT_TRUE(loadingShownAtRequest) << "the loading screen covers the request";
        EXPECT_FALSE(SceneLoader::instance->loadingScreen->ActiveSelf());
    }
}

const ProbeCase kProbes[] = {
    {.name = "NoReachabilityIsOfflineWithoutARequest", .reachable = false, .answer = false, .request = false},
    {.name = "ALoggedInBackendCountsAsOnline", .backendLogged = true, .playfabLogin = true, .request = false},
    {.name = "ALoggedInBackendIsNotAskedWithoutPlayfabLogin", .backendLogged = true},
    {.name = "NoAddressToProbeCountsAsOnline", .noAddress = true, .request = false},
    {.name = "ASuccess"},
    {.name = "AConnectionError", .outcome = Result::ConnectionError, .answer = false},
    {.name = "AProtocolError", .outcome = Result::ProtocolError, .answer = false},
    {.name = "ADataProcessingErrorStillCameBack", .outcome = Result::DataProcessingError},
    {.name = "ARequestPastItsTimeOutIsAConnectionError", .outcome = std::nullopt, .answer = false},
    {.name = "AnOwnerDestroyedMeanwhileHearsNothing", .destroyOwner = true, .answer = std::nullopt},
};
// ValuesIn makes one test of each entry. In the table a data-processing error counts as online,
// because a reply came back, while connection and protocol errors count as offline.
INSTANTIATE_TEST_SUITE_P(Cases, ProbeTest, ::testing::ValuesIn(kProbes),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the plain root fixture, which leaves the sender alone, so the probe's answer here follows
// the device's state.
TEST_F(RootTest, WithoutAReplacedSenderTheDesktopProbeAnswersFromTheDevicesReachability) {
    StartRoot();
    std::vector<bool> answers;
    Owner* owner = engine::Node::Create("Window")->AddComponent<Owner>();
    controller->CheckInternet([&](bool connected) { answers.push_back(connected); }, owner, false);
    Frames(1);
    // Set between two probes of the same owner: the first has already answered true, and only the
    // second sees the device offline.
    DeviceInfo::SetOffline(true);
    controller->CheckInternet([&](bool connected) { answers.push_back(connected); }, owner, false);
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

}  // namespace
