#pragma once
// What the game asks of the operating system: the application's version and identifiers, the
// system language, the device identifier, screen density, network reachability, opening an
// address and quitting. On the desktop an opened address is only recorded and logged. Tests and
// the script driver set every value; the reset registry puts them all back.

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/system_language.h"

enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

class DeviceInfo {
public:
    static std::string ApplicationVersion();
    static std::string ApplicationIdentifier();
    static std::string ProductName();

    // From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, the first that is set (unless set by a test).
    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);
    // "pt_BR.UTF-8" -> Portuguese, "zh_TW" -> ChineseTraditional, "C" -> English.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // 32 hexadecimal digits of a random UUID made once and kept in the data directory, with a backup in the
    // secure store. A damaged file is kept aside and mended from the backup (or from the identifier it still
    // holds); a new identifier is made only when neither has one.
    static std::string DeviceIdentifier();
    static void SetDeviceIdentifier(std::string identifier);

    // Dots per inch of the screen.
    static float ScreenDpi();
    static void SetScreenDpi(float dpi);

    // NotReachable while offline, else the set kind (via local area unless set).
    static Reachability InternetReachability();
    static void SetReachability(Reachability reachability);
    // Offline when switched on here or by the AppConfig setting "offline" (script driver).
    static void SetOffline(bool offline);
    static bool IsOffline();

    // Records the address and logs "Open URL: " with any query or fragment left out, since
    // those can carry identifiers of the player; a "mailto:" address logs only its scheme.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedURLs();

    // Asks the application loop to end.
    static void Quit();
    static bool QuitRequested();
};
