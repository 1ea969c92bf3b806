#pragma once
// The face every outside service shows to start-up: purchases, network time, analytics, the social network,
// attribution, advertising and local notifications. Start-up starts each one and then polls it until it
// reports itself ready.

#include <string>

class IPlugin {
public:
    virtual ~IPlugin() = default;

    // Starts the service; may return before the service is ready.
    virtual void InitializePlugin() = 0;
    // Whether the service is ready now; polled once per frame while start-up waits.
    virtual bool IsInitialized() = 0;
    // Version label shown by the debug panel.
    virtual std::string GetVersion() = 0;
    // Short name of the service in logs and analytics ("InApp", "Time", ...).
    virtual std::string GetAnalyticString() = 0;
};
