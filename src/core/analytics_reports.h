#pragma once
// The analytics reports the root controller sends about level results and purchases. Their events and
// parameters belong to the analytics catalogue, which installs itself here; the root sends them only while the
// analytics service exists, and nothing at all while no catalogue is installed.

#include "data/content/buy_source.h"

class BundleInApp;
class InApp;

class AnalyticsReports {
public:
    virtual ~AnalyticsReports() = default;

    // The level in the root's current level was won (before the win is written into the progress) or lost.
    virtual void LogGameWin() = 0;
    virtual void LogGameLost() = 0;
    // A gem pack, with whether it was bought from the reduced shop; a bundle of any kind.
    virtual void LogPurchase(const InApp& pack, BUY_SOURCE source, bool reduced) = 0;
    virtual void LogPurchase(const BundleInApp& bundle, BUY_SOURCE source) = 0;

    // The installed catalogue (not owned; cleared by the reset registry), or null.
    static void Set(AnalyticsReports* reports);
    static AnalyticsReports* Get();
};
