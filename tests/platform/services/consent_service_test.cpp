// The consent service in use: the desktop stand-in until a test installs another, and back after a reset.
#include "platform/services/consent_service.h"

#include <gtest/gtest.h>

#include "platform/device/data_directory.h"
#include "platform/engine/engine.h"
#include "platform/services/local_consent_service.h"
#include "support/scripted_consent_service.h"

namespace {

// Follows ConsentService::Current() through the life of two engines: the local service answers
// first, a scripted one takes its place, and the next engine has the local one again. The scripted
// answer is tied to engine frames, so the test steps them by hand.
TEST(ConsentServiceTest, TheInstalledServiceAnswersUntilTheEngineIsReset) {
    DataDirectory::ScopedOverride dir;
    {
        engine::Engine engine;
        EXPECT_NE(dynamic_cast<LocalConsentService*>(&ConsentService::Current()), nullptr);
        ScriptedConsentService& scripted = ScriptedConsentService::Install();
        scripted.update = ScriptedConsentService::Step::After(3);
        scripted.statusAfterUpdate = ConsentStatus::Required;
        bool answered = false;
        ConsentService::Current().RequestInfoUpdate({},
                                                    [&](const std::optional<ConsentFormError>&) { answered = true; });
        // The answer is set for the third frame: after two the callback has not run and the status
        // is still Unknown.
        engine.StepFrames(2, 1.0 / 60);
        EXPECT_FALSE(answered);
        EXPECT_EQ(ConsentService::Current().Status(), ConsentStatus::Unknown);
        engine.StepFrames(1, 1.0 / 60);
        EXPECT_TRUE(answered);
        EXPECT_EQ(ConsentService::Current().Status(), ConsentStatus::Required);
    }
    // Created after the first engine's scope has ended, with nothing installed anew.
    engine::Engine next;
    EXPECT_NE(dynamic_cast<LocalConsentService*>(&ConsentService::Current()), nullptr);
}

}  // namespace
