// The launch's services over the game's own: Sign in with Apple hands its result to the backend login whole, and
// nothing of it (token, e-mail, user, name) reaches a log line.
#include "core/launch_services.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/backend/play_fab_controller.h"
#include "platform/device/data_directory.h"
#include "platform/engine/node.h"
#include "support/engine_fixture.h"
#include "support/scripted_backend_service.h"
#include "support/scripted_sign_in.h"

namespace {

// Runs the Apple path of LaunchServices against a scripted sign-in and a scripted backend. A test
// sets apple.result, creates the node with the PlayFabController, signs in, and runs frames until
// the callback has come. Only then does it ask for the login and read backend.loginCalls. Sign-in
// and login are two calls, so the result has to be kept between them; a failed sign-in leaves
// nothing to keep.
class LaunchServicesTest : public EngineTest {
protected:
    DataDirectory::ScopedOverride dir;
    ScriptedBackendService& backend = ScriptedBackendService::Install();
    ScriptedSignInWithApple& apple = ScriptedSignInWithApple::Install();
};

TEST_F(LaunchServicesTest, AppleSignInLogsInWithItsTokenAndNoLineCarriesTheResult) {
    apple.result = ScriptedSignInWithApple::Authorized("SECRET-IDENTITY-TOKEN");
    apple.result.email = "player@example.com";
    apple.result.userId = "apple-user-7";
    apple.result.displayName = "Player Seven";
    engine::Node::Create("PlayFab")->AddComponent<PlayFabController>();
    LaunchServices& services = LaunchServices::Current();

    // The outer optional tells whether the callback ran, the inner one carries its error. A
    // success is therefore a set outer value holding an empty inner one.
    std::optional<std::optional<std::string>> signedIn;
    services.SignInWithApple([&](const std::optional<std::string>& error) { signedIn = error; });
    Frames(2);
    ASSERT_TRUE(signedIn.has_value());
    // The message is evaluated only when the expectation fails, so the inner optional is
    // dereferenced only when it holds an error.
    EXPECT_FALSE(signedIn->has_value()) << **signedIn;
    std::optional<bool> login;
    auto subscription = services.OnLogin().Add([&](bool success) { login = success; });
    // The handler is added first, so a result that came at once would still be caught.
    services.LogInWithApple();
    Frames(10);

    EXPECT_EQ(login, std::optional<bool>(true));
    ASSERT_EQ(backend.loginCalls.size(), 1u);
    EXPECT_EQ(backend.loginCalls[0].road, ScriptedBackendService::Road::Apple);
    EXPECT_EQ(backend.loginCalls[0].credential, "SECRET-IDENTITY-TOKEN");
    // Scanned after both steps, so the lines of the sign-in and of the login are both covered.
    for (const LogCapture::Line& line : log.Lines()) {
        for (const char* secret : {"SECRET-IDENTITY-TOKEN", "player@example.com", "apple-user-7", "Player Seven"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

TEST_F(LaunchServicesTest, FailedAppleSignInReportsItsErrorAndKeepsNoResult) {
    apple.result = ScriptedSignInWithApple::Failed("user cancelled");
    engine::Node::Create("PlayFab")->AddComponent<PlayFabController>();
    std::optional<std::optional<std::string>> signedIn;
    LaunchServices::Current().SignInWithApple([&](const std::optional<std::string>& error) { signedIn = error; });
    Frames(2);
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(*signedIn, std::optional<std::string>("user cancelled"));
    // Without a kept result the Apple login falls back to the ordinary roads.
    LaunchServices::Current().LogInWithApple();
    Frames(10);
    ASSERT_EQ(backend.loginCalls.size(), 1u);
    EXPECT_NE(backend.loginCalls[0].road, ScriptedBackendService::Road::Apple);
}

}  // namespace
