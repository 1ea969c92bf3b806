// The desktop's Sign in with Apple: not available, and its sheet answers so a frame later.
#include "platform/services/sign_in_with_apple_service.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/engine_fixture.h"

namespace {

using SignInWithAppleServiceTest = EngineTest;

TEST_F(SignInWithAppleServiceTest, IsNotAvailableOnTheDesktopAndItsSheetSaysSoLater) {
    SignInWithAppleService& apple = SignInWithAppleService::Current();
    EXPECT_FALSE(apple.IsAvailable());
    std::optional<SignInWithAppleResult> result;
    apple.Login([&](const SignInWithAppleResult& r) { result = r; });
    EXPECT_FALSE(result) << "answers later, as the sheet would";
    Frames(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, LocalSignInWithAppleService::kNotAvailable);
    EXPECT_TRUE(result->identityToken.empty());
}

}  // namespace
