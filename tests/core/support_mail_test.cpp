// The support mail: escaping for a mail link (blanks as %20, never "+"), the subject's parts and the player's
// backend identifier, and no mail without a support address.
#include "core/support_mail.h"

#include <gtest/gtest.h>

#include "core/localization.h"
#include "platform/device/device_info.h"
#include "support/engine_fixture.h"
#include "support/fake_core_host.h"

namespace {

// The escaping is first checked alone, one text per case, and then as part of a whole link, where
// Subject() builds readable text and Link() escapes it. The last test goes through Send() and
// looks at the opened addresses and the log. The player's identifier comes from a replaceable
// source, so the order of calls matters: it must be set before PlayerId() is asked.
struct EscapeCase {
    const char* name;
    const char* text;
    const char* escaped;
};

class MyEscapeURLTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(MyEscapeURLTest, KeepsOnlyUnreservedCharactersAndWritesBlanksAsPercent20) {
    EXPECT_EQ(SupportMail::MyEscapeURL(GetParam().text), GetParam().escaped);
}

// Characters outside ASCII are escaped per UTF-8 byte: "é" becomes two groups, %C3%A9, and each
// Japanese character three. Neighbouring blanks are kept apart, and "%" itself becomes %25, so
// escaping a text twice changes it again.
INSTANTIATE_TEST_SUITE_P(Texts, MyEscapeURLTest,
                         ::testing::Values(EscapeCase{"Empty", "", ""},
                                           EscapeCase{"Unreserved", "Az09-._~", "Az09-._~"},
                                           EscapeCase{"Blanks", "a b  c", "a%20b%20%20c"},
                                           EscapeCase{"Plus", "a+b +", "a%2Bb%20%2B"},
                                           EscapeCase{"Subject", "Support Cook Game (1.0.0 - NOT_CONNECTED)",
                                                      "Support%20Cook%20Game%20%281.0.0%20-%20NOT_CONNECTED%29"},
                                           EscapeCase{"Accents", "Café é", "Caf%C3%A9%20%C3%A9"},
                                           EscapeCase{"Japanese", "サポート", "%E3%82%B5%E3%83%9D%E3%83%BC%E3%83%88"},
                                           EscapeCase{"Reserved", "&?=#/%@", "%26%3F%3D%23%2F%25%40"}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

class SupportMailTest : public EngineTest {
protected:
    // The one translated text holds a plus, a blank and an accent, so the localized part of the
    // subject has to be escaped like the rest.
    SupportMailTest() { Localization::Parse("Key,English\nMail.Subject,Help+ Café\n"); }
};

TEST_F(SupportMailTest, TheSubjectNamesTheGameTheVersionAndTheBackendIdentifierOrNotConnected) {
    // Asked before any source is set, which is the case that yields NOT_CONNECTED.
    EXPECT_EQ(SupportMail::Subject(SupportMail::PlayerId()), "Help+ Café Cook Game (1.0.0 - NOT_CONNECTED)");
    SupportMail::SetPlayerIdSource([] { return std::string("A1B2"); });
    EXPECT_EQ(SupportMail::Link("help@example.invalid", SupportMail::PlayerId()),
              "mailto:help@example.invalid?subject=Help%2B%20Caf%C3%A9%20Cook%20Game%20%281.0.0%20-%20A1B2%29");
}

TEST_F(SupportMailTest, WithoutASupportAddressNothingIsOpened) {
    // This host is given no content ids, so there is no address to send to.
    FakeCoreHost host;
    SupportMail::Send();
    EXPECT_TRUE(DeviceInfo::OpenedURLs().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no support address"));
}

}  // namespace
