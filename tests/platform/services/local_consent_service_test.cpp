// The desktop consent stand-in: not required unless configured; a required consent is obtained by the form,
// kept across starts until reset.
#include "platform/services/local_consent_service.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/app_config.h"
#include "platform/device/data_directory.h"
#include "support/engine_fixture.h"

namespace {

// Walks LocalConsentService through its states: Unknown until an update, then NotRequired or
// Required depending on the "consentRequired" setting, and Obtained once the form has been shown.
// Updating, loading the form and showing it all answer inside the call, so the tests look at the
// result without stepping frames. An obtained consent passes from one service object to the next
// through the data directory that the fixture redirects.
class LocalConsentServiceTest : public EngineTest {
protected:
    // Runs an update on `service`, which answers inside the call.
    void Update(LocalConsentService& service) {
        bool answered = false;
        service.RequestInfoUpdate({}, [&](const std::optional<ConsentFormError>& error) {
            answered = true;
            EXPECT_FALSE(error);
        });
        EXPECT_TRUE(answered);
    }

    DataDirectory::ScopedOverride dir;
};

TEST_F(LocalConsentServiceTest, NotRequiredByDefaultAndThenNoFormLoads) {
    LocalConsentService service;
    EXPECT_EQ(service.Status(), ConsentStatus::Unknown);
    Update(service);
    EXPECT_EQ(service.Status(), ConsentStatus::NotRequired);
    EXPECT_FALSE(service.IsConsentFormAvailable());
    std::optional<ConsentFormError> error;
    // Without a required consent the callback still runs, with a null form and an error, so a
    // caller has to check the form before showing it.
    service.LoadForm([&](std::shared_ptr<ConsentForm> form, const std::optional<ConsentFormError>& e) {
        EXPECT_FALSE(form);
        error = e;
    });
    EXPECT_TRUE(error);
}

TEST_F(LocalConsentServiceTest, ARequiredConsentIsObtainedByTheFormAndKeptUntilReset) {
    // Stays in force to the end of the test, so the second service and the update after the reset
    // see the same setting.
    AppConfig::ScopedOverride required("consentRequired", 1);
    {
        LocalConsentService service;
        Update(service);
        EXPECT_EQ(service.Status(), ConsentStatus::Required);
        ASSERT_TRUE(service.IsConsentFormAvailable());
        std::shared_ptr<ConsentForm> form;
        service.LoadForm([&](std::shared_ptr<ConsentForm> f, const std::optional<ConsentFormError>&) { form = f; });
        ASSERT_TRUE(form);
        bool dismissed = false;
        form->Show([&](const std::optional<ConsentFormError>& e) {
            dismissed = true;
            EXPECT_FALSE(e);
        });
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(service.Status(), ConsentStatus::Obtained);
    }
    // The first service is destroyed by now, so the status can only come from what it stored, and
    // it is there before any update.
    LocalConsentService nextStart;
    EXPECT_EQ(nextStart.Status(), ConsentStatus::Obtained);
    // The setting still asks for consent, but an update must not turn an obtained one back into
    // Required.
    Update(nextStart);
    EXPECT_EQ(nextStart.Status(), ConsentStatus::Obtained);

    nextStart.Reset();
    EXPECT_EQ(nextStart.Status(), ConsentStatus::Unknown);
    Update(nextStart);
    EXPECT_EQ(nextStart.Status(), ConsentStatus::Required) << "asked again after the reset";
}

TEST_F(LocalConsentServiceTest, ADamagedStoredConsentIsAskedForAgain) {
    AppConfig::ScopedOverride required("consentRequired", 1);
    // Written before the service is built, so the service meets the damaged text from the start.
    // It warns and carries on as if no consent had been given.
    std::ofstream(LocalConsentService::DefaultFile()) << "{nope";
    LocalConsentService service;
    Update(service);
    EXPECT_EQ(service.Status(), ConsentStatus::Required);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "consent"));
}

TEST_F(LocalConsentServiceTest, StatusNamesAreTheServicesOwn) {
    EXPECT_EQ(ConsentStatusName(ConsentStatus::Unknown), "Unknown");
    EXPECT_EQ(ConsentStatusName(ConsentStatus::NotRequired), "NotRequired");
    EXPECT_EQ(ConsentStatusName(ConsentStatus::Required), "Required");
    EXPECT_EQ(ConsentStatusName(ConsentStatus::Obtained), "Obtained");
}

}  // namespace
