#pragma once
// An engine test whose real clock (start-up reports, slow-start checks, the network clock) follows the
// engine's manual clock, plus real seconds a test spends by hand inside a frame.

#include "data/util/real_clock.h"
#include "support/engine_fixture.h"

class StartupTest : public EngineTest {
protected:
    StartupTest() {
        RealClock::SetSource([this] { return engine.UnscaledTime() + spentRealSeconds; });
    }
    ~StartupTest() override { RealClock::UseSteadyClock(); }

    void SpendRealSeconds(double seconds) { spentRealSeconds += seconds; }

    double spentRealSeconds = 0;
};
