// The operating system's answers: language, device identifier, reachability, opened addresses, quit.
#include "platform/device/device_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "platform/device/app_config.h"
#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/device/scoped_env.h"
#include "platform/device/secure_store.h"
#include "platform/engine/reset_registry.h"

namespace fs = std::filesystem;

namespace {

// Checks the answers DeviceInfo gives for the running system and how long each one lasts. The
// usual path through a test is to set or store a value, read it, call ResetRegistry::ResetAll and
// read again. Values held in memory fall back to their defaults, while the device identifier comes
// back from disk. The fixture gives each test its own data directory and log capture. Its
// destructor body runs before its members are destroyed, so the final reset happens while both are
// still in place.
class DeviceInfoTest : public testing::Test {
protected:
    ~DeviceInfoTest() override { engine::ResetRegistry::ResetAll(); }

    DataDirectory::ScopedOverride dir;
    LogCapture log;
};

// Needs no fixture, since the mapping depends on its argument alone.
TEST(DeviceInfoLanguage, LocaleNamesMapToLanguages) {
    // The rows cover what has to be cut off or folded: encodings after a dot, modifiers after "@",
    // upper case, and "-" as well as "_" between the parts. For "zh" the region or the script
    // picks the variant, so "zh_TW" and "zh-Hant-HK" are both traditional, while a bare "zh" stays
    // plain Chinese. "iw" is the older code for Hebrew.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"de_DE@euro", SystemLanguage::German},
        {"ES", SystemLanguage::Spanish},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"tlh_KL", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (auto& [locale, language] : cases) EXPECT_EQ(DeviceInfo::LanguageFromLocale(locale), language) << locale;
}

TEST_F(DeviceInfoTest, LanguageFollowsTheLocaleVariablesUnlessSet) {
    // All four variables are cleared first, or the locale of the machine running the test would
    // decide the first expectation.
    ScopedEnv language("LANGUAGE", std::nullopt);
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    ScopedEnv lang("LANG", std::nullopt);
    EXPECT_EQ(DeviceInfo::Language(), SystemLanguage::Unknown);
    // Each setenv leaves the earlier ones in place, so each new answer shows precedence: LC_ALL
    // beats LANG, and LANGUAGE beats both. The answer follows changes made while the process runs.
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::Language(), SystemLanguage::French);
    setenv("LC_ALL", "it_IT.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::Language(), SystemLanguage::Italian);
    // LANGUAGE may hold a list separated by colons in order of preference; from "ja:en" the first
    // entry is taken.
    setenv("LANGUAGE", "ja:en", 1);
    EXPECT_EQ(DeviceInfo::Language(), SystemLanguage::Japanese);

    DeviceInfo::SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(DeviceInfo::Language(), SystemLanguage::Korean);
    // The reset drops the language set by hand but not the environment, so LANGUAGE decides again.
    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(DeviceInfo::Language(), SystemLanguage::Japanese);
}

TEST_F(DeviceInfoTest, DeviceIdentifierIsMadeOnceAndKept) {
    std::string id = DeviceInfo::DeviceIdentifier();
    // Asserted rather than expected because id[12] is read below.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The identifier is written without dashes. In the 8-4-4-4-12 grouping the version digit opens
    // the third group, which is index 8 + 4 = 12.
    EXPECT_EQ(id[12], '4') << "a version 4 UUID";
    EXPECT_EQ(DeviceInfo::DeviceIdentifier(), id);
    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(DeviceInfo::DeviceIdentifier(), id) << "read back from the data directory";

    // An identifier set by hand wins until the reset and is not written to the directory; the last
    // line of the test still finds the first one there.
    DeviceInfo::SetDeviceIdentifier("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(DeviceInfo::DeviceIdentifier(), "0123456789abcdef0123456789abcdef");
    engine::ResetRegistry::ResetAll();

    {
        // A second, empty directory stands for another installation: the identifier belongs to the
        // directory, not to the machine or the process.
        DataDirectory::ScopedOverride other;
        EXPECT_NE(DeviceInfo::DeviceIdentifier(), id) << "another installation";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the reset makes the next call read it.
        std::ofstream(DataDirectory::File("device_id")) << "not-an-id";
        engine::ResetRegistry::ResetAll();
        std::string replaced = DeviceInfo::DeviceIdentifier();
        EXPECT_EQ(replaced.size(), 32u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "malformed"));
    }
    // No reset comes between the end of the block and this read; leaving the override is enough to
    // bring back the first directory's identifier.
    EXPECT_EQ(DeviceInfo::DeviceIdentifier(), id);
}

// A damaged identifier file never silently becomes a new player: how each damage is mended.
struct IdentifierDamage {
    const char* name;
    // What the file holds afterwards (nullopt: removed) and whether the secure store keeps its backup.
    std::function<std::optional<std::string>(const std::string& id)> file;
    bool backupKept;
    // Whether the identifier survives the damage. Where it does not, an error must be logged as
    // well.
    bool sameIdentifier;
    // Whether one copy of the damaged file is expected. It is false where there is no file to keep
    // or the file is sound.
    bool keptAside;
};

TEST_F(DeviceInfoTest, ADamagedIdentifierIsRecoveredWhereverItCanBeAndTheDamagedFileIsKept) {
    // Without a backup, the file is mended only if exactly one identifier can be found in it. The
    // torn write still holds its 32 digits between stray bytes, so they are recovered; two
    // identifiers leave no way to choose, and an empty file has none. A single trailing newline is
    // no damage. The explicit lengths keep the NUL bytes in the strings.
    const IdentifierDamage cases[] = {
        {"malformed, backup in the secure store", [](auto&) { return std::string("not-an-id"); }, true, true, true},
        {"missing, backup in the secure store", [](auto&) { return std::nullopt; }, true, true, false},
        {"torn write, no backup", [](auto& id) { return std::string(2, '\0') + id + std::string("\n\0\xff", 3); },
         false, true, true},
        {"empty, no backup", [](auto&) { return std::string(); }, false, false, true},
        {"two identifiers, no backup", [](auto& id) { return id + " " + std::string(32, 'a'); }, false, false, true},
        {"backup lost, file sound", [](auto& id) { return id + "\n"; }, false, true, false},
    };
    for (const IdentifierDamage& c : cases) {
        // Each case gets a directory of its own, so the copies counted below come from this damage
        // alone.
        DataDirectory::ScopedOverride install;
        const fs::path file = DataDirectory::File("device_id");
        const std::string id = DeviceInfo::DeviceIdentifier();
        ASSERT_EQ(SecureStore::Get("device_id"), id) << c.name << ": the backup is made with the identifier";
        const std::optional<std::string> damaged = c.file(id);
        if (damaged) {
            std::ofstream(file, std::ios::binary) << *damaged;
        } else {
            fs::remove(file);
        }
        // The backup goes before the reset, so the next call finds neither a remembered identifier
        // nor a stored one.
        if (!c.backupKept) SecureStore::Delete("device_id");
        engine::ResetRegistry::ResetAll();
        // Only what the recovery itself logs may count in the check at the end of the loop.
        log.Clear();

        const std::string now = DeviceInfo::DeviceIdentifier();
        EXPECT_EQ(now == id, c.sameIdentifier) << c.name;
        EXPECT_EQ(now.size(), 32u) << c.name;
        // Only the first line is compared, which allows the file to end in a newline.
        std::ifstream in(file);
        std::string stored;
        std::getline(in, stored);
        EXPECT_EQ(stored, now) << c.name << ": the file holds the identifier in use";
        EXPECT_EQ(SecureStore::Get("device_id"), now) << c.name << ": and so does its backup";
        const std::vector<fs::path> kept = KeptAside::Of(file);
        // Asserted because kept[0] is read next.
        ASSERT_EQ(kept.size(), c.keptAside ? 1u : 0u) << c.name;
        if (c.keptAside) {
            std::ifstream aside(kept[0], std::ios::binary);
            // Compared byte for byte. Dereferencing is valid because the one case without file
            // contents expects no copy.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), *damaged) << c.name;
        }
        // The error appears exactly when the identifier changed; a successful recovery must not
        // claim that a new one was made.
        EXPECT_EQ(log.Contains(LogLevel::Error, "a new one is made"), !c.sameIdentifier) << c.name;
        engine::ResetRegistry::ResetAll();
    }
}

TEST_F(DeviceInfoTest, ReachabilityAndTheOfflineSwitches) {
    EXPECT_EQ(DeviceInfo::InternetReachability(), Reachability::ViaLocalArea);
    DeviceInfo::SetReachability(Reachability::ViaCarrier);
    EXPECT_EQ(DeviceInfo::InternetReachability(), Reachability::ViaCarrier);
    // Offline wins over the connection set before it.
    DeviceInfo::SetOffline(true);
    EXPECT_EQ(DeviceInfo::InternetReachability(), Reachability::NotReachable);
    // Both the connection and the offline switch are cleared: the answer is the default again, not
    // ViaCarrier.
    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(DeviceInfo::InternetReachability(), Reachability::ViaLocalArea);

    // The script driver's switch.
    AppConfig::ScopedOverride offline("offline", 1);
    EXPECT_TRUE(DeviceInfo::IsOffline());
    EXPECT_EQ(DeviceInfo::InternetReachability(), Reachability::NotReachable);
    // A value set in code beats the configuration, so false brings the connection back although
    // "offline" is still 1.
    DeviceInfo::SetOffline(false);
    EXPECT_EQ(DeviceInfo::InternetReachability(), Reachability::ViaLocalArea);
}

// The record and the log differ on purpose: OpenedURLs keeps each address exactly as passed, in
// order, while the log shows a shortened form.
TEST_F(DeviceInfoTest, OpenedAddressesAreRecordedAndLoggedWithoutTheirQueryOrMailAddress) {
    const std::string mail = "mailto:support@cookgame.example?subject=Help%20(1.0.0%20-%20PLAYER42)";
    DeviceInfo::OpenURL(mail);
    DeviceInfo::OpenURL("https://example.com/app#token=abc");
    // A line break inside an address would otherwise begin what looks like a separate log entry.
    DeviceInfo::OpenURL("https://example.com/x\n[error] forged");
    // The scheme in capitals must be recognised too, or the "@" check below would find this
    // address in the log.
    DeviceInfo::OpenURL("MAILTO:Someone@Example.com");

    EXPECT_EQ(DeviceInfo::OpenedURLs(),
              (std::vector<std::string>{mail, "https://example.com/app#token=abc",
                                        "https://example.com/x\n[error] forged", "MAILTO:Someone@Example.com"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Open URL: mailto:"));
    EXPECT_FALSE(log.Contains("@"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Open URL: https://example.com/app"));
    // One piece from each hidden part: the query's value and name, the fragment, and the line
    // break.
    for (const char* hidden : {"PLAYER42", "subject", "token", "\n"}) EXPECT_FALSE(log.Contains(hidden)) << hidden;

    engine::ResetRegistry::ResetAll();
    EXPECT_TRUE(DeviceInfo::OpenedURLs().empty());
}

TEST_F(DeviceInfoTest, SettableValuesAndQuitAreResetTogether) {
    EXPECT_EQ(DeviceInfo::ApplicationVersion(), "1.0.0");
    EXPECT_EQ(DeviceInfo::ApplicationIdentifier(), "com.cookgame.app");
    EXPECT_FALSE(DeviceInfo::QuitRequested());
    DeviceInfo::SetScreenDpi(326.0f);
    // A negative density is ignored, so 326 set just before it remains.
    DeviceInfo::SetScreenDpi(-1.0f);
    // Quit only records the request here; the process keeps running and the test goes on.
    DeviceInfo::Quit();
    EXPECT_EQ(DeviceInfo::ScreenDpi(), 326.0f);
    EXPECT_TRUE(DeviceInfo::QuitRequested());
    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(DeviceInfo::ScreenDpi(), 96.0f);
    EXPECT_FALSE(DeviceInfo::QuitRequested());
}

}  // namespace
